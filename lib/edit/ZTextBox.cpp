#include "edit/ZTextBox.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

ZTextBox::ZTextBox(QWidget* p_hParent) : QPlainTextEdit(p_hParent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void ZTextBox::SetText(const QString& p_sText)
{
    setPlainText(p_sText);
}

QString ZTextBox::SelectedText() const
{
    // The cursor's text marks line breaks with the paragraph separator; the box's text uses "\n".
    QString sText = textCursor().selectedText();
    sText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return sText;
}

qint32 ZTextBox::SelectionStart() const
{
    return textCursor().selectionStart();
}

qint32 ZTextBox::SelectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void ZTextBox::Select(qint32 p_nStart, qint32 p_nLength)
{
    const qint32 nEnd = document()->characterCount() - 1;
    const qint32 nStart = std::clamp(p_nStart, 0, nEnd);
    const qint32 nStop = std::clamp(nStart + std::max(p_nLength, 0), nStart, nEnd);
    QTextCursor cursor(document());
    cursor.setPosition(nStart);
    cursor.setPosition(nStop, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ZTextBox::ReplaceSelection(const QString& p_sText)
{
    textCursor().insertText(p_sText);
}
