/*
 * Checks that the caption bar stays 22 pixels high and takes its width from whatever holds it, be
 * it a plain parent, a layout or a parent given later.
 */
#include "chrome/ZWindowCaption.h"

#include "ZChromeTestSupport.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(WindowCaption, IsABlackBarAcrossTheTopOfItsParent)
{
    ZWindowCaption hAlone;
    EXPECT_EQ(hAlone.size(), QSize(22, 22));

    QWidget hParent;
    hParent.resize(300, 200);
    hParent.show();
    auto* pCaption = new ZWindowCaption(&hParent);
    EXPECT_EQ(pCaption->geometry(), QRect(0, 0, 300, 22));
    // Nothing resizes the caption directly, so its new width has to come from the parent's resize.
    hParent.resize(420, 90);
    EXPECT_EQ(pCaption->geometry(), QRect(0, 0, 420, 22));
    // The grabbed bar is 420 x 22, so (0, 0) and (419, 21) are its opposite corners. A bar painted
    // too short or too narrow fails there.
    const QImage hShot = pCaption->grab().toImage();
    for (const QPoint pt : {QPoint(0, 0), QPoint(419, 21), QPoint(200, 11)})
        EXPECT_EQ(PixelOf(hShot, pt.x(), pt.y()), QColor(Qt::black));
}

TEST(WindowCaption, KeepsItsHeightInALayoutAndFollowsANewParent)
{
    QWidget hHost;
    auto* pLayout = new QVBoxLayout(&hHost);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pCaption = new ZWindowCaption;
    pLayout->addWidget(pCaption);
    pLayout->addWidget(new QWidget);
    hHost.resize(250, 300);
    hHost.show();
    EXPECT_EQ(pCaption->geometry(), QRect(0, 0, 250, 22));

    QWidget hOther;
    hOther.resize(150, 80);
    hOther.show();
    pCaption->setParent(&hOther);
    // The width is checked after this second resize, which the caption can follow only if it now
    // watches the new parent.
    hOther.resize(160, 80);
    EXPECT_EQ(pCaption->geometry(), QRect(0, 0, 160, 22));
    // The former parent's resizes no longer move it.
    hHost.resize(500, 300);
    EXPECT_EQ(pCaption->width(), 160);
}

} // namespace
