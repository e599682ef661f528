#include "ZDoorArt.h"

#include "ZArtCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor g_stOutline(44, 30, 26);
const QColor g_stRoom(46, 34, 72);
const QColor g_stRoomFloor(92, 70, 120);

// The doorway inside the frame, for an image of the given height.
QRectF Doorway(int p_nHeight)
{
    return QRectF(4, 4, 24, p_nHeight - 4);
}

void DrawFrame(QPainter& p, int p_nHeight, const ZDoorArt::Style& p_stStyle)
{
    const QRectF stDoorway = Doorway(p_nHeight);
    QPainterPath hFrame;
    hFrame.addRect(QRectF(1, 1, 30, p_nHeight - 1));
    hFrame.addRect(stDoorway);
    p.setPen(Qt::NoPen);
    p.setBrush(p_stStyle.stFrame);
    p.drawPath(hFrame);
    // A lighter lintel edge so the frame reads as wood, not a box.
    p.fillRect(QRectF(1, 1, 30, 1), p_stStyle.stFrame.lighter(130));
    if (p_stStyle.nDecor == ZDoorArt::Dojo) // a small roof over the door
        p.fillRect(QRectF(0, 1, 32, 2), QColor(70, 60, 70));
}

// The leaf drawn shut in its own coordinates: the doorway's rectangle.
void DrawLeaf(QPainter& p, const QRectF& r, const ZDoorArt::Style& p_stStyle, bool p_bFront)
{
    const QColor stLeaf = p_bFront ? p_stStyle.stLeaf : p_stStyle.stLeaf.darker(125);
    const QColor stDark = stLeaf.darker(135);
    p.fillRect(r, stLeaf);
    const double w = r.width();
    const double h = r.height();
    switch (p_stStyle.nDecor) {
    case ZDoorArt::Iron:
        for (double y : {0.18, 0.5, 0.82})
            p.fillRect(QRectF(r.left(), r.top() + h * y - 1, w, 2), QColor(70, 72, 84));
        for (double x = r.left() + 3; x < r.right() - 1; x += 4)
            p.fillRect(QRectF(x, r.top(), 1, h), stDark);
        break;
    case ZDoorArt::Dojo:
        // A paper screen in a dark lattice.
        p.fillRect(r.adjusted(3, 3, -3, -3), QColor(236, 232, 222));
        for (double x = r.left() + 3 + (w - 6) / 3; x < r.right() - 4; x += (w - 6) / 3)
            p.fillRect(QRectF(x - 0.5, r.top() + 3, 1, h - 6), stDark);
        for (double y = r.top() + 3 + (h - 6) / 3; y < r.bottom() - 4; y += (h - 6) / 3)
            p.fillRect(QRectF(r.left() + 3, y - 0.5, w - 6, 1), stDark);
        break;
    case ZDoorArt::Star:
    case ZDoorArt::Panels:
        p.fillRect(QRectF(r.left() + 3, r.top() + 3, w - 6, h * 0.38), stDark);
        p.fillRect(QRectF(r.left() + 4, r.top() + 4, w - 8, h * 0.38 - 2), stLeaf.lighter(108));
        p.fillRect(QRectF(r.left() + 3, r.top() + h * 0.5, w - 6, h * 0.42), stDark);
        p.fillRect(QRectF(r.left() + 4, r.top() + h * 0.5 + 1, w - 8, h * 0.42 - 2), stLeaf.lighter(108));
        if (p_stStyle.nDecor == ZDoorArt::Star && p_bFront) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawPath(ZArtCanvas::Star(QPointF(r.center().x(), r.top() + h * 0.2 + 1), 5.0, 2.2));
        }
        break;
    }
    if (p_bFront) { // the knob, on the free edge
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 44, 40));
        p.drawEllipse(QRectF(r.left() + 1.5, r.top() + h * 0.55, 3, 3));
        p.setBrush(QColor(250, 240, 230));
        p.drawEllipse(QRectF(r.left() + 2, r.top() + h * 0.55 + 0.5, 1.4, 1.4));
    }
}

// The leaf turned by p_dAngle (0 shut, towards pi fully open against the wall) about its hinge
// on the doorway's right edge, with the free edge growing as it swings towards the viewer.
void DrawSwungLeaf(QPainter& p, const QRectF& stDoorway, double p_dAngle, const ZDoorArt::Style& p_stStyle)
{
    const double dHinge = stDoorway.right();
    const double dWidth = stDoorway.width();
    const double dFree = dHinge - dWidth * std::cos(p_dAngle);
    const double dLift = 3.0 * std::sin(p_dAngle);
    const double dTop = stDoorway.top();
    const double dBottom = stDoorway.bottom();
    if (std::abs(dFree - dHinge) < 3.0) { // edge on: the thickness of the door
        p.fillRect(QRectF(dHinge - 1, dTop - dLift, 3, dBottom - dTop + dLift), p_stStyle.stLeaf.darker(140));
        p.fillRect(QRectF(dHinge, dTop - dLift, 1, dBottom - dTop + dLift), p_stStyle.stLeaf.darker(115));
        return;
    }
    const bool bFront = p_dAngle < std::numbers::pi / 2;
    // Leaf corners, shut and swung: top-left (free edge), top-right (hinge), bottom-right, bottom-left.
    QPolygonF hShut;
    hShut << QPointF(stDoorway.left(), dTop) << QPointF(dHinge, dTop) << QPointF(dHinge, dBottom)
          << QPointF(stDoorway.left(), dBottom);
    QPolygonF hSwung;
    hSwung << QPointF(dFree, dTop - dLift) << QPointF(dHinge, dTop) << QPointF(dHinge, dBottom) << QPointF(dFree, dBottom);
    QTransform stMap;
    if (!QTransform::quadToQuad(hShut, hSwung, stMap))
        return;
    p.save();
    p.setTransform(stMap, true);
    // The back of the leaf has its knob on the other side, so it is the front mirrored.
    if (!bFront) {
        p.translate(stDoorway.left() + stDoorway.right(), 0);
        p.scale(-1, 1);
    }
    DrawLeaf(p, stDoorway, p_stStyle, bFront);
    p.restore();
}

QImage Finished(const QImage& p_hLayer)
{
    return ZArtCanvas::Finish(p_hLayer, g_stOutline);
}

} // namespace

QImage ZDoorArt::Back(QSize p_stSize, const Style& p_stStyle)
{
    QImage hLayer = ZArtCanvas::Layer(p_stSize);
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF stDoorway = Doorway(p_stSize.height());
    QLinearGradient stRoom(stDoorway.topLeft(), stDoorway.bottomLeft());
    stRoom.setColorAt(0.0, g_stRoom);
    stRoom.setColorAt(1.0, g_stRoomFloor);
    p.fillRect(stDoorway, stRoom);
    // A little window of light far inside the room.
    p.fillRect(QRectF(stDoorway.center().x() - 3, stDoorway.top() + 4, 6, 5), QColor(120, 150, 220));
    p.fillRect(QRectF(stDoorway.center().x() - 0.5, stDoorway.top() + 4, 1, 5), g_stRoom);
    DrawFrame(p, p_stSize.height(), p_stStyle);
    p.end();
    return Finished(hLayer);
}

QImage ZDoorArt::Door(int p_nFrame, QSize p_stSize, const Style& p_stStyle)
{
    QImage hLayer = ZArtCanvas::Layer(p_stSize);
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFrame(p, p_stSize.height(), p_stStyle);
    // Frame 7 lies almost flat against the wall to the right of the doorway.
    const double dAngle = p_nFrame * (std::numbers::pi * 0.92) / 7.0;
    const QRectF stDoorway = Doorway(p_stSize.height());
    if (p_nFrame == 0)
        DrawLeaf(p, stDoorway, p_stStyle, true);
    else
        DrawSwungLeaf(p, stDoorway, dAngle, p_stStyle);
    p.end();
    return Finished(hLayer);
}

namespace {

const QColor g_stGrass(86, 164, 72);
const QColor g_stEarth(120, 84, 56);
const QRectF g_stHole(7, 11, 18, 18);

void DrawMound(QPainter& p)
{
    QPainterPath hMound;
    hMound.moveTo(0, 31);
    hMound.cubicTo(0, 6, 32, 6, 32, 31);
    hMound.lineTo(0, 31);
    QPainterPath hHole;
    hHole.addEllipse(g_stHole);
    p.setPen(Qt::NoPen);
    p.setBrush(g_stGrass);
    p.drawPath(hMound.subtracted(hHole));
    // A stone ring around the hole and tufts on the grass.
    QPainterPath hRing;
    hRing.addEllipse(g_stHole.adjusted(-2, -2, 2, 2));
    p.setBrush(QColor(150, 146, 140));
    p.drawPath(hRing.subtracted(hHole));
    p.setBrush(g_stGrass.darker(130));
    for (QPointF c : {QPointF(4, 24), QPointF(28, 22), QPointF(16, 8.5)})
        p.drawEllipse(c, 1.2, 1.2);
    p.fillRect(QRectF(0, 30, 32, 2), g_stEarth);
}

} // namespace

QImage ZDoorArt::HatchBack(const Style&)
{
    QImage hLayer = ZArtCanvas::Layer({32, 32});
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient stInside(g_stHole.center() + QPointF(0, 3), 10);
    stInside.setColorAt(0.0, QColor(110, 76, 52));
    stInside.setColorAt(1.0, QColor(40, 26, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(stInside);
    p.drawEllipse(g_stHole.adjusted(-0.5, -0.5, 0.5, 0.5));
    DrawMound(p);
    p.end();
    return Finished(hLayer);
}

QImage ZDoorArt::Hatch(int p_nFrame, const Style& p_stStyle)
{
    QImage hLayer = ZArtCanvas::Layer({32, 32});
    QPainter p(&hLayer);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMound(p);
    // The round lid turns about its left edge until it is seen edge on.
    const double dAngle = p_nFrame * (std::numbers::pi * 0.47) / 7.0;
    const double dWidth = std::max(2.0, g_stHole.width() * std::cos(dAngle));
    const QRectF stLid(g_stHole.left(), g_stHole.top() - 0.5 * std::sin(dAngle), dWidth, g_stHole.height());
    const QColor stLid_(p_stStyle.stLeaf.darker(100 + p_nFrame * 6));
    p.setPen(Qt::NoPen);
    p.setBrush(stLid_);
    p.drawEllipse(stLid);
    if (dWidth > 6) {
        // Planks, a round window and a knob, squeezed with the lid.
        p.save();
        p.translate(stLid.left(), 0);
        p.scale(dWidth / g_stHole.width(), 1.0);
        p.translate(-g_stHole.left(), 0);
        const QColor stSeam = stLid_.darker(130);
        for (double x : {12.0, 16.0, 20.0})
            p.fillRect(QRectF(x - 0.5, g_stHole.top() + 1.5, 1, g_stHole.height() - 3), stSeam);
        p.setBrush(QColor(140, 200, 230));
        p.drawEllipse(QPointF(16, 16), 2.6, 2.6);
        p.setBrush(QColor(60, 44, 40));
        p.drawEllipse(QPointF(21.5, 22), 1.4, 1.4);
        p.restore();
    }
    p.end();
    return Finished(hLayer);
}
