#pragma once

#include "ZMessageLibExport.h"

#include <QTextEdit>

// A rich-text box whose content is exchanged as RTF text in both directions, through the
// library's own RTF reader and writer. Positions count UTF-16 code units of Text(), a paragraph
// break counting as one. The clipboard carries RTF (text/rtf), HTML and plain text.
//
// Like a window, the box has a handle through which the rich-edit messages of SendMessage
// reach it (ZSendMessage.h).
class ZM_EXPORT ZRichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    // The clipboard formats the box can paste.
    enum class ZClipFormat { Rtf, Html, Text };

    // The language options a new box starts with: it switches the keyboard and the font by
    // itself for another script, and uses a second font for Asian text (IMF_AUTOKEYBOARD,
    // IMF_AUTOFONT, IMF_DUALFONT).
    static constexpr quint32 m_nDefaultLangOptions = 0x1 | 0x2 | 0x80;

    explicit ZRichTextBox(QWidget* p_hParent = nullptr);
    ~ZRichTextBox() override;

    // The box's handle, unique in the process and never 0, and the box of a handle (null once
    // the box is gone).
    qint32 Handle() const { return m_nHandle; }
    static ZRichTextBox* FromHandle(qint32 p_nHandle);
    // The language options (EM_GETLANGOPTIONS, EM_SETLANGOPTIONS).
    quint32 LangOptions() const { return m_nLangOptions; }
    void SetLangOptions(quint32 p_nOptions) { m_nLangOptions = p_nOptions; }

    // The whole content as RTF text. SetRtf replaces it; text that is not RTF throws ZError and
    // leaves the content as it was.
    QString Rtf() const;
    void SetRtf(const QString& p_sRtf);
    // The selection as RTF text. SetSelectedRtf replaces the selection; text that is not RTF
    // throws ZError and changes nothing.
    QString SelectedRtf() const;
    void SetSelectedRtf(const QString& p_sRtf);

    QString Text() const;
    QString SelectedText() const;
    qint32 SelectionStart() const;
    qint32 SelectionLength() const;
    // Selects p_nLength units from p_nStart, both clamped to the text.
    void Select(qint32 p_nStart, qint32 p_nLength);
    // The first occurrence of p_sText at or after p_nStart, without regard to case; -1 if none.
    // The occurrence is selected.
    qint32 Find(const QString& p_sText, qint32 p_nStart);

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool p_b) { setReadOnly(p_b); }
    bool CanUndo() const;
    void Undo() { undo(); }
    void Cut() { cut(); }
    void Copy() { copy(); }
    void SelectAll() { selectAll(); }
    // Whether the clipboard holds non-empty content of the format.
    bool CanPaste(ZClipFormat p_eFormat) const;
    // Pastes the clipboard's content of that format over the selection; nothing if it has none.
    void Paste(ZClipFormat p_eFormat);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* p_hSource) const override;
    void insertFromMimeData(const QMimeData* p_hSource) override;

private:
    qint32 m_nHandle = 0;
    quint32 m_nLangOptions = m_nDefaultLangOptions;
};
