#pragma once

#include <QString>
#include <QStringView>

class QTextCursor;

// Reads RTF text into a rich-text document at a cursor.
//
// Understood: groups, control words and symbols, \rtf1, \ansi, \ansicpgN, \deffN, the font
// table (\fN, \fcharsetN) and colour table, \f, \fs, \b, \i, \ul/\ulnone, \strike, \cf,
// \plain, \pard, \ql/\qc/\qr/\qj, \par, \line, \tab, \uN with \ucN, and the common typographic
// symbols. Script-dependent formats as word processors write them: \loch, \hich and \dbch say
// which kind of characters follows, \rtlch/\ltrch and \fcsN which font the associated words
// describe, and \af, \afs, \ab, \ai, \aul, \astrike and \acf give the font of that kind its own
// properties, which apply to the characters of that kind (East Asian, right-to-left, other):
// spaces, digits and punctuation go with the characters before them. \'hh bytes decode in the
// code page of the font that applies to them: the associated font of a double-byte run, else
// the current font, else the document's. Ignorable destinations (\*) and the known non-text
// destinations are skipped.
//
// Anything may come in: the reader never fails on content once the text starts as RTF, never
// recurses (its group stack is a list) and keeps at most MaxGroupDepth groups, skipping the
// content of anything nested deeper. The final paragraph mark of the text ends the last
// paragraph and adds no empty one.
class ZRtfReader
{
public:
    static constexpr int MaxGroupDepth = 200;

    // True when p_sText starts as RTF text ("{\rtf").
    static bool IsRtf(QStringView p_sText);
    // Inserts the content of p_sRtf at the cursor, in one undo step. Throws ZError, inserting
    // nothing, when the text is not RTF.
    static void Read(QStringView p_sRtf, QTextCursor& p_hCursor);
};
