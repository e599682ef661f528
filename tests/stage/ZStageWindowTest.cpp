/*
 * Checks the stage windows through their public behaviour: minimum size, painted pixels, dragging,
 * menu state and the numbers sent for chosen menu items. Painting is read back from grabbed
 * images, and dragging is driven by synthetic mouse events sent straight to the widget. The menu
 * cases set a status and then refresh or trigger the actions directly, so no popup has to open.
 * The widgets need a live QApplication before a case runs.
 */
#include "stage/ZChara.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

QImage Filled(QSize p_hSize, QColor p_hColour)
{
    QImage hImage(p_hSize, QImage::Format_ARGB32);
    hImage.fill(p_hColour);
    return hImage;
}

void SendMouse(QWidget& p_hWindow, QEvent::Type p_eType, QPoint p_ptAt, Qt::MouseButton p_eButton, Qt::MouseButtons p_eHeld)
{
    // The global position is worked out when the event is sent, so it follows the window after a
    // move. sendEvent delivers before returning, which lets the event live on the stack.
    QMouseEvent hEvent(p_eType, p_ptAt, p_hWindow.mapToGlobal(p_ptAt), p_eButton, p_eHeld, Qt::NoModifier);
    QApplication::sendEvent(&p_hWindow, &hEvent);
}

} // namespace

TEST(StageWindow, WindowTakesTheImageSizeButNeverLessThan32)
{
    ZDoor hDoor;
    hDoor.resize(48, 96);
    EXPECT_EQ(hDoor.size(), QSize(48, 96));
    // Both sides are below the minimum here, so both become 32. The next test resizes to 20x40 and
    // gets 32x40, so each side is raised on its own.
    hDoor.resize(20, 10);
    EXPECT_EQ(hDoor.size(), QSize(32, 32));
    EXPECT_TRUE(hDoor.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(hDoor.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(hDoor.windowFlags().testFlag(Qt::Tool));
}

TEST(StageWindow, PaintsTheImageAtTheCornerOnASeeThroughBackground)
{
    ZDoor hDoor;
    hDoor.SetFormImage(Filled({20, 40}, Qt::red));
    // The window ends up 12 pixels wider than the image, which leaves columns 20 to 31 as bare
    // background for the check at (25, 10).
    hDoor.resize(20, 40);
    EXPECT_EQ(hDoor.size(), QSize(32, 40));
    const QImage hShot = hDoor.grab().toImage();
    EXPECT_EQ(hShot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(hShot.pixelColor(19, 39), QColor(Qt::red));
    // The yellow background beyond the image is the key colour: see-through.
    EXPECT_EQ(hShot.pixelColor(25, 10).alpha(), 0);
    // An image larger than the window is cut off, not scaled.
    hDoor.SetFormImage(Filled({64, 64}, Qt::blue));
    EXPECT_EQ(hDoor.grab().toImage().pixelColor(31, 39), QColor(Qt::blue));
}

TEST(StageWindow, BackgroundOtherThanTheKeyIsPainted)
{
    ZDoorBack hBack;
    const QImage hUnset = hBack.grab().toImage();
    EXPECT_EQ(hUnset.pixelColor(5, 5).alpha(), 0);
    hBack.SetBackColor(QColor(10, 20, 30));
    hBack.SetTransparencyKey(QColor(255, 255, 0));
    EXPECT_EQ(hBack.grab().toImage().pixelColor(5, 5), QColor(10, 20, 30));
}

TEST(Chara, OnlyALeftButtonDragMovesTheCharacter)
{
    struct Case { const char* szName; Qt::MouseButton ePressed; Qt::MouseButtons eHeld; QPoint ptMoved; };
    const Case hCases[] = {
        {"left", Qt::LeftButton, Qt::LeftButton, {110, 207}},
        {"right", Qt::RightButton, Qt::RightButton, {100, 200}},
        {"left and right", Qt::LeftButton, Qt::LeftButton | Qt::RightButton, {110, 207}},
    };
    for (const Case& c : hCases) {
        // A fresh window per case keeps the position and any drag state from leaking into the next
        // one.
        ZChara hChara;
        hChara.move(100, 200);
        hChara.show();
        SendMouse(hChara, QEvent::MouseButtonPress, {5, 5}, c.ePressed, c.eHeld);
        // The pointer goes from (5, 5) to (15, 12), a shift of (10, 7), so a left drag takes the
        // window from (100, 200) to (110, 207). A move event names no button of its own; what is
        // down is in the held set.
        SendMouse(hChara, QEvent::MouseMove, {15, 12}, Qt::NoButton, c.eHeld);
        EXPECT_EQ(hChara.pos(), c.ptMoved) << c.szName;
    }
}

TEST(Chara, MenuItemsFollowTheStageState)
{
    struct Case { quint32 nStatus; quint32 nBodyType; bool bTalk; bool bBack; QString sTalkText; };
    const QString sTalk = QStringLiteral("話せ(&T)");
    const QString sHush = QStringLiteral("黙れ(&T)");
    // Row order matters because one character serves them all: 13, 14 and 9 expect the text left
    // by the rows with status 6.
    const Case hCases[] = {
        {3, 1, false, false, sTalk},   // walking
        {5, 1, true, true, sTalk},
        {6, 1, true, true, sHush},
        {6, 0, true, true, sHush},
        {13, 1, false, true, sHush},   // keeps the last text
        {14, 1, false, true, sHush},
        {9, 1, false, false, sHush},
    };
    ZChara hChara;
    // Stops the test on a wrong count, since at(2) below would otherwise read past the list.
    ASSERT_EQ(hChara.ContextMenu()->actions().size(), 4);
    EXPECT_TRUE(hChara.ContextMenu()->actions().at(2)->isSeparator());
    EXPECT_EQ(hChara.BackItem()->text(), QStringLiteral("帰れ(&B)"));
    EXPECT_EQ(hChara.QuoteItem()->text(), QStringLiteral("引用(&P)"));
    for (const Case& c : hCases) {
        hChara.SetStatus(c.nStatus);
        hChara.SetBodyType(c.nBodyType);
        hChara.OnContextMenuOpening();
        EXPECT_EQ(hChara.TalkItem()->isEnabled(), c.bTalk) << c.nStatus;
        EXPECT_EQ(hChara.BackItem()->isEnabled(), c.bBack) << c.nStatus;
        EXPECT_EQ(hChara.TalkItem()->text(), c.sTalkText) << c.nStatus;
        // Without the host application no quote can be taken.
        EXPECT_FALSE(hChara.QuoteItem()->isEnabled()) << c.nStatus;
    }
}

TEST(Chara, ChosenItemsReportTheirNumber)
{
    ZChara hChara;
    QList<int> hTypes;
    QObject::connect(&hChara, &ZChara::CharaContextSelect, [&](qint32 nType) { hTypes.append(nType); });
    // Talk reports 0 at status 5, 1 at status 6 and nothing at status 3, so three triggers add two
    // numbers.
    for (quint32 nStatus : {5u, 6u, 3u}) {
        hChara.SetStatus(nStatus);
        hChara.TalkItem()->trigger();
    }
    hChara.BackItem()->trigger();
    // OnContextMenuOpening is not called in this test. It would disable the quote item, and a
    // disabled QAction ignores trigger(), so the 3 would not arrive.
    hChara.QuoteItem()->trigger();
    EXPECT_EQ(hTypes, (QList<int>{0, 1, 2, 3}));
}
