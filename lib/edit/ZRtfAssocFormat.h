#pragma once

#include "edit/ZRtfCharFormat.h"

#include <optional>

// The kinds of characters to which RTF gives a font of their own: low ASCII (\loch), high
// single-byte (\hich), double-byte, that is East Asian (\dbch), and complex, right-to-left script
// (\rtlch).
enum class ZRtfFontSlot : unsigned char { Loch, Hich, Dbch, Complex };
inline constexpr int ZRtfFontSlotCount = 4;

// The properties RTF gives the font of one kind of characters: \af, \afs, \ab, \ai, \aul,
// \astrike and \acf after the word that names the kind. Each one given overrides the run's own
// property for the characters of that kind; the others leave it as it is.
struct ZRtfAssocFormat
{
    std::optional<int> nFont;
    std::optional<int> nHalfPoints;
    std::optional<bool> bBold;
    std::optional<bool> bItalic;
    std::optional<bool> bUnderline;
    std::optional<bool> bStrike;
    std::optional<int> nColor;

    bool operator==(const ZRtfAssocFormat&) const = default;
    bool IsEmpty() const { return *this == ZRtfAssocFormat{}; }

    ZRtfCharFormat AppliedTo(ZRtfCharFormat p_stChar) const
    {
        p_stChar.nFont = nFont.value_or(p_stChar.nFont);
        p_stChar.nHalfPoints = nHalfPoints.value_or(p_stChar.nHalfPoints);
        p_stChar.bBold = bBold.value_or(p_stChar.bBold);
        p_stChar.bItalic = bItalic.value_or(p_stChar.bItalic);
        p_stChar.bUnderline = bUnderline.value_or(p_stChar.bUnderline);
        p_stChar.bStrike = bStrike.value_or(p_stChar.bStrike);
        p_stChar.nColor = nColor.value_or(p_stChar.nColor);
        return p_stChar;
    }
};
