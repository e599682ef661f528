/*
 * Draws the ZMPBreezel character on a 32 by 64 canvas from the values in a ZPose. WalkPose
 * supplies stride and bob for a walk image, and Draw turns them, with look, breath and phase, into
 * offsets of fixed coordinates around x = 16. Parts are painted from back to front, so the order
 * of the blocks in Draw decides what covers what.
 */
#include "ZBreezelArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stFur(174, 116, 74);
const QColor g_stDark(118, 76, 48);
const QColor g_stCream(248, 232, 210);
const QColor g_stScarf(64, 132, 214);
const QColor g_stScarfDark(40, 90, 170);
const QColor g_stInk(32, 24, 22);
const QColor g_stMouth(190, 64, 70);
const QColor g_stNose(60, 36, 36);
} // namespace

// The size {32, 64} equals the catalogue's entry for this module; Render discards an image of
// another size.
ZBreezelArt::ZBreezelArt()
    : ZFigureArt({32, 64}, {.stLeaf = QColor(80, 150, 190)}, QRectF(6, 4, 20, 20))
{
}

ZPose ZBreezelArt::WalkPose(int p_nImage, int p_nCount) const
{
    // Played 0 1 0 2: image 0 has the feet together, 1 and 2 are the two strides.
    static const double aStride[] = {0.0, 1.0, -1.0};
    // The base class fills the pose, and only stride and bob are replaced. The catalogue lists
    // three walk images per direction, one for each entry of aStride.
    ZPose stPose = ZFigureArt::WalkPose(p_nImage, p_nCount);
    stPose.dStride = aStride[p_nImage % 3];
    stPose.dBob = p_nImage == 0 ? 0.0 : 1.0;
    return stPose;
}

void ZBreezelArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;
    // The side away from the look, shared by tail and scarf end: looking right (L > 0) sends both
    // left, and looking straight ahead puts them on the right.
    const double dBack = L <= 0 ? 1.0 : -1.0;

    // The long bushy tail, out from the hip and curving up behind.
    QPainterPath hTail;
    hTail.moveTo(16 + dBack * 3, 50 + b);
    hTail.cubicTo(16 + dBack * 12, 52 + b, 16 + dBack * 14, 44 + b, 16 + dBack * 13, 32 + b + s);
    Stroke(p, hTail, g_stFur, 4.0);
    // Centred on the end point of the curve, so the tip follows bob and stride with the tail.
    Ellipse(p, QRectF(16 + dBack * 13 - 2.5, 29 + b + s, 5, 6), g_stDark);

    // Short legs and long feet.
    const double dLiftA = st.bWalking ? std::max(0.0, s) * 2 : 0.0;
    const double dLiftB = st.bWalking ? std::max(0.0, -s) * 2 : 0.0;
    // Subtracting b from the height cancels the bob at the top, so a standing foot stays on the
    // ground. With s = 1 and b = 1 this leg runs from 53 to 59, lifted by 2, and the other from 53
    // to 61.
    Rect(p, QRectF(std::round(11 + s * 3), 52 + b, 4, 9 - dLiftA - b), g_stFur);
    Rect(p, QRectF(std::round(17 - s * 3), 52 + b, 4, 9 - dLiftB - b), g_stFur);
    Ellipse(p, QRectF(std::round(11 + s * 3) - 2, 59.5 - dLiftA, 7, 3.5), g_stDark);
    Ellipse(p, QRectF(std::round(17 - s * 3) - 1, 59.5 - dLiftB, 7, 3.5), g_stDark);

    // Long slender body with a cream front.
    QPainterPath hBody;
    // The height works out to 37 + br, so the bottom stays at 55 + b and a breath only raises the
    // top edge.
    hBody.addRoundedRect(QRectF(10, 18 + b - br, 12, 37 - (18 - br) + 18), 6, 6);
    Fill(p, hBody, g_stFur);
    QPainterPath hFront;
    hFront.addRoundedRect(QRectF(13 + L * 1.5, 20 + b - br, 6, 31 + br), 3, 3);
    Fill(p, hFront, g_stCream);
    // Arms.
    const double dArm = st.bWalking ? s * 2 : 0.0;
    Line(p, QPointF(11, 27 + b), QPointF(10, 36 + b + dArm), g_stFur, 3);
    Line(p, QPointF(21, 27 + b), QPointF(22, 36 + b - dArm), g_stFur, 3);

    // Head: small and round, little ears, a long snout.
    const double hy = b - br;
    Ellipse(p, QRectF(8, 5 + hy, 4, 4), g_stDark);
    Ellipse(p, QRectF(20, 5 + hy, 4, 4), g_stDark);
    Ellipse(p, QRectF(6, 7 + hy, 20, 12), g_stFur);
    const double fx = 16 + L * 3;
    Ellipse(p, QRectF(fx - 5 + L * 2, 12 + hy, 10, 8), g_stCream);
    // Brow, eyes and mouth are rounded to whole pixels, because details this thin would blur or
    // vanish between two.
    Rect(p, QRectF(std::round(fx - 6), std::round(9 + hy), 12, 1), g_stDark);
    Eye(p, std::round(fx - 5), std::round(10 + hy), 2, 3, st.nEyes, g_stInk);
    Eye(p, std::round(fx + 3), std::round(10 + hy), 2, 3, st.nEyes, g_stInk);
    Ellipse(p, QRectF(fx - 1.5 + L * 2, 13 + hy, 3, 2), g_stNose);
    Mouth(p, fx + L, std::round(17 + hy), 2, st.nMouth, g_stInk, g_stMouth);

    // The scarf round the neck, its end streaming in the breeze.
    const double sy = 19 + hy;
    Rect(p, QRectF(9, sy, 14, 4), g_stScarf);
    // Alternates between 1 and -1 with the phase, and is 0 when standing at phase 0, so the scarf
    // hangs still at rest.
    const double dWave = (st.nPhase % 2 == 0 ? 1.0 : -1.0) * (st.bWalking || st.nPhase > 0 ? 1.0 : 0.0);
    QPainterPath hEnd;
    const double ex = dBack > 0 ? 22 : 10;
    hEnd.moveTo(ex, sy);
    hEnd.cubicTo(ex + dBack * 4, sy - 1 + dWave, ex + dBack * 6, sy + 3 - dWave, ex + dBack * 9, sy + 1 + dWave);
    hEnd.lineTo(ex + dBack * 9, sy + 5 + dWave);
    hEnd.cubicTo(ex + dBack * 6, sy + 6 - dWave, ex + dBack * 4, sy + 4 + dWave, ex, sy + 4);
    hEnd.closeSubpath();
    Fill(p, hEnd, g_stScarf);
    Rect(p, QRectF(9, sy + 3, 14, 1), g_stScarfDark);
}
