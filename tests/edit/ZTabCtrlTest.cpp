/*
 * Checks the tab control from its page collection to its pixels: how tab widths and areas are
 * computed, how the selection follows pages that are added or removed, and what is painted.
 * Changes go in through TabPages() or SetSelectedIndex, and results are read from the rectangles,
 * the TabPageChange signal and grabbed images. Layout is deferred, so tests that read geometry
 * show the control first. A removed page comes back without a parent, together with its control,
 * so the tests delete both. The collection and the small strip button are also tested on their
 * own.
 */
#include "ZEditFixture.h"

#include "edit/ZCollectionWithEvent.h"
#include "edit/ZTabButton.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZError.h"
#include "platform/ZImageList.h"
#include "style/ZColorMan.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// A tab control whose pages need the widths given, whatever their titles.
class ZFixedNeedTabCtrl : public ZTabCtrl
{
public:
    explicit ZFixedNeedTabCtrl(QList<int> p_hNeeds) : m_hNeeds(std::move(p_hNeeds)) {}

protected:
    // Replaces the title-based need, so that expected widths do not depend on the font. An index
    // beyond the list gets a need of 3.
    int GetTapPageSpace(int p_nIndex) const override { return m_hNeeds.value(p_nIndex, 3); }

private:
    QList<int> m_hNeeds;
};

class TabCtrlTest : public ZEditFixture
{
protected:
    // A hidden widget is laid out only once it is shown.
    static void Show(QWidget& p_hWidget, int p_nWidth, int p_nHeight)
    {
        p_hWidget.resize(p_nWidth, p_nHeight);
        p_hWidget.show();
    }

    // Adds p_nCount pages, each with a line edit as its control.
    static QList<ZTabPage*> AddPages(ZTabCtrl& p_hCtrl, int p_nCount)
    {
        // Returns the pages in index order, so tests can still reach a page after it has left the
        // control. The pages and line edits belong to the control until they are removed.
        QList<ZTabPage*> hPages;
        for (int i = 0; i < p_nCount; ++i) {
            auto* hPage = new ZTabPage(QStringLiteral("Page %1").arg(i));
            hPage->SetCtrl(new QLineEdit);
            hPages.append(p_hCtrl.TabPages().Add(hPage));
        }
        return hPages;
    }
};

TEST_F(TabCtrlTest, StartsEmptyWithTheStripOnTopAndTheLayoutPending)
{
    ZTabCtrl hCtrl;
    EXPECT_EQ(hCtrl.TabPages().Count(), 0);
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
    EXPECT_TRUE(hCtrl.TabTop());
    EXPECT_FALSE(hCtrl.TabHide());
    EXPECT_FALSE(hCtrl.HasButton());
    EXPECT_TRUE(hCtrl.IsRecalcPending());
    // An empty control paints and takes presses like any other.
    Show(hCtrl, 200, 100);
    hCtrl.grab();
    // This point lies in the strip, but with no tabs there is nothing to hit, and the index has to
    // stay -1.
    QTest::mouseClick(&hCtrl, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(hCtrl.IsRecalcPending());
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
}

// Each tab starts one pixel after the end of the one before: widths 50 and 108 give x 0 and 51.
// The space for tabs named in the table is the control's width less 39, so 200 gives 161 and 50
// gives 11. Tabs that fit keep exactly their need and are not stretched to fill the strip.
TEST_F(TabCtrlTest, TabWidthsAreDistributedAsTheNeedsAndTheStripAllow)
{
    struct Case { int nWidth; QList<int> hNeeds; QList<int> hWidths; QList<int> hX; };
    const Case aCases[] = {
        {200, {50, 200}, {50, 108}, {0, 51}},     // 161 for tabs: the second takes what is left
        {300, {40, 40, 40}, {40, 40, 40}, {0, 41, 82}},
        {50, {100, 100}, {4, 4}, {0, 5}},         // 11 for tabs: one pixel more each, then no share
        {40, {100, 100}, {0, 0}, {0, 1}},         // 1 for tabs: both lose the same share once
        {200, {3}, {3}, {0}},                     // a page that needs no more than the template
    };
    for (const Case& c : aCases) {
        ZFixedNeedTabCtrl hCtrl(c.hNeeds);
        AddPages(hCtrl, int(c.hNeeds.size()));
        Show(hCtrl, c.nWidth, 100);
        const QList<QRect> hRects = hCtrl.TabRects();
        // ASSERT rather than EXPECT, because the loop below indexes the expected lists by the
        // number of rectangles.
        ASSERT_EQ(hRects.size(), c.hNeeds.size()) << c.nWidth;
        for (int i = 0; i < hRects.size(); ++i) {
            EXPECT_EQ(hRects[i].width(), c.hWidths[i]) << c.nWidth << " tab " << i;
            EXPECT_EQ(hRects[i].x(), c.hX[i]) << c.nWidth << " tab " << i;
            // Rows 3 to 22 of the 24 pixel strip hold the tab, which leaves row 23 for the line
            // under the strip.
            EXPECT_EQ(hRects[i].y(), 3);
            EXPECT_EQ(hRects[i].height(), 20);
        }
    }
}

// With a height of 200, a strip of 24 leaves 176 for the page. The control gives up one pixel left
// and right and one at the bottom, hence 298 by 175. Without a strip it gives up one on all four
// sides, hence 298 by 198. The last field is the y of the tabs, and -1 marks the case where it is
// not checked.
TEST_F(TabCtrlTest, LayoutPlacesStripPagesAndButtons)
{
    struct Case { bool bTop; bool bHide; QRect stTabs; QRect stPage; QRect stControl; int nTabY; };
    const Case aCases[] = {
        {true, false, QRect(0, 0, 300, 24), QRect(0, 24, 300, 176), QRect(1, 24, 298, 175), 3},
        {false, false, QRect(0, 176, 300, 24), QRect(0, 0, 300, 176), QRect(1, 0, 298, 175), 177},
        {true, true, QRect(0, 0, 0, 0), QRect(0, 0, 300, 200), QRect(1, 1, 298, 198), -1},
    };
    for (const Case& c : aCases) {
        ZTabCtrl hCtrl;
        hCtrl.SetTabTop(c.bTop);
        hCtrl.SetTabHide(c.bHide);
        hCtrl.SetButton();
        const QList<ZTabPage*> hPages = AddPages(hCtrl, 2);
        Show(hCtrl, 300, 200);
        EXPECT_EQ(hCtrl.TabsArea(), c.stTabs);
        EXPECT_EQ(hCtrl.PageArea(), c.stPage);
        // Every page's control takes the page area, selected or not.
        for (ZTabPage* hPage : hPages)
            EXPECT_EQ(hPage->Ctrl()->geometry(), c.stControl);
        if (c.bHide)
            continue;
        EXPECT_EQ(hCtrl.TabRects()[0].y(), c.nTabY);
        // The buttons are 14 wide with a gap of 3, counted from the right edge: the close button
        // is at x 283 and the clear button at 266. With the strip at the bottom their y is 176 + 7
        // = 183.
        EXPECT_EQ(hCtrl.ButtonClose()->pos(), QPoint(300 - 14 - 3, c.stTabs.y() + 7));
        EXPECT_EQ(hCtrl.ButtonClear()->pos(), QPoint(300 - 2 * (14 + 3), c.stTabs.y() + 7));
    }
}

TEST_F(TabCtrlTest, SelectedIndexOutsideThePagesOrUnchangedDoesNothing)
{
    ZTabCtrl hCtrl;
    const QList<ZTabPage*> hPages = AddPages(hCtrl, 3);
    // Inserting through the collection selects nothing.
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
    // The spy starts before the first selection, so that change counts as the one expected signal.
    QSignalSpy hSpy(&hCtrl, &ZTabCtrl::TabPageChange);
    hCtrl.SetSelectedIndex(1);
    ASSERT_EQ(hSpy.size(), 1);
    EXPECT_EQ(hSpy[0][0].value<ZTabPage*>(), hPages[1]);
    EXPECT_EQ(hSpy[0][1].toInt(), 1);
    EXPECT_TRUE(hPages[1]->Selected());
    // isHidden() reports whether the control itself was hidden. isVisible() would be false here in
    // any case, because the tab control is never shown.
    EXPECT_FALSE(hPages[1]->Ctrl()->isHidden());
    // Covers the index already selected, one below the range, the first past three pages and one
    // far beyond. Note that -1 is ignored too and does not clear the selection.
    for (const int nIndex : {1, -1, 3, 100})
        hCtrl.SetSelectedIndex(nIndex);
    EXPECT_EQ(hSpy.size(), 1);
    EXPECT_EQ(hCtrl.SelectedIndex(), 1);
    hCtrl.SetSelectedIndex(2);
    EXPECT_FALSE(hPages[1]->Selected());
    EXPECT_TRUE(hPages[1]->Ctrl()->isHidden());
    EXPECT_TRUE(hPages[2]->Selected());
}

TEST_F(TabCtrlTest, RemovingAPageMovesTheSelectionAsTheRulesSay)
{
    // Fields are the index selected first, the index removed, the index selected afterwards and
    // the index the signal carries, where -1 means that no signal may come.
    struct Case { int nSelected; int nRemoved; int nAfter; int nEventIndex; };
    const Case aCases[] = {
        {1, 1, 1, 1},   // the next page moves into the index
        {2, 2, 1, 1},   // the last one: the one before it
        {2, 0, 1, 1},   // a page before the selected one: the index follows the page
        {0, 2, 0, -1},  // a page after it: nothing changes, no event
    };
    for (const Case& c : aCases) {
        ZTabCtrl hCtrl;
        const QList<ZTabPage*> hPages = AddPages(hCtrl, 3);
        Show(hCtrl, 300, 100);
        hCtrl.SetSelectedIndex(c.nSelected);
        // Created after the first selection, so it records only what the removal causes.
        QSignalSpy hSpy(&hCtrl, &ZTabCtrl::TabPageChange);
        hCtrl.TabPages().RemoveAt(c.nRemoved);
        EXPECT_EQ(hCtrl.SelectedIndex(), c.nAfter) << c.nSelected << "/" << c.nRemoved;
        EXPECT_EQ(hCtrl.TabRects().size(), 2);
        if (c.nEventIndex < 0) {
            EXPECT_EQ(hSpy.size(), 0);
        } else {
            ASSERT_EQ(hSpy.size(), 1);
            EXPECT_EQ(hSpy[0][1].toInt(), c.nEventIndex);
            // Looked up after the removal. In the case {2, 0, 1, 1} this is the page that was at
            // index 2: the signal comes although the same page stays selected, because its index
            // changed.
            ZTabPage* hShown = hCtrl.TabPages().Item(c.nAfter);
            EXPECT_EQ(hSpy[0][0].value<ZTabPage*>(), hShown);
            EXPECT_TRUE(hShown->Selected());
            EXPECT_FALSE(hShown->Ctrl()->isHidden());
        }
        // The removed page and its control are handed back to the caller.
        ZTabPage* hRemoved = hPages[c.nRemoved];
        EXPECT_EQ(hRemoved->parent(), nullptr);
        EXPECT_EQ(hRemoved->Ctrl()->parentWidget(), nullptr);
        EXPECT_FALSE(hRemoved->Selected());
        // The control goes first because it is reached through the page, which must still exist at
        // that point.
        delete hRemoved->Ctrl();
        delete hRemoved;
    }
}

TEST_F(TabCtrlTest, RemovingTheOnlyPageLeavesNothingSelected)
{
    ZTabCtrl hCtrl;
    ZTabPage* hPage = AddPages(hCtrl, 1).first();
    hCtrl.SetSelectedIndex(0);
    QSignalSpy hSpy(&hCtrl, &ZTabCtrl::TabPageChange);
    hCtrl.TabPages().Remove(hPage);
    // With no page left to take over, the index drops to -1 and no signal is sent, unlike when a
    // neighbour is selected.
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
    EXPECT_EQ(hSpy.size(), 0);
    hCtrl.grab();
    delete hPage->Ctrl();
    delete hPage;
}

TEST_F(TabCtrlTest, InsertingBeforeTheSelectedPageKeepsThatPageSelected)
{
    ZTabCtrl hCtrl;
    const QList<ZTabPage*> hPages = AddPages(hCtrl, 2);
    hCtrl.SetSelectedIndex(1);
    hCtrl.TabPages().Insert(0, new ZTabPage(QStringLiteral("new")));
    // The index moves from 1 to 2 along with the page, so the selection belongs to the page and
    // not to the position.
    EXPECT_EQ(hCtrl.SelectedIndex(), 2);
    EXPECT_EQ(hCtrl.TabPages().Item(2), hPages[1]);
    EXPECT_TRUE(hCtrl.IsRecalcPending());
}

// With needs of 50 in a 300 wide control, the tabs cover x 0 to 49 and 51 to 100. The point (60,
// 10) therefore hits the second tab, while (60, 60) has the same x but lies below the strip.
TEST_F(TabCtrlTest, APressSelectsTheTabUnderItAndFocusesItsControl)
{
    ZFixedNeedTabCtrl hCtrl({50, 50});
    const QList<ZTabPage*> hPages = AddPages(hCtrl, 2);
    Show(hCtrl, 300, 100);
    hCtrl.show();
    // hasFocus() is true only inside the active window, so the last check needs this.
    QApplication::setActiveWindow(&hCtrl);
    hCtrl.SetSelectedIndex(0);
    QSignalSpy hSpy(&hCtrl, &ZTabCtrl::TabPageChange);

    // In the strip but right of every tab, and in the page area: nothing.
    QTest::mousePress(&hCtrl, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mousePress(&hCtrl, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(hCtrl.SelectedIndex(), 0);
    EXPECT_EQ(hSpy.size(), 0);

    // Any button selects.
    QTest::mousePress(&hCtrl, Qt::RightButton, {}, QPoint(60, 10));
    EXPECT_EQ(hCtrl.SelectedIndex(), 1);
    ASSERT_EQ(hSpy.size(), 1);
    EXPECT_EQ(hSpy[0][1].toInt(), 1);
    EXPECT_TRUE(hPages[1]->Ctrl()->hasFocus());
}

// The handlers throw a standard exception, the library's own error and a plain int, so catching
// std::exception alone would not be enough. In spite of them the page count, the index and the
// selected flags must end up as they would without handlers.
TEST_F(TabCtrlTest, AFailingHandlerStopsNoSelectionAndNoCollectionChange)
{
    ZTabCtrl hCtrl;
    QObject::connect(&hCtrl, &ZTabCtrl::TabPageChange, [] { throw std::runtime_error("owner failed"); });
    QObject::connect(&hCtrl.TabPages(), &ZCollectionWithEvent::Inserted, [] { throw ZError(QStringLiteral("inserted")); });
    QObject::connect(&hCtrl.TabPages(), &ZCollectionWithEvent::Removed, [] { throw 42; });
    const QList<ZTabPage*> hPages = AddPages(hCtrl, 2);
    EXPECT_EQ(hCtrl.TabPages().Count(), 2);
    hCtrl.SetSelectedIndex(1);
    EXPECT_EQ(hCtrl.SelectedIndex(), 1);
    EXPECT_TRUE(hPages[1]->Selected());
    // This runs the throwing Removed and TabPageChange handlers in one removal, and the selection
    // must still fall back from 1 to 0.
    hCtrl.TabPages().RemoveAt(1);
    EXPECT_EQ(hCtrl.TabPages().Count(), 1);
    EXPECT_EQ(hCtrl.SelectedIndex(), 0);
    EXPECT_TRUE(hPages[0]->Selected());
    delete hPages[1]->Ctrl();
    delete hPages[1];
}

TEST_F(TabCtrlTest, CollectionEventsCarryTheIndexAndClearAndReplaceRaiseNone)
{
    // The collection is used here without a tab control, so the events recorded are its own.
    ZTabPageCollection hPages;
    QStringList hEvents;
    for (auto [pSignal, sName] : {std::pair{&ZCollectionWithEvent::Inserted, "Inserted"},
                                  std::pair{&ZCollectionWithEvent::Removing, "Removing"},
                                  std::pair{&ZCollectionWithEvent::Removed, "Removed"}})
        QObject::connect(&hPages, pSignal, [&, sName](int index, QObject* value) {
            // The name is copied into the handler because the loop variable is gone by the time a
            // signal arrives. The signal passes a QObject pointer, hence the cast to reach the
            // title.
            hEvents.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(sName)).arg(index).arg(static_cast<ZTabPage*>(value)->Title()));
        });
    ZTabPage* hA = hPages.Add(new ZTabPage(QStringLiteral("a")));
    hPages.Insert(0, new ZTabPage(QStringLiteral("b")));
    // Inserting b at 0 has pushed a to index 1, so both removal events report 1, the place a held
    // before it was taken out.
    hPages.Remove(hA);
    EXPECT_EQ(hEvents, (QStringList{QStringLiteral("Inserted 0 a"), QStringLiteral("Inserted 0 b"),
                                    QStringLiteral("Removing 1 a"), QStringLiteral("Removed 1 a")}));
    EXPECT_EQ(hA->parent(), nullptr);
    delete hA;

    hEvents.clear();
    hPages.SetItem(0, new ZTabPage(QStringLiteral("c")));
    hPages.Add(new ZTabPage(QStringLiteral("d")));
    hEvents.clear();
    // The collection holds c and d at this point, so a Clear that announced its items would leave
    // entries in the list.
    hPages.Clear();
    EXPECT_TRUE(hEvents.isEmpty());
    EXPECT_EQ(hPages.Count(), 0);

    // Out of range or absent: refused, the collection unchanged.
    EXPECT_THROW(hPages.Item(0), ZArgumentError);
    // The collection is empty by now, so even index 0 is out of range for reading, and an insert
    // at 2 lies past the end.
    EXPECT_THROW(hPages.RemoveAt(-1), ZArgumentError);
    EXPECT_THROW(hPages.Insert(2, new ZTabPage), ZArgumentError);
    EXPECT_THROW(hPages.Add(nullptr), ZArgumentError);
    EXPECT_EQ(hPages.Count(), 0);
}

TEST_F(TabCtrlTest, ClearingThePagesLeavesAnEmptyWorkingControl)
{
    ZTabCtrl hCtrl;
    const QList<ZTabPage*> hPages = AddPages(hCtrl, 3);
    Show(hCtrl, 300, 100);
    hCtrl.SetSelectedIndex(1);
    // Clear raises no event for single pages, so the control cannot rely on Removed to drop its
    // selection.
    hCtrl.TabPages().Clear();
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
    hCtrl.grab();
    // The first tab used to be under this point, so a rectangle left over from before Clear would
    // be hit here.
    QTest::mousePress(&hCtrl, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(hCtrl.SelectedIndex(), -1);
    for (ZTabPage* hPage : hPages) {
        EXPECT_EQ(hPage->Ctrl()->parentWidget(), nullptr);
        delete hPage->Ctrl();
        delete hPage;
    }
}

TEST_F(TabCtrlTest, PagesWithoutControlOrWithAnyTitleWork)
{
    ZTabCtrl hCtrl;
    hCtrl.TabPages().Add(new ZTabPage());
    hCtrl.TabPages().Add(new ZTabPage(QString(5000, u'長')));
    hCtrl.TabPages().Add(new ZTabPage(QStringLiteral("&&A&b")));
    auto* hDeleted = new ZTabPage(QStringLiteral("gone"));
    hDeleted->SetCtrl(new QLineEdit);
    hCtrl.TabPages().Add(hDeleted);
    // Deleting the control behind the page's back must leave Ctrl() null, not dangling, because
    // the page stays in the collection and is selected and painted below.
    delete hDeleted->Ctrl();
    EXPECT_EQ(hDeleted->Ctrl(), nullptr);
    Show(hCtrl, 400, 100);
    // Selects and paints each of the four pages in turn, two of which never had a control beyond
    // the title they were given and one of which has lost its own.
    for (int i = 0; i < 4; ++i) {
        hCtrl.SetSelectedIndex(i);
        hCtrl.grab();
    }
    // The long title takes what the strip can give and no more.
    EXPECT_LE(hCtrl.TabRects().last().x() + hCtrl.TabRects().last().width(), 400);
    // The loop ended with index 3 selected. Removing that last page moves the selection to 2, and
    // removing page 0 then shifts it to 1.
    hCtrl.TabPages().RemoveAt(3);
    hCtrl.TabPages().RemoveAt(0);
    EXPECT_EQ(hCtrl.SelectedIndex(), 1);
    hCtrl.grab();
}

TEST_F(TabCtrlTest, PaintsStripPagesTabsAndSeparatorsInTheSharedColours)
{
    // Three needs of 40 fit in the strip, so the tabs start at x 0, 41 and 82, and the pixel
    // positions below follow from that.
    ZFixedNeedTabCtrl hCtrl({40, 40, 40});
    AddPages(hCtrl, 3);
    Show(hCtrl, 300, 100);
    hCtrl.SetSelectedIndex(2);
    const QImage hImage = hCtrl.grab().toImage();
    const QRgb hDark = hCtrl.palette().color(QPalette::Dark).rgb();
    // The strip right of the tabs, the page area inside the frame.
    EXPECT_EQ(hImage.pixelColor(250, 2), ZColorMan::BaseColor());
    EXPECT_EQ(hImage.pixelColor(150, 60), QColor(Qt::white));
    // The frame: left edge and the line under the strip (but not under the selected tab).
    EXPECT_EQ(hImage.pixel(0, 60), hDark);
    EXPECT_EQ(hImage.pixel(250, 23), hDark);
    // Column 83 lies under the selected tab, where the line on row 23 is interrupted so that tab
    // and page join up in white.
    EXPECT_EQ(hImage.pixel(83, 23), QColor(Qt::white).rgb());
    // The selected tab (x 82 to 122): white inside, outlined on top.
    EXPECT_EQ(hImage.pixelColor(84, 10), QColor(Qt::white));
    EXPECT_EQ(hImage.pixel(100, 3), hDark);
    // A separator right of the first tab (its right neighbour is not selected), none right of
    // the second (its right neighbour is).
    EXPECT_EQ(hImage.pixelColor(39, 10), ZColorMan::SepDarkColor());
    EXPECT_EQ(hImage.pixelColor(40, 10), QColor(Qt::white));
    EXPECT_EQ(hImage.pixelColor(80, 10), ZColorMan::BaseColor());
}

TEST_F(TabCtrlTest, AHiddenStripLeavesAGradientBorder)
{
    ZTabCtrl hCtrl;
    hCtrl.SetTabHide(true);
    AddPages(hCtrl, 1);
    Show(hCtrl, 100, 100);
    const QImage hImage = hCtrl.grab().toImage();
    const QColor hTop = hImage.pixelColor(50, 0);
    const QColor hBottom = hImage.pixelColor(50, 99);
    // A tolerance of 3 is allowed because the first and last rows of a gradient need not hit its
    // end colours exactly.
    EXPECT_NEAR(hTop.red(), ZColorMan::CaptionColor2().red(), 3);
    EXPECT_NEAR(hBottom.red(), hCtrl.palette().color(QPalette::Dark).red(), 3);
    EXPECT_EQ(hImage.pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(TabCtrlTest, TabButtonPaintsItsStatesAndRaisesButtonUpOnlyWhenReleasedOverIt)
{
    QWidget hParent;
    hParent.resize(100, 100);
    // Declared after its parent, so it is destroyed first and the parent never tries to delete an
    // object on the stack.
    ZTabButton hButton(QStringLiteral("タブを閉じる"), &hParent);
    hButton.move(10, 10);
    hParent.show();
    EXPECT_EQ(hButton.toolTip(), QStringLiteral("タブを閉じる"));
    EXPECT_EQ(hButton.size(), QSize(14, 14));
    EXPECT_EQ(hButton.grab().toImage().pixelColor(7, 7), ZColorMan::BaseColor());

    QTest::mouseMove(&hButton, QPoint(7, 7));
    EXPECT_TRUE(hButton.IsMouseOver());
    QImage hImage = hButton.grab().toImage();
    // The button is 14 by 14, so (7, 7) samples the fill, while (0, 0) and (13, 13) are opposite
    // corners of the border.
    EXPECT_EQ(hImage.pixelColor(7, 7), ZColorMan::BtnOver());
    EXPECT_EQ(hImage.pixelColor(0, 0), ZColorMan::BtnBorder());

    QSignalSpy hSpy(&hButton, &ZTabButton::ButtonUp);
    QTest::mousePress(&hButton, Qt::LeftButton, {}, QPoint(7, 7));
    hImage = hButton.grab().toImage();
    EXPECT_EQ(hImage.pixelColor(7, 7), ZColorMan::BtnDown());
    EXPECT_EQ(hImage.pixelColor(13, 13), ZColorMan::BtnBorder());
    QTest::mouseRelease(&hButton, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(hSpy.size(), 1);
    EXPECT_FALSE(hButton.IsMouseDown());

    QTest::mousePress(&hButton, Qt::LeftButton, {}, QPoint(7, 7));
    // The release lies outside the 14 by 14 button, so the press is abandoned and the count stays
    // at 1.
    QTest::mouseRelease(&hButton, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(hSpy.size(), 1);

    QEvent hLeave(QEvent::Leave);
    // Ends the hover state, so the image below is drawn without the hover fill and border.
    QApplication::sendEvent(&hButton, &hLeave);
    EXPECT_FALSE(hButton.IsMouseOver());

    // Its image, scaled into the button inside a one-pixel margin.
    auto hList = std::make_shared<ZImageList>();
    QPixmap hRed(16, 16);
    hRed.fill(Qt::red);
    hList->Add(hRed);
    hButton.SetImgList(hList);
    hButton.SetImgIndex(0);
    hImage = hButton.grab().toImage();
    // The 16 by 16 picture is shrunk to 12 by 12 and covers pixels 1 to 12. Pixel 13 belongs to
    // the margin and shows the base colour.
    EXPECT_EQ(hImage.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(hImage.pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(hImage.pixelColor(13, 13), ZColorMan::BaseColor());
}

} // namespace
