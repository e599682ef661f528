/*
 * Paints through a scaled painter, so p_fnDraw works in grid units: at size 32 on a grid of 16,
 * one unit covers 2 pixels.
 */
#include "style/ZDrawnImage.h"

#include <QPainter>

QImage ZDrawnImage(int p_nSize, int p_nGrid, const std::function<void(QPainter&)>& p_fnDraw)
{
    QImage hImage(p_nSize, p_nSize, QImage::Format_ARGB32_Premultiplied);
    hImage.fill(Qt::transparent);
    QPainter hPainter(&hImage);
    hPainter.setRenderHint(QPainter::Antialiasing);
    hPainter.scale(p_nSize / qreal(p_nGrid), p_nSize / qreal(p_nGrid));
    p_fnDraw(hPainter);
    hPainter.end();
    return hImage;
}
