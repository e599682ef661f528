/*
 * Pixel work for sprites that use a key colour instead of transparency. A figure is painted on a
 * Layer, and Finish turns the soft result into opaque pixels and key pixels; Overlay then relies
 * on that exact key value to skip the background. Overlay and Sparkle edit the given image in
 * place and clip at its edges, while the other functions return something new.
 */
#include "ZArtCanvas.h"

#include <cmath>
#include <numbers>

const QColor ZArtCanvas::KeyColour(255, 255, 0);

QImage ZArtCanvas::Layer(QSize p_stSize)
{
    QImage hLayer(p_stSize, QImage::Format_ARGB32_Premultiplied);
    hLayer.fill(Qt::transparent);
    return hLayer;
}

QImage ZArtCanvas::Finish(const QImage& p_hLayer, const QColor& p_stOutline)
{
    // Undoes the premultiplication so that an edge pixel regains its full colour: half-covered red
    // is stored as (128, 0, 0) with alpha 128 and comes back as (255, 0, 0). Alpha 128 then counts
    // as solid and 127 as background.
    const QImage hStraight = p_hLayer.convertToFormat(QImage::Format_ARGB32);
    const int nWidth = hStraight.width();
    const int nHeight = hStraight.height();
    const QRgb nKey = KeyColour.rgb();

    QImage hResult(hStraight.size(), QImage::Format_ARGB32);
    QList<bool> hSolid(qsizetype(nWidth) * nHeight, false);
    for (int y = 0; y < nHeight; ++y) {
        const QRgb* pIn = reinterpret_cast<const QRgb*>(hStraight.constScanLine(y));
        QRgb* pOut = reinterpret_cast<QRgb*>(hResult.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            const bool bSolid = qAlpha(pIn[x]) >= 128;
            hSolid[qsizetype(y) * nWidth + x] = bSolid;
            QRgb nColour = qRgb(qRed(pIn[x]), qGreen(pIn[x]), qBlue(pIn[x]));
            // One step of green off is invisible, but keeps a yellow part of the figure from being
            // read as background by Overlay.
            if (nColour == nKey) // a figure never carries the key colour itself
                nColour = qRgb(255, 254, 0);
            pOut[x] = bSolid ? nColour : nKey;
        }
    }
    if (!p_stOutline.isValid())
        return hResult;

    // Tests the mask taken before the outline, not the pixels being written, so outline pixels do
    // not grow further outlines. Only the four direct neighbours count, and beyond the border
    // nothing is solid.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < nWidth && y < nHeight && hSolid[qsizetype(y) * nWidth + x];
    };
    const QRgb nOutline = p_stOutline.rgb();
    for (int y = 0; y < nHeight; ++y) {
        QRgb* pOut = reinterpret_cast<QRgb*>(hResult.scanLine(y));
        for (int x = 0; x < nWidth; ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                pOut[x] = nOutline;
    }
    return hResult;
}

QImage ZArtCanvas::Mirrored(const QImage& p_hImage)
{
    return p_hImage.mirrored(true, false);
}

void ZArtCanvas::Overlay(QImage& p_hImage, const QImage& p_hSprite, QPoint p_stAt)
{
    const QRgb nKey = KeyColour.rgb();
    for (int y = 0; y < p_hSprite.height(); ++y)
        for (int x = 0; x < p_hSprite.width(); ++x) {
            const QPoint stTo = p_stAt + QPoint(x, y);
            const QRgb nPixel = p_hSprite.pixel(x, y);
            if (nPixel != nKey && p_hImage.rect().contains(stTo))
                p_hImage.setPixel(stTo, nPixel);
        }
}

void ZArtCanvas::Sparkle(QImage& p_hImage, QPoint p_stAt, int p_nArm, const QColor& p_stColour)
{
    const QRgb nColour = p_stColour.rgb();
    auto put = [&](int dx, int dy) {
        const QPoint st = p_stAt + QPoint(dx, dy);
        if (p_hImage.rect().contains(st))
            p_hImage.setPixel(st, nColour);
    };
    put(0, 0);
    // The centre is already set, so the arms start at 1; p_nArm 2 gives 1 + 4 * 2 = 9 pixels, and
    // 0 only the centre.
    for (int i = 1; i <= p_nArm; ++i) {
        put(i, 0);
        put(-i, 0);
        put(0, i);
        put(0, -i);
    }
}

QPainterPath ZArtCanvas::Star(QPointF p_stCentre, double p_dOuter, double p_dInner)
{
    QPainterPath hStar;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating outer and inner radius. With y growing
        // downwards, -90 degrees puts corner 0 at the top, and corner 1 is a notch at -54 degrees.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double rad = i % 2 == 0 ? p_dOuter : p_dInner;
        const QPointF q(p_stCentre.x() + rad * std::cos(a), p_stCentre.y() + rad * std::sin(a));
        i == 0 ? hStar.moveTo(q) : hStar.lineTo(q);
    }
    hStar.closeSubpath();
    return hStar;
}
