/*
 * Turns a start and a length into a cursor selection, and a selection back into plain text or a
 * length.
 */
#include "edit/ZTextRange.h"

#include <QTextDocument>

#include <algorithm>

QTextCursor ZTextRange::Select(QTextDocument* p_hDocument, qint32 p_nStart, qint32 p_nLength)
{
    // The count includes the paragraph end that closes a document, so an empty one gives 0 here.
    // For "abc" the end is 3, and start 2 with length 5 stops at 3.
    const qint32 nEnd = p_hDocument->characterCount() - 1;
    const qint32 nStart = std::clamp(p_nStart, 0, nEnd);
    // Summed wide, so that the largest length selects to the end instead of overflowing.
    const qint32 nStop = qint32(std::clamp<qint64>(qint64(nStart) + std::max(p_nLength, 0), nStart, nEnd));
    QTextCursor hCursor(p_hDocument);
    hCursor.setPosition(nStart);
    hCursor.setPosition(nStop, QTextCursor::KeepAnchor);
    return hCursor;
}

QString ZTextRange::SelectedText(const QTextCursor& p_hCursor)
{
    QString sText = p_hCursor.selectedText();
    sText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return sText;
}

qint32 ZTextRange::SelectionLength(const QTextCursor& p_hCursor)
{
    return p_hCursor.selectionEnd() - p_hCursor.selectionStart();
}
