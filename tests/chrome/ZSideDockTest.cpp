// The side dock: hovering a tab slides its page out, a click pins it, leaving slides an unpinned
// pane back, and the bar drags the pane's width between its bounds.
#include "chrome/ZDrawRect.h"
#include "chrome/ZResizeBar.h"
#include "chrome/ZSideDock.h"
#include "chrome/ZTabHome.h"
#include "chrome/ZWindowContent.h"
#include "edit/ZTabCtrl.h"

#include "ZChromeTestSupport.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A host window at a known place: the dock with two pages, and a main area beside it.
class SideDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hHost = std::make_unique<QWidget>();
        m_hHost->setGeometry(100, 50, 600, 300);
        auto* hRow = new QHBoxLayout(m_hHost.get());
        hRow->setContentsMargins(0, 0, 0, 0);
        hRow->setSpacing(0);
        m_pDock = new ZSideDock;
        m_pMain = new QWidget;
        hRow->addWidget(m_pDock);
        hRow->addWidget(m_pMain, 1);
        for (const char* sz : {"Inbox", "Sent"}) {
            QPixmap hImage(16, 16);
            hImage.fill(Qt::blue);
            m_pDock->AddPage(QString::fromLatin1(sz), QIcon(hImage), new QListWidget);
        }
        QObject::connect(m_pDock, &ZSideDock::PaneShown, [this](int i) { m_hEvents.append(QStringLiteral("shown %1").arg(i)); });
        QObject::connect(m_pDock, &ZSideDock::PaneHidden, [this] { m_hEvents.append(QStringLiteral("hidden")); });
        m_hHost->show();
        PointerAt(m_pMain);
    }
    void TearDown() override
    {
        m_hHost.reset();
        EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty()) << "an indicator was left on the screen";
    }

    ZTabHome& Home() const { return *m_pDock->TabHome(); }
    QPoint InTab(int p_nIndex) const { return Home().mapToGlobal(Home().DrawTabs().at(p_nIndex).DrawRect().center()); }
    // Rests on a tab until its quarter second has run, delivering the timer event instead of waiting.
    void HoverTab(int p_nIndex)
    {
        SendMouseAtScreen(Home(), QEvent::MouseMove, InTab(p_nIndex), Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(Home().HoverTimer().isActive());
        QTimerEvent hEvent(Home().HoverTimer().timerId());
        QApplication::sendEvent(const_cast<QTimer*>(&Home().HoverTimer()), &hEvent);
    }
    void ClickTab(int p_nIndex)
    {
        SendMouseAtScreen(Home(), QEvent::MouseButtonPress, InTab(p_nIndex), Qt::LeftButton, Qt::LeftButton);
        SendMouseAtScreen(Home(), QEvent::MouseButtonRelease, InTab(p_nIndex), Qt::LeftButton, Qt::NoButton);
    }
    // The pointer goes to the middle of p_hWidget and the strip hears that it was left.
    void LeaveStripFor(QWidget* p_hWidget)
    {
        PointerAt(p_hWidget);
        QEvent hEvent(QEvent::Leave);
        QApplication::sendEvent(&Home(), &hEvent);
    }
    static void PointerAt(QWidget* p_hWidget) { QCursor::setPos(p_hWidget->mapToGlobal(p_hWidget->rect().center())); }
    // A drag of the bar by p_nDx pixels, from press to release.
    void DragBar(int p_nDx)
    {
        ZResizeBar& hBar = *m_pDock->ResizeBar();
        const QPoint ptStart = hBar.mapToGlobal(hBar.rect().center());
        SendMouseAtScreen(hBar, QEvent::MouseButtonPress, ptStart, Qt::LeftButton, Qt::LeftButton);
        SendMouseAtScreen(hBar, QEvent::MouseMove, ptStart + QPoint(p_nDx, 0), Qt::NoButton, Qt::LeftButton);
        SendMouseAtScreen(hBar, QEvent::MouseButtonRelease, ptStart + QPoint(p_nDx, 0), Qt::LeftButton, Qt::NoButton);
        LayOut();
    }
    // What the event loop would do before the next input: the dock's layout follows the pane's
    // width, then its parent's follows the dock's.
    static void LayOut()
    {
        for (int nLevel = 0; nLevel < 2; ++nLevel)
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    std::unique_ptr<QWidget> m_hHost;
    ZSideDock* m_pDock = nullptr;
    QWidget* m_pMain = nullptr;
    QStringList m_hEvents;
};

TEST_F(SideDockTest, RestingOnATabSlidesItsPageOutWithItsTitle)
{
    EXPECT_FALSE(m_pDock->Pane()->isVisible());
    HoverTab(1);
    EXPECT_TRUE(m_pDock->Pane()->isVisible());
    EXPECT_TRUE(m_pDock->ResizeBar()->isVisible());
    EXPECT_EQ(m_pDock->WindowContent()->TabCtrl()->SelectedIndex(), 1);
    EXPECT_EQ(Home().SelectedIndex(), 1);
    const QList<QLabel*> hLabels = m_pDock->Pane()->findChildren<QLabel*>();
    ASSERT_EQ(hLabels.size(), 1);
    EXPECT_EQ(hLabels.front()->text(), "Sent");
    LayOut();
    EXPECT_EQ(m_pDock->Pane()->width(), ZSideDock::m_nDefaultPaneWidth);
    EXPECT_EQ(m_hEvents, QStringList{"shown 1"});
}

TEST_F(SideDockTest, APageChosenOnThePanesOwnTabsMovesTheStripAndTheCaption)
{
    ClickTab(0);
    m_pDock->WindowContent()->TabCtrl()->SetSelectedIndex(1);
    EXPECT_EQ(Home().SelectedIndex(), 1);
    EXPECT_EQ(m_pDock->Pane()->findChild<QLabel*>()->text(), "Sent");
    EXPECT_TRUE(m_pDock->Pane()->isVisible());
}

TEST_F(SideDockTest, LeavingSlidesTheUnpinnedPaneBackUnlessThePointerIsOnIt)
{
    const struct {
        const char* szName;
        bool bPin;
        bool bPointerOnPane;
        bool bShown;
    } arrCases[] = {
        {"unpinned, to the main area", false, false, false},
        {"unpinned, to the pane", false, true, true},
        {"pinned, to the main area", true, false, true},
    };
    for (const auto& c : arrCases) {
        // The pinned case comes last, so every case starts unpinned with the pane back.
        m_pDock->HidePane();
        ASSERT_FALSE(m_pDock->IsPinned()) << c.szName;
        HoverTab(0);
        if (c.bPin)
            ClickTab(0);
        LeaveStripFor(c.bPointerOnPane ? m_pDock->Pane() : m_pMain);
        EXPECT_EQ(m_pDock->IsPaneShown(), c.bShown) << c.szName;
    }
}

TEST_F(SideDockTest, LeavingThePaneForTheMainAreaSlidesItBack)
{
    HoverTab(0);
    LeaveStripFor(m_pDock->Pane());
    ASSERT_TRUE(m_pDock->IsPaneShown());
    PointerAt(m_pMain);
    QEvent hEvent(QEvent::Leave);
    QApplication::sendEvent(m_pDock->Pane(), &hEvent);
    EXPECT_FALSE(m_pDock->IsPaneShown());
    EXPECT_EQ(m_hEvents, (QStringList{"shown 0", "hidden"}));
}

TEST_F(SideDockTest, AClickPinsAndASecondClickOnTheShownPageUnpins)
{
    ClickTab(0);
    EXPECT_TRUE(m_pDock->IsPinned());
    EXPECT_TRUE(m_pDock->IsPaneShown());
    // Another tab switches the pinned pane to its page.
    ClickTab(1);
    EXPECT_TRUE(m_pDock->IsPinned());
    EXPECT_EQ(m_pDock->WindowContent()->TabCtrl()->SelectedIndex(), 1);
    ClickTab(1);
    EXPECT_FALSE(m_pDock->IsPinned());
    EXPECT_FALSE(m_pDock->IsPaneShown());
    EXPECT_EQ(m_hEvents, (QStringList{"shown 0", "shown 1", "hidden"}));
}

// The pane keeps its smallest width, and the main area keeps its room, however far the drag goes.
TEST_F(SideDockTest, ADragOfTheBarChangesThePaneWidthWithinItsBounds)
{
    m_pDock->SetMinPaneWidth(120);
    ClickTab(0);
    LayOut();
    DragBar(30);
    EXPECT_EQ(m_pDock->PaneWidth(), ZSideDock::m_nDefaultPaneWidth + 30);
    EXPECT_EQ(m_pDock->Pane()->width(), ZSideDock::m_nDefaultPaneWidth + 30);
    DragBar(-1000);
    EXPECT_EQ(m_pDock->PaneWidth(), 120);
    DragBar(1000);
    EXPECT_EQ(m_pMain->width(), ZSideDock::m_nMainAreaRoom);
    EXPECT_TRUE(m_pDock->IsPaneShown());
}

} // namespace
