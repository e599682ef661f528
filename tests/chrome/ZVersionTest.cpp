/*
 * Checks the version window against fixed sizes, positions, texts and window flags, then closes it
 * by key and by mouse to see that both count as accepted. Two cases never enter the window's own
 * event loop, while the centring case runs exec() and has to end that loop from inside. The
 * product picture is tested apart from the window, at three usable sizes and at two that must give
 * no picture.
 */
#include "chrome/ZProductArt.h"
#include "chrome/ZVersion.h"
#include "platform/ZScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Version, ShowsTheProductAtItsPlaces)
{
    ZVersion hVersion;
    EXPECT_EQ(hVersion.windowTitle(), QStringLiteral("ZelvoMessengerのバージョン情報"));
    EXPECT_EQ(hVersion.size(), QSize(316, 173));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(hVersion.minimumSize(), hVersion.maximumSize());
    EXPECT_FALSE(hVersion.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(hVersion.windowType(), Qt::Tool);
    EXPECT_FALSE(hVersion.windowIcon().isNull());

    auto* pPicture = hVersion.findChild<QLabel*>(QStringLiteral("pictureBox1"));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->geometry(), QRect(28, 25, 32, 32));
    EXPECT_EQ(pPicture->focusPolicy(), Qt::NoFocus);

    auto* pLabel = hVersion.findChild<QLabel*>(QStringLiteral("label2"));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), QStringLiteral("ZelvoMessenger 2.0.1.4"));
    EXPECT_EQ(pLabel->pos(), QPoint(100, 25));
    // The label must hug its text. That size depends on the font in use, so it is compared with
    // the size hint and not with numbers.
    EXPECT_EQ(pLabel->size(), pLabel->sizeHint());

    auto* pOk = hVersion.findChild<QPushButton*>(QStringLiteral("m_hBtnOK"));
    ASSERT_NE(pOk, nullptr);
    EXPECT_EQ(pOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(pOk->geometry(), QRect(232, 142, 75, 23));
    EXPECT_TRUE(pOk->isDefault());

    // Every text lies inside the window, above the button.
    for (const QLabel* p : hVersion.findChildren<QLabel*>()) {
        EXPECT_TRUE(hVersion.rect().contains(p->geometry())) << p->objectName().toStdString() << " " << p->geometry().x() << "," << p->geometry().y() << " " << p->geometry().width() << "x" << p->geometry().height();
        // QRect::bottom() is the last row inside the rectangle, y + height - 1. A label ending on
        // row 141 still passes, because the button starts on row 142.
        EXPECT_LT(p->geometry().bottom(), 142) << p->objectName().toStdString();
    }
}

TEST(Version, EnterAndOkCloseTheWindow)
{
    for (const bool bClick : {false, true}) {
        // A new window for each way of closing keeps the accepted result of one pass from hiding a
        // failure in the next.
        ZVersion hVersion;
        hVersion.show();
        ASSERT_TRUE(hVersion.isVisible());
        if (bClick)
            QTest::mouseClick(hVersion.findChild<QPushButton*>(QStringLiteral("m_hBtnOK")), Qt::LeftButton);
        else
            QTest::keyClick(&hVersion, Qt::Key_Return);
        EXPECT_FALSE(hVersion.isVisible());
        EXPECT_EQ(hVersion.result(), QDialog::Accepted);
    }
}

TEST(Version, OpensCentredOnTheScreen)
{
    ZVersion hVersion;
    // The timer must be set before exec(), which blocks. It fires once the loop runs, when the
    // window is already shown and placed.
    QTimer::singleShot(0, &hVersion, [&] {
        // One pixel of slack allows for centres rounded to whole pixels.
        EXPECT_LE((hVersion.frameGeometry().center() - ZScreen::PrimaryBounds().center()).manhattanLength(), 1) << hVersion.geometry().x() << "," << hVersion.geometry().y() << " screen " << ZScreen::PrimaryBounds().width();
        // Without this key press exec() would not return and the test would hang.
        QTest::keyClick(&hVersion, Qt::Key_Enter);
    });
    EXPECT_EQ(hVersion.exec(), QDialog::Accepted);
}

TEST(ProductArt, PictureIsDrawnAtEverySize)
{
    for (const int nSize : {16, 32, 48}) {
        const QImage hPicture = ZProductArt::Picture(nSize);
        EXPECT_EQ(hPicture.size(), QSize(nSize, nSize));
        // A tile: opaque in the middle, see-through in the rounded corners.
        EXPECT_EQ(hPicture.pixelColor(nSize / 2, nSize / 2).alpha(), 255);
        EXPECT_EQ(hPicture.pixelColor(0, 0).alpha(), 0);
    }
    EXPECT_TRUE(ZProductArt::Picture(0).isNull());
    EXPECT_TRUE(ZProductArt::Picture(-3).isNull());
}

} // namespace
