/*
 * Builds a menu whose items act on the one rich-text box given to Bind. A context-menu request on
 * that box opens the menu, aboutToShow runs UpdateItems so that the items match the box and the
 * clipboard, and a chosen item then calls the box through m_hBox, which is null until Bind.
 */
#include "edit/ZRichContextMenu.h"

#include "edit/ZRichTextBox.h"

ZRichContextMenu::ZRichContextMenu(QWidget* p_hParent) : QMenu(p_hParent)
{
    m_hUndo = addAction(QStringLiteral("元に戻す(&U)"));
    addSeparator();
    m_hCut = addAction(QStringLiteral("切り取り(&T)"));
    m_hCopy = addAction(QStringLiteral("コピー(&C)"));
    m_hPaste = addAction(QStringLiteral("貼り付け(&P)"));
    m_hDelete = addAction(QStringLiteral("削除(&D)"));
    addSeparator();
    m_hSelectAll = addAction(QStringLiteral("すべて選択(&A)"));

    connect(this, &QMenu::aboutToShow, this, &ZRichContextMenu::UpdateItems);
    connect(m_hUndo, &QAction::triggered, this, [this] { if (m_hBox) m_hBox->Undo(); });
    connect(m_hCut, &QAction::triggered, this, [this] { if (m_hBox) m_hBox->Cut(); });
    connect(m_hCopy, &QAction::triggered, this, [this] { if (m_hBox) m_hBox->Copy(); });
    connect(m_hPaste, &QAction::triggered, this, &ZRichContextMenu::Paste);
    connect(m_hDelete, &QAction::triggered, this, [this] {
        // textCursor() returns a copy, but removing its selection edits the box's own document;
        // the clipboard is not involved, unlike with Cut.
        if (m_hBox)
            m_hBox->textCursor().removeSelectedText();
    });
    connect(m_hSelectAll, &QAction::triggered, this, [this] { if (m_hBox) m_hBox->SelectAll(); });
}

void ZRichContextMenu::Bind(ZRichTextBox* p_hBox)
{
    m_hBox = p_hBox;
    // The custom policy makes the box emit customContextMenuRequested instead of opening a menu of
    // its own. p_hBox must not be null here.
    m_hBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p_ptAt) { popup(m_hBox->viewport()->mapToGlobal(p_ptAt)); });
}

void ZRichContextMenu::UpdateItems()
{
    if (!m_hBox)
        return;
    const bool bSelected = !m_hBox->SelectedText().isEmpty();
    const bool bCanPaste = m_hBox->CanPaste(ZRichTextBox::ZClipFormat::Rtf)
        || m_hBox->CanPaste(ZRichTextBox::ZClipFormat::Text) || m_hBox->CanPaste(ZRichTextBox::ZClipFormat::Html);
    const bool bWritable = !m_hBox->ReadOnly();
    m_hUndo->setEnabled(bWritable && m_hBox->CanUndo());
    m_hCut->setEnabled(bWritable && bSelected);
    m_hCopy->setEnabled(bSelected);
    m_hPaste->setEnabled(bWritable && bCanPaste);
    m_hDelete->setEnabled(bWritable && bSelected);
    m_hSelectAll->setEnabled(true);
}

void ZRichContextMenu::Paste()
{
    if (!m_hBox)
        return;
    // The order is the preference: a clipboard with both RTF and plain text is pasted as RTF, and
    // the return keeps the text from following it.
    for (const auto eFormat : {ZRichTextBox::ZClipFormat::Rtf, ZRichTextBox::ZClipFormat::Html, ZRichTextBox::ZClipFormat::Text}) {
        if (m_hBox->CanPaste(eFormat)) {
            m_hBox->Paste(eFormat);
            return;
        }
    }
}
