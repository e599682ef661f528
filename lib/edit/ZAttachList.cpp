/*
 * Shows the attachment files of a message and carries out the user's commands on them. Each item
 * keeps its full path under PathRole and, under IconIndexRole, a position in m_hAttachImage, which
 * the delegate uses to fetch the icon. SetAttach fills the list from a stored message's folder and
 * AddAttach from given or pasted paths; both then recompute the common item size and emit
 * CountChanged. Keys and menu entries lead to the same command methods, and m_bEdit decides
 * whether pasting and deleting are allowed.
 */
#include "edit/ZAttachList.h"

#include "style/ZColorMan.h"
#include "config/ZTrace.h"
#include "config/ZTraceGuard.h"
#include "edit/ZAttachItemDelegate.h"
#include "edit/ZUiFont.h"
#include "platform/ZCompositeFormat.h"
#include "platform/ZDialogs.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>

namespace {

// s_sCaption heads the notices about adding and saving, s_sCaptionSpaced the question asked before
// a file is opened.
const QString s_sCaption = QStringLiteral("ZelvoMessenger");
const QString s_sCaptionSpaced = QStringLiteral("Zelvo Messenger");
const QString s_sVirusWarning = QStringLiteral("添付ファイルにはウィルスが含まれてる場合があります。\r\nそれでも開きますか？");

QMessageBox::StandardButton Ask(const QString& p_sCaption, const QString& p_sText, QMessageBox::Icon p_eIcon,
                                QMessageBox::StandardButtons p_eButtons, QMessageBox::StandardButton p_eDefault)
{
    return ZDialogs::Instance().ShowMessage(nullptr, {p_sCaption, p_sText, p_eIcon, p_eButtons, p_eDefault});
}

void DefaultShellExecute(const QString& p_sVerb, const QString& p_sPath)
{
    // The callers have already picked the path to suit the verb, a file for "open" and its folder
    // for "explore", so the path alone is enough here.
    Q_UNUSED(p_sVerb);
    // "open" opens the file with its program, "explore" the file manager on a folder: both are
    // the desktop's handler for the path. The result is not reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(p_sPath));
}

// The size of a listed or offered file, read from the disk now.
qint64 FileSize(const QString& p_sPath)
{
    const QFileInfo hInfo(p_sPath);
    // size() gives 0 for a missing file, which would let it pass the limit test in AddAttach, so
    // it has to fail here.
    if (!hInfo.exists() || !hInfo.isFile())
        throw ZError(QStringLiteral("Could not find file '%1'.").arg(p_sPath));
    return hInfo.size();
}

// Copies a file onto a path, replacing what is there only once the copy is complete.
void CopyReplacing(const QString& p_sSource, const QString& p_sTarget)
{
    QFile hSource(p_sSource);
    if (!hSource.open(QIODevice::ReadOnly))
        throw ZError(hSource.errorString());
    // QSaveFile writes to a temporary file until commit. Any throw before that discards the
    // temporary file and leaves an existing target as it was.
    QSaveFile hTarget(p_sTarget);
    if (!hTarget.open(QIODevice::WriteOnly))
        throw ZError(hTarget.errorString());
    QByteArray hChunk;
    while (!(hChunk = hSource.read(1 << 16)).isEmpty())
        if (hTarget.write(hChunk) != hChunk.size())
            throw ZError(hTarget.errorString());
    // read() returns an empty chunk at the end of the file and also on an error. Without this test
    // a copy broken off by a read error would be committed as complete.
    if (hSource.error() != QFileDevice::NoError)
        throw ZError(hSource.errorString());
    if (!hTarget.commit())
        throw ZError(hTarget.errorString());
}

} // namespace

// p_bEdit is fixed for the life of the list: false gives a list whose files can be opened, saved
// and copied but not added by paste or deleted by the user.
ZAttachList::ZAttachList(bool p_bEdit, QWidget* p_hParent)
    : QListWidget(p_hParent), m_bEdit(p_bEdit), m_fnShellExecute(&DefaultShellExecute)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(0);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(false);
    setFont(ZUiFont::MsUiGothic());
    QPalette hPalette = palette();
    hPalette.setColor(QPalette::Base, ZColorMan::BaseColor());
    setPalette(hPalette);
    // The delegate takes this list as its parent and is deleted with it; setItemDelegate itself
    // takes no ownership.
    setItemDelegate(new ZAttachItemDelegate(this));
    // Has to follow setFont, because the size is measured with the list's font.
    UpdateItemSize();

    m_hContextMenuAttach = new QMenu(this);
    m_hMenuOpen = m_hContextMenuAttach->addAction(QStringLiteral("開く(&O)"), this, &ZAttachList::OpenSelected);
    m_hMenuSaveAs = m_hContextMenuAttach->addAction(QStringLiteral("別名で保存(&S)"), this, &ZAttachList::SaveSelectedAs);
    m_hMenuExplore = m_hContextMenuAttach->addAction(QStringLiteral("エクスプローラを開く(&E)"), this, &ZAttachList::ExploreSelected);
    m_hContextMenuAttach->addSeparator();
    m_hMenuCopy = m_hContextMenuAttach->addAction(QStringLiteral("コピー(&C)"), this, &ZAttachList::CopySelected);
    m_hMenuPaste = m_hContextMenuAttach->addAction(QStringLiteral("貼り付け(&P)"), this, &ZAttachList::PasteFiles);
    m_hContextMenuAttach->addSeparator();
    m_hMenuDelete = m_hContextMenuAttach->addAction(QStringLiteral("削除(&D)"), this, &ZAttachList::DeleteSelected);
    // Selection and clipboard change between two showings, so the entries are enabled afresh each
    // time the menu is about to open.
    connect(m_hContextMenuAttach, &QMenu::aboutToShow, this, &ZAttachList::UpdateMenu);
}

ZAttachList::~ZAttachList() = default;

// Replaces the contents with the files of one stored folder; an empty folder text just clears the
// list. If the guarded part fails, the error is traced, items added up to then stay, and the size
// update and CountChanged still follow.
bool ZAttachList::SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv)
{
    ClearAttach();
    if (!p_sAttachDir.isEmpty()) {
        ZTraceGuard(QStringLiteral("添付ファイルの設定でエラーが発生しました。{0}"), [&] {
            // The folder text comes from an index record: a relative yyyyMM\yyyyMMdd\NNNN below
            // the attachment folder, never a way out of it.
            const QStringList hParts = QString(p_sAttachDir).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
            // The test runs on whole path parts after "\" has become "/", so "202401\..\x" is
            // refused while a folder named "a..b" passes. Empty parts are dropped, which makes a
            // leading separator harmless to the join below.
            if (hParts.contains(QLatin1String("..")))
                throw ZError(QStringLiteral("The attachment folder '%1' lies outside the log.").arg(p_sAttachDir));
            // With p_nSendRecv 0, "202401\20240105\0001" becomes <user
            // data>/Log/Send/Attach/202401/20240105/0001/; any other value selects Receive. The
            // closing slash is needed because file names are appended directly.
            const QString sFolder = ZPlatform::UserDataDirectory() + QStringLiteral("/Log/")
                + (p_nSendRecv == 0 ? QStringLiteral("Send") : QStringLiteral("Receive")) + QStringLiteral("/Attach/")
                + hParts.join(u'/') + u'/';
            const QDir hDir(sFolder);
            if (!hDir.exists())
                throw ZError(QStringLiteral("Could not find a part of the path '%1'.").arg(sFolder));
            // Listed by name, as the messages' own file system lists them.
            const QStringList hFiles =
                hDir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
            for (const QString& sName : hFiles) {
                const QString sPath = sFolder + sName;
                AddItem(sPath, FileIcon(sPath));
            }
        });
    }
    UpdateItemSize();
    Q_EMIT CountChanged();
    return true;
}

// Takes the paths in order. A duplicate is reported and passed over, while reaching the size limit
// ends the run; neither makes the result false, which is kept for a failure that threw. Files
// added before the stop stay listed.
bool ZAttachList::AddAttach(const QStringList& p_hArrayAttach)
{
    const bool bDone = ZTraceGuard(QStringLiteral("添付ファイルの追加でエラーが発生しました。{0}"), [&] {
        for (const QString& sPath : p_hArrayAttach) {
            bool bListed = false;
            // Paths that differ only in letter case count as the same file.
            for (int i = 0; i < count() && !bListed; ++i)
                bListed = item(i)->data(PathRole).toString().compare(sPath, Qt::CaseInsensitive) == 0;
            if (bListed) {
                Ask(s_sCaption, u'[' + FileName(sPath) + QStringLiteral("] は、すでに登録されております。"),
                    QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
                continue;
            }
            // The total is taken anew for each path, so files added earlier in this call count.
            // With a limit of 1000 and 600 listed, offering 300, 200 and 50 adds the first (900),
            // stops at the second (1100) and does not try the third. A total equal to the limit is
            // still accepted.
            if (TotalSize() + FileSize(sPath) > m_nMaxTotalSize) {
                Ask(s_sCaption, QStringLiteral("添付ファイルの合計は1MBにさせていただいております。"), QMessageBox::Warning,
                    QMessageBox::Ok, QMessageBox::Ok);
                break;
            }
            AddItem(sPath, FileIcon(sPath));
        }
    });
    UpdateItemSize();
    Q_EMIT CountChanged();
    return bDone;
}

std::optional<QStringList> ZAttachList::GetAttachFiles() const
{
    // An empty list is reported as no value, so a returned list holds at least one path.
    if (count() == 0)
        return std::nullopt;
    QStringList hPaths;
    for (int i = 0; i < count(); ++i)
        hPaths.append(item(i)->data(PathRole).toString());
    return hPaths;
}

// Items and icons go together, since the items refer to icons by position. No CountChanged is sent
// from here; SetAttach sends it once the new files are in.
void ZAttachList::ClearAttach()
{
    clear();
    m_hAttachImage.clear();
    UpdateItemSize();
}

QIcon ZAttachList::ItemIcon(int p_nIndex) const
{
    // value() gives a null icon for a position outside the list, which the delegate checks for.
    return m_hAttachImage.value(p_nIndex);
}

QRect ZAttachList::ItemBounds(int p_nIndex) const
{
    QListWidgetItem* hItem = item(p_nIndex);
    return hItem ? visualItemRect(hItem) : QRect();
}

// Returns true when the key is used up. Delete and Ctrl+V are used up in a read-only list as well,
// where they do nothing, so they do not go on to QListWidget.
bool ZAttachList::HandleKey(int p_nKey, Qt::KeyboardModifiers p_eModifiers)
{
    const bool bControl = (p_eModifiers & Qt::ControlModifier) != 0;
    if (p_nKey == Qt::Key_Delete) {
        if (m_bEdit)
            DeleteSelected();
        return true;
    }
    if (bControl && p_nKey == Qt::Key_C) {
        CopySelected();
        return true;
    }
    if (bControl && p_nKey == Qt::Key_V) {
        if (m_bEdit)
            PasteFiles();
        return true;
    }
    return false;
}

void ZAttachList::UpdateMenu()
{
    const qsizetype nSelected = selectedItems().size();
    m_hMenuOpen->setEnabled(nSelected > 0);
    m_hMenuCopy->setEnabled(nSelected > 0);
    m_hMenuDelete->setEnabled(m_bEdit && nSelected > 0);
    // Saving and exploring work on a single path, so they need exactly one selected item; their
    // methods test this again.
    m_hMenuSaveAs->setEnabled(nSelected == 1);
    m_hMenuExplore->setEnabled(nSelected == 1);
    m_hMenuPaste->setEnabled(m_bEdit && ClipboardFiles().has_value());
}

void ZAttachList::OpenSelected()
{
    const QList<QListWidgetItem*> hSelected = SelectedInOrder();
    if (hSelected.isEmpty())
        return;
    // One question covers the whole selection, and No is the default button.
    if (Ask(s_sCaptionSpaced, s_sVirusWarning, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (QListWidgetItem* hItem : hSelected)
        m_fnShellExecute(QStringLiteral("open"), hItem->data(PathRole).toString());
}

void ZAttachList::SaveSelectedAs()
{
    const QList<QListWidgetItem*> hSelected = SelectedInOrder();
    if (hSelected.size() != 1)
        return;
    const QString sSource = hSelected.first()->data(PathRole).toString();
    const QString sTarget =
        ZDialogs::Instance().GetSaveFileName(nullptr, {QString(), sSource, QStringLiteral("All Files (*)")});
    // An empty target means the dialog was cancelled. Choosing the source itself, in whatever
    // letter case, leaves nothing to copy.
    if (sTarget.isEmpty() || sTarget.compare(sSource, Qt::CaseInsensitive) == 0)
        return;
    try {
        CopyReplacing(sSource, sTarget);
    } catch (const std::exception& e) {
        Ask(s_sCaption, ZCompositeFormat::Format(QStringLiteral("保存に失敗しました。{0}"), {ZErrorMessage(e)}),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    }
}

void ZAttachList::ExploreSelected()
{
    const QList<QListWidgetItem*> hSelected = SelectedInOrder();
    if (hSelected.size() == 1)
        m_fnShellExecute(QStringLiteral("explore"), FolderOf(hSelected.first()->data(PathRole).toString()));
}

void ZAttachList::CopySelected()
{
    const QList<QListWidgetItem*> hSelected = SelectedInOrder();
    if (hSelected.isEmpty())
        return;
    QList<QUrl> hUrls;
    QByteArray hGnome("copy");
    for (QListWidgetItem* hItem : hSelected) {
        hUrls.append(QUrl::fromLocalFile(hItem->data(PathRole).toString()));
        hGnome += '\n' + hUrls.last().toEncoded();
    }
    auto* hData = new QMimeData;
    hData->setUrls(hUrls);
    // The form the common file managers paste from.
    hData->setData(QStringLiteral("x-special/gnome-copied-files"), hGnome);
    // The clipboard takes ownership of hData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(hData);
}

// Does not look at m_bEdit itself: HandleKey and the disabled menu entry keep it from running in a
// read-only list, and a new caller must do the same. The pasted files pass the same duplicate and
// size checks as any others.
void ZAttachList::PasteFiles()
{
    const std::optional<QStringList> hFiles = ClipboardFiles();
    if (hFiles)
        AddAttach(*hFiles);
}

void ZAttachList::DeleteSelected()
{
    if (!m_bEdit || selectedItems().isEmpty())
        return;
    RemoveSelected();
}

void ZAttachList::keyPressEvent(QKeyEvent* p_hEvent)
{
    // Keys that are not commands, such as the arrows, must reach the base class, which moves the
    // selection.
    if (!HandleKey(p_hEvent->key(), p_hEvent->modifiers()))
        QListWidget::keyPressEvent(p_hEvent);
}

void ZAttachList::mouseDoubleClickEvent(QMouseEvent* p_hEvent)
{
    QListWidgetItem* hItem = itemAt(p_hEvent->position().toPoint());
    if (p_hEvent->button() != Qt::LeftButton || !hItem)
        return;
    const QString sPath = hItem->data(PathRole).toString();
    const QMessageBox::StandardButton eAnswer =
        Ask(s_sCaptionSpaced, s_sVirusWarning + QStringLiteral("\r\n\r\nいいえを選ぶとエクスプローラで開きます。"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    // Yes opens the file, No shows its folder, and Cancel does neither.
    if (eAnswer == QMessageBox::Yes)
        m_fnShellExecute(QStringLiteral("open"), sPath);
    else if (eAnswer == QMessageBox::No)
        m_fnShellExecute(QStringLiteral("explore"), FolderOf(sPath));
}

void ZAttachList::contextMenuEvent(QContextMenuEvent* p_hEvent)
{
    // popup() returns at once, and showing the menu triggers UpdateMenu through aboutToShow.
    m_hContextMenuAttach->popup(p_hEvent->globalPos());
}

void ZAttachList::dragEnterEvent(QDragEnterEvent* p_hEvent)
{
    p_hEvent->ignore(); // files dropped on the list are not added
}

QString ZAttachList::FileName(const QString& p_sPath)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
    return p_sPath.mid(p_sPath.lastIndexOf(u'/') + 1);
}

QString ZAttachList::FolderOf(const QString& p_sPath)
{
    const qsizetype nSlash = p_sPath.lastIndexOf(u'/');
    return nSlash < 0 ? QString() : p_sPath.left(nSlash);
}

std::optional<QStringList> ZAttachList::ClipboardFiles()
{
    const QMimeData* hData = QGuiApplication::clipboard()->mimeData();
    if (!hData || !hData->hasUrls())
        return std::nullopt;
    QStringList hPaths;
    // URLs that are not local files, such as web links, are left out. When nothing remains the
    // result is no value, which also keeps the paste entry disabled.
    for (const QUrl& hUrl : hData->urls())
        if (hUrl.isLocalFile())
            hPaths.append(hUrl.toLocalFile());
    if (hPaths.isEmpty())
        return std::nullopt;
    return hPaths;
}

QIcon ZAttachList::FileIcon(const QString& p_sPath) const
{
    const QFileInfo hInfo(p_sPath);
    if (!hInfo.exists()) {
        const QString sMessage = QStringLiteral("Could not find file '%1'.").arg(p_sPath);
        // Traced here under the icon's own text; the throw then reaches the guard of SetAttach or
        // AddAttach, which writes its own line and ends the run there.
        ZTrace::TraceError(0, QStringLiteral("アイコンの取得でエラーが発生しました。{0}"), {sMessage});
        throw ZError(sMessage);
    }
    QIcon hIcon = QFileIconProvider().icon(hInfo);
    // Platforms without an icon for the file type get the style's general file icon.
    if (hIcon.isNull())
        hIcon = style()->standardIcon(QStyle::SP_FileIcon);
    return hIcon;
}

void ZAttachList::AddItem(const QString& p_sPath, const QIcon& p_hIcon)
{
    // The icon goes in first, so its position is the new size minus one: the first item gets 0,
    // the third 2.
    m_hAttachImage.append(p_hIcon);
    auto* hItem = new QListWidgetItem(FileName(p_sPath));
    hItem->setData(PathRole, p_sPath);
    hItem->setData(IconIndexRole, int(m_hAttachImage.size() - 1));
    // A tool tip that looks like HTML is shown as HTML, and a received file name is outside
    // input: escaped, a name such as "<img src=...>" is shown as it is and loads nothing.
    hItem->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(p_sPath.toHtmlEscaped()));
    addItem(hItem);
}

void ZAttachList::RemoveSelected()
{
    // Deleting a QListWidgetItem also takes it out of the list. The loop runs over the list of
    // pointers that selectedItems() returned, so the removals do not disturb it. The icons stay in
    // m_hAttachImage on purpose: after removing the second of items 0, 1 and 2, the last one still
    // finds its icon at 2, and a new file gets 3.
    for (QListWidgetItem* hItem : selectedItems())
        delete hItem;
    UpdateItemSize();
    Q_EMIT CountChanged();
}

// Must run after each change to the items, because sizeHint just returns the stored m_stItemSize.
void ZAttachList::UpdateItemSize()
{
    // Every item is as wide as the widest, as the columns of a list are.
    const QFontMetrics hMetrics(font());
    int nText = 0;
    for (int i = 0; i < count(); ++i)
        nText = std::max(nText, hMetrics.horizontalAdvance(item(i)->text()));
    // 16 pixels for the icon, the widest name and 4 pixels of space: a widest name of 80 gives
    // 100. The height never drops below the icon's 16.
    m_stItemSize = QSize(16 + nText + 4, std::max(16, hMetrics.height()));
    // Makes the view lay out its items again with the new size.
    doItemsLayout();
}

QList<QListWidgetItem*> ZAttachList::SelectedInOrder() const
{
    QList<QListWidgetItem*> hSelected;
    // Walks the rows because selectedItems() promises no order; files are thus opened and copied
    // in the order shown.
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            hSelected.append(item(i));
    return hSelected;
}

qint64 ZAttachList::TotalSize() const
{
    // A listed file that has disappeared since weighs nothing: it stays listed, for the user to
    // see and delete, and does not stop other files from being added.
    qint64 nTotal = 0;
    for (int i = 0; i < count(); ++i)
        nTotal += QFileInfo(item(i)->data(PathRole).toString()).size();
    return nTotal;
}
