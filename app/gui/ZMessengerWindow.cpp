/*
 * Shows the address book and the recent messages as two lists in a side dock, next to buttons for
 * the application's commands. Reload fills both lists from storage, while AddRecent puts in one
 * new message from the texts at hand. Items of either list carry the peer's address and name under
 * the same two roles, so ComposeTo can serve both and passes them to ZMessengerApp::Compose.
 */
#include "ZMessengerWindow.h"

#include "ZAddressBook.h"
#include "ZComposeWindow.h"
#include "ZMessengerApp.h"
#include "ZMessageStore.h"
#include "ZReceivedMessage.h"

#include "chrome/ZSideDock.h"
#include "message/ZSendRecvManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The item data of an address or a received message: the address:port to write to, the name.
constexpr int AddressRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

ZMessengerWindow::ZMessengerWindow(ZMessengerApp& p_hApp, const QString& p_sTitle)
    : m_hApp(p_hApp), m_hSideDock(new ZSideDock), m_hAddresses(new QListWidget), m_hRecent(new QListWidget)
{
    setWindowTitle(p_sTitle);
    auto* hCentral = new QWidget;
    auto* hRow = new QHBoxLayout(hCentral);
    hRow->setContentsMargins(0, 0, 0, 0);
    hRow->setSpacing(0);
    hRow->addWidget(m_hSideDock);
    hRow->addWidget(BuildMainArea(p_sTitle), 1);
    setCentralWidget(hCentral);

    // The pane keeps room for the entries of an address.
    m_hSideDock->SetMinPaneWidth(m_nMinPaneWidth);
    m_hSideDock->AddPage(QStringLiteral("Addresses"), style()->standardIcon(QStyle::SP_DirHomeIcon), m_hAddresses);
    m_hSideDock->AddPage(QStringLiteral("Recent"), style()->standardIcon(QStyle::SP_FileDialogDetailedView), m_hRecent);
    // One handler fits both lists because their items use the same roles. Activation is a
    // double-click or the Enter key, depending on the platform.
    for (QListWidget* hList : {m_hAddresses, m_hRecent})
        connect(hList, &QListWidget::itemActivated, this, &ZMessengerWindow::ComposeTo);
    Reload();
    resize(520, 300);
}

QWidget* ZMessengerWindow::BuildMainArea(const QString& p_sTitle)
{
    auto* hArea = new QWidget;
    auto* hColumn = new QVBoxLayout(hArea);
    hColumn->addWidget(new QLabel(p_sTitle));
    // The commands are void methods without arguments, so one table of member pointers can drive
    // the loop; a new button needs just another row here.
    const std::pair<const char*, void (ZMessengerApp::*)()> arrEntries[] = {
        {"Compose", &ZMessengerApp::ComposeNew}, {"Log", &ZMessengerApp::ShowLog},
        {"Settings", &ZMessengerApp::ShowSettings}, {"About", &ZMessengerApp::ShowAbout},
        {"Quit", &ZMessengerApp::Quit}};
    for (const auto& [szText, fnEntry] : arrEntries) {
        auto* hButton = new QPushButton(QString::fromLatin1(szText));
        connect(hButton, &QPushButton::clicked, &m_hApp, fnEntry);
        hColumn->addWidget(hButton);
    }
    hColumn->addStretch(1);
    return hArea;
}

void ZMessengerWindow::Reload()
{
    m_hAddresses->clear();
    for (const ZAddressBook::Entry& stEntry : ZAddressBook::Load()) {
        const QString sPeer = stEntry.m_stAddress.ToString();
        // Giving the list as parent already inserts the item, so there is no addItem call.
        // RecentItem creates its item without a parent and leaves the inserting to its caller.
        auto* hItem = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(stEntry.m_sName, sPeer), m_hAddresses);
        hItem->setData(AddressRole, sPeer);
        hItem->setData(NameRole, stEntry.m_sName);
    }

    m_hRecent->clear();
    const auto hHistory = ZSendRecvManager::LoadHistoryIndex().value_or(QList<ZSendRecvIndex>());
    // Walks the history backwards so that its last entry lands in the top row, which is also where
    // AddRecent puts a new message.
    for (auto it = hHistory.crbegin(); it != hHistory.crend(); ++it) {
        // A message that cannot be read still lists, without an address or a tool tip.
        QString sHeader, sBody;
        if (!ZSendRecvManager::GetData(sHeader, sBody, *it))
            sHeader = sBody = QString();
        m_hRecent->addItem(RecentItem(*it, sHeader, sBody));
    }
}

void ZMessengerWindow::AddRecent(const ZReceivedMessage& p_stMessage)
{
    m_hRecent->insertItem(0, RecentItem(p_stMessage.m_hIndex, p_stMessage.m_sHeader, p_stMessage.m_sBody));
    // Trims to the same limit as the store's history. takeItem hands the item over without freeing
    // it, hence the delete.
    while (m_hRecent->count() > ZMessageStore::HistoryCount)
        delete m_hRecent->takeItem(m_hRecent->count() - 1);
}

QListWidgetItem* ZMessengerWindow::RecentItem(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody)
{
    auto* hItem = new QListWidgetItem(QStringLiteral("%1  %2").arg(p_hIndex.m_sDate, p_hIndex.m_sFrom));
    // Without a reply address the role stays unset and reads back as an empty string. Compose then
    // leaves the recipient blank and ignores the name, so activating such an item opens an
    // unaddressed window.
    if (const std::optional<ZPeerAddress> stAddress = ZMessengerHost::ReplyAddress(p_hIndex, p_sHeader))
        hItem->setData(AddressRole, stAddress->ToString());
    // The tool tip is limited to the first 200 characters, so a long body does not fill the
    // screen.
    hItem->setToolTip(p_sBody.left(200));
    hItem->setData(NameRole, p_hIndex.m_sFrom);
    return hItem;
}

void ZMessengerWindow::ComposeTo(QListWidgetItem* p_hItem)
{
    // The null first argument means no quote, so the plain-text page starts empty.
    m_hApp.Compose(QString(), p_hItem->data(AddressRole).toString(), p_hItem->data(NameRole).toString());
}

ZTabHome* ZMessengerWindow::TabHome() const
{
    return m_hSideDock->TabHome();
}

QWidget* ZMessengerWindow::Pane() const
{
    return m_hSideDock->Pane();
}

void ZMessengerWindow::ShowPane(int p_nIndex)
{
    m_hSideDock->ShowPane(p_nIndex);
}

void ZMessengerWindow::HidePane()
{
    m_hSideDock->HidePane();
}
