#include "edit/ZTextBox.h"

#include "edit/ZPasteLimit.h"
#include "edit/ZTextRange.h"

#include <QMimeData>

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
    return ZTextRange::SelectedText(textCursor());
}

qint32 ZTextBox::SelectionStart() const
{
    return textCursor().selectionStart();
}

qint32 ZTextBox::SelectionLength() const
{
    return ZTextRange::SelectionLength(textCursor());
}

void ZTextBox::Select(qint32 p_nStart, qint32 p_nLength)
{
    setTextCursor(ZTextRange::Select(document(), p_nStart, p_nLength));
}

void ZTextBox::ReplaceSelection(const QString& p_sText)
{
    textCursor().insertText(p_sText);
}

void ZTextBox::insertFromMimeData(const QMimeData* p_hSource)
{
    if (p_hSource && p_hSource->hasText() && !ZPasteLimit::Allows(p_hSource->text(), true))
        return;
    QPlainTextEdit::insertFromMimeData(p_hSource);
}
