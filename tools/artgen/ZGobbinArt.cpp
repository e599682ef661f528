/*
 * Paints the goblin for one pose straight from numbers, with no state kept between calls. Draw
 * works from back to front, so legs, arms and ears must come before the tunic and head that cover
 * their inner ends. Bob shifts all but the feet, breath lifts the upper body, stride swings the
 * limbs and look slides the face sideways.
 */
#include "ZGobbinArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stSkin(112, 180, 82);
const QColor g_stSkinDark(74, 130, 56);
const QColor g_stTunic(136, 88, 52);
const QColor g_stBelt(70, 46, 34);
const QColor g_stBoot(80, 56, 44);
const QColor g_stInk(28, 30, 24);
const QColor g_stTooth(252, 252, 244);
const QColor g_stMouth(150, 40, 50);
const QColor g_stEyeWhite(250, 250, 236);
} // namespace

ZGobbinArt::ZGobbinArt()
    : ZFigureArt({32, 32}, {.stLeaf = QColor(120, 100, 70)}, QRectF(1, 2, 30, 20))
{
}

void ZGobbinArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;

    // Boots and legs.
    Rect(p, QRectF(std::round(11 + s * 3), 24 + b, 3, 4), g_stSkin);
    Rect(p, QRectF(std::round(18 - s * 3), 24 + b, 3, 4), g_stSkin);
    // The swing of 3 matches the legs above, so each boot stays under its leg. Bob is left out,
    // which keeps the boots on the ground while the body moves.
    Feet(p, QRectF(9, 27, 6, 4), 17, s, 3, 1.5, g_stBoot);

    // Tunic with a belt, arms swinging.
    const double dArm = st.bWalking ? s * 2 : 0.0;
    Line(p, QPointF(10, 19 + b), QPointF(7, 25 + b + dArm), g_stSkin, 3);
    Line(p, QPointF(22, 19 + b), QPointF(25, 25 + b - dArm), g_stSkin, 3);
    QPainterPath hTunic;
    // Breath lifts the shoulders only; the hem stays at 26 + b, so the tunic stretches instead of
    // floating.
    hTunic.moveTo(11, 17 + b - br);
    hTunic.lineTo(21, 17 + b - br);
    hTunic.lineTo(23, 26 + b);
    hTunic.lineTo(9, 26 + b);
    hTunic.closeSubpath();
    Fill(p, hTunic, g_stTunic);
    Rect(p, QRectF(9.5, 22 + b, 13, 2), g_stBelt);
    Rect(p, QRectF(std::round(15 + L * 2), 22 + b, 2, 2), QColor(200, 170, 120));

    // Head with the big pointed ears sticking out sideways.
    const double hy = b - br * 0.5;
    Polygon(p, {QPointF(8, 8 + hy), QPointF(0, 5 + hy + s * 0.5), QPointF(8, 14 + hy)}, g_stSkin);
    Polygon(p, {QPointF(24, 8 + hy), QPointF(32, 5 + hy - s * 0.5), QPointF(24, 14 + hy)}, g_stSkin);
    Polygon(p, {QPointF(7, 9 + hy), QPointF(3, 7 + hy), QPointF(7, 12 + hy)}, g_stSkinDark);
    Polygon(p, {QPointF(25, 9 + hy), QPointF(29, 7 + hy), QPointF(25, 12 + hy)}, g_stSkinDark);
    Ellipse(p, QRectF(7, 3 + hy, 18, 16), g_stSkin);
    // A scruffy tuft on top.
    Polygon(p, {QPointF(13, 4 + hy), QPointF(14, 1 + hy), QPointF(16, 3 + hy), QPointF(18, 1 + hy), QPointF(19, 4 + hy)}, g_stSkinDark);

    const double fx = 16 + L * 3;
    auto eye = [&](double ex) {
        const double ey = std::round(8 + hy);
        if (st.nEyes == ZPose::Open) {
            Rect(p, QRectF(ex, ey, 3, 3), g_stEyeWhite);
            // The pupil stays inside the 3 pixel white: looking ahead it is 2 wide at ex + 1, at L
            // = -1 it is 1 wide at ex, at L = 1 it is 1 wide at ex + 2.
            Rect(p, QRectF(ex + 1 + std::round(L), ey + 1, 2 - std::abs(std::round(L)), 2), g_stInk);
        } else {
            Rect(p, QRectF(ex, ey + 2, 3, 1), g_stInk);
        }
    };
    eye(std::round(fx - 6));
    eye(std::round(fx + 3));
    Rect(p, QRectF(std::round(fx - 6), std::round(7 + hy), 4, 1), g_stSkinDark);
    Rect(p, QRectF(std::round(fx + 2), std::round(7 + hy), 4, 1), g_stSkinDark);
    // The big nose, then a wide toothy grin.
    Ellipse(p, QRectF(fx - 2.5 + L * 2, 10 + hy, 5, 4), g_stSkinDark);
    const double my = std::round(15 + hy);
    // A shut mouth is one row high and the teeth cover it; nMouth 3 gives four rows, three of them
    // below the teeth.
    const double h = 1 + st.nMouth;
    Rect(p, QRectF(std::round(fx - 4), my, 8, h), g_stMouth);
    Rect(p, QRectF(std::round(fx - 4), my, 8, 1), g_stTooth);
    Rect(p, QRectF(std::round(fx - 3), my + 1, 1, 1), g_stTooth);
    Rect(p, QRectF(std::round(fx + 2), my + 1, 1, 1), g_stTooth);
}
