/*
 * Paints the squirrel in two ways. Draw builds the upright figure from the pose, back to front,
 * with the tail first so that body and head cover its root. Special ignores poses and paints the
 * fallen figure at fixed coordinates on a layer of its own, facing left, then mirrors the finished
 * image when the right-facing one is asked for.
 */
#include "ZKwirlArt.h"

#include "ZArtCanvas.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stFur(200, 112, 56);
const QColor g_stDark(132, 70, 36);
const QColor g_stTail(216, 132, 72);
const QColor g_stBelly(248, 226, 200);
const QColor g_stInk(34, 24, 22);
const QColor g_stMouth(196, 64, 72);
const QColor g_stNut(150, 96, 52);
const QColor g_stCap(98, 64, 40);
} // namespace

ZKwirlArt::ZKwirlArt()
    : ZFigureArt({32, 32}, {.stLeaf = QColor(96, 150, 80)}, QRectF(6, 2, 20, 20))
{
}

void ZKwirlArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;
    // The side the tail is on, away from the face: 1 is right, -1 left. A look within 0.1 of
    // straight ahead counts as right, so only a clear look to the right moves the tail over.
    const double dBack = L < -0.1 ? 1.0 : (L > 0.1 ? -1.0 : 1.0);

    // The tail: a big bushy curl behind, flicking with the stand variant.
    const double dFlick = (st.nPhase == 0 && !st.bWalking) ? -2.0 : 0.0;
    // Every x of the tail is an offset times dBack, so one set of numbers serves both sides; tx is
    // 25 or 7.
    const double tx = 16 + dBack * 9;
    QPainterPath hTail;
    hTail.moveTo(16 + dBack * 3, 27 + b);
    // The flick of 2 pixels is added only around the top of the curl, so the root stays fixed to
    // the back.
    hTail.cubicTo(tx + dBack * 8, 26 + b, tx + dBack * 7, 6 + b + dFlick, tx, 5 + b + dFlick);
    hTail.cubicTo(tx - dBack * 6, 4 + b + dFlick, tx - dBack * 6, 11 + b, tx - dBack * 1, 12 + b);
    hTail.cubicTo(tx + dBack * 3, 14 + b, tx + dBack * 1, 22 + b, 16 + dBack * 3, 22 + b);
    hTail.closeSubpath();
    // With Qt's default odd-even rule, places where the outline overlaps itself would become
    // holes.
    hTail.setFillRule(Qt::WindingFill);
    Fill(p, hTail, g_stTail);
    // Half the width is taken off outside the dBack term, so the ellipse is centred on x 22 or 10
    // alike.
    Ellipse(p, QRectF(16 + dBack * 6 - 3.5, 15 + b, 7, 11), g_stTail);
    // The curl's inner line, and a seam where the tail meets the back.
    p.setPen(QPen(g_stDark, 1.0));
    // Without this the open curl would be filled with whatever brush was last set.
    p.setBrush(Qt::NoBrush);
    QPainterPath hCurl;
    hCurl.moveTo(tx - dBack * 3, 9 + b + dFlick);
    hCurl.quadTo(tx + dBack * 1, 6 + b + dFlick, tx + dBack * 3, 11 + b);
    hCurl.quadTo(tx + dBack * 4, 18 + b, 16 + dBack * 6, 23 + b);
    p.drawPath(hCurl);
    p.setPen(Qt::NoPen);

    // Feet.
    Feet(p, QRectF(10, 27, 5, 4), 17, s, 3, st.bWalking ? 1.5 : 0.0, g_stDark);

    // Body and belly, and the acorn held in both paws.
    Ellipse(p, QRectF(9, 16 + b - br, 14, 13 + br), g_stFur);
    Ellipse(p, QRectF(12 + L, 18 + b - br, 8, 10 + br), g_stBelly);
    // Acorn, cap and paws all hang on nx and rise with the breath, so the grip holds when the
    // figure turns or breathes.
    const double nx = 16 + L * 3;
    Ellipse(p, QRectF(nx - 2.5, 20 + b - br, 5, 5), g_stNut);
    Rect(p, QRectF(nx - 3, 19 + b - br, 6, 2), g_stCap);
    Ellipse(p, QRectF(nx - 5, 21 + b - br, 3, 3), g_stFur);
    Ellipse(p, QRectF(nx + 2, 21 + b - br, 3, 3), g_stFur);

    // Head with pointed, tufted ears.
    const double hy = b - br * 0.5;
    Polygon(p, {QPointF(8, 10 + hy), QPointF(9, 1 + hy), QPointF(14, 7 + hy)}, g_stFur);
    Polygon(p, {QPointF(24, 10 + hy), QPointF(23, 1 + hy), QPointF(18, 7 + hy)}, g_stFur);
    Rect(p, QRectF(9, 1 + hy, 1, 2), g_stDark);
    Rect(p, QRectF(22, 1 + hy, 1, 2), g_stDark);
    Ellipse(p, QRectF(7, 4 + hy, 18, 15), g_stFur);
    const double fx = 16 + L * 3;
    Ellipse(p, QRectF(fx - 5, 11 + hy, 10, 7), g_stBelly);
    // Rounded once for both eyes, so they sit on the same whole pixel row and stay sharp.
    const double ey = std::round(8 + hy);
    Eye(p, std::round(fx - 5), ey, 2, 3, st.nEyes, g_stInk);
    Eye(p, std::round(fx + 3), ey, 2, 3, st.nEyes, g_stInk);
    Rect(p, QRectF(std::round(fx - 1), std::round(12 + hy), 2, 1), g_stInk);
    Mouth(p, fx, std::round(14 + hy), 3, st.nMouth, g_stInk, g_stMouth);
}

QImage ZKwirlArt::Special(const QString& p_sName) const
{
    const bool bLeft = p_sName == QLatin1String("fallenL");
    // Any other name gives a null image, which tells the caller there is no such special image.
    if (!bLeft && p_sName != QLatin1String("fallenR"))
        return {};
    // Flat on its tummy with the head to the facing side, eyes crossed, stars round its head.
    QImage hLayer = ZArtCanvas::Layer(Size());
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    // The tail flopped out behind.
    QPainterPath hTail;
    hTail.moveTo(20, 27);
    hTail.cubicTo(26, 30, 32, 26, 30, 19);
    hTail.cubicTo(29, 14, 22, 15, 23, 20);
    hTail.cubicTo(24, 23, 27, 21, 26, 19);
    hTail.lineTo(24, 24);
    hTail.closeSubpath();
    hTail.setFillRule(Qt::WindingFill);
    Fill(p, hTail, g_stTail);
    Line(p, QPointF(27, 18), QPointF(29, 22), g_stDark, 1.0);
    // Body stretched out, a hind foot sticking up, the acorn rolled away.
    Ellipse(p, QRectF(17, 19, 5, 4), g_stDark);
    Ellipse(p, QRectF(8, 21, 16, 9), g_stFur);
    Ellipse(p, QRectF(11, 26, 10, 4), g_stBelly);
    Ellipse(p, QRectF(24, 27, 4, 4), g_stNut);
    Rect(p, QRectF(24, 26, 4, 2), g_stCap);
    // Head resting on the ground, ears flat.
    Polygon(p, {QPointF(4, 17), QPointF(2, 10), QPointF(8, 15)}, g_stFur);
    Polygon(p, {QPointF(10, 15), QPointF(12, 9), QPointF(14, 16)}, g_stFur);
    Ellipse(p, QRectF(1, 14, 15, 15), g_stFur);
    Ellipse(p, QRectF(2, 21, 10, 7), g_stBelly);
    Eye(p, 4, 18, 3, 3, ZPose::Dizzy, g_stInk);
    Eye(p, 9, 18, 3, 3, ZPose::Dizzy, g_stInk);
    Rect(p, QRectF(6, 24, 3, 2), g_stMouth);
    // The painter has to let go of the layer before Finish works on it.
    p.end();
    QImage hImage = ZArtCanvas::Finish(hLayer, Outline());
    // The sparkles go onto the finished image, so they are not part of the layer that Finish gets
    // with the outline colour. They come before the mirroring, so they stay round the head on
    // either side.
    ZArtCanvas::Sparkle(hImage, QPoint(3, 6), 1, QColor(255, 255, 255));
    ZArtCanvas::Sparkle(hImage, QPoint(9, 3), 1, QColor(120, 210, 255));
    ZArtCanvas::Sparkle(hImage, QPoint(15, 7), 1, QColor(255, 140, 200));
    return bLeft ? hImage : ZArtCanvas::Mirrored(hImage);
}
