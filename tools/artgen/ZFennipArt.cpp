/*
 * Supplies one character to the ZFigureArt base: the constructor fixes the canvas, door colour and
 * icon area, and Draw paints a pose from back to front. The look shifts the face and picks the
 * tail's side, while the stride moves balloon, arms, tail and legs together. Breath and bob are
 * not read, so poses that differ only in those come out alike.
 */
#include "ZFennipArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stBalloon(226, 50, 72);
const QColor g_stBalloonLight(248, 150, 160);
const QColor g_stFur(228, 164, 108);
const QColor g_stCream(250, 236, 216);
const QColor g_stEar(240, 170, 176);
const QColor g_stInk(36, 26, 24);
const QColor g_stTailTip(252, 248, 244);
const QColor g_stMouth(190, 60, 70);
} // namespace

// The icon rectangle covers the head and the lower part of the ears; its 32-pixel width is the
// longer side and so sets the icon's scale.
ZFennipArt::ZFennipArt()
    : ZFigureArt({64, 64}, {.stLeaf = QColor(70, 130, 200)}, QRectF(16, 25, 32, 24))
{
}

void ZFennipArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double s = st.dStride;
    const double dSway = s * 1.5;

    // The balloon, swaying a little against the kicking legs.
    Ellipse(p, QRectF(19 + dSway, 1, 26, 28), g_stBalloon);
    Ellipse(p, QRectF(24 + dSway, 5, 6, 8), g_stBalloonLight);
    Polygon(p, {QPointF(30 + dSway, 29), QPointF(34 + dSway, 29), QPointF(32 + dSway, 26)}, g_stBalloon);
    Polygon(p, {QPointF(30 + dSway, 31), QPointF(34 + dSway, 31), QPointF(32 + dSway, 28.5)}, g_stBalloon.darker(120));

    // Tail behind the body.
    const double dBack = L <= 0 ? 1.0 : -1.0;
    QPainterPath hTail;
    hTail.moveTo(32 + dBack * 4, 54);
    hTail.quadTo(32 + dBack * 18, 58 - s, 32 + dBack * 16, 45 - s);
    hTail.quadTo(32 + dBack * 9, 50, 32 + dBack * 3, 50);
    hTail.closeSubpath();
    Fill(p, hTail, g_stFur);
    Ellipse(p, QRectF(32 + dBack * 16 - 2, 43 - s, 4, 4), g_stTailTip);

    // Legs dangling and kicking.
    Line(p, QPointF(29, 55), QPointF(28 + s * 3, 61 - std::max(0.0, s) * 1.5), g_stFur, 4.0);
    Line(p, QPointF(35, 55), QPointF(36 - s * 3, 61 - std::max(0.0, -s) * 1.5), g_stFur, 4.0);
    // Swing 3 and lift 1.5 repeat the numbers in the two leg lines, which keeps the paws on the
    // leg ends. At s = 1 the first leg ends at (31, 59.5), the centre of its paw.
    Feet(p, QRectF(26, 59.5, 4, 3), 34, s, 3, 1.5, g_stCream);

    // Body, and both arms up behind the head holding the balloon's knot.
    Ellipse(p, QRectF(24, 44, 16, 14), g_stFur);
    Ellipse(p, QRectF(28 + L * 2, 47, 8, 10), g_stCream);
    // The arm ends take half the balloon's sway, and the paws painted last use the same half so
    // they stay attached.
    Line(p, QPointF(26, 47), QPointF(30 + dSway * 0.5, 30), g_stFur, 3.5);
    Line(p, QPointF(38, 47), QPointF(34 + dSway * 0.5, 30), g_stFur, 3.5);

    // Head with the huge ears.
    Polygon(p, {QPointF(22, 40), QPointF(11, 22), QPointF(28, 33)}, g_stFur);
    Polygon(p, {QPointF(42, 40), QPointF(53, 22), QPointF(36, 33)}, g_stFur);
    Polygon(p, {QPointF(22.5, 37), QPointF(14, 25), QPointF(26.5, 34)}, g_stEar);
    Polygon(p, {QPointF(41.5, 37), QPointF(50, 25), QPointF(37.5, 34)}, g_stEar);
    Ellipse(p, QRectF(19, 30, 26, 19), g_stFur);
    const double fx = 32 + L * 4;
    Ellipse(p, QRectF(fx - 7, 38, 14, 10), g_stCream);
    // Eyes are small rectangles, so x is rounded to keep their edges sharp: a look of 0.6 gives fx
    // = 34.4 and this eye starts at 27.
    Eye(p, std::round(fx - 7), 35, 3, 4, st.nEyes, g_stInk);
    Eye(p, std::round(fx + 4), 35, 3, 4, st.nEyes, g_stInk);
    // The nose moves 6 pixels per unit of look against 4 for the muzzle, which makes the head seem
    // to turn.
    Ellipse(p, QRectF(fx - 2 + L * 2, 40, 4, 3), g_stInk);
    Mouth(p, fx + L * 2, 45, 3, st.nMouth, g_stInk, g_stMouth);
    Ellipse(p, QRectF(fx - 10, 41, 3, 2), g_stEar);
    Ellipse(p, QRectF(fx + 7, 41, 3, 2), g_stEar);
    // Paws round the knot, just over the head.
    Ellipse(p, QRectF(28 + dSway * 0.5, 27, 4, 4), g_stCream);
    Ellipse(p, QRectF(32 + dSway * 0.5, 27, 4, 4), g_stCream);
}
