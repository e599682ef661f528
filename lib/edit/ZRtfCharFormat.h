#pragma once

// The character properties RTF text carries, as it carries them: a font-table index, a size in
// half-points and a colour-table index. The defaults are the state an RTF reader starts in.
struct ZRtfCharFormat
{
    int nFont = 0;
    int nHalfPoints = 24;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrike = false;
    int nColor = 0; // 0: automatic

    bool operator==(const ZRtfCharFormat&) const = default;
};
