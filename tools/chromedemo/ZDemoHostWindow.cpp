#include "ZDemoHostWindow.h"

#include "ZDemoArt.h"

#include "chrome/ZContent.h"
#include "chrome/ZContentCollection.h"
#include "chrome/ZResizeBar.h"
#include "chrome/ZTabHome.h"
#include "chrome/ZVersion.h"
#include "chrome/ZWindowCaption.h"
#include "chrome/ZWindowContent.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

std::shared_ptr<ZImageList> PageImages()
{
    auto hImages = std::make_shared<ZImageList>();
    using ZDemoArt::ZPageImage;
    for (const ZPageImage e : {ZPageImage::Inbox, ZPageImage::Sent, ZPageImage::Contacts})
        hImages->Add(ZDemoArt::PageImage(e));
    return hImages;
}

} // namespace

ZDemoHostWindow::ZDemoHostWindow() : m_hTabHome(new ZTabHome), m_hResizeBar(new ZResizeBar(ZLayoutHorizontal, this))
{
    setWindowTitle(QStringLiteral("ZelvoMessenger"));
    BuildMenus();

    auto* hCentral = new QWidget;
    auto* hRow = new QHBoxLayout(hCentral);
    hRow->setContentsMargins(0, 0, 0, 0);
    hRow->setSpacing(0);
    hRow->addWidget(m_hTabHome, 0, Qt::AlignTop);
    hRow->addWidget(BuildPane());
    m_hResizeBar->SetDockEdge(ZEdgeRight);
    hRow->addWidget(m_hResizeBar);
    auto* hMain = new QTextBrowser;
    hMain->setHtml(QStringLiteral("<h3>ZelvoMessenger</h3><p>届いたメッセージはキャラクターが運んできます。</p>"
                                  "<p>左のタブにマウスを乗せると一覧が開き、クリックすると開いたままになります。</p>"));
    hRow->addWidget(hMain, 1);
    setCentralWidget(hCentral);

    AddPage(QStringLiteral("受信箱"), 0, {QStringLiteral("桜井 ひかり"), QStringLiteral("開発チーム"), QStringLiteral("山田 太郎")});
    AddPage(QStringLiteral("送信済み"), 1, {QStringLiteral("Re: 打ち合わせ"), QStringLiteral("資料を送ります")});
    AddPage(QStringLiteral("連絡先"), 2, {QStringLiteral("桜井 ひかり"), QStringLiteral("山田 太郎"), QStringLiteral("鈴木 花子")});
    m_hTabHome->SetWindowContent(m_hWindowContent);
    m_nPaneWidth = m_hWindowContent->width();
    HidePane();

    connect(m_hTabHome, &ZTabHome::PageOver, this, [this](ZTabHome*, int i) { ShowPane(i); });
    connect(m_hTabHome, &ZTabHome::PageClicked, this, [this](ZTabHome*, int i) {
        const bool bSame = m_hPane->isVisible() && m_hWindowContent->TabCtrl()->SelectedIndex() == i;
        m_bPinned = !(m_bPinned && bSame);
        if (m_bPinned)
            ShowPane(i);
        else
            HidePane();
    });
    // Leaving the strip for the pane keeps the pane; leaving both slides it back.
    connect(m_hTabHome, &ZTabHome::PagesLeave, this, [this](ZTabHome*) {
        if (!m_bPinned && !PointerOver(m_hPane))
            HidePane();
    });
    m_hPane->installEventFilter(this);
}

void ZDemoHostWindow::BuildMenus()
{
    QMenu* hFile = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    hFile->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    QMenu* hHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    hHelp->addAction(QStringLiteral("バージョン情報(&A)..."), this, &ZDemoHostWindow::ShowAbout);
}

QWidget* ZDemoHostWindow::BuildPane()
{
    m_hPane = new QWidget;
    auto* hColumn = new QVBoxLayout(m_hPane);
    hColumn->setContentsMargins(0, 0, 0, 0);
    hColumn->setSpacing(0);
    auto* hCaption = new ZWindowCaption;
    // The caption draws nothing but itself; the host writes the pane's title on it.
    m_hCaptionTitle = new QLabel(hCaption);
    m_hCaptionTitle->setStyleSheet(QStringLiteral("color: white;"));
    m_hCaptionTitle->setGeometry(6, 0, 200, ZWindowCaption::m_nHeight);
    hColumn->addWidget(hCaption);
    m_hWindowContent = new ZWindowContent;
    m_hWindowContent->SetState(ZDockLeft);
    hColumn->addWidget(m_hWindowContent, 1);
    return m_hPane;
}

void ZDemoHostWindow::AddPage(const QString& p_sTitle, int p_nImage, const QStringList& p_hItems)
{
    static const std::shared_ptr<ZImageList> s_hImages = PageImages();
    auto* hPage = new ZTabPage(p_sTitle);
    hPage->SetImgList(s_hImages);
    hPage->SetImgIndex(p_nImage);
    m_hTabHome->TabPages().Add(hPage);

    auto* hList = new QListWidget;
    hList->addItems(p_hItems);
    hList->setFrameShape(QFrame::NoFrame);
    m_hWindowContent->Contents().Add(new ZContent(hList, p_sTitle, s_hImages, p_nImage, 200));
}

void ZDemoHostWindow::ShowPane(int p_nIndex)
{
    m_hWindowContent->TabCtrl()->SetSelectedIndex(p_nIndex);
    m_hCaptionTitle->setText(m_hTabHome->TabPages().Item(p_nIndex)->Title());
    m_hPane->setFixedWidth(m_nPaneWidth);
    m_hPane->show();
    m_hResizeBar->show();
}

void ZDemoHostWindow::HidePane()
{
    m_hPane->hide();
    m_hResizeBar->hide();
}

bool ZDemoHostWindow::PointerOver(const QWidget* p_hWidget) const
{
    return p_hWidget->isVisible() && p_hWidget->rect().contains(p_hWidget->mapFromGlobal(QCursor::pos()));
}

bool ZDemoHostWindow::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    if (p_hWatched == m_hPane && p_hEvent->type() == QEvent::Leave && !m_bPinned && !m_hResizeBar->IsResizing()
        && !PointerOver(m_hTabHome) && !PointerOver(m_hResizeBar))
        HidePane();
    return QMainWindow::eventFilter(p_hWatched, p_hEvent);
}

void ZDemoHostWindow::ShowAbout()
{
    auto* hAbout = new ZVersion(this);
    hAbout->setAttribute(Qt::WA_DeleteOnClose);
    hAbout->show();
}

bool ZDemoHostWindow::CanResize(ZResizeBar*)
{
    return m_hPane->isVisible();
}

// The pane keeps its smallest width, and the main area keeps room for itself.
bool ZDemoHostWindow::StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary)
{
    const QRect rcCentral(centralWidget()->mapToGlobal(QPoint(0, 0)), centralWidget()->size());
    const int nLeft = m_hPane->mapToGlobal(QPoint(0, 0)).x() + m_nMinPaneWidth;
    p_rcScreenBoundary = QRect(nLeft, rcCentral.top(), std::max(p_hBar->width(), rcCentral.right() - 120 - nLeft),
                               rcCentral.height());
    return true;
}

void ZDemoHostWindow::EndResizeOperation(ZResizeBar*, int p_nDelta)
{
    m_nPaneWidth = std::max(m_nMinPaneWidth, m_nPaneWidth + p_nDelta);
    m_hPane->setFixedWidth(m_nPaneWidth);
}
