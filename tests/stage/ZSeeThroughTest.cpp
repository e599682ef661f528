/*
 * Checks how key-coloured pixels become transparent and how a stage window uses the result with
 * and without a compositor. Door() supplies a half yellow image with known coordinates, and
 * CompositorAnswer fixes the compositor answer, so neither outcome depends on the machine running
 * the tests.
 */
#include "platform/ZKeyColour.h"
#include "platform/ZSeeThroughWindow.h"
#include "stage/ZDoor.h"

#include <gtest/gtest.h>

namespace {

// Puts the answer to "does a compositor run" in force for one test.
class CompositorAnswer
{
public:
    explicit CompositorAnswer(bool p_bRunning) { ZSeeThroughWindow::SetCompositorRunningForTesting(p_bRunning); }
    // The answer is static and would otherwise carry over into later tests.
    ~CompositorAnswer() { ZSeeThroughWindow::SetCompositorRunningForTesting(std::nullopt); }
};

QImage Door()
{
    // A 40 x 40 image whose left half is yellow.
    QImage hImage(40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so all are set before columns 0 to 19 turn yellow.
    hImage.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            hImage.setPixel(x, y, ZKeyColour::Yellow);
    return hImage;
}

} // namespace

TEST(KeyColour, MakeTransparentWorksInPlaceOnTheImagePixels)
{
    QImage hImage = Door();
    // constBits does not detach, so an equal address afterwards proves that no new buffer was
    // made.
    const uchar* pBefore = hImage.constBits();
    ZKeyColour::MakeTransparent(hImage, QColor(255, 255, 0));
    EXPECT_EQ(hImage.constBits(), pBefore);
    EXPECT_EQ(qAlpha(hImage.pixel(5, 5)), 0);
    EXPECT_EQ(hImage.pixel(30, 5), QColor(Qt::red).rgba());

    // Another colour than the key is left alone; other formats are converted first.
    QImage hRgb(4, 4, QImage::Format_RGB888);
    hRgb.fill(QColor(0, 255, 0));
    ZKeyColour::MakeTransparent(hRgb, QColor(0, 255, 0));
    // RGB888 has no alpha channel, so alpha 0 also proves the conversion.
    EXPECT_EQ(qAlpha(hRgb.pixel(1, 1)), 0);
}

TEST(KeyColour, OpaqueRegionCoversTheVisiblePixels)
{
    QImage hImage = Door();
    ZKeyColour::MakeTransparent(hImage, QColor(255, 255, 0));
    const QRegion hRegion = ZKeyColour::OpaqueRegion(hImage);
    // Columns 20 to 39 over the full height: the red half.
    EXPECT_EQ(hRegion, QRegion(20, 0, 20, 40));
    EXPECT_TRUE(ZKeyColour::OpaqueRegion(QImage()).isEmpty());
}

TEST(SeeThroughWindow, WithoutACompositorTheMaskCutsTheShapeAndOpacityZeroHides)
{
    // Declared before the door, so it outlives it.
    CompositorAnswer hNone(false);
    ZDoor hDoor;
    QImage hImage = Door();
    ZKeyColour::MakeTransparent(hImage, QColor(255, 255, 0));
    hDoor.SetFormImage(hImage);
    hDoor.resize(40, 40);
    hDoor.Invalidate();
    EXPECT_EQ(hDoor.mask(), QRegion(20, 0, 20, 40));

    // Opacity 0 keeps a shown window off the screen, yet show() is remembered: 0.3 brings it up
    // without a second call. After hide(), raising the opacity must not.
    hDoor.SetOpacity(0);
    hDoor.show();
    EXPECT_FALSE(hDoor.isVisible());
    hDoor.SetOpacity(0.3);
    EXPECT_TRUE(hDoor.isVisible());
    EXPECT_EQ(hDoor.Opacity(), 0.3);
    hDoor.SetOpacity(0);
    EXPECT_FALSE(hDoor.isVisible());
    hDoor.hide();
    hDoor.SetOpacity(1);
    EXPECT_FALSE(hDoor.isVisible());
}

TEST(SeeThroughWindow, WithACompositorOpacityFadesAndNoMaskIsSet)
{
    CompositorAnswer hRunning(true);
    ZDoor hDoor;
    hDoor.SetFormImage(Door());
    hDoor.Invalidate();
    hDoor.SetOpacity(0);
    hDoor.show();
    // Unlike without a compositor, opacity 0 leaves the window mapped.
    EXPECT_TRUE(hDoor.isVisible());
    EXPECT_TRUE(hDoor.mask().isEmpty());
    // The opacity read back is the number set, not the window system's 8-bit step.
    hDoor.SetOpacity(0.2 * 3);
    // 0.2 * 3 is slightly more than 0.6 in a double, while step 153 of 255 would read back as 0.6,
    // so exact equality tells them apart.
    EXPECT_EQ(hDoor.Opacity(), 0.2 * 3);
}
