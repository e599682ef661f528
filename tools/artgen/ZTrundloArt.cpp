/*
 * Draws a left-facing caterpillar from four body circles and a head. Draw places each segment by
 * the walk phase, starting at the tail so that the front overlaps the back, and ends with
 * DrawHead, which Special uses too. WalkPose clears the base pose's bob, since the lift while
 * walking comes from the hump in Draw. Special makes a separate still picture on its own layer.
 */
#include "ZTrundloArt.h"

#include "ZArtCanvas.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {
const QColor g_stBody(118, 196, 86);
const QColor g_stBelly(190, 232, 150);
const QColor g_stSpot(70, 140, 60);
const QColor g_stHead(140, 212, 104);
const QColor g_stBonnet(150, 196, 244);
const QColor g_stFrill(250, 250, 255);
const QColor g_stCheek(246, 150, 170);
const QColor g_stInk(30, 34, 26);
const QColor g_stMouth(196, 64, 80);
const QColor g_stFoot(60, 110, 52);
const QColor g_stFeeler(236, 110, 150);

// The head, facing left, centred at (cx, cy).
void DrawHead(QPainter& p, double cx, double cy, const ZPose& st)
{
    // Feelers with pink bobbles, nodding with the stand variant.
    const double dNod = st.nPhase == 1 && !st.bWalking ? 1.0 : 0.0;
    // Switches the pen off again after each line, so the ellipses that follow are filled without
    // an outline.
    auto line = [&](QPointF a, QPointF b) {
        p.setPen(QPen(g_stSpot, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(Qt::NoPen);
    };
    line(QPointF(cx - 3, cy - 7), QPointF(cx - 6, cy - 13 + dNod));
    line(QPointF(cx + 3, cy - 7), QPointF(cx + 3, cy - 13 - dNod));
    p.setBrush(g_stFeeler);
    p.drawEllipse(QPointF(cx - 6, cy - 13 + dNod), 2, 2);
    p.drawEllipse(QPointF(cx + 3, cy - 13 - dNod), 2, 2);
    // Bonnet behind the face, then the face.
    p.setBrush(g_stBonnet);
    p.drawEllipse(QRectF(cx - 7, cy - 9, 17, 16));
    p.setBrush(g_stFrill);
    p.drawEllipse(QRectF(cx - 8, cy - 8, 4, 4));
    p.drawEllipse(QRectF(cx - 4, cy - 10, 4, 4));
    p.setBrush(g_stHead);
    p.drawEllipse(QRectF(cx - 8, cy - 6, 14, 13));
    // The head's height is fractional in parts of the walk; rounding keeps the eyes on whole
    // units.
    const double ey = std::round(cy - 2);
    ZFigureArt::Eye(p, std::round(cx - 6), ey, 2, 3, st.nEyes, g_stInk);
    ZFigureArt::Eye(p, std::round(cx - 1), ey, 2, 3, st.nEyes, g_stInk);
    p.setBrush(g_stCheek);
    p.drawEllipse(QRectF(cx - 8, cy + 1.5, 3, 2));
    p.drawEllipse(QRectF(cx + 1.5, cy + 1.5, 3, 2));
    ZFigureArt::Mouth(p, cx - 3, std::round(cy + 3), 2, st.nMouth, g_stInk, g_stMouth);
}
} // namespace

ZTrundloArt::ZTrundloArt()
    : ZFigureArt({48, 33}, {.stLeaf = QColor(150, 100, 64)}, QRectF(2, 4, 18, 20))
{
}

ZPose ZTrundloArt::WalkPose(int p_nImage, int p_nCount) const
{
    ZPose stPose = ZFigureArt::WalkPose(p_nImage, p_nCount);
    stPose.dBob = 0.0;
    return stPose;
}

void ZTrundloArt::Draw(QPainter& p, const ZPose& st) const
{
    // Segments from the tail forward; while walking a hump travels from the tail to the head.
    const double dPhase = st.bWalking ? st.nPhase * std::numbers::pi / 2 : 0.0;
    const double aX[] = {42, 36, 29, 22};
    const double aR[] = {4.5, 5.5, 6.0, 6.5};
    for (int k = 0; k < 4; ++k) {
        // A phase step is a quarter turn, and each segment lags the one behind it by 1.1 radians.
        // In phase 1 the tail rises by sin(1.57) * 4 = 4 units and the next segment by sin(0.47) *
        // 4, about 1.8; the third has a negative sine, which max turns into 0.
        const double dHump = st.bWalking ? std::max(0.0, std::sin(dPhase - k * 1.1)) * 4.0 : 0.0;
        const double dBreath = st.dBreath * (k == 1 ? 1.0 : 0.0);
        // At rest each circle's lowest point is at 31, whatever its radius: the tail's centre is
        // 32 - 4.5 - 1 = 26.5. Only segment 1 breathes.
        const double cy = 32 - aR[k] - 1 - dHump - dBreath;
        const double cx = aX[k] - (st.bWalking ? std::cos(dPhase - k * 1.1) : 0.0);
        p.setPen(Qt::NoPen);
        p.setBrush(g_stFoot);
        // The foot follows the sideways sway but keeps its height, so a hump lifts the body off
        // it.
        p.drawEllipse(QRectF(cx - 2, 29, 4, 3));
        p.setBrush(g_stBody);
        p.drawEllipse(QPointF(cx, cy), aR[k], aR[k]);
        p.setBrush(g_stBelly);
        p.drawEllipse(QRectF(cx - aR[k] * 0.6, cy + aR[k] * 0.2, aR[k] * 1.2, aR[k] * 0.7));
        p.setBrush(g_stSpot);
        p.drawEllipse(QPointF(cx, cy - aR[k] * 0.45), 1.2, 1.2);
    }
    // The head rises by at most 2 units, half a segment's lift.
    DrawHead(p, 11, 17 - (st.bWalking ? std::max(0.0, std::sin(dPhase + 1.1)) * 2.0 : 0.0), st);
}

QImage ZTrundloArt::Special(const QString& p_sName) const
{
    // Any other name gives a null image.
    if (p_sName != QLatin1String("doorway"))
        return {};
    // Peeking out of the burrow: the head over the round hole, the first segment inside it.
    ZPose stPose;
    stPose.nMouth = 1;
    QImage hLayer = ZArtCanvas::Layer(Size());
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hHole;
    hHole.addEllipse(QRectF(7, 11, 18, 18));
    // The clip cuts the segment off at the hole's edge: its circle reaches down to 35, the hole
    // only to 29. It is lifted before the head is drawn, so the head may overlap the rim.
    p.setClipPath(hHole);
    p.setPen(Qt::NoPen);
    p.setBrush(g_stBody);
    p.drawEllipse(QPointF(16, 28), 7, 7);
    p.setBrush(g_stBelly);
    p.drawEllipse(QRectF(12, 26, 8, 6));
    p.setClipping(false);
    DrawHead(p, 17, 17, stPose);
    // Painting has to end before the layer is passed on.
    p.end();
    return ZArtCanvas::Finish(hLayer, Outline());
}
