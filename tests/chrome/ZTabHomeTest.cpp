/*
 * Checks a vertical tab strip by feeding it synthetic input and comparing its geometry, selection,
 * raised events and painted pixels. One fixture holds a shown strip with fixed title widths and
 * fixed line height, so sizes can be asserted as exact numbers, and it logs each event as a short
 * text in the order it arrives. Mouse moves and clicks go in as screen positions, while the hover
 * delay is ended by handing the timer its own event, so no test waits on the clock. The paint
 * tests use plain strips with the real font and read single pixels from a grabbed image, so they
 * compute positions from the tab rectangles.
 */
#include "chrome/ZTabHome.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"
#include "style/ZColorMan.h"

#include "ZChromeTestSupport.h"

#include <QHash>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A strip whose titles measure what the test says and whose font is 12 pixels high.
class ZMeasuredTabHome : public ZTabHome
{
public:
    // A title that is not listed measures 0.0, because QHash::value returns a default. Strips
    // filled with unlisted titles therefore have a height without any text room.
    QHash<QString, double> m_hWidths;

protected:
    double TitleWidth(const QString& p_sTitle) const override { return m_hWidths.value(p_sTitle); }
    int LineHeight() const override { return 12; }
};

// Builds a list of plain 16 by 16 images, one per colour and in the given order, so a test can
// tell from a pixel's colour which index was drawn. An empty argument gives a list with no images.
std::shared_ptr<ZImageList> Swatches(std::initializer_list<QColor> p_hColours)
{
    auto hList = std::make_shared<ZImageList>();
    for (const QColor& c : p_hColours) {
        QPixmap hImage(16, 16);
        hImage.fill(c);
        hList->Add(hImage);
    }
    return hList;
}

// Makes a page on the heap. Without the last two arguments it has a null image list and index -1.
// A page taken out of a strip again has to be deleted by the test, as the removal test does.
ZTabPage* Page(const QString& p_sTitle, std::shared_ptr<ZImageList> p_hList = nullptr, int p_nImage = -1)
{
    auto* hPage = new ZTabPage(p_sTitle);
    hPage->SetImgList(std::move(p_hList));
    hPage->SetImgIndex(p_nImage);
    return hPage;
}

class TabHomeTest : public ::testing::Test
{
protected:
    // Three pages measuring 40.6, 35.0 and 52.2 pixels, the strip on a shown window.
    void SetUp() override
    {
        // The widths are filled in before the pages are added, so each title can already be
        // measured when the strip receives it.
        m_hHome.m_hWidths = {{"Mail", 40.6}, {"News", 35.0}, {"Contacts", 52.2}};
        for (const char* sz : {"Mail", "News", "Contacts"})
            m_hHome.TabPages().Add(Page(QString::fromLatin1(sz)));
        m_hHome.move(0, 0);
        m_hHome.show();
        QObject::connect(&m_hHome, &ZTabHome::PageOver, [this](ZTabHome* s, int i) { Record(s, QStringLiteral("over %1").arg(i)); });
        QObject::connect(&m_hHome, &ZTabHome::PageClicked, [this](ZTabHome* s, int i) { Record(s, QStringLiteral("clicked %1").arg(i)); });
        QObject::connect(&m_hHome, &ZTabHome::PagesLeave, [this](ZTabHome* s) { Record(s, QStringLiteral("leave")); });
    }

    void Record(ZTabHome* p_hSender, const QString& p_sEvent)
    {
        // Every event must name the strip itself as its sender, so this check runs with each
        // recorded event.
        EXPECT_EQ(p_hSender, &m_hHome);
        m_hEvents.append(p_sEvent);
    }
    // Reads the tab's rectangle at the moment of the call. A selection change moves and resizes
    // the tabs, so a point kept from an earlier layout may lie in a different tab.
    QPoint InTab(int p_nIndex) const { return m_hHome.DrawTabs().at(p_nIndex).DrawRect().center(); }
    // Below the last tab, inside the strip.
    QPoint BesideTabs() const { return QPoint(5, m_hHome.height() - 3); }
    void MoveTo(QPoint p_pt) { SendMouseAtScreen(m_hHome, QEvent::MouseMove, m_hHome.mapToGlobal(p_pt), Qt::NoButton, Qt::NoButton); }
    void Click(QPoint p_pt, Qt::MouseButton p_eButton = Qt::LeftButton)
    {
        SendMouseAtScreen(m_hHome, QEvent::MouseButtonPress, m_hHome.mapToGlobal(p_pt), p_eButton, p_eButton);
        SendMouseAtScreen(m_hHome, QEvent::MouseButtonRelease, m_hHome.mapToGlobal(p_pt), p_eButton, Qt::NoButton);
    }
    // The quarter second has run: its timer event arrives, without waiting for it.
    void HoverDelayRuns()
    {
        // A stopped timer delivers nothing, so this call does nothing then. That lets tests call
        // it after a leave or a finished hover to show that no late event is still to come.
        if (!m_hHome.HoverTimer().isActive())
            return;
        QTimerEvent hEvent(m_hHome.HoverTimer().timerId());
        // QTimer raises its timeout only for an event carrying its own id, hence the id read from
        // the running timer. The cast is needed because the strip hands the timer out as const.
        QApplication::sendEvent(const_cast<QTimer*>(&m_hHome.HoverTimer()), &hEvent);
    }
    void Leave()
    {
        QEvent hEvent(QEvent::Leave);
        QApplication::sendEvent(&m_hHome, &hEvent);
    }
    // Flattens the layout into top, height, top, height and so on, in tab order, so one comparison
    // covers all tabs.
    QList<int> TabTops() const
    {
        QList<int> h;
        for (const ZTabHome::ZDrawTab& t : m_hHome.DrawTabs())
            h << t.DrawRect().top() << t.DrawRect().height();
        return h;
    }

    ZMeasuredTabHome m_hHome;
    QStringList m_hEvents;
};

TEST_F(TabHomeTest, SizeAndTabsFollowTheTitlesAndTheSelection)
{
    EXPECT_EQ(m_hHome.TextMax(), 55);
    // The height is 22 for each of the three tabs, plus 55 of text room for the selected one, plus
    // 10: 66 + 55 + 10 = 131.
    EXPECT_EQ(m_hHome.size(), QSize(21, 131));
    EXPECT_EQ(m_hHome.SelectedIndex(), 0);
    m_hHome.SetSelectedIndex(1);
    // Only the selected tab gets the text room, 22 + 55 = 77, and each tab starts where the one
    // before it ends: 2, then 2 + 22 = 24, then 24 + 77 = 101. Selecting from code raises no
    // event, which the next line checks.
    EXPECT_EQ(TabTops(), (QList<int>{2, 22, 24, 77, 101, 22}));
    EXPECT_TRUE(m_hEvents.isEmpty());
    // The host cannot squeeze the strip.
    m_hHome.resize(60, 40);
    EXPECT_EQ(m_hHome.size(), QSize(21, 131));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_hHome.DrawTabs().at(i).Index(), i);
    EXPECT_EQ(m_hHome.DrawTabs().at(2).TabPage(), m_hHome.TabPages().Item(2));
}

TEST_F(TabHomeTest, InsertingKeepsTheSamePageSelected)
{
    m_hHome.SetSelectedIndex(1);
    ZTabPage* hSelected = m_hHome.TabPages().Item(1);
    m_hHome.TabPages().Insert(0, Page(QStringLiteral("Mail")));
    // The selection follows the page and not the number: a page put in front pushes the selected
    // one from 1 to 2, while one added at the end leaves it alone.
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    EXPECT_EQ(m_hHome.TabPages().Item(2), hSelected);
    m_hHome.TabPages().Add(Page(QStringLiteral("News")));
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    EXPECT_EQ(m_hHome.height(), 5 * 22 + 55 + 10);

    ZTabHome hEmpty;
    EXPECT_EQ(hEmpty.SelectedIndex(), -1);
    hEmpty.TabPages().Add(Page(QStringLiteral("First")));
    // The first page added to an empty strip becomes the selected one without being asked for.
    EXPECT_EQ(hEmpty.SelectedIndex(), 0);
}

TEST_F(TabHomeTest, RemovingKeepsTheSelectionOnAPage)
{
    struct Case { int nSelected, nRemoved, nAfter; };
    // Each case is selected, removed, expected. Removing before the selection shifts it down with
    // its page (1 to 0). Removing the selected page keeps the number, so the following page takes
    // over (1 stays 1), unless it was the last, where the selection steps back (2 to 1). Removing
    // behind it changes nothing.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{2, 2, 1}, Case{0, 2, 0}}) {
        ZMeasuredTabHome hHome;
        for (int i = 0; i < 3; ++i)
            hHome.TabPages().Add(Page(QString::number(i)));
        hHome.SetSelectedIndex(c.nSelected);
        // The pointer is taken while the index still finds the page. Being declared after the
        // strip, it deletes the page before the strip is destroyed, and by then the page has been
        // removed.
        std::unique_ptr<ZTabPage> hGone(hHome.TabPages().Item(c.nRemoved));
        hHome.TabPages().RemoveAt(c.nRemoved);
        EXPECT_EQ(hHome.SelectedIndex(), c.nAfter) << c.nSelected << " " << c.nRemoved;
        EXPECT_EQ(hHome.DrawTabs().size(), 2);
        EXPECT_EQ(hHome.height(), 2 * 22 + 10);
    }
    // Cleared pages go back to the caller.
    std::vector<std::unique_ptr<ZTabPage>> hCleared;
    // The pages have to be collected before Clear, since afterwards the collection can no longer
    // name them.
    for (int i = 0; i < m_hHome.TabPages().Count(); ++i)
        hCleared.emplace_back(m_hHome.TabPages().Item(i));
    m_hHome.TabPages().Clear();
    EXPECT_EQ(m_hHome.SelectedIndex(), -1);
    EXPECT_TRUE(m_hHome.DrawTabs().isEmpty());
    // The selection and the tabs are checked straight after Clear, but the height only once posted
    // events have been delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_hHome.height(), 10);
}

TEST_F(TabHomeTest, EdgeDecidesWhereTheTabsLie)
{
    m_hHome.SetEdging(ZEdgeRight);
    for (const ZTabHome::ZDrawTab& t : m_hHome.DrawTabs()) {
        EXPECT_EQ(t.DrawRect().left(), 3);
        EXPECT_EQ(t.DrawRect().width(), 21 - 3);
    }
    m_hHome.SetEdging(ZEdgeLeft);
    for (const ZTabHome::ZDrawTab& t : m_hHome.DrawTabs()) {
        EXPECT_EQ(t.DrawRect().left(), 0);
        EXPECT_EQ(t.DrawRect().width(), 21 - 4);
    }
    // The other edges have no tabs to point at.
    m_hHome.SetEdging(ZEdgeTop);
    EXPECT_TRUE(m_hHome.DrawTabs().isEmpty());
    MoveTo({5, 10});
    Click({5, 10});
    EXPECT_FALSE(m_hHome.HoverTimer().isActive());
    EXPECT_TRUE(m_hEvents.isEmpty());
}

TEST_F(TabHomeTest, RestingAQuarterSecondSelectsOnce)
{
    MoveTo(InTab(1));
    EXPECT_TRUE(m_hHome.HoverTimer().isActive());
    EXPECT_EQ(m_hHome.HoverTimer().interval(), 250);
    EXPECT_TRUE(m_hEvents.isEmpty());
    HoverDelayRuns();
    EXPECT_EQ(m_hHome.SelectedIndex(), 1);
    EXPECT_EQ(m_hEvents, QStringList{QStringLiteral("over 1")});
    // Resting longer, or moving about on the same tab, raises nothing more.
    MoveTo(InTab(1) + QPoint(1, 3));
    // The tab has already been announced, so a move within it must not start the delay again.
    EXPECT_FALSE(m_hHome.HoverTimer().isActive());
    HoverDelayRuns();
    EXPECT_EQ(m_hEvents.size(), 1);
}

// The delay started on one tab ends on the tab the mouse has moved on to, once.
TEST_F(TabHomeTest, AHoverThatMovesOnSelectsTheTabItEndsOn)
{
    MoveTo(InTab(1));
    // No delay has run yet, so the selection and the layout are still those of the start, and this
    // point lies in the third tab at 101 to 122.
    MoveTo(InTab(2));
    EXPECT_TRUE(m_hHome.HoverTimer().isActive());
    HoverDelayRuns();
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    EXPECT_EQ(m_hEvents, QStringList{QStringLiteral("over 2")});
}

TEST_F(TabHomeTest, LeavingTheTabsAfterAHoverRaisesPagesLeave)
{
    struct Case { const char* szName; bool bHovered; bool bLeaveStrip; QStringList hEvents; };
    // A leave is reported only to match a hover that was reported before. When the delay never
    // ran, both ways out stay silent.
    const Case hCases[] = {
        {"off the tabs after the hover", true, false, {"over 1", "leave"}},
        {"out of the strip after the hover", true, true, {"over 1", "leave"}},
        {"off the tabs before the delay", false, false, {}},
        {"out of the strip before the delay", false, true, {}},
    };
    for (const Case& c : hCases) {
        m_hEvents.clear();
        // All cases share one strip. Going back to the first tab makes the second one a fresh
        // target each time, and the Leave at the end of a case leaves no hover behind for the
        // next.
        m_hHome.SetSelectedIndex(0);
        MoveTo(InTab(1));
        if (c.bHovered)
            HoverDelayRuns();
        if (c.bLeaveStrip)
            Leave();
        else
            MoveTo(BesideTabs());
        EXPECT_FALSE(m_hHome.HoverTimer().isActive()) << c.szName;
        HoverDelayRuns();
        EXPECT_EQ(m_hEvents, c.hEvents) << c.szName;
        // A second way out says nothing more.
        Leave();
        EXPECT_EQ(m_hEvents, c.hEvents) << c.szName;
    }
}

TEST_F(TabHomeTest, ClickSelectsAndRaisesPageClicked)
{
    Click(InTab(0));
    // Clicking the tab that is already selected still raises the event, so a host can react to a
    // repeated click.
    EXPECT_EQ(m_hEvents, QStringList{QStringLiteral("clicked 0")});
    EXPECT_EQ(m_hHome.SelectedIndex(), 0);
    EXPECT_EQ(TabTops(), (QList<int>{2, 77, 79, 22, 101, 22}));

    m_hEvents.clear();
    // The point is worked out once and used for both press and release. It is at height 111,
    // inside the third tab both before the selection (101 to 122) and after it (46 to 122), so it
    // does not matter that the tabs move.
    Click(InTab(2));
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    EXPECT_EQ(m_hEvents, QStringList{QStringLiteral("clicked 2")});
    // Other buttons and clicks beside the tabs do nothing.
    Click(InTab(0), Qt::RightButton);
    Click(BesideTabs());
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    EXPECT_EQ(m_hEvents.size(), 1);
}

// The three events in the order a user makes them: hover, click, leave.
TEST_F(TabHomeTest, EventsComeInTheOrderOfTheGestures)
{
    MoveTo(InTab(1));
    HoverDelayRuns();
    MoveTo(InTab(2));
    Click(InTab(2));
    // The click ends the running delay.
    EXPECT_FALSE(m_hHome.HoverTimer().isActive());
    MoveTo(BesideTabs());
    // Going from one tab to another raises no leave, and the click replaces the hover event of the
    // third tab. The single leave comes when the pointer is off all tabs.
    EXPECT_EQ(m_hEvents, (QStringList{"over 1", "clicked 2", "leave"}));
}

TEST_F(TabHomeTest, AFailingHandlerStopsNothing)
{
    // These handlers are connected after the recording ones of the fixture, and Qt calls slots in
    // the order of connection, so the events are logged before anything is thrown. One throws a
    // standard exception and the other a plain int, so neither kind may escape and stop the
    // selection or the later events.
    QObject::connect(&m_hHome, &ZTabHome::PageOver, [](ZTabHome*, int) { throw std::runtime_error("host failed"); });
    QObject::connect(&m_hHome, &ZTabHome::PageClicked, [](ZTabHome*, int) { throw 7; });
    MoveTo(InTab(1));
    HoverDelayRuns();
    EXPECT_EQ(m_hHome.SelectedIndex(), 1);
    Click(InTab(2));
    EXPECT_EQ(m_hHome.SelectedIndex(), 2);
    MoveTo(BesideTabs());
    EXPECT_EQ(m_hEvents, (QStringList{"over 1", "clicked 2", "leave"}));
}

// Pixels of the painted strip: background, shaded band, tab outlines, images and the title.
TEST(TabHomePaint, PaintsTabsImagesAndTheVerticalTitle)
{
    for (const ZEdge cEdge : {ZEdgeLeft, ZEdgeRight}) {
        SCOPED_TRACE(cEdge);
        ZTabHome hHome;
        hHome.SetEdging(cEdge);
        // The picture is the second of its list, so blue rather than red proves that the index is
        // used.
        hHome.TabPages().Add(Page(QStringLiteral("受信箱"), Swatches({Qt::red, Qt::blue}), 1));
        hHome.TabPages().Add(Page(QStringLiteral("Notes"), Swatches({Qt::green}), 0));
        hHome.TabPages().Add(Page(QString(), Swatches({Qt::green}), 5));
        const QImage hShot = hHome.grab().toImage();
        const int w = hHome.width();
        const QRect rcSelected = hHome.DrawTabs().at(0).DrawRect();
        const QRect rcSecond = hHome.DrawTabs().at(1).DrawRect();

        // The gap above the first tab shows the base colour.
        EXPECT_EQ(PixelOf(hShot, w / 2, 0), ZColorMan::BaseColor());
        // Outlines: the top line of each tab, and its inner side.
        EXPECT_EQ(PixelOf(hShot, w / 2, rcSelected.top()), ZColorMan::MenuSeparatorColor());
        EXPECT_EQ(PixelOf(hShot, w / 2, rcSecond.top()), ZColorMan::MenuSeparatorColor());
        // On the left edge the inner line lies one pixel past the tab's rectangle, at left +
        // width; on the right edge it is the rectangle's own first column.
        const int xInner = cEdge == ZEdgeLeft ? rcSelected.left() + rcSelected.width() : rcSelected.left();
        EXPECT_EQ(PixelOf(hShot, xInner, rcSelected.top() + 10), ZColorMan::MenuSeparatorColor());
        // Each page's own image, centred across its tab, 3 pixels below its top.
        const int xImage = rcSelected.left() + (rcSelected.width() - 16) / 2;
        EXPECT_EQ(PixelOf(hShot, xImage, rcSelected.top() + 3), QColor(Qt::blue));
        // Together with the pixel above, this tests two opposite corners: 16 rows from top + 3 end
        // at top + 18, so an image shifted or scaled would miss one of them.
        EXPECT_EQ(PixelOf(hShot, xImage + 15, rcSelected.top() + 18), QColor(Qt::blue));
        EXPECT_EQ(PixelOf(hShot, xImage + 8, rcSecond.top() + 10), QColor(Qt::green));
        // An image index beyond the list draws nothing.
        const QRect rcThird = hHome.DrawTabs().at(2).DrawRect();
        EXPECT_NE(PixelOf(hShot, xImage + 8, rcThird.top() + 10), QColor(Qt::green));

        // The title is written in the selected tab below its image, and only there.
        const auto darkPixels = [&](const QRect& rc) {
            // Counts dark pixels but skips the first and last column, so the outlines at the sides
            // are not taken for text.
            int n = 0;
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left() + 1; x < rc.right(); ++x)
                    n += PixelOf(hShot, x, y).lightness() < 100;
            return n;
        };
        EXPECT_GT(darkPixels(rcSelected.adjusted(0, 22, 0, -1)), 20);
        // The second page does have a title, so zero shows that an unselected tab leaves it out.
        // The search starts at 20, just below the image's last row at 18.
        EXPECT_EQ(darkPixels(rcSecond.adjusted(0, 20, 0, -1)), 0);
        // Vertical: the title runs down the tab, longer than the tab is wide.
        int nTop = -1, nBottom = -1;
        for (int y = rcSelected.top() + 22; y < rcSelected.bottom(); ++y)
            for (int x = rcSelected.left() + 1; x < rcSelected.right(); ++x)
                if (PixelOf(hShot, x, y).lightness() < 100) {
                    // The first dark row is kept and the last one overwritten, which gives the
                    // extent of the title from top to bottom.
                    nTop = nTop == -1 ? y : nTop;
                    nBottom = y;
                }
        EXPECT_GT(nBottom - nTop, rcSelected.width());
    }
}

TEST(TabHomePaint, BandShadesFromTheControlColourToTheBaseColour)
{
    ZTabHome hHome;
    hHome.setPalette(QPalette(QColor(200, 0, 0)));
    hHome.TabPages().Add(Page(QString()));
    hHome.TabPages().Add(Page(QString()));
    const QImage hShot = hHome.grab().toImage();
    // Between the tabs' outlines: left end near the control colour, right end near the base.
    const int y = hHome.DrawTabs().at(1).DrawRect().top() + 10;
    const QColor cLeft = PixelOf(hShot, 0, y), cRight = PixelOf(hShot, hHome.width() - 5, y);
    EXPECT_GT(cLeft.red() - cLeft.green(), 120);
    EXPECT_LT(std::abs(cRight.green() - ZColorMan::BaseColor().green()), 40);
    // The last column is exactly the base colour, whereas the pixel a little further in only has
    // to come close to it.
    EXPECT_EQ(PixelOf(hShot, hHome.width() - 1, y), ZColorMan::BaseColor());
}

// Pages without a title or an image, and a strip without pages, paint and track the mouse.
TEST(TabHomePaint, BarePagesAndAnEmptyStrip)
{
    ZTabHome hHome;
    EXPECT_EQ(hHome.height(), 10);
    EXPECT_FALSE(hHome.grab().isNull());
    hHome.TabPages().Add(Page(QString()));
    // An index of 0 is already out of range for an empty image list, and painting has to cope with
    // that.
    hHome.TabPages().Add(Page(QString(), Swatches({}), 0));
    EXPECT_EQ(hHome.TextMax(), 0);
    EXPECT_EQ(hHome.height(), 2 * 22 + 10);
    EXPECT_FALSE(hHome.grab().isNull());
    // An index beyond the last page clears the selection instead of being held to the nearest
    // page.
    hHome.SetSelectedIndex(7);
    EXPECT_EQ(hHome.SelectedIndex(), -1);
}

} // namespace
