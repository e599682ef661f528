#include "ZRufinArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stBlack(44, 44, 58);
const QColor g_stWhite(246, 246, 250);
const QColor g_stFaceShade(214, 216, 226);
const QColor g_stBeak(238, 100, 50);
const QColor g_stBeakTip(210, 50, 50);
const QColor g_stBeakBase(120, 130, 150);
const QColor g_stFoot(244, 122, 54);
const QColor g_stInk(24, 24, 30);
const QColor g_stEyeRing(220, 80, 70);
} // namespace

ZRufinArt::ZRufinArt()
    : ZFigureArt({32, 32}, {.stLeaf = QColor(60, 110, 150)}, QRectF(6, 2, 20, 20))
{
}

void ZRufinArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;

    // Orange webbed feet.
    Feet(p, QRectF(9, 27.5, 6, 3.5), 17, s, 3, 1.5, g_stFoot);

    // The egg-shaped black body with a white belly; little wings flap with the step.
    Ellipse(p, QRectF(8, 4 + b - br, 16, 25 + br), g_stBlack);
    Ellipse(p, QRectF(11 + L, 16 + b - br, 10, 12 + br), g_stWhite);
    const double dFlap = st.bWalking ? s * 2 : (st.nPhase == 0 && st.nMouth == 0 ? -1.0 : 0.0);
    Polygon(p, {QPointF(9, 15 + b), QPointF(4, 22 + b + dFlap), QPointF(9, 23 + b)}, g_stBlack);
    Polygon(p, {QPointF(23, 15 + b), QPointF(28, 22 + b - dFlap), QPointF(23, 23 + b)}, g_stBlack);

    // White face disc turned with the look, with the little red-ringed eyes.
    const double hy = b - br;
    const double fx = 16 + L * 3;
    Ellipse(p, QRectF(fx - 7, 6 + hy, 14, 11), g_stWhite);
    Ellipse(p, QRectF(fx - 6, 11 + hy, 12, 6), g_stFaceShade);
    auto eye = [&](double ex) {
        const double ey = std::round(9 + hy);
        // The little red eye with the grey streak trailing from it.
        Rect(p, QRectF(ex - 1, ey + 2, 4, 1), g_stBeakBase);
        if (st.nEyes == ZPose::Open) {
            Rect(p, QRectF(ex, ey, 2, 2), g_stInk);
            Rect(p, QRectF(ex, ey + 2, 2, 1), g_stEyeRing);
        } else {
            Rect(p, QRectF(ex - 1, ey + 1, 4, 1), g_stInk);
        }
    };
    eye(std::round(fx - 5));
    eye(std::round(fx + 3));

    // The big striped beak: grey base, orange, a red tip; it opens to talk.
    const double bx = fx + L * 2;
    const double by = 13 + hy;
    const double dOpen = st.nMouth;
    Polygon(p, {QPointF(bx - 5, by), QPointF(bx + 5, by), QPointF(bx + L * 3, by + 6 - dOpen * 0.5)}, g_stBeak);
    Rect(p, QRectF(std::round(bx - 4), by, 8, 1), g_stBeakBase);
    Polygon(p, {QPointF(bx - 1.5 + L * 2.5, by + 4.2 - dOpen * 0.5), QPointF(bx + 1.5 + L * 2.5, by + 4.2 - dOpen * 0.5),
                QPointF(bx + L * 3, by + 6 - dOpen * 0.5)}, g_stBeakTip);
    if (dOpen > 0) {
        Rect(p, QRectF(std::round(bx - 2), std::round(by + 4), 4, dOpen), QColor(150, 40, 50));
        Polygon(p, {QPointF(bx - 3, by + 4 + dOpen), QPointF(bx + 3, by + 4 + dOpen), QPointF(bx, by + 6 + dOpen)}, g_stBeak);
    }
}
