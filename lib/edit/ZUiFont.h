#pragma once

#include <QFont>

// The user-interface font of the message view: "MS UI Gothic", which does not exist here and is
// mapped once per process to installed Japanese faces: first one whose metrics fit the layouts
// (IPA P Gothic is 13 pixels high at 9 points, as the original nearly is), then one that has
// every glyph (Noto Sans CJK, 17 pixels high, for what the first lacks).
namespace ZUiFont {

inline constexpr const char* FamilyName = "MS UI Gothic";
inline constexpr const char* SubstituteName = "IPAPGothic";
inline constexpr const char* FallbackName = "Noto Sans CJK JP";

// "MS UI Gothic" at p_nPointSize points, regular.
QFont MsUiGothic(int p_nPointSize = 9);

} // namespace ZUiFont
