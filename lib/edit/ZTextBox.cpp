#include "edit/ZTextBox.h"

#include "edit/ZPasteLimit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

ZTextBox::ZTextBox(QWidget* p_hParent) : QPlainTextEdit(p_hParent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Every edit, the user's included, moves the recorded line ends along with the text.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int p_nPosition, int p_nRemoved, int p_nAdded) { m_hLineEnds.Changed(p_nPosition, p_nRemoved, p_nAdded); });
}

QString ZTextBox::Text() const
{
    QString sText;
    for (QTextBlock hBlock = document()->begin(); hBlock.isValid(); hBlock = hBlock.next()) {
        sText += hBlock.text();
        if (hBlock.next().isValid())
            sText += m_hLineEnds.EndAt(hBlock.position() + hBlock.length() - 1);
    }
    return sText;
}

void ZTextBox::SetText(const QString& p_sText)
{
    setPlainText(p_sText);
    m_hLineEnds.Clear();
    m_hLineEnds.Insert(0, p_sText);
}

QString ZTextBox::SelectedText() const
{
    return Text().mid(SelectionStart(), SelectionLength());
}

qint32 ZTextBox::SelectionStart() const
{
    return ToText(textCursor().selectionStart());
}

qint32 ZTextBox::SelectionLength() const
{
    const QTextCursor hCursor = textCursor();
    return ToText(hCursor.selectionEnd()) - ToText(hCursor.selectionStart());
}

void ZTextBox::Select(qint32 p_nStart, qint32 p_nLength)
{
    const qint32 nEnd = ToText(DocumentEnd());
    const qint32 nStart = std::clamp(p_nStart, 0, nEnd);
    // Summed wide, so that the largest length selects to the end instead of overflowing.
    const qint32 nStop = qint32(std::clamp<qint64>(qint64(nStart) + std::max(p_nLength, 0), nStart, nEnd));
    QTextCursor hCursor(document());
    hCursor.setPosition(ToDocument(nStart));
    hCursor.setPosition(ToDocument(nStop), QTextCursor::KeepAnchor);
    setTextCursor(hCursor);
}

void ZTextBox::ReplaceSelection(const QString& p_sText)
{
    QTextCursor hCursor = textCursor();
    const qint32 nPosition = hCursor.selectionStart();
    hCursor.insertText(p_sText);
    m_hLineEnds.Insert(nPosition, p_sText);
}

void ZTextBox::keyPressEvent(QKeyEvent* p_hEvent)
{
    // Shift+Enter would put a line separator inside the line, which the body has no form for.
    const bool bEnter = p_hEvent->key() == Qt::Key_Return || p_hEvent->key() == Qt::Key_Enter;
    if (bEnter && (p_hEvent->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent hPlain(p_hEvent->type(), p_hEvent->key(), p_hEvent->modifiers() & ~Qt::ShiftModifier,
                         p_hEvent->text(), p_hEvent->isAutoRepeat(), ushort(p_hEvent->count()));
        QPlainTextEdit::keyPressEvent(&hPlain);
        p_hEvent->setAccepted(hPlain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(p_hEvent);
}

void ZTextBox::insertFromMimeData(const QMimeData* p_hSource)
{
    if (isReadOnly() || !p_hSource || !p_hSource->hasText())
        return;
    const QString sText = p_hSource->text();
    if (!ZPasteLimit::Allows(sText, true))
        return;
    ReplaceSelection(sText);
    ensureCursorVisible();
}

qint32 ZTextBox::DocumentEnd() const
{
    return document()->characterCount() - 1;
}

qint32 ZTextBox::ToText(qint32 p_nPosition) const
{
    // A CR LF is one unit longer in the text than its separator; the recorded breaks are not.
    const qint32 nBreaks = document()->findBlock(p_nPosition).blockNumber();
    return p_nPosition + std::max(nBreaks, 0) - m_hLineEnds.CountBefore(p_nPosition);
}

qint32 ZTextBox::ToDocument(qint32 p_nTextPosition) const
{
    // The last document position whose text position is not beyond p_nTextPosition.
    qint32 nLow = 0;
    qint32 nHigh = DocumentEnd();
    while (nLow < nHigh) {
        const qint32 nMiddle = nLow + (nHigh - nLow + 1) / 2;
        if (ToText(nMiddle) <= p_nTextPosition)
            nLow = nMiddle;
        else
            nHigh = nMiddle - 1;
    }
    return nLow;
}
