/*
 * Turns image names such as "walkL2" or "talk0" into finished pictures. Image parses the name,
 * gets a pose from WalkPose, StandPose or TalkPose and passes it to Render, while names it does
 * not know go to Special. Render and Icon share RenderTransformed, where the subclass's Draw
 * paints a layer, ZArtCanvas::Finish processes it and DrawOverlay adds to the result. The static
 * helpers at the end are the brushes for Draw.
 */
#include "ZFigureArt.h"

#include "ZArtCanvas.h"

#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

ZFigureArt::ZFigureArt(QSize p_stSize, const ZDoorArt::Style& p_stDoor, const QRectF& p_stIcon)
    : m_stSize(p_stSize), m_stDoor(p_stDoor), m_stIcon(p_stIcon)
{
}

ZFigureArt::~ZFigureArt() = default;

QColor ZFigureArt::Outline() const
{
    return QColor(40, 28, 36);
}

// Runs after Finish and without antialiasing, so what an override paints here gets no outline. The
// default adds nothing.
void ZFigureArt::DrawOverlay(QPainter&, const ZPose&) const
{
}

ZPose ZFigureArt::WalkPose(int p_nImage, int p_nCount) const
{
    // Image 0 has the feet together; the others swing forward and back in play order
    // (five images: 0 1 2 1 0 3 4 3; three: 0 1 2 1, image 1 in the middle).
    static const double aFive[] = {0.0, 0.5, 1.0, -0.5, -1.0};
    static const double aThree[] = {-1.0, 0.0, 1.0};
    // Images 0 and 2 both have the feet together and differ only in nPhase.
    static const double aFour[] = {0.0, 1.0, 0.0, -1.0};
    ZPose stPose;
    stPose.bWalking = true;
    // Walks are posed facing left; Image mirrors the picture for walkR.
    stPose.dLook = -1.0;
    stPose.nPhase = p_nImage;
    if (p_nCount == 5)
        stPose.dStride = aFive[p_nImage];
    else if (p_nCount == 4)
        stPose.dStride = aFour[p_nImage];
    else
        stPose.dStride = aThree[p_nImage % 3];
    // Only a full stride bobs: with five images these are 2 and 4, while the half strides stay at
    // 0.
    stPose.dBob = std::abs(stPose.dStride) > 0.75 ? 1.0 : 0.0;
    return stPose;
}

ZPose ZFigureArt::StandPose(int p_nStand) const
{
    ZPose stPose;
    stPose.nPhase = p_nStand;
    switch (p_nStand) {
    case 0: stPose.dLook = -0.5; break;
    case 1: stPose.dBreath = 1.0; break;
    case 2: stPose.nEyes = ZPose::Closed; break;
    // Takes every number from 3 up, so a higher stand number still gives a picture.
    default: stPose.dLook = 0.6; stPose.dBreath = 1.0; break;
    }
    return stPose;
}

ZPose ZFigureArt::TalkPose(int p_nTalk) const
{
    ZPose stPose;
    // Mouth treats 0 as shut, so the shift by one makes talk0 already open.
    stPose.nMouth = p_nTalk + 1;
    stPose.nPhase = p_nTalk;
    stPose.dBreath = p_nTalk == 0 ? 0.0 : 1.0;
    return stPose;
}

// Image ends here for names outside its pattern; a subclass with extra pictures overrides this,
// otherwise the result is a null image.
QImage ZFigureArt::Special(const QString&) const
{
    return {};
}

QImage ZFigureArt::Render(const ZPose& p_stPose) const
{
    return RenderTransformed(p_stPose, QTransform(), m_stSize);
}

QImage ZFigureArt::RenderTransformed(const ZPose& p_stPose, const QTransform& p_stTransform, QSize p_stSize) const
{
    QImage hLayer = ZArtCanvas::Layer(p_stSize);
    {
        QPainter hPainter(&hLayer);
        hPainter.setRenderHint(QPainter::Antialiasing);
        hPainter.setTransform(p_stTransform);
        Draw(hPainter, p_stPose);
    }
    // Finish sees the layer already scaled, so an icon gets its outline at icon size instead of a
    // shrunken one. The painter above must have ended by now.
    QImage hImage = ZArtCanvas::Finish(hLayer, Outline());
    {
        QPainter hPainter(&hImage);
        // The same transform as for Draw keeps the overlay aligned with the figure, in the icon
        // too.
        hPainter.setTransform(p_stTransform);
        DrawOverlay(hPainter, p_stPose);
    }
    return hImage;
}

QImage ZFigureArt::Image(const QString& p_sName, int p_nWalkImages) const
{
    // Anchored at both ends and requiring digits, so "walkL" alone does not match and goes to
    // Special.
    static const QRegularExpression hPattern(QStringLiteral("^(walkL|walkR|stand|talk)(\\d+)$"));
    const QRegularExpressionMatch hMatch = hPattern.match(p_sName);
    if (p_sName == QLatin1String("base"))
        return Render(ZPose());
    if (!hMatch.hasMatch())
        return Special(p_sName);
    const QString sKind = hMatch.captured(1);
    const int n = hMatch.captured(2).toInt();
    if (sKind == QLatin1String("walkL"))
        return Render(WalkPose(n, p_nWalkImages));
    // The finished picture is flipped whole, overlay included, so one-sided details change sides
    // as well.
    if (sKind == QLatin1String("walkR"))
        return ZArtCanvas::Mirrored(Render(WalkPose(n, p_nWalkImages)));
    if (sKind == QLatin1String("stand"))
        return Render(StandPose(n));
    return Render(TalkPose(n));
}

QImage ZFigureArt::Icon() const
{
    // The icon rectangle, squared and with a pixel to spare for the outline, fills 16 x 16.
    const QRectF stRect = m_stIcon;
    const double dSide = std::max(stRect.width(), stRect.height());
    // Leaves one pixel free on each side of 16. A 32 x 24 rectangle is scaled by 0.4375 to 14 x
    // 10.5.
    const double dScale = 14.0 / dSide;
    QTransform stTransform;
    // Points go through these steps in reverse: the rectangle's centre moves to the origin, is
    // scaled there, and lands on the icon's centre. Another order would shift the figure off the
    // icon.
    stTransform.translate(8.0, 8.0);
    stTransform.scale(dScale, dScale);
    stTransform.translate(-stRect.center().x(), -stRect.center().y());
    return RenderTransformed(ZPose(), stTransform, {16, 16});
}

void ZFigureArt::Ellipse(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r);
}

void ZFigureArt::Polygon(QPainter& p, std::initializer_list<QPointF> points, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void ZFigureArt::Rect(QPainter& p, const QRectF& r, const QColor& c)
{
    p.fillRect(r, c);
}

// Leaves its pen set, unlike Stroke. Ellipse, Polygon and Fill clear it themselves, but a shape
// drawn directly on the painter afterwards would get a border.
void ZFigureArt::Line(QPainter& p, QPointF a, QPointF b, const QColor& c, double w)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(a, b);
}

void ZFigureArt::Fill(QPainter& p, const QPainterPath& path, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void ZFigureArt::Stroke(QPainter& p, const QPainterPath& path, const QColor& c, double w)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
}

// The feet move in opposition: a positive stride takes the first one right and lifts it while the
// other slides left on the ground, and a negative stride swaps the roles. The second foot shares
// the size and height of r.
void ZFigureArt::Feet(QPainter& p, const QRectF& r, double p_dOtherX, double p_dStride, double p_dSwing,
                      double p_dLift, const QColor& c)
{
    const double s = p_dStride;
    Ellipse(p, QRectF(r.x() + s * p_dSwing, r.y() - std::max(0.0, s) * p_dLift, r.width(), r.height()), c);
    Ellipse(p, QRectF(p_dOtherX - s * p_dSwing, r.y() - std::max(0.0, -s) * p_dLift, r.width(), r.height()), c);
}

void ZFigureArt::Eye(QPainter& p, double x, double y, double w, double h, int nEyes, const QColor& c)
{
    switch (nEyes) {
    case ZPose::Open:
        Rect(p, QRectF(x, y, w, h), c);
        Rect(p, QRectF(x, y, 1, 1), Qt::white);
        break;
    case ZPose::Half:
        // Only the lower half is filled; a height of 4 leaves 2 rows starting at y + 2.
        Rect(p, QRectF(x, y + h / 2, w, std::ceil(h / 2)), c);
        break;
    case ZPose::Closed:
        Rect(p, QRectF(x - 0.5, y + h - 1, w + 1, 1), c);
        break;
    case ZPose::Wink: // a happy arc
        Rect(p, QRectF(x, y + h - 2, 1, 1), c);
        Rect(p, QRectF(x + w - 1, y + h - 2, 1, 1), c);
        Rect(p, QRectF(x + 1, y + h - 3, w - 2 > 0 ? w - 2 : 1, 1), c);
        break;
    case ZPose::Dizzy: {
        // The cross is square on the longer side, so a 3 x 4 eye becomes 4 x 4 and reaches one
        // pixel further right.
        const double s = std::max(w, h);
        for (int i = 0; i < int(s); ++i) {
            Rect(p, QRectF(x + i, y + i, 1, 1), c);
            Rect(p, QRectF(x + s - 1 - i, y + i, 1, 1), c);
        }
        break;
    }
    }
}

void ZFigureArt::Mouth(QPainter& p, double cx, double y, double w, int nMouth, const QColor& line, const QColor& inside)
{
    if (nMouth <= 0) {
        Rect(p, QRectF(std::round(cx - w / 2), y, std::round(w), 1), line);
        return;
    }
    // Each step opens the mouth one row more, and from 3 on it is also a pixel wider. For w = 3
    // and nMouth = 3 the dark shape is 4 x 5 and the inside 2 x 3, leaving a one-pixel rim.
    const double h = 1.0 + nMouth;
    const double mw = w + (nMouth >= 3 ? 1 : 0);
    Rect(p, QRectF(std::round(cx - mw / 2), y - 1, std::round(mw), h + 1), line);
    if (mw > 2 && h > 1)
        Rect(p, QRectF(std::round(cx - mw / 2) + 1, y, std::round(mw) - 2, h - 1), inside);
}
