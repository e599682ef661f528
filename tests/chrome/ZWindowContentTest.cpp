/*
 * Checks how a window content mirrors its collection of contents as pages of a tab control. A
 * content added, inserted or removed in the collection must show up as the same change among the
 * pages, and the page leads back to its content through its tag. The tests also cover the size
 * taken from the first content, the image each page shows, the replacement of the whole
 * collection, and contents that lack nearly everything.
 */
#include "chrome/ZContent.h"
#include "chrome/ZContentCollection.h"
#include "chrome/ZWindowContent.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a content around a new label that shows the title. Without the last two arguments it has
// no image, index -1 meaning none.
ZContent* NewContent(const QString& p_sTitle, int p_nWidth, std::shared_ptr<ZImageList> p_hList = nullptr, int p_nImage = -1)
{
    return new ZContent(new QLabel(p_sTitle), p_sTitle, std::move(p_hList), p_nImage, p_nWidth);
}

TEST(Content, PreferredSizeIsTheWidthGivenAnd150High)
{
    ZContent hContent(nullptr, QStringLiteral("Mail"), nullptr, -1, 220);
    EXPECT_EQ(hContent.DisplaySize(), QSize(220, 150));
    EXPECT_EQ(hContent.AutoSize(), QSize(220, 150));
    // Setting another auto size must not change the display size, which stays at the width given
    // and the height of 150.
    hContent.SetAutoSize(QSize(10, 20));
    EXPECT_EQ(hContent.DisplaySize(), QSize(220, 150));
    EXPECT_EQ(hContent.ParentWindowContent(), nullptr);
}

TEST(WindowContent, EachContentBecomesAPageAtItsPlace)
{
    ZWindowContent hWindow;
    hWindow.SetState(ZDockRight);
    EXPECT_EQ(hWindow.State(), ZDockRight);
    ZContent* hFirst = hWindow.Contents().Add(NewContent(QStringLiteral("Mail"), 220));
    // The first content gives the container its size; the second does not.
    EXPECT_EQ(hWindow.size(), QSize(220, 150));
    ZContent* hSecond = NewContent(QStringLiteral("News"), 400);
    // Inserting at 0 puts "News" before "Mail", so page order has to follow the position in the
    // collection and not the order of arrival.
    hWindow.Contents().InsertItem(0, hSecond);
    EXPECT_EQ(hWindow.size(), QSize(220, 150));

    const ZTabPageCollection& hPages = hWindow.TabCtrl()->TabPages();
    ASSERT_EQ(hPages.Count(), 2);
    EXPECT_EQ(hPages.Item(0)->Title(), QStringLiteral("News"));
    EXPECT_EQ(hPages.Item(0)->Ctrl(), hSecond->Ctrl());
    // The tag holds the content as a QObject pointer, so it must be read back as exactly that
    // type; a QVariant asked for an unrelated type gives null.
    EXPECT_EQ(hPages.Item(0)->Tag().value<QObject*>(), hSecond);
    EXPECT_EQ(hPages.Item(1)->Ctrl(), hFirst->Ctrl());
    EXPECT_EQ(hWindow.PageOf(hFirst), hPages.Item(1));
    EXPECT_EQ(hFirst->ParentWindowContent(), &hWindow);
    EXPECT_EQ(hSecond->ParentWindowContent(), &hWindow);
    // The first content's page is shown, and the tab control fills the container.
    EXPECT_EQ(hWindow.TabCtrl()->SelectedIndex(), 1);
    hWindow.show();
    EXPECT_EQ(hWindow.TabCtrl()->geometry(), QRect(0, 0, 220, 150));
    hWindow.resize(300, 90);
    EXPECT_EQ(hWindow.TabCtrl()->geometry(), QRect(0, 0, 300, 90));
}

TEST(WindowContent, TabShowsTheContentsOwnImage)
{
    auto hList = std::make_shared<ZImageList>();
    // Red becomes image 0 and blue image 1 of the shared list.
    for (const QColor c : {QColor(Qt::red), QColor(Qt::blue)}) {
        QPixmap hImage(16, 16);
        hImage.fill(c);
        hList->Add(hImage);
    }
    ZWindowContent hWindow;
    hWindow.Contents().Add(NewContent(QStringLiteral("Blue"), 200, hList, 1));
    hWindow.Contents().Add(NewContent(QStringLiteral("None"), 200, hList, -1));
    hWindow.Contents().Add(NewContent(QStringLiteral("Beyond"), 200, hList, 9));
    const ZTabPageCollection& hPages = hWindow.TabCtrl()->TabPages();
    ASSERT_TRUE(hPages.Item(0)->ImgList());
    // The page has a list of its own in which the content's image comes first: index 1 in the
    // shared list turns into index 0 here, and the pixel proves it is the blue one.
    EXPECT_EQ(hPages.Item(0)->ImgIndex(), 0);
    EXPECT_EQ(hPages.Item(0)->ImgList()->Image(0).toImage().pixelColor(3, 3), QColor(Qt::blue));
    // Index -1 and index 9, past the end of a list of two, both give a page with neither list nor
    // index.
    for (int i : {1, 2}) {
        EXPECT_FALSE(hPages.Item(i)->ImgList());
        EXPECT_EQ(hPages.Item(i)->ImgIndex(), -1);
    }
}

TEST(WindowContent, RemovedContentTakesItsPageAlong)
{
    ZWindowContent hWindow;
    ZContent* hFirst = hWindow.Contents().Add(NewContent(QStringLiteral("A"), 100));
    hWindow.Contents().Add(NewContent(QStringLiteral("B"), 100));
    // The test takes over the control and the content, since removal hands them back. Declared
    // after the window, both are destroyed before it.
    std::unique_ptr<QWidget> hControl(hFirst->Ctrl());
    std::unique_ptr<ZContent> hGone(hFirst);
    hWindow.Contents().RemoveAt(0);
    ASSERT_EQ(hWindow.TabCtrl()->TabPages().Count(), 1);
    EXPECT_EQ(hWindow.TabCtrl()->TabPages().Item(0)->Title(), QStringLiteral("B"));
    // The lookup uses the content after its removal, so the content must still be alive here.
    EXPECT_EQ(hWindow.PageOf(hFirst), nullptr);
    // The control goes back to the host.
    EXPECT_NE(hControl->parentWidget(), hWindow.TabCtrl());
}

TEST(WindowContent, AHandedInCollectionIsShownAndFollowed)
{
    ZWindowContent hWindow;
    hWindow.Contents().Add(NewContent(QStringLiteral("Old"), 100));
    auto* hNew = new ZContentCollection;
    hNew->Add(NewContent(QStringLiteral("X"), 100));
    // The page of "Old" has to go and "X" must get one at once, although it was added before the
    // window knew this collection. The window also becomes the collection's QObject parent, so the
    // test doesn't delete it.
    hWindow.SetContents(hNew);
    EXPECT_EQ(&hWindow.Contents(), hNew);
    EXPECT_EQ(hNew->parent(), &hWindow);
    hNew->Add(NewContent(QStringLiteral("Y"), 100));
    const ZTabPageCollection& hPages = hWindow.TabCtrl()->TabPages();
    ASSERT_EQ(hPages.Count(), 2);
    EXPECT_EQ(hPages.Item(0)->Title(), QStringLiteral("X"));
    EXPECT_EQ(hPages.Item(1)->Title(), QStringLiteral("Y"));
    // Null is ignored: the current collection stays in place.
    hWindow.SetContents(nullptr);
    EXPECT_EQ(&hWindow.Contents(), hNew);
}

// No title, no image, no control, no width or a negative one: a page all the same.
TEST(WindowContent, BareContentsArePagesToo)
{
    ZWindowContent hWindow;
    hWindow.Contents().Add(new ZContent(nullptr, QString(), nullptr, -1, -40));
    // The width of -40 counts as 0, while the height stays at the usual 150.
    EXPECT_EQ(hWindow.size(), QSize(0, 150));
    hWindow.Contents().Add(new ZContent(nullptr, QString(), nullptr, 3, 0));
    ASSERT_EQ(hWindow.TabCtrl()->TabPages().Count(), 2);
    EXPECT_TRUE(hWindow.TabCtrl()->TabPages().Item(1)->Title().isEmpty());
    hWindow.resize(120, 80);
    hWindow.show();
    // Grabbing forces a paint, which has to cope with pages that have no control.
    EXPECT_FALSE(hWindow.grab().isNull());
}

} // namespace
