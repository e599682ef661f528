#include "ZMessengerWindow.h"

#include "ZAddressBook.h"
#include "ZComposeWindow.h"
#include "ZMessengerApp.h"

#include "chrome/ZContent.h"
#include "chrome/ZContentCollection.h"
#include "chrome/ZResizeBar.h"
#include "chrome/ZTabHome.h"
#include "chrome/ZWindowCaption.h"
#include "chrome/ZWindowContent.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZImageList.h"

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
    : m_hApp(p_hApp),
      m_hTabHome(new ZTabHome),
      m_hResizeBar(new ZResizeBar(ZLayoutHorizontal, this)),
      m_hAddresses(new QListWidget),
      m_hRecent(new QListWidget)
{
    setWindowTitle(p_sTitle);
    auto* hCentral = new QWidget;
    auto* hRow = new QHBoxLayout(hCentral);
    hRow->setContentsMargins(0, 0, 0, 0);
    hRow->setSpacing(0);
    hRow->addWidget(m_hTabHome, 0, Qt::AlignTop);
    hRow->addWidget(BuildPane());
    m_hResizeBar->SetDockEdge(ZEdgeRight);
    hRow->addWidget(m_hResizeBar);
    hRow->addWidget(BuildMainArea(p_sTitle), 1);
    setCentralWidget(hCentral);

    AddPage(QStringLiteral("Addresses"), style()->standardIcon(QStyle::SP_DirHomeIcon), m_hAddresses);
    AddPage(QStringLiteral("Recent"), style()->standardIcon(QStyle::SP_FileDialogDetailedView), m_hRecent);
    m_hTabHome->SetWindowContent(m_hWindowContent);
    for (QListWidget* hList : {m_hAddresses, m_hRecent})
        connect(hList, &QListWidget::itemActivated, this, &ZMessengerWindow::ComposeTo);
    connect(m_hTabHome, &ZTabHome::PageOver, this, [this](ZTabHome*, int p_nIndex) { ShowPane(p_nIndex); });
    connect(m_hTabHome, &ZTabHome::PageClicked, this, [this](ZTabHome*, int p_nIndex) {
        const bool bSame = m_hPane->isVisible() && m_hWindowContent->TabCtrl()->SelectedIndex() == p_nIndex;
        m_bPinned = !(m_bPinned && bSame);
        if (m_bPinned)
            ShowPane(p_nIndex);
        else
            HidePane();
    });
    connect(m_hTabHome, &ZTabHome::PagesLeave, this, [this](ZTabHome*) {
        if (!m_bPinned && !m_hPane->underMouse())
            HidePane();
    });
    HidePane();
    Reload();
    resize(520, 300);
}

QWidget* ZMessengerWindow::BuildPane()
{
    m_hPane = new QWidget;
    auto* hColumn = new QVBoxLayout(m_hPane);
    hColumn->setContentsMargins(0, 0, 0, 0);
    hColumn->setSpacing(0);
    auto* hCaption = new ZWindowCaption;
    // The caption draws only itself; the title is the host's.
    m_hCaptionTitle = new QLabel(hCaption);
    m_hCaptionTitle->setStyleSheet(QStringLiteral("color: white;"));
    m_hCaptionTitle->setGeometry(6, 0, 200, ZWindowCaption::m_nHeight);
    hColumn->addWidget(hCaption);
    m_hWindowContent = new ZWindowContent;
    m_hWindowContent->SetState(ZDockLeft);
    hColumn->addWidget(m_hWindowContent, 1);
    return m_hPane;
}

QWidget* ZMessengerWindow::BuildMainArea(const QString& p_sTitle)
{
    auto* hArea = new QWidget;
    auto* hColumn = new QVBoxLayout(hArea);
    hColumn->addWidget(new QLabel(p_sTitle));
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

void ZMessengerWindow::AddPage(const QString& p_sTitle, const QIcon& p_hIcon, QListWidget* p_hList)
{
    auto hImages = std::make_shared<ZImageList>();
    hImages->Add(p_hIcon.pixmap(16, 16));
    auto* hPage = new ZTabPage(p_sTitle);
    hPage->SetImgList(hImages);
    hPage->SetImgIndex(0);
    m_hTabHome->TabPages().Add(hPage);
    p_hList->setFrameShape(QFrame::NoFrame);
    m_hWindowContent->Contents().Add(new ZContent(p_hList, p_sTitle, hImages, 0, m_nPaneWidth));
}

void ZMessengerWindow::Reload()
{
    m_hAddresses->clear();
    for (const ZAddressBook::Entry& stEntry : ZAddressBook::Load()) {
        const QString sPeer = stEntry.m_stAddress.ToString();
        auto* hItem = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(stEntry.m_sName, sPeer), m_hAddresses);
        hItem->setData(AddressRole, sPeer);
        hItem->setData(NameRole, stEntry.m_sName);
    }

    m_hRecent->clear();
    const auto hHistory = ZSendRecvManager::LoadHistoryIndex().value_or(QList<ZSendRecvIndex>());
    for (auto it = hHistory.crbegin(); it != hHistory.crend(); ++it) {
        auto* hItem = new QListWidgetItem(QStringLiteral("%1  %2").arg(it->m_sDate, it->m_sFrom), m_hRecent);
        QString sHeader, sBody;
        if (ZSendRecvManager::GetData(sHeader, sBody, *it)) {
            if (const std::optional<ZPeerAddress> stAddress = ZMessengerHost::ReplyAddress(*it, sHeader))
                hItem->setData(AddressRole, stAddress->ToString());
            hItem->setToolTip(sBody.left(200));
        }
        hItem->setData(NameRole, it->m_sFrom);
    }
}

void ZMessengerWindow::ComposeTo(QListWidgetItem* p_hItem)
{
    m_hApp.Compose(QString(), p_hItem->data(AddressRole).toString(), p_hItem->data(NameRole).toString());
}

void ZMessengerWindow::ShowPane(int p_nIndex)
{
    m_hTabHome->SetSelectedIndex(p_nIndex);
    m_hWindowContent->TabCtrl()->SetSelectedIndex(p_nIndex);
    m_hCaptionTitle->setText(m_hTabHome->TabPages().Item(p_nIndex)->Title());
    m_hPane->setFixedWidth(m_nPaneWidth);
    m_hPane->show();
    m_hResizeBar->show();
}

void ZMessengerWindow::HidePane()
{
    m_hPane->hide();
    m_hResizeBar->hide();
}

bool ZMessengerWindow::CanResize(ZResizeBar*)
{
    return m_hPane->isVisible();
}

// The pane keeps its smallest width, and the main area keeps room for its buttons.
bool ZMessengerWindow::StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary)
{
    const QRect rcCentral(centralWidget()->mapToGlobal(QPoint(0, 0)), centralWidget()->size());
    const int nLeft = m_hPane->mapToGlobal(QPoint(0, 0)).x() + m_nMinPaneWidth;
    p_rcScreenBoundary = QRect(nLeft, rcCentral.top(), std::max(p_hBar->width(), rcCentral.right() - 120 - nLeft),
                               rcCentral.height());
    return true;
}

void ZMessengerWindow::EndResizeOperation(ZResizeBar*, int p_nDelta)
{
    m_nPaneWidth = std::max(m_nMinPaneWidth, m_nPaneWidth + p_nDelta);
    m_hPane->setFixedWidth(m_nPaneWidth);
}
