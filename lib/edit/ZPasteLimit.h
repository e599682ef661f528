#pragma once

#include <QStringView>

// How much a body takes in one paste. Past these sizes the text boxes of the toolkit take
// minutes to lay the text out (a single long line costs the square of its length), so a paste
// that large is refused with a message and the body stays as the user typed it.
class ZPasteLimit
{
public:
    // UTF-16 units of the pasted text (or RTF or HTML text), and of one of its lines.
    static constexpr qsizetype m_nMaxLength = qsizetype(4) << 20;
    static constexpr qsizetype m_nMaxLineLength = qsizetype(64) << 10;

    ZPasteLimit() = delete;

    // True when p_sText may be pasted. Otherwise the user is told and the answer is false.
    // p_bLines: the text is shown as it is, so its lines count too (not for RTF or HTML text,
    // whose own lines are not the lines shown).
    static bool Allows(QStringView p_sText, bool p_bLines);
};
