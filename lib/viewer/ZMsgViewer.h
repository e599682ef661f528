#pragma once

#include "ZMessageLibExport.h"
#include "message/ZSendRecvIndex.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;
class QScrollArea;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class ZLogListModel;
class ZMsgEditHome;
class ZRichTextBox;

// The window in which the user browses and searches the send and receive logs: the folder tree
// of the index folders on the left (received messages by sender and month, sent ones by month),
// the messages of the chosen folder at the top right, newest first, and the chosen message below
// them, read-only, at the size of the balloon it was delivered in, with its attachments. The
// search box finds a text in the shown message and then through the other messages of the list,
// forwards or backwards, going round at either end.
//
// There is one viewer window at a time: the host asks for it with Instance() and shows it.
// Closing it destroys it; the next request builds a fresh one. The viewer only reads the index
// and message files, without locks; what another process appends meanwhile shows after a
// refresh or a new tree selection.
//
// Threads: the window, like every widget, lives on the GUI thread; call it there only.
class ZM_EXPORT ZMsgViewer : public QMainWindow
{
    Q_OBJECT

public:
    // The size of the client area at creation, and where the two dividers stand.
    static constexpr int m_nClientWidth = 632;
    static constexpr int m_nClientHeight = 453;
    static constexpr int m_nTreeWidth = 160;
    static constexpr int m_nListHeight = 132;
    // A stored balloon size beyond this, in either direction, is taken as damage and shown at
    // this size.
    static constexpr int m_nMaxPaneSize = 4096;
    // The keys of the fixed tree nodes.
    static inline const QString RootKey = QStringLiteral("m_hTreeNodeRoot");
    static inline const QString ReceiveKey = QStringLiteral("m_hNodeReceive");
    static inline const QString SendKey = QStringLiteral("m_hNodeSend");

    // The viewer window; a new one when there is none or the last one was closed.
    static ZMsgViewer* Instance();

    ~ZMsgViewer() override;

    // Rebuilds the folder tree from the index folders, selecting again the node that was
    // selected (which reloads its list). False after the error line.
    bool ReloadTree();
    // Fills the list from the index file of the folder whose tree key is p_sTreeName; the fixed
    // nodes and folders without an index give an empty list. False after the error line.
    bool ReloadList(const QString& p_sTreeName);
    // Adds a node below p_hTreeNode for every subfolder of p_sPath, in name order, and fills it
    // the same way. False after the error line; what was added stays.
    bool MakeTree(QTreeWidgetItem* p_hTreeNode, const QString& p_sPath);
    // Finds the search box's text: p_nMode 0 forwards, 1 backwards.
    void Search(qint32 p_nMode);

    // The parts, for the host's own wiring and for tests.
    QTreeWidget* Tree() const { return m_hTree; }
    QTreeView* List() const { return m_hList; }
    QComboBox* SearchBox() const { return m_hSearchBox; }
    QScrollArea* MessagePane() const { return m_hPane; }
    QToolButton* RefreshButton() const { return m_hRefreshButton; }
    QToolButton* NextButton() const { return m_hNextButton; }
    QToolButton* PreviousButton() const { return m_hPreviousButton; }
    ZMsgEditHome* TextEditor() const { return m_hMsgEditText; }
    ZMsgEditHome* RichEditor() const { return m_hMsgEditRich; }
    ZMsgEditHome* HtmlEditor() const { return m_hMsgEditHtml; }
    // The editor now placed in the pane for a shown message and its stored body type; none and
    // -1 before the first message and after a record of another body type.
    ZMsgEditHome* ShownEditor() const { return m_hPrevEdit; }
    qint32 ShownBodyType() const { return m_nPrevBodyType; }
    // The records of the list in row order (row 0 the newest); none when no list is loaded.
    const std::optional<QList<ZSendRecvIndex>>& ListedRecords() const { return m_hArrayListedIndex; }
    // The tree node with the key, or null.
    QTreeWidgetItem* FindNode(const QString& p_sKey) const;

protected:
    void closeEvent(QCloseEvent* p_hEvent) override;
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;

private:
    ZMsgViewer();

    void CreateToolBars();
    void CreatePanes();
    void CreateTree();
    void CreateList();
    void CreateEditors();
    QToolButton* AddImageButton(class QToolBar* p_hBar, const QPixmap& p_hImage, const QString& p_sTip);

    void OnTreeSelectionChanged();
    void OnListSelectionChanged();
    void OnRefresh();

    // The key of a tree node.
    static QString NodeKey(const QTreeWidgetItem* p_hNode);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* p_hParent, const QString& p_sText, const QString& p_sKey);
    // The first selected row of the list, or -1.
    int FirstSelectedRow() const;
    void SelectRow(int p_nRow);
    // The editor for a stored body type, placed in the pane; null (and an empty pane) for a type
    // without one.
    ZMsgEditHome* PlaceEditor(qint32 p_nBodyType);
    ZMsgEditHome* EditorFor(qint32 p_nBodyType) const;
    // Puts the editor at the top left of the pane at the stored balloon size.
    void SizeEditor(ZMsgEditHome* p_hEdit, const ZSendRecvIndex& p_hRecord);
    // Adds the text to the search box's list unless an item already begins with it.
    void RememberSearchText(const QString& p_sText);
    // Where the text is in the stored message of the row, forwards (first) or backwards (last);
    // -1 when it is not there or the message cannot be searched.
    qsizetype FindInMessage(const ZSendRecvIndex& p_hRecord, const QString& p_sText, qint32 p_nMode);
    int StepRow(int p_nRow, qint32 p_nMode) const;

    static QPointer<ZMsgViewer> m_hInstance;

    QTreeWidget* m_hTree = nullptr;
    QTreeWidgetItem* m_hTreeNodeRoot = nullptr;
    QTreeWidgetItem* m_hNodeReceive = nullptr;
    QTreeWidgetItem* m_hNodeSend = nullptr;
    QTreeView* m_hList = nullptr;
    ZLogListModel* m_hListModel = nullptr;
    QScrollArea* m_hPane = nullptr;
    QWidget* m_hPaneContent = nullptr;
    QComboBox* m_hSearchBox = nullptr;
    QToolButton* m_hRefreshButton = nullptr;
    QToolButton* m_hNextButton = nullptr;
    QToolButton* m_hPreviousButton = nullptr;

    ZMsgEditHome* m_hMsgEditText = nullptr;
    ZMsgEditHome* m_hMsgEditRich = nullptr;
    ZMsgEditHome* m_hMsgEditHtml = nullptr;
    ZRichTextBox* m_hRichTemp = nullptr;

    std::optional<QList<ZSendRecvIndex>> m_hArrayListedIndex;
    qint32 m_nPrevBodyType = -1;
    ZMsgEditHome* m_hPrevEdit = nullptr;
    qint32 m_nSelectStart = -1;
    qint32 m_nSelectLength = -1;
    QString m_sSelectedTreeName;
};
