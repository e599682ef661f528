/*
 * Paints a hooded skull on a 32 by 32 canvas, from back to front, so that later shapes cover parts
 * of earlier ones: feet, cloak, hands, hood, skull, jaw, then the eyes and nose. The constructor
 * hands the fixed settings to the base class, and Draw turns one pose into shapes. No state is
 * kept between calls, so the pose alone decides the picture.
 */
#include "ZSkulkinArt.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stBone(238, 236, 226);
const QColor g_stBoneShade(196, 196, 192);
const QColor g_stSocket(40, 30, 54);
const QColor g_stGlow(130, 230, 255);
const QColor g_stCloak(88, 60, 124);
const QColor g_stCloakDark(58, 40, 86);
} // namespace

ZSkulkinArt::ZSkulkinArt()
    // The iron door of a crypt.
    : ZFigureArt({32, 32},
                 {.stLeaf = QColor(92, 74, 110), .stFrame = QColor(96, 96, 108), .nDecor = ZDoorArt::Iron},
                 QRectF(4, 0, 24, 24))
{
}

void ZSkulkinArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;

    // Bony feet under the hem.
    Feet(p, QRectF(10, 27.5, 5, 3.5), 17, s, 3, 1.5, g_stBone);

    // The cloak with its ragged hem and the hood around the skull.
    const double ct = 17 + b - br;
    QPainterPath hCloak;
    hCloak.moveTo(10, ct);
    hCloak.lineTo(22, ct);
    hCloak.lineTo(26 + s * 0.5, 29 + b);
    // Five teeth, each 4 units wide, run from right to left. With s = 0 the first pass goes to x =
    // 24 at the upper level and x = 22 at the lower one, and the last ends at x = 6, the left
    // corner.
    for (int i = 0; i < 5; ++i) {
        const double x = 26 - (i + 0.5) * 4 + s * 0.5;
        hCloak.lineTo(x, 27 + b);
        hCloak.lineTo(x - 2, 29 + b);
    }
    hCloak.lineTo(6 + s * 0.5, 29 + b);
    hCloak.closeSubpath();
    Fill(p, hCloak, g_stCloak);
    Rect(p, QRectF(15.5 + L * 2, ct + 1, 1, 27 + b - ct - 1), g_stCloakDark);
    // Little bony hands peeking out of the sleeves.
    const double dArm = st.bWalking ? s * 1.5 : 0.0;
    // The hands swing in opposite directions, and only while walking.
    Ellipse(p, QRectF(6, 21 + b + dArm, 4, 4), g_stBone);
    Ellipse(p, QRectF(22, 21 + b - dArm, 4, 4), g_stBone);

    // The head rises by half the breath, while the top of the cloak rises by all of it.
    const double hy = b - br * 0.5;
    Ellipse(p, QRectF(4, 0 + hy, 24, 22), g_stCloak);
    Ellipse(p, QRectF(6, 2 + hy, 20, 18), g_stCloakDark);

    // Skull and jaw; talking drops the jaw.
    const double fx = 16 + L * 2;
    const double dJaw = st.nMouth;
    Ellipse(p, QRectF(fx - 8, 3 + hy, 16, 14), g_stBone);
    // The mouth value is the drop in units: at 2 the jaw's top moves from 14 to 16 and bares the
    // dark gap that starts at 15.
    if (dJaw > 0)
        Rect(p, QRectF(fx - 4, 15 + hy, 8, dJaw), g_stSocket);
    QPainterPath hJaw;
    hJaw.addRoundedRect(QRectF(fx - 5, 14 + hy + dJaw, 10, 5), 2, 2);
    Fill(p, hJaw, g_stBone);
    for (double x = fx - 3; x < fx + 4; x += 2)
        Rect(p, QRectF(std::round(x), std::round(15 + hy + dJaw), 1, 2), g_stBoneShade);
    Rect(p, QRectF(fx - 4, std::round(14 + hy + dJaw), 8, 1), g_stBoneShade);

    // Deep sockets with faint glowing eyes.
    Ellipse(p, QRectF(fx - 7, 7 + hy, 6, 6), g_stSocket);
    Ellipse(p, QRectF(fx + 1, 7 + hy, 6, 6), g_stSocket);
    // The look shifts the glow once more than the face: at L = 1 the sockets move 2 units and the
    // glow 3. Any eye state but Open gives the dim slits.
    if (st.nEyes == ZPose::Open) {
        Rect(p, QRectF(std::round(fx - 5 + L), std::round(9 + hy), 2, 2), g_stGlow);
        Rect(p, QRectF(std::round(fx + 3 + L), std::round(9 + hy), 2, 2), g_stGlow);
    } else {
        Rect(p, QRectF(std::round(fx - 6), std::round(11 + hy), 4, 1), g_stGlow.darker(150));
        Rect(p, QRectF(std::round(fx + 2), std::round(11 + hy), 4, 1), g_stGlow.darker(150));
    }
    Polygon(p, {QPointF(fx - 1, 13.5 + hy), QPointF(fx + 1, 13.5 + hy), QPointF(fx, 11.5 + hy)}, g_stSocket);
}
