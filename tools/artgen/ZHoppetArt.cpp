/*
 * Paints the bunny on a 16 x 16 canvas, where one pixel is a visible step. Draw turns the stride
 * into whole-pixel crouch and leap offsets that move ears, shirt, feet and head together. Bob and
 * breath are not read, so standing poses differ only by look, eyes and mouth.
 */
#include "ZHoppetArt.h"

#include <cmath>

namespace {
const QColor g_stFur(248, 248, 252);
const QColor g_stEar(246, 160, 180);
const QColor g_stStripe(44, 44, 56);
const QColor g_stInk(40, 20, 30);
const QColor g_stMouth(200, 60, 80);
} // namespace

ZHoppetArt::ZHoppetArt()
    // The iron door of a prison cell.
    : ZFigureArt({16, 16},
                 {.stLeaf = QColor(130, 130, 140), .stFrame = QColor(96, 96, 108), .nDecor = ZDoorArt::Iron},
                 QRectF(0, 0, 16, 16))
{
}

void ZHoppetArt::Draw(QPainter& p, const ZPose& st) const
{
    // Walk images crouch (-1), stand tall (0) and stretch out in the leap (1).
    const double s = st.bWalking ? st.dStride : 0.0;
    // These are switches, not amounts: a stride of 0.2 already gives the full leap, and at most
    // one of the two is 1.
    const double dCrouch = s < 0 ? 1.0 : 0.0;
    const double dLeap = s > 0 ? 1.0 : 0.0;
    const double L = st.dLook;
    const double fx = 8 + L * 1.5;

    // Long ears, laid back in the leap.
    const double ey = 1 + dCrouch;
    // The tips shift right in the leap, which is backwards for a figure facing left, while the
    // roots stay on the head.
    Polygon(p, {QPointF(fx - 3, 6 + dCrouch), QPointF(fx - 3 + dLeap * 2, ey), QPointF(fx - 1 + dLeap * 2, ey),
                QPointF(fx - 1, 6 + dCrouch)}, g_stFur);
    Polygon(p, {QPointF(fx + 1, 6 + dCrouch), QPointF(fx + 1 + dLeap * 2, ey), QPointF(fx + 3 + dLeap * 2, ey),
                QPointF(fx + 3, 6 + dCrouch)}, g_stFur);
    Rect(p, QRectF(std::round(fx - 2 + dLeap * 1.5), ey + 1, 1, 3), g_stEar);
    Rect(p, QRectF(std::round(fx + 2 + dLeap * 1.5), ey + 1, 1, 3), g_stEar);

    // Striped shirt, feet stretched in the leap.
    const double by = 10 + dCrouch;
    Rect(p, QRectF(4, by, 8, 14 - by - dLeap), g_stFur);
    // The bound follows the shirt's lower edge: stripes fall on rows 11 and 13 standing, 12
    // crouching and 11 leaping.
    for (double y = by + 1; y < 14 - dLeap; y += 2)
        Rect(p, QRectF(4, y, 8, 1), g_stStripe);
    // In the leap the feet start a pixel higher but are a pixel taller, so they end at 15 in every
    // pose.
    Rect(p, QRectF(4 + dLeap * 2, 14 - dLeap, 3, 1 + dLeap), g_stFur);
    Rect(p, QRectF(9 - dLeap, 14 - dLeap, 3, 1 + dLeap), g_stFur);

    // Head.
    Ellipse(p, QRectF(fx - 4, 5 + dCrouch, 8, 7), g_stFur);
    if (st.nEyes == ZPose::Open) {
        Rect(p, QRectF(std::round(fx - 2), 7 + dCrouch, 1, 2), g_stInk);
        Rect(p, QRectF(std::round(fx + 1), 7 + dCrouch, 1, 2), g_stInk);
    } else {
        Rect(p, QRectF(std::round(fx - 2), 8 + dCrouch, 1, 1), g_stInk);
        Rect(p, QRectF(std::round(fx + 1), 8 + dCrouch, 1, 1), g_stInk);
    }
    if (st.nMouth > 0)
        Rect(p, QRectF(std::round(fx - 1), 10 + dCrouch, 2, 1), g_stMouth);
    else
        Rect(p, QRectF(std::round(fx), 10 + dCrouch, 1, 1), g_stEar);
}
