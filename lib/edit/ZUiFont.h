#pragma once

#include <QFont>

// The user-interface font of the message view: "MS UI Gothic", which does not exist here and is
// mapped once per process to the installed Japanese face.
namespace ZUiFont {

inline constexpr const char* FamilyName = "MS UI Gothic";
inline constexpr const char* SubstituteName = "Noto Sans CJK JP";

// "MS UI Gothic" at p_nPointSize points, regular.
QFont MsUiGothic(int p_nPointSize = 9);

} // namespace ZUiFont
