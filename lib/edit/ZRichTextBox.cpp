/*
 * Exchanges the content of a Qt text edit as RTF: ZRtfReader writes into a text cursor, ZRtfWriter
 * reads from the document, for the whole text, the selection and the clipboard alike. Pasting has
 * two routes, the explicit Paste and Qt's own insertFromMimeData; both ask ZPasteLimit before they
 * change the document. Edits to the selection work on a copy of the text cursor, which is then set
 * back on the box. A box enters the handle table when constructed and leaves it when destroyed,
 * and FromHandle looks it up there.
 */
#include "edit/ZRichTextBox.h"

#include "edit/ZPasteLimit.h"
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
#include "edit/ZSafeTextDocument.h"
#include "edit/ZTextRange.h"
#include "platform/ZError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QMutex>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

const QString s_sRtfMime = QStringLiteral("text/rtf");
const QString s_sRtfMimeAlt = QStringLiteral("application/rtf");

QString ClipText(const QMimeData* p_hData, ZRichTextBox::ZClipFormat p_eFormat)
{
    if (!p_hData)
        return {};
    switch (p_eFormat) {
    case ZRichTextBox::ZClipFormat::Rtf:
        // RTF that does not start as RTF is no RTF: the next format gets its turn.
        for (const QString& sMime : {s_sRtfMime, s_sRtfMimeAlt}) {
            if (!p_hData->hasFormat(sMime))
                continue;
            // Latin-1 turns each byte into the character of the same value, so no byte is lost
            // before the reader applies its own code pages.
            const QString sRtf = QString::fromLatin1(p_hData->data(sMime));
            if (ZRtfReader::IsRtf(sRtf))
                return sRtf;
        }
        return {};
    case ZRichTextBox::ZClipFormat::Html:
        return p_hData->hasHtml() ? p_hData->html() : QString();
    case ZRichTextBox::ZClipFormat::Text:
        return p_hData->hasText() ? p_hData->text() : QString();
    }
    return {};
}

// The boxes by handle, as the window system keeps its windows; boxes live on the GUI thread,
// the lock only keeps a look-up from another thread from seeing a half-changed table.
class ZBoxHandles
{
public:
    static qint32 Register(ZRichTextBox* p_hBox)
    {
        const QMutexLocker hLock(&s_hMutex);
        // Incremented before use, so the first box gets 1. A number is not handed out again when
        // its box goes: with 1 and 2 given and 1 closed, the next is still 3.
        const qint32 nHandle = ++s_nLast;
        s_hBoxes.insert(nHandle, p_hBox);
        return nHandle;
    }
    static void Unregister(qint32 p_nHandle)
    {
        const QMutexLocker hLock(&s_hMutex);
        s_hBoxes.remove(p_nHandle);
    }
    static ZRichTextBox* Find(qint32 p_nHandle)
    {
        const QMutexLocker hLock(&s_hMutex);
        return s_hBoxes.value(p_nHandle, nullptr);
    }

private:
    static inline QMutex s_hMutex;
    static inline qint32 s_nLast = 0;
    static inline QHash<qint32, ZRichTextBox*> s_hBoxes;
};

} // namespace

ZRichTextBox::ZRichTextBox(QWidget* p_hParent) : QTextEdit(p_hParent), m_nHandle(ZBoxHandles::Register(this))
{
    // Pasted HTML is outside input: its images and style sheets resolve only from itself.
    ZSafeTextDocument::Install(this);
    setFrameShape(QFrame::NoFrame);
    // The vertical bar appears once the text is longer than the box.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptRichText(true);
}

ZRichTextBox::~ZRichTextBox()
{
    ZBoxHandles::Unregister(m_nHandle);
}

ZRichTextBox* ZRichTextBox::FromHandle(qint32 p_nHandle)
{
    return ZBoxHandles::Find(p_nHandle);
}

QString ZRichTextBox::Rtf() const
{
    return ZRtfWriter::Write(*document());
}

void ZRichTextBox::SetRtf(const QString& p_sRtf)
{
    // Must stay ahead of clear(): the reader makes the same check, but by then the old content
    // would be gone.
    if (!ZRtfReader::IsRtf(p_sRtf))
        throw ZError(QStringLiteral("File format is not valid."));
    // A new content starts a new history, as loading a document does.
    const bool bUndo = document()->isUndoRedoEnabled();
    // Switching undo off drops the old history and keeps the load out of it. The previous setting
    // comes back afterwards, so a box without undo stays without.
    document()->setUndoRedoEnabled(false);
    clear();
    QTextCursor hCursor(document());
    ZRtfReader::Read(p_sRtf, hCursor);
    document()->setUndoRedoEnabled(bUndo);
    moveCursor(QTextCursor::Start);
}

QString ZRichTextBox::SelectedRtf() const
{
    const QTextCursor hCursor = textCursor();
    return ZRtfWriter::Write(*document(), hCursor.selectionStart(), hCursor.selectionEnd());
}

void ZRichTextBox::SetSelectedRtf(const QString& p_sRtf)
{
    if (!ZRtfReader::IsRtf(p_sRtf))
        throw ZError(QStringLiteral("File format is not valid."));
    // The reader removes the selection and inserts within one edit block, so a single undo reverts
    // both. RTF without text still deletes the selection.
    QTextCursor hCursor = textCursor();
    ZRtfReader::Read(p_sRtf, hCursor);
    setTextCursor(hCursor);
}

QString ZRichTextBox::Text() const
{
    return toPlainText();
}

QString ZRichTextBox::SelectedText() const
{
    return ZTextRange::SelectedText(textCursor());
}

qint32 ZRichTextBox::SelectionStart() const
{
    return textCursor().selectionStart();
}

qint32 ZRichTextBox::SelectionLength() const
{
    return ZTextRange::SelectionLength(textCursor());
}

void ZRichTextBox::Select(qint32 p_nStart, qint32 p_nLength)
{
    setTextCursor(ZTextRange::Select(document(), p_nStart, p_nLength));
}

qint32 ZRichTextBox::Find(const QString& p_sText, qint32 p_nStart)
{
    if (p_sText.isEmpty())
        return -1;
    // The start is raised to 0 because indexOf counts a negative one from the end. Searching for
    // "ab" from 0 in "xAB" gives 1 and selects two units there.
    const qsizetype nFound = Text().indexOf(p_sText, std::max(p_nStart, 0), Qt::CaseInsensitive);
    if (nFound < 0)
        return -1;
    Select(qint32(nFound), qint32(p_sText.size()));
    return qint32(nFound);
}

bool ZRichTextBox::CanUndo() const
{
    return document()->isUndoAvailable();
}

bool ZRichTextBox::CanPaste(ZClipFormat p_eFormat) const
{
    // Uses the same look-up as Paste, so both agree on what counts as content; Paste also checks
    // the read-only state and the paste limit.
    return !ClipText(QGuiApplication::clipboard()->mimeData(), p_eFormat).isEmpty();
}

void ZRichTextBox::Paste(ZClipFormat p_eFormat)
{
    if (isReadOnly())
        return;
    const QString sText = ClipText(QGuiApplication::clipboard()->mimeData(), p_eFormat);
    // The flag is true for plain text only; RTF and HTML are measured with their markup.
    if (sText.isEmpty() || !ZPasteLimit::Allows(sText, p_eFormat == ZClipFormat::Text))
        return;
    QTextCursor hCursor = textCursor();
    switch (p_eFormat) {
    case ZClipFormat::Rtf:
        ZRtfReader::Read(sText, hCursor);
        break;
    case ZClipFormat::Html:
        hCursor.insertFragment(ZSafeTextDocument::FragmentFromHtml(sText, document()));
        break;
    case ZClipFormat::Text:
        hCursor.insertText(sText);
        break;
    }
    setTextCursor(hCursor);
}

QMimeData* ZRichTextBox::createMimeDataFromSelection() const
{
    // A plain QMimeData: the text edit's own lists a fixed set of formats and would hide the RTF.
    const QTextDocumentFragment hFragment = textCursor().selection();
    auto* hData = new QMimeData;
    hData->setText(SelectedText());
    hData->setHtml(hFragment.toHtml());
    hData->setData(s_sRtfMime, SelectedRtf().toLatin1());
    return hData;
}

bool ZRichTextBox::canInsertFromMimeData(const QMimeData* p_hSource) const
{
    return !ClipText(p_hSource, ZClipFormat::Rtf).isEmpty() || QTextEdit::canInsertFromMimeData(p_hSource);
}

void ZRichTextBox::insertFromMimeData(const QMimeData* p_hSource)
{
    if (!p_hSource)
        return;
    const QString sRtf = ClipText(p_hSource, ZClipFormat::Rtf);
    if (!sRtf.isEmpty()) {
        // RTF over the limit ends the paste; the HTML or plain text beside it is not tried
        // instead.
        if (!ZPasteLimit::Allows(sRtf, false))
            return;
        QTextCursor hCursor = textCursor();
        ZRtfReader::Read(sRtf, hCursor);
        setTextCursor(hCursor);
        return;
    }
    // HTML, when present, is what gets measured, as the base class prefers it to plain text. With
    // neither, the base class decides.
    if (p_hSource->hasHtml() ? !ZPasteLimit::Allows(p_hSource->html(), false)
                             : p_hSource->hasText() && !ZPasteLimit::Allows(p_hSource->text(), true))
        return;
    QTextEdit::insertFromMimeData(p_hSource);
}
