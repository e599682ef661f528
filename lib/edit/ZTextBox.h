#pragma once

#include <QPlainTextEdit>

// A multi-line plain text box with the selection members the message view works with.
// Positions count UTF-16 code units of Text(), a line break counting as one.
class ZTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ZTextBox(QWidget* p_hParent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& p_sText);
    QString SelectedText() const;
    qint32 SelectionStart() const;
    qint32 SelectionLength() const;
    // Selects p_nLength units from p_nStart, both clamped to the text.
    void Select(qint32 p_nStart, qint32 p_nLength);
    // Replaces the selection with p_sText.
    void ReplaceSelection(const QString& p_sText);

protected:
    // A paste larger than the box can take in one go is refused (ZPasteLimit).
    void insertFromMimeData(const QMimeData* p_hSource) override;
};
