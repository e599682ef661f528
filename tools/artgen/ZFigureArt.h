// The drawing of one character: every pose it plays, from which its walk, stand and talk images,
// its icon and its own special images are made. Each character draws itself facing left (or
// turned towards the viewer); images facing right are its mirror images.
#pragma once

#include "ZDoorArt.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

struct ZPose {
    enum Eyes { Open, Half, Closed, Wink, Dizzy };
    double dStride = 0.0; // leg swing of a step, -1 .. 1
    double dBob = 0.0;    // body lift in pixels, negative is up
    double dLook = 0.0;   // where the face turns, -1 (left) .. 1 (right)
    double dBreath = 0.0; // 0 at rest, 1 breathing in
    int nEyes = Open;
    int nOtherEye = -1;   // the right eye (as seen) when it differs from the left: a wink
    int nMouth = 0;       // 0 shut, 1 a little open, 2 open, 3 wide open
    int nPhase = 0;       // the character's own small motion: walk phase, tail, ears
    bool bWalking = false;
};

class ZFigureArt
{
public:
    // p_stSize is the character's image size, p_stDoor the look of the door it comes out of,
    // p_stIcon the part of the figure its icon shows.
    ZFigureArt(QSize p_stSize, const ZDoorArt::Style& p_stDoor, const QRectF& p_stIcon);
    virtual ~ZFigureArt();

    // The character image of that name (see the resource names of the module), or a null image.
    QImage Image(const QString& p_sName, int p_nWalkImages) const;
    // The 16 x 16 icon: the character's head.
    QImage Icon() const;

    const ZDoorArt::Style& DoorStyle() const { return m_stDoor; }

    // Drawing helpers shared by the characters.
    static void Ellipse(QPainter& p, const QRectF& r, const QColor& c);
    static void Polygon(QPainter& p, std::initializer_list<QPointF> points, const QColor& c);
    static void Rect(QPainter& p, const QRectF& r, const QColor& c);
    static void Line(QPainter& p, QPointF a, QPointF b, const QColor& c, double w);
    // A filled path, and a path stroked w pixels wide with round caps; both leave no pen set.
    static void Fill(QPainter& p, const QPainterPath& path, const QColor& c);
    static void Stroke(QPainter& p, const QPainterPath& path, const QColor& c, double w);
    // The two feet of a step, ellipses of r's size: the one at r swings p_dSwing x p_dStride to
    // the right and lifts p_dLift x the stride while the stride is positive; the one at x p_dOtherX
    // swings the other way and lifts on the other half of the step.
    static void Feet(QPainter& p, const QRectF& r, double p_dOtherX, double p_dStride, double p_dSwing, double p_dLift,
                     const QColor& c);
    // An eye of w x h pixels with its top-left at (x, y), in the given state.
    static void Eye(QPainter& p, double x, double y, double w, double h, int nEyes, const QColor& c);
    // A mouth centred at (cx, y): a short line when shut, an oval growing with nMouth.
    static void Mouth(QPainter& p, double cx, double y, double w, int nMouth, const QColor& line, const QColor& inside);

protected:
    // Draws the figure in image coordinates (the module's character size).
    virtual void Draw(QPainter& p_hPainter, const ZPose& p_stPose) const = 0;
    // Thin details drawn after the outline, without antialiasing (whiskers, sparkles).
    virtual void DrawOverlay(QPainter& p_hPainter, const ZPose& p_stPose) const;
    virtual QColor Outline() const;
    // The pose of walk image p_nImage of p_nCount, facing left.
    virtual ZPose WalkPose(int p_nImage, int p_nCount) const;
    // The pose of a stand image ("stand0" .. "stand3") or talk image ("talk0" .. "talk2").
    virtual ZPose StandPose(int p_nStand) const;
    virtual ZPose TalkPose(int p_nTalk) const;
    // An image of the character's own behaviour; null when it has none of that name.
    virtual QImage Special(const QString& p_sName) const;

    // The finished image of a pose.
    QImage Render(const ZPose& p_stPose) const;
    // The finished image of a pose drawn onto a layer with a transform applied first.
    QImage RenderTransformed(const ZPose& p_stPose, const QTransform& p_stTransform, QSize p_stSize) const;
    QSize Size() const { return m_stSize; }

private:
    QSize m_stSize;
    ZDoorArt::Style m_stDoor;
    QRectF m_stIcon;
};
