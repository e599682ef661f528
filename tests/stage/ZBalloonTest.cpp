/*
 * Pins down the geometry and painting of the balloon and how it passes text on to the message view
 * inside it. The painting tests render a balloon into an image without showing it on screen and
 * probe single pixels for white, black or transparency, while the other tests read the embedded
 * view directly. The last test works on the process-wide pixmap cache, so it puts the former limit
 * back when it is done.
 */
#include "stage/ZBalloon.h"
#include "edit/ZHtmlView.h"
#include "edit/ZMsgEditHome.h"

#include <QPixmapCache>

#include <gtest/gtest.h>

namespace {

QImage Shot(QSize p_hSize)
{
    ZBalloon hBalloon(1);
    hBalloon.resize(p_hSize);
    hBalloon.MsgEditHome()->hide(); // the frame alone
    return hBalloon.grab().toImage();
}

bool IsWhite(const QImage& i, int x, int y) { return i.pixelColor(x, y) == QColor(Qt::white); }
bool IsBlack(const QImage& i, int x, int y) { return i.pixelColor(x, y) == QColor(Qt::black); }
bool IsClear(const QImage& i, int x, int y) { return i.pixelColor(x, y).alpha() == 0; }

} // namespace

TEST(Balloon, ViewSitsInsideTheFrame)
{
    // The view keeps 10 pixels free at the left, top and right and 20 at the bottom, so 250 x 72
    // leaves 230 x 42. A 10 x 10 balloon would give -10 x -20, which has to come out as 0 x 0.
    struct Case { QSize hBalloon; QRect hView; };
    const Case hCases[] = {
        {{250, 72}, {10, 10, 230, 42}},
        {{315, 223}, {10, 10, 295, 193}},
        {{10, 10}, {10, 10, 0, 0}},
    };
    for (const Case& c : hCases) {
        ZBalloon hBalloon(1);
        hBalloon.resize(c.hBalloon);
        // Qt may hold back the resize event of a hidden widget until it is shown, so show() comes
        // before the geometry is read.
        hBalloon.show();
        EXPECT_EQ(hBalloon.MsgEditHome()->geometry(), c.hView) << c.hBalloon.width();
    }
}

TEST(Balloon, SmallBalloonFrameAndTail)
{
    const QImage i = Shot({250, 72});
    // Outline rows 0-1 over the white top band 2-9; see-through above the corner.
    EXPECT_TRUE(IsBlack(i, 100, 0));
    EXPECT_TRUE(IsBlack(i, 100, 1));
    EXPECT_TRUE(IsWhite(i, 100, 2));
    EXPECT_TRUE(IsWhite(i, 100, 9));
    EXPECT_TRUE(IsClear(i, 0, 0));
    // Bottom band 52-59, bottom outline 60-61 (H - 11), nothing below it but the tail.
    EXPECT_TRUE(IsWhite(i, 100, 52));
    EXPECT_TRUE(IsWhite(i, 100, 59));
    EXPECT_TRUE(IsBlack(i, 100, 61));
    EXPECT_TRUE(IsClear(i, 100, 63));
    // The tail: its right edge on X 124-125 down to the tip at (125, 70), white inside.
    EXPECT_TRUE(IsBlack(i, 125, 66));
    EXPECT_TRUE(IsBlack(i, 125, 69));
    EXPECT_TRUE(IsWhite(i, 122, 63));
    EXPECT_TRUE(IsClear(i, 126, 66));
    EXPECT_TRUE(IsClear(i, 125, 71));
    EXPECT_TRUE(IsClear(i, 110, 66));
}

TEST(Balloon, RightBandAndOutline)
{
    const QImage i = Shot({315, 223});
    EXPECT_TRUE(IsWhite(i, 305, 100));
    EXPECT_TRUE(IsWhite(i, 311, 100));
    // The right outline ends at W - 2: for a width of 315 it lies on 312 and 313, and column 314
    // stays see-through.
    EXPECT_TRUE(IsBlack(i, 312, 100));
    EXPECT_TRUE(IsBlack(i, 313, 100));
    EXPECT_TRUE(IsClear(i, 314, 100));
    // Left: outline 0-1, band 2-9.
    EXPECT_TRUE(IsBlack(i, 0, 100));
    EXPECT_TRUE(IsWhite(i, 2, 100));
    EXPECT_TRUE(IsWhite(i, 9, 100));
}

TEST(Balloon, BodyTypeMapping)
{
    // 0, 1 and 4 turn into 2, 3 and 5; the other values listed pass through unchanged.
    const std::pair<qint32, qint32> hCases[] = {{0, 2}, {1, 3}, {4, 5}, {2, 2}, {3, 3}, {5, 5}, {7, 7}};
    for (auto [nGiven, nView] : hCases)
        EXPECT_EQ(ZBalloon::EditorBodyType(nGiven), nView) << nGiven;
}

TEST(Balloon, ForwardsToItsMessageView)
{
    ZBalloon hHtml(0);
    ZMsgEditHome* hView = hHtml.MsgEditHome();
    EXPECT_EQ(hView->BodyType(), ZMsgEditHome::ZMsgEditBodyType::HtmlNoEdit);
    EXPECT_EQ(hView->parentWidget(), &hHtml);
    EXPECT_EQ(hView->BorderStyle(), ZMsgEditHome::ZBorderStyle::None);
    hHtml.SetHeader(QStringLiteral("a\r\nb"));
    hHtml.SetBody(QStringLiteral("<b>hi</b>"));
    EXPECT_EQ(hView->HeaderText().remove(QLatin1Char('\r')), QStringLiteral("a\nb"));
    // isHidden() and not isVisible(): the balloon is not shown here, and a child of a hidden
    // parent is not visible in any case.
    EXPECT_TRUE(hView->BrowserBody()->isHidden());
    hHtml.AddBody();
    EXPECT_FALSE(hView->BrowserBody()->isHidden());
    hHtml.RemoveBody();
    EXPECT_TRUE(hView->BrowserBody()->isHidden());
    EXPECT_TRUE(hHtml.SetAttach(QString(), 1));
}

TEST(Balloon, BalloonsOneAfterAnotherLeaveNoPiecesOfTheirOwnInThePixmapCache)
{
    // Each delivery builds a new balloon. If each one's scroll bars were cached under keys of
    // their own, a sentinel put into a small cache first would soon be pushed out.
    const int nLimit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(256); // KiB
    QPixmap hSentinel(8, 8);
    hSentinel.fill(Qt::red);
    const QPixmapCache::Key hKey = QPixmapCache::insert(hSentinel);
    for (int i = 0; i < 150; ++i) {
        ZBalloon hBalloon(1);
        hBalloon.resize(315, 223);
        hBalloon.SetHeader(QStringLiteral("2026/12/23 10:00\r\n差出人さん"));
        hBalloon.SetBody(QString(QStringLiteral("行\r\n")).repeated(40));
        hBalloon.grab();
    }
    QPixmap hFound;
    // EXPECT, not ASSERT, so that the limit is restored even when the sentinel is gone.
    EXPECT_TRUE(QPixmapCache::find(hKey, &hFound));
    QPixmapCache::setCacheLimit(nLimit);
}
