#pragma once

#include "edit/ZLineEnds.h"

#include <QPlainTextEdit>

// A multi-line plain text box with the selection members the message view works with.
// Its text is the body as it was set, line ends included: positions and lengths count UTF-16
// code units of Text(), so a CR LF counts as two, and a position found in a stored body selects
// the same characters here. A line break typed or pasted in is kept as it was written; one made
// by Enter (with or without Shift) is a CR LF.
class ZTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ZTextBox(QWidget* p_hParent = nullptr);

    QString Text() const;
    void SetText(const QString& p_sText);
    QString SelectedText() const;
    qint32 SelectionStart() const;
    qint32 SelectionLength() const;
    // Selects p_nLength units from p_nStart, both clamped to the text. A bound inside a CR LF
    // moves to the start of the break.
    void Select(qint32 p_nStart, qint32 p_nLength);
    // Replaces the selection with p_sText.
    void ReplaceSelection(const QString& p_sText);

protected:
    void keyPressEvent(QKeyEvent* p_hEvent) override;
    // A paste larger than the box can take in one go is refused (ZPasteLimit).
    void insertFromMimeData(const QMimeData* p_hSource) override;

private:
    // A document position (one separator per break) as a position of Text(), and back.
    qint32 ToText(qint32 p_nPosition) const;
    qint32 ToDocument(qint32 p_nTextPosition) const;
    qint32 DocumentEnd() const;

    ZLineEnds m_hLineEnds;
};
