#pragma once

#include <QString>

class QTextDocument;

// Writes a range of a rich-text document as RTF text: the font and colour tables of what the
// range uses, then its paragraphs with their alignment and its runs with face, size, bold,
// italic, underline, strike-out and colour. Characters outside ASCII are written as \uN with
// "?" as their fallback, so the text is independent of any code page. What it writes,
// ZRtfReader reads back to the same text and formats.
class ZRtfWriter
{
public:
    // The whole document.
    static QString Write(const QTextDocument& p_hDocument);
    // The characters from p_nStart up to p_nEnd (document positions).
    static QString Write(const QTextDocument& p_hDocument, int p_nStart, int p_nEnd);
};
