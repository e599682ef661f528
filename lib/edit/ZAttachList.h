#pragma once

#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMenu;

// The attachment list of a message view: one item per file (its icon and file name, with the
// full path as its identity), drawn by the list itself, with a context menu to open, save,
// show, copy, paste and delete. In a read-only view the user cannot change the list.
//
// Every change of the number of items emits CountChanged, since the view's layout depends on it.
class ZAttachList : public QListWidget
{
    Q_OBJECT

public:
    // The sizes of all listed files together may not exceed this many bytes.
    static constexpr qint64 m_nMaxTotalSize = 0x100000;
    // The role of an item that holds the file's full path.
    static constexpr int PathRole = Qt::UserRole + 1;
    // The role of an item that holds its icon index.
    static constexpr int IconIndexRole = Qt::UserRole + 2;
    // Background of a selected item.
    static QColor SelectedColor() { return QColor(175, 196, 248); }

    ZAttachList(bool p_bEdit, QWidget* p_hParent = nullptr);
    ~ZAttachList() override;

    bool IsEdit() const { return m_bEdit; }

    // Shows the files of a stored message's attachment folder. Always true; errors are traced.
    bool SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv);
    // Adds files by full path in order; false only when an error stopped it.
    bool AddAttach(const QStringList& p_hArrayAttach);
    // The full paths of all items in list order; none when the list is empty.
    std::optional<QStringList> GetAttachFiles() const;
    // Empties the list and its icons.
    void ClearAttach();

    // The icon of item p_nIndex, 16 x 16.
    QIcon ItemIcon(int p_nIndex) const;
    // The bounds of item p_nIndex in the list's coordinates; every item has the same size.
    QRect ItemBounds(int p_nIndex) const;
    QSize ItemSize() const { return m_stItemSize; }

    // Delete, Ctrl+C and Ctrl+V, also when the view itself has the focus. True when handled.
    bool HandleKey(int p_nKey, Qt::KeyboardModifiers p_eModifiers);

    QMenu* ContextMenu() const { return m_hContextMenuAttach; }
    // Enables the menu items for the current selection and clipboard.
    void UpdateMenu();

    // The menu actions.
    void OpenSelected();
    void SaveSelectedAs();
    void ExploreSelected();
    void CopySelected();
    void PasteFiles();
    void DeleteSelected();

    // Opens a file with its program ("open") or the file manager on a folder ("explore").
    // Replaceable so that tests see what would be opened.
    using ShellExecute = std::function<void(const QString& p_sVerb, const QString& p_sPath)>;
    void SetShellExecute(ShellExecute p_fnShell) { m_fnShellExecute = std::move(p_fnShell); }

Q_SIGNALS:
    void CountChanged();

protected:
    void keyPressEvent(QKeyEvent* p_hEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* p_hEvent) override;
    void contextMenuEvent(QContextMenuEvent* p_hEvent) override;
    void dragEnterEvent(QDragEnterEvent* p_hEvent) override;

private:
    static QString FileName(const QString& p_sPath);
    static QString FolderOf(const QString& p_sPath);
    static std::optional<QStringList> ClipboardFiles();
    QIcon FileIcon(const QString& p_sPath) const;
    void AddItem(const QString& p_sPath, const QIcon& p_hIcon);
    void RemoveSelected();
    void UpdateItemSize();
    QList<QListWidgetItem*> SelectedInOrder() const;
    qint64 TotalSize() const;

    bool m_bEdit;
    QList<QIcon> m_hAttachImage;
    QSize m_stItemSize;
    QMenu* m_hContextMenuAttach = nullptr;
    QAction* m_hMenuOpen = nullptr;
    QAction* m_hMenuSaveAs = nullptr;
    QAction* m_hMenuExplore = nullptr;
    QAction* m_hMenuCopy = nullptr;
    QAction* m_hMenuPaste = nullptr;
    QAction* m_hMenuDelete = nullptr;
    ShellExecute m_fnShellExecute;
};
