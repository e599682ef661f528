#pragma once

#include <QMenu>

class QAction;
class ZRichTextBox;

// The context menu of a rich-text box: undo, cut, copy, paste, delete and select all, enabled
// for the box's state each time it opens. Paste prefers the clipboard's RTF, then its HTML,
// then its plain text.
class ZRichContextMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ZRichContextMenu(QWidget* p_hParent = nullptr);

    // Attaches the menu to p_hBox, which it then opens on and acts on.
    void Bind(ZRichTextBox* p_hBox);
    // Enables the items for the bound box's state and the clipboard.
    void UpdateItems();

    QAction* UndoAction() const { return m_hUndo; }
    QAction* CutAction() const { return m_hCut; }
    QAction* CopyAction() const { return m_hCopy; }
    QAction* PasteAction() const { return m_hPaste; }
    QAction* DeleteAction() const { return m_hDelete; }
    QAction* SelectAllAction() const { return m_hSelectAll; }

    // Pastes the first non-empty clipboard content of RTF, HTML and plain text.
    void Paste();

private:
    ZRichTextBox* m_hBox = nullptr;
    QAction* m_hUndo;
    QAction* m_hCut;
    QAction* m_hCopy;
    QAction* m_hPaste;
    QAction* m_hDelete;
    QAction* m_hSelectAll;
};
