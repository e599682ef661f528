#pragma once

#include <QImage>

#include <functional>

class QPainter;

// A p_nSize x p_nSize image, transparent, that p_fnDraw paints antialiased on a grid of
// p_nGrid x p_nGrid units scaled to the size: the library's pictures are drawn in code, once
// for every size they are shown at.
QImage ZDrawnImage(int p_nSize, int p_nGrid, const std::function<void(QPainter&)>& p_fnDraw);
