/*
 * Paints the raccoon-dog on a 48 x 48 canvas in one pass from back to front. The look decides
 * which side the tail and ribbons trail on and slides collar, belt knot and face; the stride
 * swings feet, fists and ribbon tips. Jacket, head and headband share a few computed edges, so a
 * change to one of these moves everything built on it.
 */
#include "ZPomboArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stFur(164, 112, 70);
const QColor g_stDarkFur(96, 62, 42);
const QColor g_stMask(70, 46, 34);
const QColor g_stMuzzle(242, 226, 204);
const QColor g_stJacket(242, 242, 248);
const QColor g_stJacketShade(200, 204, 222);
const QColor g_stBelt(34, 30, 36);
const QColor g_stBand(214, 40, 52);
const QColor g_stInk(30, 22, 20);
const QColor g_stMouth(190, 60, 70);
} // namespace

ZPomboArt::ZPomboArt()
    : ZFigureArt({48, 48}, {.stLeaf = QColor(176, 64, 50), .nDecor = ZDoorArt::Dojo}, QRectF(7, 2, 34, 30))
{
}

void ZPomboArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;
    const double dBack = L <= 0 ? 1.0 : -1.0; // the side the tail and ribbons trail on

    // Tail: a fat striped brush behind, on the side away from the face.
    if (std::abs(L) > 0.3) {
        // The tail shows only when the figure is clearly turned; facing the viewer, the body hides
        // it. Its centre is x 39 or 9.
        const double tx = 24 + dBack * 15;
        Ellipse(p, QRectF(tx - 6, 29 + b, 12, 14), g_stFur);
        Ellipse(p, QRectF(tx - 5, 30 + b, 10, 4), g_stDarkFur);
        Ellipse(p, QRectF(tx - 4, 39 + b, 8, 3), g_stDarkFur);
    }

    // Feet, swinging through the step.
    Feet(p, QRectF(15, 42, 8, 5), 25, s, 4, st.bWalking ? 2.0 : 0.0, g_stDarkFur);

    // Jacket and belt.
    const double jt = 27 + b - br;
    QPainterPath hJacket;
    // The height is worked out from the top edge, so breathing in raises the shoulders while the
    // bottom stays at 44 + b.
    hJacket.addRoundedRect(QRectF(13, jt, 22, 44 + b - jt), 6, 6);
    Fill(p, hJacket, g_stJacket);
    Rect(p, QRectF(28, jt + 2, 6, 42 + b - jt - 2), g_stJacketShade);
    Polygon(p, {QPointF(19 + L * 2, jt), QPointF(24 + L * 2, jt + 7), QPointF(29 + L * 2, jt)}, g_stFur);
    Line(p, QPointF(19 + L * 2, jt), QPointF(25 + L * 2, jt + 8), g_stJacketShade, 1.0);
    Rect(p, QRectF(13, 36 + b, 22, 3), g_stBelt);
    Rect(p, QRectF(21 + L * 3, 36 + b, 4, 6), g_stBelt);

    // Fists: swinging with the step, raised in guard while standing.
    const double dArm = st.bWalking ? s * 2.5 : 0.0;
    // The fists take opposite signs of dArm, and the knuckle lines below repeat the same terms to
    // stay on them.
    Ellipse(p, QRectF(9, 32 + b + dArm - br, 7, 7), g_stFur);
    Ellipse(p, QRectF(32, 32 + b - dArm - br, 7, 7), g_stFur);
    Rect(p, QRectF(11, 34 + b + dArm - br, 3, 1), g_stDarkFur);
    Rect(p, QRectF(34, 34 + b - dArm - br, 3, 1), g_stDarkFur);

    // Head with round ears.
    const double hy = b - br * 0.5;
    Ellipse(p, QRectF(8, 4 + hy, 9, 9), g_stDarkFur);
    Ellipse(p, QRectF(31, 4 + hy, 9, 9), g_stDarkFur);
    // Kept as a variable because the headband is clipped to the same ellipse.
    const QRectF stHead(8, 6 + hy, 32, 25);
    Ellipse(p, stHead, g_stFur);

    // Headband across the forehead, its ribbons flying behind.
    p.save();
    QPainterPath hClip;
    hClip.addEllipse(stHead);
    // The band is drawn from 6 to 42, wider than the head, and the clip trims it to the head's
    // curve. The restore must come before the ribbons, which lie mostly outside the head and would
    // vanish.
    p.setClipPath(hClip);
    Rect(p, QRectF(6, 10 + hy, 36, 4), g_stBand);
    p.restore();
    const double rx = 24 + dBack * 15;
    // The roots are fixed and the tips move in opposite directions, so the ribbons close up at s =
    // 1 and spread at s = -1.
    Polygon(p, {QPointF(rx, 11 + hy), QPointF(rx + dBack * 7, 7 + hy + s), QPointF(rx + dBack * 7, 10 + hy + s)}, g_stBand);
    Polygon(p, {QPointF(rx, 12 + hy), QPointF(rx + dBack * 6, 15 + hy - s), QPointF(rx + dBack * 5, 17 + hy - s)}, g_stBand);

    // Face: the dark mask around the eyes, muzzle, nose and mouth, all turned towards L.
    const double fx = 24 + L * 4;
    Ellipse(p, QRectF(fx - 12, 14 + hy, 10, 8), g_stMask);
    Ellipse(p, QRectF(fx + 2, 14 + hy, 10, 8), g_stMask);
    Ellipse(p, QRectF(fx - 6, 18 + hy, 12, 11), g_stMuzzle);
    auto eye = [&](double ex) {
        const double ey = std::round(16 + hy);
        if (st.nEyes == ZPose::Open) {
            Rect(p, QRectF(ex, ey, 4, 4), Qt::white);
            // At L = -1 the pupil starts at ex and at L = 1 it ends at ex + 4, so it just stays
            // within the white.
            Rect(p, QRectF(ex + 1 + std::round(L), ey + 1, 2, 3), g_stInk);
        } else {
            // Eyes that are not open are drawn in the light muzzle colour, since ink would hardly
            // show on the dark mask.
            Rect(p, QRectF(ex, ey + 2, 4, 1), g_stMuzzle);
        }
    };
    eye(std::round(fx - 9));
    eye(std::round(fx + 5));
    Ellipse(p, QRectF(fx - 2.5, 19.5 + hy, 5, 3), g_stInk);
    Mouth(p, fx, std::round(25 + hy), 4, st.nMouth, g_stInk, g_stMouth);
}
