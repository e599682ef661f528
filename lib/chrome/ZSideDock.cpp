#include "chrome/ZSideDock.h"

#include "chrome/ZContent.h"
#include "chrome/ZContentCollection.h"
#include "chrome/ZResizeBar.h"
#include "chrome/ZTabHome.h"
#include "chrome/ZWindowCaption.h"
#include "chrome/ZWindowContent.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool PointerOver(const QWidget* p_hWidget)
{
    return p_hWidget->isVisible() && p_hWidget->rect().contains(p_hWidget->mapFromGlobal(QCursor::pos()));
}

} // namespace

ZSideDock::ZSideDock(QWidget* p_hParent)
    : QWidget(p_hParent), m_hTabHome(new ZTabHome), m_hResizeBar(new ZResizeBar(ZLayoutHorizontal, this))
{
    // The dock is as wide as what it shows; the host's main area takes the rest of the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* hRow = new QHBoxLayout(this);
    hRow->setContentsMargins(0, 0, 0, 0);
    hRow->setSpacing(0);
    hRow->addWidget(m_hTabHome, 0, Qt::AlignTop);
    hRow->addWidget(BuildPane());
    m_hResizeBar->SetDockEdge(ZEdgeRight);
    hRow->addWidget(m_hResizeBar);
    m_hTabHome->SetWindowContent(m_hWindowContent);

    connect(m_hTabHome, &ZTabHome::PageOver, this, [this](ZTabHome*, int p_nIndex) { ShowPane(p_nIndex); });
    connect(m_hTabHome, &ZTabHome::PageClicked, this, [this](ZTabHome*, int p_nIndex) { OnPageClicked(p_nIndex); });
    connect(m_hTabHome, &ZTabHome::PagesLeave, this, [this](ZTabHome*) { OnPagesLeave(); });
    // A page chosen on the pane's own tab strip is the dock's page too: the strip and the caption follow.
    connect(m_hWindowContent->TabCtrl(), &ZTabCtrl::TabPageChange, this,
            [this](ZTabPage*, int p_nIndex) { FollowPage(p_nIndex); });
    // Leaving the pane or the bar for anywhere but the dock slides an unpinned pane back.
    m_hPane->installEventFilter(this);
    m_hResizeBar->installEventFilter(this);
    m_hPane->hide();
    m_hResizeBar->hide();
}

ZSideDock::~ZSideDock() = default;

QWidget* ZSideDock::BuildPane()
{
    m_hPane = new QWidget;
    auto* hColumn = new QVBoxLayout(m_hPane);
    hColumn->setContentsMargins(0, 0, 0, 0);
    hColumn->setSpacing(0);
    auto* hCaption = new ZWindowCaption;
    // The caption draws nothing but itself; the dock writes the page's title on it.
    m_hCaptionTitle = new QLabel(hCaption);
    m_hCaptionTitle->setStyleSheet(QStringLiteral("color: white;"));
    m_hCaptionTitle->setGeometry(6, 0, 200, ZWindowCaption::m_nHeight);
    hColumn->addWidget(hCaption);
    m_hWindowContent = new ZWindowContent;
    m_hWindowContent->SetState(ZDockLeft);
    hColumn->addWidget(m_hWindowContent, 1);
    return m_hPane;
}

void ZSideDock::AddPage(const QString& p_sTitle, std::shared_ptr<ZImageList> p_hImages, int p_nImgIndex,
                        QWidget* p_hControl)
{
    auto* hPage = new ZTabPage(p_sTitle);
    hPage->SetImgList(p_hImages);
    hPage->SetImgIndex(p_nImgIndex);
    m_hTabHome->TabPages().Add(hPage);
    // The caption and the bar already border the pane; a frame of the control's own would double them.
    if (auto* hFrame = qobject_cast<QFrame*>(p_hControl))
        hFrame->setFrameShape(QFrame::NoFrame);
    m_hWindowContent->Contents().Add(new ZContent(p_hControl, p_sTitle, std::move(p_hImages), p_nImgIndex, m_nPaneWidth));
}

void ZSideDock::AddPage(const QString& p_sTitle, const QIcon& p_hIcon, QWidget* p_hControl)
{
    auto hImages = std::make_shared<ZImageList>();
    hImages->Add(p_hIcon.pixmap(ZTabHome::m_nImgVec, ZTabHome::m_nImgVec));
    AddPage(p_sTitle, std::move(hImages), 0, p_hControl);
}

void ZSideDock::SetPaneWidth(int p_nWidth)
{
    m_nPaneWidth = std::max(m_nMinPaneWidth, p_nWidth);
    m_hPane->setFixedWidth(m_nPaneWidth);
}

void ZSideDock::SetMinPaneWidth(int p_nWidth)
{
    m_nMinPaneWidth = std::max(0, p_nWidth);
    SetPaneWidth(m_nPaneWidth);
}

bool ZSideDock::IsPaneShown() const
{
    return !m_hPane->isHidden();
}

void ZSideDock::ShowPane(int p_nIndex)
{
    if (p_nIndex < 0 || p_nIndex >= m_hTabHome->TabPages().Count())
        return;
    m_hWindowContent->TabCtrl()->SetSelectedIndex(p_nIndex);
    FollowPage(p_nIndex); // also when the page was already the pane's
    m_hPane->setFixedWidth(m_nPaneWidth);
    m_hPane->show();
    m_hResizeBar->show();
    emit PaneShown(p_nIndex);
}

void ZSideDock::FollowPage(int p_nIndex)
{
    m_hTabHome->SetSelectedIndex(p_nIndex);
    m_hCaptionTitle->setText(m_hTabHome->TabPages().Item(p_nIndex)->Title());
}

void ZSideDock::HidePane()
{
    if (!IsPaneShown())
        return;
    m_hPane->hide();
    m_hResizeBar->hide();
    emit PaneHidden();
}

// A click pins the clicked page; a second click on the page already shown pinned unpins it.
void ZSideDock::OnPageClicked(int p_nIndex)
{
    const bool bSame = IsPaneShown() && m_hWindowContent->TabCtrl()->SelectedIndex() == p_nIndex;
    m_bPinned = !(m_bPinned && bSame);
    if (m_bPinned)
        ShowPane(p_nIndex);
    else
        HidePane();
}

// Leaving the strip for the pane keeps the pane; leaving for elsewhere slides it back.
void ZSideDock::OnPagesLeave()
{
    if (!m_bPinned && !PointerOverDock())
        HidePane();
}

bool ZSideDock::PointerOverDock() const
{
    return PointerOver(m_hTabHome) || PointerOver(m_hPane) || PointerOver(m_hResizeBar);
}

bool ZSideDock::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    if ((p_hWatched == m_hPane || p_hWatched == m_hResizeBar) && p_hEvent->type() == QEvent::Leave && !m_bPinned
        && !m_hResizeBar->IsResizing() && !PointerOverDock())
        HidePane();
    return QWidget::eventFilter(p_hWatched, p_hEvent);
}

bool ZSideDock::CanResize(ZResizeBar*)
{
    return IsPaneShown();
}

// The pane keeps its smallest width, and the main area beside the dock keeps its room.
bool ZSideDock::StartResizeOperation(ZResizeBar* p_hBar, QRect& p_rcScreenBoundary)
{
    const QWidget* hArea = parentWidget() ? parentWidget() : this;
    const QRect rcArea(hArea->mapToGlobal(QPoint(0, 0)), hArea->size());
    const int nLeft = m_hPane->mapToGlobal(QPoint(0, 0)).x() + m_nMinPaneWidth;
    const int nRight = rcArea.right() - m_nMainAreaRoom;
    p_rcScreenBoundary = QRect(nLeft, rcArea.top(), std::max(p_hBar->width(), nRight + 1 - nLeft), rcArea.height());
    return true;
}

void ZSideDock::EndResizeOperation(ZResizeBar*, int p_nDelta)
{
    SetPaneWidth(m_nPaneWidth + p_nDelta);
}
