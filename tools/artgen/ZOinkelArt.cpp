#include "ZOinkelArt.h"

#include "ZArtCanvas.h"

#include <QPainterPath>

#include <cmath>

namespace {
const QColor g_stPink(246, 166, 186);
const QColor g_stPinkDark(222, 118, 148);
const QColor g_stBelly(252, 206, 218);
const QColor g_stHoof(150, 84, 100);
const QColor g_stInk(50, 26, 36);
const QColor g_stMouth(186, 56, 84);
// The angel: paler, with white wings and a golden ring.
const QColor g_stSpirit(255, 236, 244);
const QColor g_stSpiritDark(236, 196, 214);
const QColor g_stWing(255, 255, 255);
const QColor g_stHalo(250, 196, 104);
const QColor g_stSpiritOutline(150, 150, 196);
} // namespace

ZOinkelArt::ZOinkelArt()
    : ZFigureArt({32, 32}, {.stLeaf = QColor(200, 110, 140)}, QRectF(4, 5, 24, 22))
{
}

namespace {

// The piglet itself; as an angel it is paler and wears a halo and wings (nWings 0 or 1: the
// flap), as itself it walks on four trotters.
void DrawPig(QPainter& p, const ZPose& st, bool p_bAngel, int p_nWings)
{
    const double L = st.dLook;
    const double b = st.dBob;
    const double br = st.dBreath;
    const double s = st.dStride;
    const QColor stBody = p_bAngel ? g_stSpirit : g_stPink;
    const QColor stDark = p_bAngel ? g_stSpiritDark : g_stPinkDark;
    const double dBack = L <= 0 ? 1.0 : -1.0;

    if (p_bAngel) {
        const double dUp = p_nWings == 0 ? -4.0 : 2.0;
        ZFigureArt::Polygon(p, {QPointF(7, 16), QPointF(0, 9 + dUp), QPointF(1, 17 + dUp * 0.5), QPointF(6, 21)}, g_stWing);
        ZFigureArt::Polygon(p, {QPointF(25, 16), QPointF(32, 9 + dUp), QPointF(31, 17 + dUp * 0.5), QPointF(26, 21)}, g_stWing);
    } else {
        // Curly tail behind, four trotters.
        QPainterPath hTail;
        const double tx = 16 + dBack * 11;
        hTail.moveTo(16 + dBack * 9, 19 + b);
        hTail.cubicTo(tx + dBack * 4, 19 + b, tx + dBack * 3, 14 + b, tx, 15 + b);
        hTail.cubicTo(tx - dBack * 2, 16 + b, tx, 18 + b, tx + dBack * 2, 16 + b);
        ZFigureArt::Stroke(p, hTail, stDark, 1.4);
        for (int i = 0; i < 4; ++i) {
            const double dSwing = (i % 2 == 0 ? s : -s) * 2.0;
            const double x = 8 + i * 4.5 + dSwing;
            const double lift = st.bWalking ? std::max(0.0, (i % 2 == 0 ? s : -s)) * 1.5 : 0.0;
            ZFigureArt::Rect(p, QRectF(std::round(x), 25 + b * 0.5, 3, 4 - lift), stBody);
            ZFigureArt::Rect(p, QRectF(std::round(x), 29 - lift, 3, 2), g_stHoof);
        }
    }

    // The round body and head in one, floppy ears on top.
    const double hy = b - br * 0.5;
    ZFigureArt::Polygon(p, {QPointF(7, 9 + hy), QPointF(6, 3 + hy), QPointF(13, 6 + hy)}, stDark);
    ZFigureArt::Polygon(p, {QPointF(25, 9 + hy), QPointF(26, 3 + hy), QPointF(19, 6 + hy)}, stDark);
    ZFigureArt::Ellipse(p, QRectF(5, 6 + hy - br * 0.5, 22, 21 + br * 0.5), stBody);
    ZFigureArt::Ellipse(p, QRectF(10 + L * 2, 17 + hy, 12, 9), p_bAngel ? g_stSpirit : g_stBelly);

    // Face: small eyes, the big snout with nostrils, a smile under it.
    const double fx = 16 + L * 4;
    ZFigureArt::Eye(p, std::round(fx - 6), std::round(11 + hy), 2, 2, st.nEyes, g_stInk);
    ZFigureArt::Eye(p, std::round(fx + 4), std::round(11 + hy), 2, 2, st.nEyes, g_stInk);
    ZFigureArt::Ellipse(p, QRectF(fx - 4.5, 13 + hy, 9, 6), stDark);
    ZFigureArt::Rect(p, QRectF(std::round(fx - 2), std::round(15 + hy), 1, 2), g_stInk);
    ZFigureArt::Rect(p, QRectF(std::round(fx + 1), std::round(15 + hy), 1, 2), g_stInk);
    ZFigureArt::Mouth(p, fx, std::round(20 + hy), 3, st.nMouth, g_stInk, g_stMouth);

    if (p_bAngel) {
        p.setPen(QPen(g_stHalo, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 0.8, 12, 3.4));
        p.setPen(Qt::NoPen);
    }
}

} // namespace

void ZOinkelArt::Draw(QPainter& p, const ZPose& st) const
{
    DrawPig(p, st, false, 0);
}

QImage ZOinkelArt::Fainted() const
{
    // On its back with its trotters in the air and crossed eyes.
    QImage hLayer = ZArtCanvas::Layer(Size());
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    for (double x : {10.0, 14.0, 19.0, 23.0}) {
        Rect(p, QRectF(x, 16, 3, 5), g_stPink);
        Rect(p, QRectF(x, 15, 3, 2), g_stHoof);
    }
    p.setPen(QPen(g_stPinkDark, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(26, 19, 4, 4), 90 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    Ellipse(p, QRectF(4, 19, 24, 12), g_stPink);
    Ellipse(p, QRectF(9, 20, 14, 6), g_stBelly);
    Polygon(p, {QPointF(6, 26), QPointF(1, 30), QPointF(7, 30)}, g_stPinkDark);
    Ellipse(p, QRectF(2, 21, 6, 7), g_stPinkDark);
    Rect(p, QRectF(3, 23, 1, 2), g_stInk);
    Rect(p, QRectF(5, 23, 1, 2), g_stInk);
    Eye(p, 8, 21, 3, 3, ZPose::Dizzy, g_stInk);
    Eye(p, 8, 26, 3, 3, ZPose::Dizzy, g_stInk);
    p.end();
    return ZArtCanvas::Finish(hLayer, Outline());
}

QImage ZOinkelArt::Special(const QString& p_sName) const
{
    // The ascension: the piglet lies on its side with crossed eyes; its little angel rises from
    // it over twelve frames while the body fades to sparkles; the departed angel flaps its wings.
    const bool bDeparted = p_sName.startsWith(QLatin1String("departed"));
    if (!bDeparted && !p_sName.startsWith(QLatin1String("angel")))
        return {};
    const int n = p_sName.mid(bDeparted ? 8 : 5).toInt();
    if ((bDeparted && n > 1) || (!bDeparted && n > 12) || n < 0)
        return {};

    auto angel = [&](int nWings) {
        ZPose stPose;
        stPose.nEyes = ZPose::Closed;
        QImage hLayer = ZArtCanvas::Layer(Size());
        QPainter hp(&hLayer);
        hp.setRenderHint(QPainter::Antialiasing);
        DrawPig(hp, stPose, true, nWings);
        hp.end();
        return ZArtCanvas::Finish(hLayer, g_stSpiritOutline);
    };
    if (bDeparted)
        return angel(n);

    QImage hImage(Size(), QImage::Format_ARGB32);
    hImage.fill(ZArtCanvas::KeyColour);
    if (n <= 10) {
        hImage = Fainted();
    } else {
        for (int i = 0; i < 3; ++i)
            ZArtCanvas::Sparkle(hImage, QPoint(8 + i * 8, 26 - (i % 2) * 3 - (n - 11) * 2), 1, QColor(255, 255, 255));
    }
    if (n == 0)
        return hImage;
    // The angel, small at first, grows to full size at the top of the frame.
    const double dScale = 0.45 + 0.55 * (n - 1) / 11.0;
    const QImage hAngel = angel(n % 2).scaled(Size() * dScale, Qt::KeepAspectRatio, Qt::FastTransformation);
    const int nY = int(std::lround((1.0 - (n - 1) / 11.0) * 14.0));
    ZArtCanvas::Overlay(hImage, hAngel, QPoint((32 - hAngel.width()) / 2, nY));
    return hImage;
}
