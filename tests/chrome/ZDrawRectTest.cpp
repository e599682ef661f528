#include "chrome/ZDrawRect.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The overlay windows on the screen now, by their rectangles.
QList<QRect> OverlayWindows()
{
    QList<QRect> hRects;
    for (const QWidget* p : QApplication::topLevelWidgets())
        if (p->isVisible() && p->windowType() == Qt::ToolTip)
            hRects.append(p->geometry());
    return hRects;
}

TEST(DrawRect, ASecondFillOfTheSameRectangleRemovesIt)
{
    const QRect a(10, 20, 30, 4), b(12, 20, 30, 4);
    ZDrawRect::DrawDragRectangles({a});
    EXPECT_EQ(ZDrawRect::ShownRectangles(), QList<QRect>{a});
    EXPECT_EQ(OverlayWindows(), QList<QRect>{a});
    // The way a drag moves its indicator: the old one off, the new one on, in one call.
    ZDrawRect::DrawDragRectangles({a, b});
    EXPECT_EQ(ZDrawRect::ShownRectangles(), QList<QRect>{b});
    EXPECT_EQ(OverlayWindows(), QList<QRect>{b});
    ZDrawRect::DrawDragRectangles({b});
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    EXPECT_TRUE(OverlayWindows().isEmpty());
}

TEST(DrawRect, OverlayIsGrayAndTakesNoInput)
{
    const QRect a(40, 40, 8, 8);
    ZDrawRect::DrawDragRectangles({a});
    QWidget* pOverlay = nullptr;
    for (QWidget* p : QApplication::topLevelWidgets())
        if (p->isVisible() && p->geometry() == a)
            pOverlay = p;
    ASSERT_NE(pOverlay, nullptr);
    EXPECT_EQ(pOverlay->grab().toImage().pixelColor(4, 4), ZDrawRect::FillColor());
    EXPECT_TRUE(pOverlay->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(pOverlay->testAttribute(Qt::WA_ShowWithoutActivating));
    ZDrawRect::DrawDragRectangles({a});
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
}

// Rectangles drawn backwards cover the same area; empty ones change nothing.
TEST(DrawRect, BackwardsAndEmptyRectangles)
{
    ZDrawRect::DrawDragRectangles({QRect(50, 60, -30, -20), QRect(), QRect(5, 5, 0, 10), QRect(5, 5, 10, 0)});
    EXPECT_EQ(ZDrawRect::ShownRectangles(), QList<QRect>{QRect(20, 40, 30, 20)});
    ZDrawRect::DrawDragRectangles({QRect(20, 40, 30, 20)});
    EXPECT_TRUE(ZDrawRect::ShownRectangles().isEmpty());
    ZDrawRect::DrawDragRectangles({});
    EXPECT_TRUE(OverlayWindows().isEmpty());
}

} // namespace
