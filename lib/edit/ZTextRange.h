#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

// Ranges of a rich-text box in the positions the message view works with: UTF-16 code
// units of the plain text, a paragraph break counting as one.
namespace ZTextRange {

// A cursor selecting p_nLength units from p_nStart, both clamped to the text.
QTextCursor Select(QTextDocument* p_hDocument, qint32 p_nStart, qint32 p_nLength);
// The selected text; the cursor marks line breaks with the paragraph separator, the box's
// text uses "\n".
QString SelectedText(const QTextCursor& p_hCursor);
// The length of the selection.
qint32 SelectionLength(const QTextCursor& p_hCursor);

} // namespace ZTextRange
