/*
 * Paints any frame of a looping figure from its number alone, so frames can be asked for in any
 * order. Frame checks the number, has the local Draw paint on a layer from ZArtCanvas, lets
 * ZArtCanvas::Finish make an image of it, and then swaps the key colour in that image. FrameName
 * and FrameNumber convert between the frame numbers used in code and the one-based resource names.
 */
#include "ZCompanionArt.h"

#include "ZArtCanvas.h"
#include "ZFigureArt.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor g_stCloak(70, 92, 160);
const QColor g_stCloakDark(44, 60, 112);
const QColor g_stFace(250, 226, 200);
const QColor g_stEye(30, 26, 40);
const QColor g_stCheek(240, 150, 160);
const QColor g_stLock(232, 176, 40);
const QColor g_stLockDark(150, 104, 20);
const QColor g_stShackle(170, 170, 186);
const QColor g_stOutline(24, 22, 40);
const QRgb g_nLime = qRgb(0, 255, 0);

void Draw(QPainter& p, int p_nFrame)
{
    // A full turn is spread over FrameCount frames, so the last one leads back into frame 0. At
    // frame 3 the sine is 1, which makes b round(1.5) = 2 and dSwing 0.
    const double dPhase = p_nFrame * 2.0 * std::numbers::pi / ZCompanionArt::FrameCount;
    // Rounded so the body moves by whole pixels; a positive value moves it down. The feet do not
    // use it and stay planted.
    const double b = std::round(1.5 * std::sin(dPhase)); // bob
    const double dSwing = 2.0 * std::sin(dPhase + std::numbers::pi / 2);
    const bool bBlink = p_nFrame == 7;

    // Two little feet.
    ZFigureArt::Ellipse(p, QRectF(9, 27.5, 5, 3.5), g_stCloakDark);
    ZFigureArt::Ellipse(p, QRectF(16, 27.5, 5, 3.5), g_stCloakDark);
    // The hooded cloak, a bell with a pointed hood.
    QPainterPath hCloak;
    hCloak.moveTo(15, 1 + b);
    hCloak.cubicTo(23, 4 + b, 26, 14 + b, 26, 29 + b);
    hCloak.lineTo(4, 29 + b);
    hCloak.cubicTo(4, 14 + b, 7, 4 + b, 15, 1 + b);
    ZFigureArt::Fill(p, hCloak, g_stCloak);
    ZFigureArt::Rect(p, QRectF(14.5, 18 + b, 1.5, 11), g_stCloakDark);
    // The face in the hood.
    ZFigureArt::Ellipse(p, QRectF(8, 8 + b, 14, 11), g_stFace);
    ZFigureArt::Eye(p, 10.5, 11 + b, 2.5, 3, bBlink ? ZPose::Closed : ZPose::Open, g_stEye);
    ZFigureArt::Eye(p, 17, 11 + b, 2.5, 3, bBlink ? ZPose::Closed : ZPose::Open, g_stEye);
    ZFigureArt::Ellipse(p, QRectF(9, 15 + b, 2.5, 1.5), g_stCheek);
    ZFigureArt::Ellipse(p, QRectF(18.5, 15 + b, 2.5, 1.5), g_stCheek);
    // The arm held out, and the padlock hanging from it, swinging.
    ZFigureArt::Line(p, QPointF(23, 19 + b), QPointF(28, 18 + b), g_stCloak, 3);
    // The lock is 7 wide and swings by at most 2, so it spans x 23 to 34 at the extremes and stays
    // within the 36-pixel layer.
    const double lx = 25 + dSwing;
    const double ly = 20 + b;
    QPainterPath hShackle;
    hShackle.moveTo(lx + 1.5, ly + 4);
    hShackle.lineTo(lx + 1.5, ly + 2);
    // Starts at the left end of the ellipse, where the line before it stopped, and the negative
    // sweep carries it over the top to the right side.
    hShackle.arcTo(QRectF(lx + 1.5, ly - 1, 4, 6), 180, -180);
    hShackle.lineTo(lx + 5.5, ly + 4);
    ZFigureArt::Stroke(p, hShackle, g_stShackle, 1.5);
    ZFigureArt::Rect(p, QRectF(lx, ly + 4, 7, 7), g_stLock);
    ZFigureArt::Rect(p, QRectF(lx, ly + 9.5, 7, 1.5), g_stLockDark);
    ZFigureArt::Rect(p, QRectF(lx + 3, ly + 6, 1.5, 2.5), g_stLockDark);
}

} // namespace

QString ZCompanionArt::FrameName(int p_nFrame)
{
    return QStringLiteral("skulkinman%1.bmp").arg(p_nFrame + 1, 3, 10, QLatin1Char('0'));
}

int ZCompanionArt::FrameNumber(const QString& p_sName)
{
    // Compares against the names FrameName builds, so the two cannot drift apart; a name without
    // the zero padding gives -1.
    for (int i = 0; i < FrameCount; ++i)
        if (FrameName(i) == p_sName)
            return i;
    return -1;
}

QImage ZCompanionArt::Frame(int p_nFrame)
{
    if (p_nFrame < 0 || p_nFrame >= FrameCount)
        return {};
    QImage hLayer = ZArtCanvas::Layer(QSize(36, 32));
    {
        // The inner block ends the painter before Finish reads the layer.
        QPainter hPainter(&hLayer);
        hPainter.setRenderHint(QPainter::Antialiasing);
        Draw(hPainter, p_nFrame);
    }
    // Hard edges against the key, then the companion's own key: lime instead of yellow. No pixel
    // of the figure is lime.
    QImage hImage = ZArtCanvas::Finish(hLayer, g_stOutline);
    const QRgb nYellow = ZArtCanvas::KeyColour.rgb();
    for (int y = 0; y < hImage.height(); ++y) {
        QRgb* pLine = reinterpret_cast<QRgb*>(hImage.scanLine(y));
        for (int x = 0; x < hImage.width(); ++x) {
            // The comparison covers all four channels, so only opaque key pixels change. A pixel
            // that was already lime is moved one step of green away, or it would count as
            // background.
            if (pLine[x] == nYellow)
                pLine[x] = g_nLime;
            else if (pLine[x] == g_nLime)
                pLine[x] = qRgb(0, 254, 0);
        }
    }
    return hImage;
}
