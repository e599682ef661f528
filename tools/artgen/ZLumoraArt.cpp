/*
 * Paints the fairy girl from a pose and adds her wink. Draw layers legs, twin tails, dress, arms,
 * hair, face and fringe from back to front, and can give the right eye a state of its own. Special
 * uses just that: it renders a resting pose with only the right eye and mouth changed, then puts
 * sparkles on the result.
 */
#include "ZLumoraArt.h"

#include "ZArtCanvas.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stHair(236, 108, 168);
const QColor g_stHairDark(196, 72, 132);
const QColor g_stSkin(252, 226, 208);
const QColor g_stBlush(248, 160, 176);
const QColor g_stDress(168, 122, 232);
const QColor g_stDressDark(128, 88, 196);
const QColor g_stCollar(252, 252, 255);
const QColor g_stShoe(200, 60, 120);
const QColor g_stStar(120, 220, 252);
const QColor g_stEye(70, 40, 110);
const QColor g_stMouth(200, 70, 90);
const QColor g_stSparkle(255, 255, 255);

// The inner points lie at 0.45 of the outer radius, so the hairpin's 4.5 gives about 2.
void Star(QPainter& p, QPointF c, double r, const QColor& colour)
{
    ZFigureArt::Fill(p, ZArtCanvas::Star(c, r, r * 0.45), colour);
}
} // namespace

ZLumoraArt::ZLumoraArt()
    : ZFigureArt({32, 48}, {.stLeaf = QColor(226, 130, 190), .nDecor = ZDoorArt::Star}, QRectF(3, 2, 26, 26))
{
}

void ZLumoraArt::Draw(QPainter& p, const ZPose& st) const
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;

    // Legs and shoes.
    Line(p, QPointF(13.5, 38 + b), QPointF(13.5 + s * 2.5, 44 - std::max(0.0, s)), g_stSkin, 2.5);
    // The hip follows the bob, but the ankle follows the swing and lift given to Feet below, so
    // leg and shoe stay joined. At s = 1 both ankles are at x 16, the left one a pixel higher.
    Line(p, QPointF(18.5, 38 + b), QPointF(18.5 - s * 2.5, 44 - std::max(0.0, -s)), g_stSkin, 2.5);
    Feet(p, QRectF(11, 44, 5, 3), 16, s, 2.5, 1.0, g_stShoe);

    // Twin tails hanging behind the shoulders, swinging with the step.
    const double hy = b - br * 0.5;
    // At a full stride of 1 the tails reach x 0 and x 32, the edges of the canvas, so a wider
    // swing would be cut off.
    Ellipse(p, QRectF(1 - s, 12 + hy, 7, 17), g_stHair);
    Ellipse(p, QRectF(24 + s, 12 + hy, 7, 17), g_stHair);

    // A bell-shaped dress with a white collar; arms at its sides.
    QPainterPath hDress;
    hDress.moveTo(12, 25 + b - br);
    hDress.lineTo(20, 25 + b - br);
    hDress.lineTo(25 + s * 0.5, 39 + b);
    hDress.quadTo(16, 41 + b, 7 + s * 0.5, 39 + b);
    hDress.closeSubpath();
    Fill(p, hDress, g_stDress);
    Rect(p, QRectF(8, 36 + b, 16, 1), g_stDressDark);
    Ellipse(p, QRectF(11, 23 + b - br, 10, 4), g_stCollar);
    const double dArm = st.bWalking ? s * 2 : 0.0;
    Line(p, QPointF(11, 27 + b), QPointF(8.5, 33 + b + dArm), g_stSkin, 2.5);
    Line(p, QPointF(21, 27 + b), QPointF(23.5, 33 + b - dArm), g_stSkin, 2.5);

    // Head: hair, face, fringe.
    Ellipse(p, QRectF(5, 2 + hy, 22, 22), g_stHair);
    // Only the face slides; the hair behind stays put. At L = -1 the face spans 6 to 22, leaving 5
    // pixels of hair on the right and 1 on the left.
    const double fx = 16 + L * 2;
    Ellipse(p, QRectF(fx - 8, 7 + hy, 16, 17), g_stSkin);
    Polygon(p, {QPointF(fx - 9, 13 + hy), QPointF(fx - 7, 5 + hy), QPointF(fx + 6, 4 + hy), QPointF(fx + 9, 12 + hy),
                QPointF(fx + 3, 9 + hy), QPointF(fx + 1, 11 + hy), QPointF(fx - 3, 9 + hy), QPointF(fx - 5, 12 + hy)},
            g_stHair);
    Rect(p, QRectF(fx - 3, 6 + hy, 6, 1), g_stHairDark);
    Star(p, QPointF(24, 5 + hy), 4.5, g_stStar);

    // Big eyes with a sparkle, blush and mouth.
    const double ey = std::round(13 + hy);
    auto eye = [&](double ex, int nEyes) {
        if (nEyes == ZPose::Open) {
            Rect(p, QRectF(ex, ey, 3, 5), g_stEye);
            Rect(p, QRectF(ex, ey, 1, 2), Qt::white);
            Rect(p, QRectF(ex + 2, ey + 3, 1, 1), g_stStar);
        } else {
            // One pixel lower and one shorter than the open eye, so both end on the same row.
            Eye(p, ex, ey + 1, 3, 4, nEyes, g_stEye);
        }
    };
    eye(std::round(fx - 6), st.nEyes);
    // Open is 0, so the test has to be >= 0; -1 means the right eye follows the left.
    eye(std::round(fx + 3), st.nOtherEye >= 0 ? st.nOtherEye : st.nEyes);
    Ellipse(p, QRectF(fx - 8, 18.5 + hy, 3, 2), g_stBlush);
    Ellipse(p, QRectF(fx + 5, 18.5 + hy, 3, 2), g_stBlush);
    Mouth(p, fx, std::round(20 + hy), 2, st.nMouth, g_stEye, g_stMouth);
}

QImage ZLumoraArt::Special(const QString& p_sName) const
{
    // The wink: the right eye half shut, shut in a smile, then shut with a star beside it.
    static const int aEyes[] = {ZPose::Half, ZPose::Wink, ZPose::Wink};
    if (!p_sName.startsWith(QLatin1String("wink")))
        return {};
    // Text that is not a number becomes 0 in toInt, so a bare "wink" gives the first image.
    const int n = p_sName.mid(4).toInt();
    // Keeps n inside aEyes, which has three entries.
    if (n < 0 || n > 2)
        return {};
    ZPose stPose;
    stPose.nOtherEye = aEyes[n];
    stPose.nMouth = n == 0 ? 0 : 1;
    QImage hImage = Render(stPose);
    // The first image has no sparkle, the second has one, and the third has a stronger one plus a
    // second in the star colour.
    if (n >= 1)
        ZArtCanvas::Sparkle(hImage, QPoint(28, 13), n, g_stSparkle);
    if (n == 2)
        ZArtCanvas::Sparkle(hImage, QPoint(26, 21), 1, g_stStar);
    return hImage;
}
