/*
 * Runs the log viewer window: a folder tree on the left, the records of the selected folder at the
 * top right and the chosen message below. Selecting a node runs ReloadList, which fills
 * m_hArrayListedIndex and the list model with the same rows in the same order; selecting a row
 * then runs OnListSelectionChanged, which reads that record's text and shows it in one of three
 * editors. Search steps through the same rows and, on a hit, leaves the match position in
 * m_nSelectStart and m_nSelectLength before it selects the row, so the display code can mark it.
 */
#include "viewer/ZMsgViewer.h"

#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZUiFont.h"
#include "edit/ZViewPalette.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZDialogs.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"
#include "viewer/ZLogListModel.h"
#include "viewer/ZLogTreeDelegate.h"
#include "viewer/ZViewerImages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

QPointer<ZMsgViewer> ZMsgViewer::m_hInstance;

namespace {

constexpr int KeyRole = Qt::UserRole;

// Painting of a widget is suspended while the object lives, as a rebuild of the tree or list
// would otherwise paint every step.
class ZPaintPause
{
public:
    // Painting is switched, not counted: with two of these on one widget, the end of the inner one
    // would resume it early.
    explicit ZPaintPause(QWidget* p_hWidget) : m_hWidget(p_hWidget) { m_hWidget->setUpdatesEnabled(false); }
    ~ZPaintPause() { m_hWidget->setUpdatesEnabled(true); }
    ZPaintPause(const ZPaintPause&) = delete;
    ZPaintPause& operator=(const ZPaintPause&) = delete;

private:
    QWidget* m_hWidget;
};

// Folder nodes are keyed by their path; the fixed nodes by a name without a separator.
bool IsFolderKey(const QString& p_sKey)
{
    return p_sKey.contains(u'/') || p_sKey.contains(u'\\');
}

} // namespace

ZMsgViewer* ZMsgViewer::Instance()
{
    if (!m_hInstance) {
        m_hInstance = new ZMsgViewer;
        m_hInstance->ReloadTree();
    }
    return m_hInstance;
}

ZMsgViewer::ZMsgViewer() : QMainWindow(nullptr)
{
    ZTraceScope scope("ZMsgViewer::ZMsgViewer");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("メッセージびゅーあー"));
    setWindowIcon(ZViewerImages::WindowIcon());
    setFont(ZUiFont::MsUiGothic());

    // The order matters: the editors are children of m_hPaneContent and take the size of the
    // pane's viewport, both made by CreatePanes.
    CreateToolBars();
    CreatePanes();
    CreateEditors();

    // F3 anywhere in the window searches forwards, Shift+F3 backwards.
    auto* hNext = new QShortcut(QKeySequence(Qt::Key_F3), this, [this] { Search(0); });
    auto* hPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this, [this] { Search(1); });
    hNext->setContext(Qt::WindowShortcut);
    hPrevious->setContext(Qt::WindowShortcut);

    resize(m_nClientWidth, m_nClientHeight);
    if (const QScreen* hScreen = QGuiApplication::primaryScreen())
        move(hScreen->geometry().center() - rect().center());
}

ZMsgViewer::~ZMsgViewer() = default;

QToolButton* ZMsgViewer::AddImageButton(QToolBar* p_hBar, const QPixmap& p_hImage, const QString& p_sTip)
{
    auto* hButton = new QToolButton(p_hBar);
    hButton->setIcon(QIcon(p_hImage));
    hButton->setIconSize(p_hImage.size());
    hButton->setToolTip(p_sTip);
    hButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hButton->setAutoRaise(true);
    hButton->setFixedSize(23, 22);
    p_hBar->addWidget(hButton);
    return hButton;
}

void ZMsgViewer::CreateToolBars()
{
    auto* hFirst = new QToolBar(this);
    hFirst->setMovable(false);
    hFirst->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, hFirst);
    m_hRefreshButton = AddImageButton(hFirst, ZViewerImages::Refresh(), QStringLiteral("更新"));
    hFirst->addSeparator();
    connect(m_hRefreshButton, &QToolButton::clicked, this, &ZMsgViewer::OnRefresh);

    auto* hSecond = new QToolBar(this);
    hSecond->setMovable(false);
    hSecond->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, hSecond);
    hSecond->addWidget(new QLabel(QStringLiteral("検索"), hSecond));
    m_hSearchBox = new QComboBox(hSecond);
    // Must come first: the line edit and the completer used below exist only in an editable box.
    m_hSearchBox->setEditable(true);
    m_hSearchBox->setFixedSize(150, 25);
    // The viewer keeps the list of earlier search texts itself; the box only suggests from it.
    m_hSearchBox->setInsertPolicy(QComboBox::NoInsert);
    m_hSearchBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_hSearchBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_hSearchBox->lineEdit()->installEventFilter(this);
    hSecond->addWidget(m_hSearchBox);
    m_hNextButton = AddImageButton(hSecond, ZViewerImages::SearchNext(), QStringLiteral("検索(次へ) F3"));
    m_hPreviousButton = AddImageButton(hSecond, ZViewerImages::SearchPrevious(), QStringLiteral("検索(前へ) Shift+F3"));
    connect(m_hNextButton, &QToolButton::clicked, this, [this] { Search(0); });
    connect(m_hPreviousButton, &QToolButton::clicked, this, [this] { Search(1); });
}

void ZMsgViewer::CreatePanes()
{
    auto* hOuter = new QSplitter(Qt::Horizontal, this);
    hOuter->setChildrenCollapsible(false);
    hOuter->setHandleWidth(4);
    CreateTree();
    hOuter->addWidget(m_hTree);

    auto* hRight = new QSplitter(Qt::Vertical, hOuter);
    hRight->setChildrenCollapsible(false);
    hRight->setHandleWidth(4);
    CreateList();
    hRight->addWidget(m_hList);

    m_hPane = new QScrollArea(hRight);
    // The content keeps the size it is given, so a message larger than the pane gets scroll bars
    // and is not squeezed.
    m_hPane->setWidgetResizable(false);
    m_hPane->setBackgroundRole(QPalette::Window);
    m_hPaneContent = new QWidget;
    m_hPaneContent->setAutoFillBackground(false);
    m_hPane->setWidget(m_hPaneContent);
    m_hPane->viewport()->installEventFilter(this);
    hRight->addWidget(m_hPane);
    hOuter->addWidget(hRight);

    // The tree keeps its width and the list its height when the window is resized.
    hOuter->setStretchFactor(0, 0);
    hOuter->setStretchFactor(1, 1);
    hRight->setStretchFactor(0, 0);
    hRight->setStretchFactor(1, 1);
    hOuter->setSizes({m_nTreeWidth, m_nClientWidth - m_nTreeWidth - hOuter->handleWidth()});
    hRight->setSizes({m_nListHeight, m_nClientHeight - m_nListHeight});
    setCentralWidget(hOuter);
}

void ZMsgViewer::CreateTree()
{
    m_hTree = new QTreeWidget(this);
    m_hTree->setHeaderHidden(true);
    m_hTree->setColumnCount(1);
    m_hTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hTree->setItemDelegate(new ZLogTreeDelegate(m_hTree));
    // The delegate paints the selected node; the view's own selection band stays invisible, with
    // or without the focus, so the node's selection is the only one and always shows.
    QPalette hPalette = m_hTree->palette();
    for (const QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive}) {
        hPalette.setColor(eGroup, QPalette::Highlight, Qt::transparent);
        hPalette.setColor(eGroup, QPalette::HighlightedText, hPalette.color(eGroup, QPalette::Text));
    }
    m_hTree->setPalette(hPalette);
    m_hTree->setIconSize(QSize(16, 16));
    m_hTreeNodeRoot = AddNode(nullptr, QStringLiteral("送受信ログ"), RootKey);
    m_hNodeReceive = AddNode(m_hTreeNodeRoot, QStringLiteral("受信"), ReceiveKey);
    m_hNodeSend = AddNode(m_hTreeNodeRoot, QStringLiteral("送信"), SendKey);
    m_hTree->expandAll();
    // Connected last, so building the fixed nodes cannot start a list load before CreateList has
    // made the list.
    connect(m_hTree, &QTreeWidget::itemSelectionChanged, this, &ZMsgViewer::OnTreeSelectionChanged);
}

void ZMsgViewer::CreateList()
{
    m_hListModel = new ZLogListModel(this);
    m_hList = new QTreeView(this);
    m_hList->setModel(m_hListModel);
    m_hList->setRootIsDecorated(false);
    m_hList->setItemsExpandable(false);
    // Every row is one line: the view then lays out only the rows it shows, however many there are.
    m_hList->setUniformRowHeights(true);
    m_hList->setAllColumnsShowFocus(true);
    m_hList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_hList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hList->header()->setStretchLastSection(false);
    m_hList->header()->setSectionsMovable(false);
    // One width for each column, in the enum's order: date 140, From 80, To 120, IP 100. A new
    // column needs an entry here, or the loop reads past the array.
    const int hWidths[] = {140, 80, 120, 100};
    for (int i = 0; i < ZLogListModel::ColumnCount; ++i)
        m_hList->setColumnWidth(i, hWidths[i]);
    ZViewPalette::KeepSelectionVisible(m_hList);
    // setModel gives the view a new selection model, so this connection must come after it.
    connect(m_hList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ZMsgViewer::OnListSelectionChanged);
}

// The three editors share one place in the pane, with at most one visible at a time. m_hRichTemp
// stays hidden; FindInMessage uses it to turn RTF into plain text.
void ZMsgViewer::CreateEditors()
{
    using BodyType = ZMsgEditHome::ZMsgEditBodyType;
    m_hMsgEditText = new ZMsgEditHome(BodyType::TextNoEdit, m_hPaneContent);
    m_hMsgEditRich = new ZMsgEditHome(BodyType::RichNoEdit, m_hPaneContent);
    m_hMsgEditHtml = new ZMsgEditHome(BodyType::HtmlNoEdit, m_hPaneContent);
    m_hMsgEditRich->AddRichBody();
    m_hMsgEditHtml->AddRichBody();
    for (ZMsgEditHome* hEdit : {m_hMsgEditText, m_hMsgEditRich, m_hMsgEditHtml}) {
        hEdit->SetBorderStyle(ZMsgEditHome::ZBorderStyle::FixedSingle);
        hEdit->hide();
    }
    m_hRichTemp = new ZRichTextBox(this);
    m_hRichTemp->hide();

    // Until a message is shown, the text editor stands in the pane at the pane's size.
    const QSize stSize = m_hPane->viewport()->size();
    m_hMsgEditText->setGeometry(QRect(QPoint(0, 0), stSize));
    m_hPaneContent->resize(stSize);
    m_hMsgEditText->show();
}

// A null p_hParent makes a top-level node. The key, not the label, identifies a node: folders of
// the same name in different places have different paths.
QTreeWidgetItem* ZMsgViewer::AddNode(QTreeWidgetItem* p_hParent, const QString& p_sText, const QString& p_sKey)
{
    auto* hNode = p_hParent ? new QTreeWidgetItem(p_hParent) : new QTreeWidgetItem(m_hTree);
    hNode->setText(0, p_sText);
    hNode->setData(0, KeyRole, p_sKey);
    // A closed folder, and the open folder while the node is selected.
    QIcon hIcon(ZViewerImages::FolderClosed());
    hIcon.addPixmap(ZViewerImages::FolderOpen(), QIcon::Selected);
    hNode->setIcon(0, hIcon);
    return hNode;
}

QString ZMsgViewer::NodeKey(const QTreeWidgetItem* p_hNode)
{
    return p_hNode ? p_hNode->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem* ZMsgViewer::FindNode(const QString& p_sKey) const
{
    for (QTreeWidgetItemIterator it(m_hTree); *it; ++it) {
        if (NodeKey(*it) == p_sKey)
            return *it;
    }
    return nullptr;
}

// Rebuilds the folders below the two fixed nodes and keeps the selection by key, as the folder
// nodes themselves are deleted. The selected key waits in m_sSelectedTreeName until MakeTree meets
// the same path and selects the new node, which in turn reloads the list.
bool ZMsgViewer::ReloadTree()
{
    ZTraceScope scope("ZMsgViewer::ReloadTree");
    const bool bDone = ZTraceGuard(QStringLiteral("送受信ログツリーの再読み込みに失敗しました。{0}"), [&] {
        const QString sRoot = ZPlatform::UserDataDirectory() + QStringLiteral("/Root");
        ZPaintPause hPause(m_hTree);
        const QList<QTreeWidgetItem*> hSelected = m_hTree->selectedItems();
        if (!hSelected.isEmpty())
            m_sSelectedTreeName = NodeKey(hSelected.first());
        {
            // The selection goes with the removed nodes; the list follows the node selected again.
            const QSignalBlocker hBlock(m_hTree);
            // Only the children go: a selected fixed node survives the rebuild, and its key, not
            // being a path, matches no folder in MakeTree.
            qDeleteAll(m_hNodeReceive->takeChildren());
            qDeleteAll(m_hNodeSend->takeChildren());
        }
        const QString sReceive = sRoot + QStringLiteral("/Receive");
        const QString sSend = sRoot + QStringLiteral("/Send");
        if (QFileInfo(sReceive).isDir())
            MakeTree(m_hNodeReceive, sReceive);
        if (QFileInfo(sSend).isDir())
            MakeTree(m_hNodeSend, sSend);
        m_hTree->expandAll();
        // A folder that is gone leaves nothing selected, and so no list.
        if (!m_sSelectedTreeName.isEmpty() && m_hTree->selectedItems().isEmpty())
            ReloadList(QString());
    });
    // Cleared outside the guarded block, so that a failed rebuild or a key that matched no folder
    // cannot make a later reload select a node by an outdated name.
    m_sSelectedTreeName.clear();
    return bDone;
}

// Adds one node for each subfolder, sorted by name, and calls itself for the levels below. Each
// level has its own guard and the result of the inner call is not used, so a failing subfolder
// does not stop its siblings from being added.
bool ZMsgViewer::MakeTree(QTreeWidgetItem* p_hTreeNode, const QString& p_sPath)
{
    return ZTraceGuard(QStringLiteral("送受信ログツリーの構築に失敗しました。{0}"), [&] {
        const QDir hDir(p_sPath);
        if (!hDir.exists())
            throw ZError(QStringLiteral("The folder %1 does not exist.").arg(p_sPath));
        const QFileInfoList hFolders = hDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Links are resolved on both sides. In /a/b, a link to /a is skipped, as /a/b starts with
        // /a/. In /a/bc, a link to /a/b is followed, because the added slash stops a merely
        // similar name from counting as a parent.
        const QString sHere = QFileInfo(p_sPath).canonicalFilePath();
        for (const QFileInfo& hFolder : hFolders) {
            // A link back to this folder or one above it would make the tree endless.
            const QString sCanonical = hFolder.canonicalFilePath();
            if (sHere == sCanonical || sHere.startsWith(sCanonical + u'/'))
                continue;
            const QString sKey = hFolder.absoluteFilePath();
            QTreeWidgetItem* hChild = AddNode(p_hTreeNode, hFolder.fileName(), sKey);
            if (!m_sSelectedTreeName.isEmpty() && sKey == m_sSelectedTreeName) {
                // Emptied before the selection, which at once runs OnTreeSelectionChanged and
                // loads the list. The empty name tells ReloadTree that the node was found again.
                m_sSelectedTreeName.clear();
                m_hTree->setCurrentItem(hChild);
            }
            MakeTree(hChild, sKey);
        }
    });
}

// Replaces the listed records with those of the folder p_sTreeName. The old records are dropped
// first, so a fixed node, an empty name or an index that cannot be loaded leaves an empty list and
// not the previous folder's.
bool ZMsgViewer::ReloadList(const QString& p_sTreeName)
{
    ZTraceScope scope("ZMsgViewer::ReloadList");
    return ZTraceGuard(QStringLiteral("送受信ログリストの再読み込みに失敗しました。{0}"), [&] {
        ZPaintPause hPause(m_hList);
        m_hArrayListedIndex.reset();
        m_hListModel->Clear();
        // The fixed nodes have keys without a folder: nothing to read.
        if (!IsFolderKey(p_sTreeName))
            return;
        std::optional<QList<ZSendRecvIndex>> hRecords = ZSendRecvManager::LoadIndex(p_sTreeName);
        if (!hRecords)
            return;
        // Turned round so that the newest record becomes row 0. m_hArrayListedIndex and the model
        // then hold the same order; selection and search use a view row directly as an index into
        // the records, so neither may be reordered alone.
        std::reverse(hRecords->begin(), hRecords->end());
        m_hArrayListedIndex = std::move(hRecords);
        m_hListModel->SetRecords(*m_hArrayListedIndex);
    });
}

void ZMsgViewer::OnTreeSelectionChanged()
{
    const QList<QTreeWidgetItem*> hSelected = m_hTree->selectedItems();
    if (!hSelected.isEmpty())
        ReloadList(NodeKey(hSelected.first()));
}

void ZMsgViewer::OnRefresh()
{
    if (!m_hTree->selectedItems().isEmpty())
        ReloadTree();
}

// The selected rows need not come in row order, so the smallest is looked for: rows 7, 3 and 5
// give 3. Returns -1 with nothing selected.
int ZMsgViewer::FirstSelectedRow() const
{
    const QModelIndexList hRows = m_hList->selectionModel()->selectedRows();
    int nFirst = -1;
    for (const QModelIndex& hRow : hRows) {
        if (nFirst < 0 || hRow.row() < nFirst)
            nFirst = hRow.row();
    }
    return nFirst;
}

// Adds the row to the selection without dropping others, so the caller clears first; otherwise a
// selected row higher up would still count as the first. The select call runs
// OnListSelectionChanged before it returns.
void ZMsgViewer::SelectRow(int p_nRow)
{
    const QModelIndex hIndex = m_hListModel->index(p_nRow, 0);
    m_hList->selectionModel()->setCurrentIndex(hIndex, QItemSelectionModel::NoUpdate);
    m_hList->selectionModel()->select(hIndex, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_hList->scrollTo(hIndex);
}

ZMsgEditHome* ZMsgViewer::EditorFor(qint32 p_nBodyType) const
{
    switch (p_nBodyType) {
    case 0:
        return m_hMsgEditHtml;
    case 1:
        return m_hMsgEditText;
    case 4:
        return m_hMsgEditRich;
    }
    return nullptr;
}

// Makes the editor for the body type the only visible one and remembers it in m_hPrevEdit. A type
// other than 0, 1 or 4 has no editor: the pane goes blank, nullptr is returned, and the next
// message is set up afresh.
ZMsgEditHome* ZMsgViewer::PlaceEditor(qint32 p_nBodyType)
{
    if (p_nBodyType == m_nPrevBodyType && m_hPrevEdit)
        return m_hPrevEdit;
    for (ZMsgEditHome* hEdit : {m_hMsgEditText, m_hMsgEditRich, m_hMsgEditHtml})
        hEdit->hide();
    ZMsgEditHome* hEdit = EditorFor(p_nBodyType);
    m_hPrevEdit = hEdit;
    m_nPrevBodyType = hEdit ? p_nBodyType : -1;
    if (hEdit)
        hEdit->show();
    else
        m_hPaneContent->resize(0, 0);
    return hEdit;
}

void ZMsgViewer::SizeEditor(ZMsgEditHome* p_hEdit, const ZSendRecvIndex& p_hRecord)
{
    // A record without a balloon size shows its message at the pane's size, so it stays
    // readable; a size past any screen is damage.
    const QSize stPane = m_hPane->viewport()->size();
    // Width and height are fitted separately: with a pane 600 wide, a stored 0 gives 600, a stored
    // 300 within m_nMaxPaneSize stays 300, and anything above that limit is cut to it.
    const auto Fit = [](qint32 p_nStored, int p_nPane) {
        return p_nStored <= 0 ? p_nPane : std::min<qint32>(p_nStored, m_nMaxPaneSize);
    };
    const QSize stSize(Fit(p_hRecord.m_nBalloonWidth, stPane.width()), Fit(p_hRecord.m_nBalloonHeight, stPane.height()));
    p_hEdit->setGeometry(QRect(QPoint(0, 0), stSize));
    m_hPaneContent->resize(stSize);
}

// Shows the topmost selected row, even when several are selected. The editor is chosen and sized
// before it is filled, and a pending search match is marked last, since its position refers to the
// body just set.
void ZMsgViewer::OnListSelectionChanged()
{
    ZTraceGuard(QStringLiteral("送受信ログリストの選択変更イベントの処理に失敗しました。{0}"), [&] {
        const int nRow = FirstSelectedRow();
        if (!m_hArrayListedIndex || nRow < 0 || nRow >= m_hArrayListedIndex->size())
            return;
        const ZSendRecvIndex hRecord = m_hArrayListedIndex->at(nRow);
        QString sHeader;
        QString sBody;
        // A message whose text cannot be read shows an empty body; GetData has traced why.
        if (!ZSendRecvManager::GetData(sHeader, sBody, hRecord))
            sBody = QStringLiteral("");
        ZMsgEditHome* hEdit = PlaceEditor(hRecord.m_nBodyType);
        if (!hEdit)
            return;
        SizeEditor(hEdit, hRecord);
        hEdit->SetHeader(QStringLiteral("From: ") + hRecord.m_sFrom + QStringLiteral("\r\nTo: ") + hRecord.m_sTo);
        // Emptied first: a body the editor refuses (damaged RTF) must not leave the previous
        // message's body under this message's header.
        hEdit->ClearBody();
        hEdit->SetBody(sBody);
        hEdit->SetAttach(hRecord.m_sAttachDir, hRecord.m_nSendRecv);
        m_hPane->horizontalScrollBar()->setValue(0);
        m_hPane->verticalScrollBar()->setValue(0);
        // Set by Search for one display only; the reset to -1 keeps a later click on another row
        // from marking text there.
        if (m_nSelectStart >= 0) {
            hEdit->SelectText(m_nSelectStart, m_nSelectLength);
            m_nSelectStart = -1;
            m_nSelectLength = -1;
        }
    });
}

// Skips a text that an earlier entry starts with, whatever the case: after "hello", searching
// "Hel" adds nothing, but "hello you" becomes a new entry.
void ZMsgViewer::RememberSearchText(const QString& p_sText)
{
    for (int i = 0; i < m_hSearchBox->count(); ++i) {
        if (m_hSearchBox->itemText(i).startsWith(p_sText, Qt::CaseInsensitive))
            return;
    }
    // Adding an item must not replace what the user typed.
    const QString sTyped = m_hSearchBox->currentText();
    m_hSearchBox->addItem(p_sText);
    m_hSearchBox->setEditText(sTyped);
}

// Steps one row down in mode 0, otherwise up, round the ends. With 5 rows, down from 4 is 5 % 5 =
// 0 and up from 0 is (0 + 5 - 1) % 5 = 4. The list must be loaded and not empty, which Search
// checks, or the division fails.
int ZMsgViewer::StepRow(int p_nRow, qint32 p_nMode) const
{
    const int nCount = int(m_hArrayListedIndex->size());
    return p_nMode == 0 ? (p_nRow + 1) % nCount : (p_nRow + nCount - 1) % nCount;
}

// Returns the position of the first match, or of the last when searching backwards: for "abc" in
// "abcabc" that is 0 or 3. No match, or a text that cannot be read, gives -1. Plain bodies are
// compared with case, rich ones without.
qsizetype ZMsgViewer::FindInMessage(const ZSendRecvIndex& p_hRecord, const QString& p_sText, qint32 p_nMode)
{
    if (p_hRecord.m_nBodyType != 1 && p_hRecord.m_nBodyType != 4)
        return -1; // HTML and other bodies are not searched
    QString sHeader;
    QString sBody;
    if (!ZSendRecvManager::GetData(sHeader, sBody, p_hRecord))
        return -1;
    if (p_hRecord.m_nBodyType == 1)
        return p_nMode == 0 ? sBody.indexOf(p_sText, 0, Qt::CaseSensitive) : sBody.lastIndexOf(p_sText, -1, Qt::CaseSensitive);
    // A rich body is searched in the plain text the rich box makes of it, as the editor shows
    // it. One damaged message is traced and passed over, so it does not stop the search.
    qsizetype nFound = -1;
    ZTraceGuard(QStringLiteral("送受信ログリストの検索に失敗しました。{0}"), [&] {
        m_hRichTemp->SetRtf(sBody);
        const QString sPlain = m_hRichTemp->Text();
        nFound = p_nMode == 0 ? sPlain.indexOf(p_sText, 0, Qt::CaseInsensitive)
                              : sPlain.lastIndexOf(p_sText, -1, Qt::CaseInsensitive);
    });
    return nFound;
}

// Looks in the shown message first, then row by row round the list until a hit or the starting
// row. With a row selected, the walk begins at its neighbour; in a list of one row that is the
// same row, so the message is searched once more as a whole.
void ZMsgViewer::Search(qint32 p_nMode)
{
    ZTraceScope scope("ZMsgViewer::Search");
    ZTraceGuard(QStringLiteral("送受信ログリストの検索に失敗しました。{0}"), [&] {
        const QString sText = m_hSearchBox->currentText();
        if (sText.isEmpty())
            return;
        RememberSearchText(sText);
        if (!m_hArrayListedIndex || m_hArrayListedIndex->isEmpty())
            return;

        int nStart = FirstSelectedRow();
        int nCurrent = 0;
        if (nStart >= 0) {
            // Within the shown message first, on from its selection.
            const qint32 nType = m_hArrayListedIndex->at(nStart).m_nBodyType;
            ZMsgEditHome* hEdit = EditorFor(nType);
            if ((nType == 1 || nType == 4) && hEdit == m_hPrevEdit && hEdit->Search(sText, p_nMode))
                return;
            nCurrent = StepRow(nStart, p_nMode);
        } else {
            // With nothing selected the walk starts at row 0 itself, in both directions; backwards
            // it goes on with the last row.
            nStart = 0;
        }

        for (;;) {
            const qsizetype nFound = FindInMessage(m_hArrayListedIndex->at(nCurrent), sText, p_nMode);
            if (nFound >= 0) {
                // Cleared before the match is stored: this too can run OnListSelectionChanged,
                // which finds no row and returns. SelectRow then runs it again, and there the
                // stored match is used.
                m_hList->clearSelection();
                m_nSelectStart = qint32(nFound);
                m_nSelectLength = qint32(sText.size());
                SelectRow(nCurrent);
                return;
            }
            nCurrent = StepRow(nCurrent, p_nMode);
            if (nCurrent == nStart) {
                ZDialogs::MessageRequest stRequest;
                stRequest.sCaption = QStringLiteral("Zelvo Messenger");
                stRequest.sText = QStringLiteral("ヒットしませんです。");
                stRequest.eIcon = QMessageBox::Information;
                stRequest.eButtons = QMessageBox::Ok;
                ZDialogs::Instance().ShowMessage(this, stRequest);
                return;
            }
        }
    });
}

// The base class runs first, so that the event shows whether the close is accepted. Deletion on
// close is deferred, so without the reset Instance could still hand out this window.
void ZMsgViewer::closeEvent(QCloseEvent* p_hEvent)
{
    QMainWindow::closeEvent(p_hEvent);
    // A closed viewer is on its way out; the next request builds a fresh one.
    if (p_hEvent->isAccepted() && m_hInstance == this)
        m_hInstance = nullptr;
}

// Watches the search box and the pane's viewport. m_hPane is checked because the search box is
// watched before the panes exist. Once a message is shown, m_hPrevEdit is set and SizeEditor
// decides the size; after a body type without an editor, the hidden text editor fails the
// visibility test and the pane stays blank.
bool ZMsgViewer::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    // Enter in the search box searches forwards, Shift+Enter backwards.
    if (p_hWatched == m_hSearchBox->lineEdit() && p_hEvent->type() == QEvent::KeyPress) {
        const auto* hKey = static_cast<QKeyEvent*>(p_hEvent);
        if (hKey->key() == Qt::Key_Return || hKey->key() == Qt::Key_Enter) {
            Search((hKey->modifiers() & Qt::ShiftModifier) ? 1 : 0);
            return true;
        }
    }
    // Until a message is shown, the text editor fills the pane.
    if (m_hPane && p_hWatched == m_hPane->viewport() && p_hEvent->type() == QEvent::Resize && !m_hPrevEdit
        && m_hMsgEditText->isVisibleTo(m_hPaneContent)) {
        m_hMsgEditText->setGeometry(QRect(QPoint(0, 0), m_hPane->viewport()->size()));
        m_hPaneContent->resize(m_hPane->viewport()->size());
    }
    return QMainWindow::eventFilter(p_hWatched, p_hEvent);
}
