/*
 * Draws a tabby cat in two passes: Draw paints the filled shapes from back to front, and
 * DrawOverlay adds the whiskers as whole-pixel rectangles. Both work out the head's position from
 * the same pose values, so the whiskers follow the face when it bobs, breathes or looks aside. The
 * formulas are written out in each method, so a change to the head offset in one must be repeated
 * in the other.
 */
#include "ZWhiskleArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stFur(134, 144, 170);
const QColor g_stStripe(92, 100, 128);
const QColor g_stWhite(244, 244, 250);
const QColor g_stEar(244, 170, 186);
const QColor g_stEye(96, 196, 120);
const QColor g_stInk(30, 30, 40);
const QColor g_stNose(236, 130, 150);
const QColor g_stMouth(196, 70, 90);
const QColor g_stWhisker(54, 54, 70);
} // namespace

ZWhiskleArt::ZWhiskleArt()
    : ZFigureArt({32, 32}, {.stLeaf = QColor(110, 120, 160)}, QRectF(4, 1, 24, 22))
{
}

void ZWhiskleArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;
    // The tail lies on the side away from the look; looking straight ahead (0) puts it on the
    // right.
    const double dBack = L <= 0 ? 1.0 : -1.0;

    // The tail held up in a hook behind; stand image 3 swishes it to the other side.
    const double dSide = st.nPhase == 3 && !st.bWalking ? -dBack : dBack;
    QPainterPath hTail;
    hTail.moveTo(16 + dSide * 5, 26 + b);
    hTail.cubicTo(16 + dSide * 13, 26 + b, 16 + dSide * 12, 16 + b, 16 + dSide * 14, 11 + b + s);
    Stroke(p, hTail, g_stFur, 3.0);
    // With dSide = 1 the tip spans x 28 to 32 and so touches the canvas edge; a longer tail would
    // be cut off.
    Ellipse(p, QRectF(16 + dSide * 14 - 2, 9.5 + b + s, 4, 4), g_stStripe);

    // White paws.
    Feet(p, QRectF(10, 27, 5, 4), 17, s, 3, 1.5, g_stWhite);

    // Body with a white chest and tabby stripes.
    Ellipse(p, QRectF(9, 17 + b - br, 14, 12 + br), g_stFur);
    Ellipse(p, QRectF(12 + L * 1.5, 18 + b - br, 8, 9), g_stWhite);
    Rect(p, QRectF(9.5, 22 + b, 2, 1), g_stStripe);
    Rect(p, QRectF(20.5, 22 + b, 2, 1), g_stStripe);

    // Head with pointed ears.
    const double hy = b - br * 0.5;
    Polygon(p, {QPointF(6, 11 + hy), QPointF(7, 1 + hy), QPointF(14, 6 + hy)}, g_stFur);
    Polygon(p, {QPointF(26, 11 + hy), QPointF(25, 1 + hy), QPointF(18, 6 + hy)}, g_stFur);
    Polygon(p, {QPointF(8, 8 + hy), QPointF(8.5, 3.5 + hy), QPointF(12, 6 + hy)}, g_stEar);
    Polygon(p, {QPointF(24, 8 + hy), QPointF(23.5, 3.5 + hy), QPointF(20, 6 + hy)}, g_stEar);
    Ellipse(p, QRectF(5, 4 + hy, 22, 16), g_stFur);
    for (double x : {13.0, 15.5, 18.0})
        Rect(p, QRectF(x, 5 + hy, 1, 3), g_stStripe);
    // Looking aside moves the muzzle, eyes, nose and mouth over a head and ears that stay in
    // place.
    const double fx = 16 + L * 3;
    Ellipse(p, QRectF(fx - 5, 12 + hy, 10, 7), g_stWhite);

    // Green eyes with slit pupils.
    auto eye = [&](double ex) {
        const double ey = std::round(9 + hy);
        if (st.nEyes == ZPose::Open) {
            Rect(p, QRectF(ex, ey, 3, 3), g_stEye);
            // The slit sits in the middle of three columns; L = 1 rounds 0.6 up to 1 and moves it
            // to the right one, while L = 0.5 leaves it in the middle.
            Rect(p, QRectF(ex + 1 + std::round(L * 0.6), ey, 1, 3), g_stInk);
        } else {
            Rect(p, QRectF(ex, ey + 2, 3, 1), g_stInk);
        }
    };
    eye(std::round(fx - 6));
    eye(std::round(fx + 3));
    Polygon(p, {QPointF(fx - 1.5, 13 + hy), QPointF(fx + 1.5, 13 + hy), QPointF(fx, 14.8 + hy)}, g_stNose);
    // The closed mouth is three marks, two corners and a lower middle; other values go to the
    // shared Mouth.
    if (st.nMouth == 0) {
        Rect(p, QRectF(std::round(fx - 2), std::round(15 + hy), 1, 1), g_stInk);
        Rect(p, QRectF(std::round(fx + 1), std::round(15 + hy), 1, 1), g_stInk);
        Rect(p, QRectF(std::round(fx - 1), std::round(16 + hy), 2, 1), g_stInk);
    } else {
        Mouth(p, fx, std::round(16 + hy), 3, st.nMouth, g_stInk, g_stMouth);
    }
}

void ZWhiskleArt::DrawOverlay(QPainter& p, const ZPose& st) const
{
    // Whiskers: hard single pixels reaching out past the cheeks.
    const int hy = int(std::lround(st.dBob - st.dBreath * 0.5));
    const int fx = int(std::lround(16 + st.dLook * 3));
    for (int i = 0; i < 2; ++i) {
        const int y = 14 + hy + i * 2;
        // With hy = 0 the first pair lies in row 14; the second has y = 16 and i = 1, so it lands
        // in row 15.
        p.fillRect(QRect(fx - 11, y - i, 5, 1), g_stWhisker);
        p.fillRect(QRect(fx + 7, y - i, 5, 1), g_stWhisker);
    }
}
