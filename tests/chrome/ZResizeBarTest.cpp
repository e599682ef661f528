/*
 * Drives a resize bar with mouse events at chosen screen positions and checks what it draws and
 * what it reports. A fake source decides whether a drag may start and within which boundary, and
 * it collects the distances the bar hands back. The indicator is read from ZDrawRect, whose shown
 * rectangles are shared by the whole program, so each drag must clear its own or it would spoil
 * the next test. Most tests build a window with one bar, then press, move and release.
 */
#include "chrome/IZResizeSrc.h"
#include "chrome/ZDrawRect.h"
#include "chrome/ZResizeBar.h"
#include "style/ZColorMan.h"

#include "ZChromeTestSupport.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A host area that answers as told and remembers what the bar asked.
struct ZFakeResizeSrc : IZResizeSrc
{
    bool bCanResize = true;
    bool bStart = true;
    QRect rcBoundary;
    int nStarts = 0;
    std::vector<int> hDeltas;

    bool CanResize(ZResizeBar*) override { return bCanResize; }
    bool StartResizeOperation(ZResizeBar*, QRect& p_rcBoundary) override
    {
        ++nStarts;
        // The bar must hand over an empty rectangle. A source that leaves it empty sets no limit
        // of its own, and the drag then stops at the edge of the screen.
        EXPECT_TRUE(p_rcBoundary.isEmpty());
        p_rcBoundary = rcBoundary;
        return bStart;
    }
    void EndResizeOperation(ZResizeBar*, int p_nDelta) override { hDeltas.push_back(p_nDelta); }
};

// A host window at a known place on the screen with one bar inside it: a horizontal-axis bar
// stands at x = 300 of the window, a vertical-axis bar lies at y = 200.
class ResizeBarTest : public ::testing::Test
{
public:
    static constexpr QPoint WindowAt{100, 50};

    void Build(ZLayoutDirection p_cDirection)
    {
        m_hWindow = std::make_unique<QWidget>();
        m_hWindow->setGeometry(QRect(WindowAt, QSize(600, 400)));
        // The window is the parent and deletes the bar with itself, so m_pBar must not be used
        // after m_hWindow is reset. Building again replaces both.
        m_pBar = new ZResizeBar(p_cDirection, &m_hSrc, m_hWindow.get());
        if (p_cDirection == ZLayoutHorizontal)
            m_pBar->setGeometry(300, 0, 4, 400);
        else
            m_pBar->setGeometry(0, 200, 600, 4);
        m_hWindow->show();
    }
    void TearDown() override
    {
        // The window goes first, so a bar still in a drag is destroyed before the screen is
        // checked for leftovers.
        m_hWindow.reset();
        EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty()) << "an indicator was left on the screen";
    }

    void Press(QPoint p_ptScreen, Qt::MouseButton p_eButton = Qt::LeftButton)
    {
        // The event goes straight to the bar, so the position need not lie on it. With the window
        // at x = 100 the bar stands at 400, yet the tests press at 500: only the distance from the
        // press counts.
        SendMouseAtScreen(*m_pBar, QEvent::MouseButtonPress, p_ptScreen, p_eButton, p_eButton);
    }
    void Move(QPoint p_ptScreen, Qt::MouseButtons p_eHeld = Qt::LeftButton)
    {
        SendMouseAtScreen(*m_pBar, QEvent::MouseMove, p_ptScreen, Qt::NoButton, p_eHeld);
    }
    void Release(QPoint p_ptScreen)
    {
        SendMouseAtScreen(*m_pBar, QEvent::MouseButtonRelease, p_ptScreen, Qt::LeftButton, Qt::NoButton);
    }
    // The bar's own rectangle on the screen.
    QRect BarOnScreen() const { return QRect(m_pBar->mapToGlobal(QPoint(0, 0)), m_pBar->size()); }

    ZFakeResizeSrc m_hSrc;
    std::unique_ptr<QWidget> m_hWindow;
    ZResizeBar* m_pBar = nullptr;
};

TEST_F(ResizeBarTest, ThicknessIsFourAlongTheAxisAndFollowsTheDirection)
{
    Build(ZLayoutVertical);
    EXPECT_EQ(m_pBar->Length(), 4);
    EXPECT_EQ(m_pBar->height(), 4);
    m_pBar->SetLength(9);
    EXPECT_EQ(m_pBar->Length(), 4);
    m_pBar->SetDirection(ZLayoutHorizontal);
    // The thickness is always 4 whatever is asked for. A horizontal-axis bar resized to 50 by 120
    // becomes 4 by 120, and a vertical-axis one keeps its height at 4 instead.
    m_pBar->resize(50, 120);
    EXPECT_EQ(m_pBar->size(), QSize(4, 120));
    m_pBar->SetDirection(ZLayoutVertical);
    m_pBar->resize(200, 30);
    EXPECT_EQ(m_pBar->size(), QSize(200, 4));
}

// The distance is the mouse's along the bar's axis only; the indicator follows on that axis.
TEST_F(ResizeBarTest, ReportsTheDistanceAlongItsAxis)
{
    struct Case { const char* szName; ZLayoutDirection cDirection; QPoint ptStart, ptMoved; int nDelta; QPoint ptShift; };
    const Case hCases[] = {
        {"left", ZLayoutHorizontal, {500, 300}, {460, 330}, -40, {-40, 0}},
        {"right", ZLayoutHorizontal, {500, 300}, {525, 280}, 25, {25, 0}},
        {"down", ZLayoutVertical, {300, 252}, {250, 292}, 40, {0, 40}},
        {"up", ZLayoutVertical, {300, 252}, {310, 200}, -52, {0, -52}},
    };
    for (const Case& c : hCases) {
        SCOPED_TRACE(c.szName);
        // A new source clears the distances of the case before, since the comparison below expects
        // exactly one.
        m_hSrc = {};
        Build(c.cDirection);
        Press(c.ptStart);
        EXPECT_TRUE(m_pBar->IsResizing());
        EXPECT_EQ(ZDrawRect::ShownRectangles(), QList<QRect>{BarOnScreen()});
        Move(c.ptMoved);
        // The bar itself stays put during the drag, so the indicator is compared with its resting
        // place. In the first case the mouse goes from 500 to 460, which shifts it by -40; the 30
        // pixels downwards do not count.
        EXPECT_EQ(ZDrawRect::ShownRectangles(), QList<QRect>{BarOnScreen().translated(c.ptShift)});
        Release(c.ptMoved);
        EXPECT_FALSE(m_pBar->IsResizing());
        EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{c.nDelta});
        EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    }
}

TEST_F(ResizeBarTest, MovingAcrossTheAxisKeepsTheIndicatorWhereItIs)
{
    Build(ZLayoutHorizontal);
    Press({500, 300});
    Move({470, 300});
    const QList<QRect> hShown = ZDrawRect::ShownRectangles();
    Move({470, 100});
    Move({470, 420});
    EXPECT_EQ(ZDrawRect::ShownRectangles(), hShown);
    Release({470, 420});
    EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{-30});
}

TEST_F(ResizeBarTest, PressAndReleaseWithoutMovingReportsZero)
{
    Build(ZLayoutVertical);
    Press({300, 252});
    Release({300, 252});
    // A press without a move is still a complete drag, so the source gets one report of 0 and not
    // silence.
    EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{0});
}

TEST_F(ResizeBarTest, CursorShowsWhetherTheAreaCanBeResized)
{
    struct Case { ZLayoutDirection cDirection; bool bCanResize; Qt::CursorShape eShape; };
    const Case hCases[] = {
        {ZLayoutVertical, true, Qt::SizeVerCursor},
        {ZLayoutHorizontal, true, Qt::SizeHorCursor},
        {ZLayoutVertical, false, Qt::ArrowCursor},
        {ZLayoutHorizontal, false, Qt::ArrowCursor},
    };
    for (const Case& c : hCases) {
        Build(c.cDirection);
        // The answer is changed after the bar is built, so the bar has to ask again when the mouse
        // moves over it.
        m_hSrc.bCanResize = c.bCanResize;
        Move(BarOnScreen().center(), Qt::NoButton);
        EXPECT_EQ(m_pBar->cursor().shape(), c.eShape) << c.cDirection << c.bCanResize;
    }
}

// A refused drag never draws, never asks to start, and never reports.
TEST_F(ResizeBarTest, RefusedResizeLeavesTheBarIdle)
{
    Build(ZLayoutHorizontal);
    // The two refusals come at different points. When CanResize says no, the source is not asked
    // to start; when StartResizeOperation says no, it has been asked once, but the bar stays idle
    // all the same.
    m_hSrc.bCanResize = false;
    Press({500, 300});
    EXPECT_EQ(m_hSrc.nStarts, 0);
    m_hSrc.bCanResize = true;
    m_hSrc.bStart = false;
    Press({500, 300});
    EXPECT_EQ(m_hSrc.nStarts, 1);
    EXPECT_FALSE(m_pBar->IsResizing());
    Move({450, 300});
    Release({450, 300});
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    EXPECT_TRUE(m_hSrc.hDeltas.empty());
}

TEST(ResizeBar, WithoutSourceNothingHappens)
{
    QWidget hWindow;
    hWindow.setGeometry(100, 50, 300, 300);
    auto* pBar = new ZResizeBar(ZLayoutHorizontal, nullptr, &hWindow);
    pBar->setGeometry(100, 0, 4, 300);
    hWindow.show();
    SendMouseAtScreen(*pBar, QEvent::MouseMove, {201, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(pBar->cursor().shape(), Qt::ArrowCursor);
    SendMouseAtScreen(*pBar, QEvent::MouseButtonPress, {201, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(pBar->IsResizing());
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
}

// However the drag stops, the indicator is gone at once and the source hears of it once: a
// bar cut short while its window may be torn down tells it from the event loop, a destroyed bar
// not at all.
TEST_F(ResizeBarTest, EveryWayOutOfADragRemovesTheIndicator)
{
    // A release or a second press reports the distance up to its own position, so pressing at 480
    // after starting at 500 gives -20. The other ways out cancel the drag and report 0, although
    // the mouse had already moved by -30.
    struct Case { const char* szName; void (*fnStop)(ResizeBarTest&); std::vector<int> hReported; };
    const Case hCases[] = {
        {"release", [](ResizeBarTest& t) { t.Release({470, 300}); }, {-30}},
        {"second press", [](ResizeBarTest& t) { t.Press({480, 300}, Qt::RightButton); }, {-20}},
        {"escape", [](ResizeBarTest& t) { QTest::keyClick(t.m_pBar, Qt::Key_Escape); }, {0}},
        {"hidden", [](ResizeBarTest& t) { t.m_pBar->hide(); }, {0}},
        {"window hidden", [](ResizeBarTest& t) { t.m_hWindow->hide(); }, {0}},
        {"activation lost", [](ResizeBarTest& t) {
             QEvent hEvent(QEvent::ActivationChange);
             QApplication::sendEvent(t.m_pBar, &hEvent);
         }, {0}},
        {"release lost", [](ResizeBarTest& t) { t.Move({460, 300}, Qt::NoButton); }, {0}},
        {"direction changed", [](ResizeBarTest& t) { t.m_pBar->SetDirection(ZLayoutVertical); }, {0}},
        {"bar destroyed", [](ResizeBarTest& t) {
             delete t.m_pBar;
             // The pointer is cleared so that the loop skips its checks on the deleted bar. The
             // window no longer knows this child and will not delete it again.
             t.m_pBar = nullptr;
         }, {}},
    };
    for (const Case& c : hCases) {
        SCOPED_TRACE(c.szName);
        m_hSrc = {};
        Build(ZLayoutHorizontal);
        Press({500, 300});
        Move({470, 300});
        ASSERT_EQ(ZDrawRect::ShownRectangles().size(), 1);
        c.fnStop(*this);
        // The indicator is checked before the posted events are sent, because it must vanish at
        // once, while some of the reports arrive only through the event loop.
        EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(m_hSrc.hDeltas, c.hReported);
        // Nothing after the drag reports again.
        if (m_pBar) {
            EXPECT_FALSE(m_pBar->IsResizing());
            // A late release, and then the end of the window, must not add a second report for the
            // same drag.
            Release({400, 300});
        }
        m_hWindow.reset();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(m_hSrc.hDeltas, c.hReported);
    }
}

// A host window that is itself the source, closed in the middle of a drag: no call reaches
// the half-destroyed source, and nothing stays on the screen.
TEST(ResizeBar, SourceWindowTornDownDuringADrag)
{
    // The flag is static because a local class cannot use the automatic variables of the function
    // around it.
    static bool s_bHostGone = false;
    struct ZHostArea : QWidget, IZResizeSrc
    {
        ZResizeBar* pBar = new ZResizeBar(ZLayoutVertical, this, this);
        // The order of destruction is the point here: this body runs first, then the IZResizeSrc
        // part goes, and QWidget deletes its children last. The bar thus dies in the middle of a
        // drag when its source is already gone.
        ~ZHostArea() override { s_bHostGone = true; }
        bool CanResize(ZResizeBar*) override { return true; }
        bool StartResizeOperation(ZResizeBar*, QRect&) override { return true; }
        void EndResizeOperation(ZResizeBar*, int) override { EXPECT_FALSE(s_bHostGone) << "called on a destroyed source"; }
    };
    auto* pHost = new ZHostArea;
    pHost->setGeometry(100, 100, 300, 200);
    pHost->pBar->setGeometry(0, 100, 300, 4);
    pHost->show();
    SendMouseAtScreen(*pHost->pBar, QEvent::MouseButtonPress, {150, 201}, Qt::LeftButton, Qt::LeftButton);
    SendMouseAtScreen(*pHost->pBar, QEvent::MouseMove, {150, 230}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(ZDrawRect::ShownRectangles().size(), 1);
    delete pHost;
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    // A report that was only posted would arrive now and fail in EndResizeOperation.
    QCoreApplication::sendPostedEvents();
}

// The indicator and the distance stop at the screen's edge, or at the boundary the source sets.
TEST_F(ResizeBarTest, DragPastTheLimitStopsAtIt)
{
    Build(ZLayoutHorizontal);
    const QRect rcScreen = m_pBar->screen()->virtualGeometry();
    const QRect rcBar = BarOnScreen();
    Press({500, 300});
    Move({-5000, 300});
    ASSERT_EQ(ZDrawRect::ShownRectangles().size(), 1);
    EXPECT_EQ(ZDrawRect::ShownRectangles()[0].left(), rcScreen.left());
    Move({rcScreen.right() + 5000, 300});
    EXPECT_EQ(ZDrawRect::ShownRectangles()[0].right(), rcScreen.right());
    Release({rcScreen.right() + 5000, 300});
    // The distance reported is that of the indicator, which stopped at the edge, not the much
    // longer way of the mouse.
    EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{rcScreen.right() - rcBar.right()});

    m_hSrc.hDeltas.clear();
    // The boundary starts 50 pixels left of the bar and is 150 wide, so its last column is the
    // bar's left + 99. With the bar at 400 to 403 and the boundary at 350 to 499, the largest
    // distance to the right is 499 - 403 = 96.
    m_hSrc.rcBoundary = QRect(rcBar.left() - 50, 0, 150, 600);
    Press({500, 300});
    Move({300, 300});
    EXPECT_EQ(ZDrawRect::ShownRectangles()[0], rcBar.translated(-50, 0));
    Release({700, 300});
    EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{rcBar.left() + 99 - rcBar.right()});
}

// A bar of no size has no indicator to draw, yet the drag runs and reports.
TEST_F(ResizeBarTest, BarWithoutSizeDrawsNothing)
{
    Build(ZLayoutHorizontal);
    m_pBar->resize(4, 0);
    Press({500, 300});
    Move({450, 300});
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    Release({450, 300});
    EXPECT_EQ(m_hSrc.hDeltas, std::vector<int>{-50});
}

// The edge lines by the side at which the bar is docked, on its own pixels.
TEST(ResizeBar, PaintsTheEdgeLinesOfItsDockingSide)
{
    const QColor base = ZColorMan::BaseColor(), base2 = ZColorMan::BaseColor2(), open = ZColorMan::OpenBorderColor();
    // The four colours are given across the bar, from its top or left side inwards. A bar docked
    // at the bottom or right has its special lines at 2 and 3, one at the top or left only at 1.
    struct Case { ZEdge cEdge; ZLayoutDirection cDirection; QColor aLines[4]; };
    const Case hCases[] = {
        {ZEdgeTop, ZLayoutVertical, {base, open, base, base}},
        {ZEdgeBottom, ZLayoutVertical, {base, base, base2, open}},
        {ZEdgeLeft, ZLayoutHorizontal, {base, open, base, base}},
        {ZEdgeRight, ZLayoutHorizontal, {base, base, base2, open}},
        {ZEdgeNone, ZLayoutVertical, {base, base, base, base}},
        {ZEdgeNone, ZLayoutHorizontal, {base, base, base, base}},
    };
    for (const Case& c : hCases) {
        ZResizeBar hBar(c.cDirection, nullptr);
        hBar.resize(40, 40);
        hBar.SetDockEdge(c.cEdge);
        const QImage hShot = hBar.grab().toImage();
        for (int i = 0; i < 4; ++i) {
            // Each line runs the bar's whole length: look at both of its ends and its middle.
            for (int nAlong : {0, 20, 39}) {
                // The same table serves both directions: for a vertical-axis bar the line number
                // is y, for a horizontal-axis one it is x.
                const QPoint pt = c.cDirection == ZLayoutVertical ? QPoint(nAlong, i) : QPoint(i, nAlong);
                EXPECT_EQ(PixelOf(hShot, pt.x(), pt.y()), c.aLines[i]) << "edge " << c.cEdge << " line " << i << " at " << nAlong;
            }
        }
    }
}

} // namespace
