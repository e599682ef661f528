#include "viewer/ZViewerImages.h"

#include "style/ZDrawnImage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int ImageSize = 16;

const QColor s_hOutline(70, 56, 20);
const QColor s_hFolderBack(222, 170, 60);
const QColor s_hFolderFront(250, 206, 96);
const QColor s_hArrow(40, 120, 200);

// An image of p_nSize pixels painted by p_fnDraw on a 16 x 16 grid, scaled to the size.
QPixmap Draw(int p_nSize, const std::function<void(QPainter&)>& p_fnDraw)
{
    return QPixmap::fromImage(ZDrawnImage(p_nSize, ImageSize, p_fnDraw));
}

void DrawFolderBack(QPainter& p_hPainter)
{
    QPainterPath hBack;
    hBack.moveTo(1.5, 3.5);
    hBack.lineTo(6, 3.5);
    hBack.lineTo(7.5, 5);
    hBack.lineTo(14.5, 5);
    hBack.lineTo(14.5, 13.5);
    hBack.lineTo(1.5, 13.5);
    hBack.closeSubpath();
    p_hPainter.setPen(QPen(s_hOutline, 1));
    p_hPainter.setBrush(s_hFolderBack);
    p_hPainter.drawPath(hBack);
}

// A ring of arrows: p_nStart and p_nSpan in degrees, the head at the end of the span.
void DrawArcArrow(QPainter& p_hPainter, const QRectF& p_stRect, qreal p_nStart, qreal p_nSpan, const QColor& p_hColor)
{
    QPainterPath hArc;
    hArc.arcMoveTo(p_stRect, p_nStart);
    hArc.arcTo(p_stRect, p_nStart, p_nSpan);
    p_hPainter.setPen(QPen(p_hColor, 2.2, Qt::SolidLine, Qt::FlatCap));
    p_hPainter.setBrush(Qt::NoBrush);
    p_hPainter.drawPath(hArc);
    // The head: a small triangle at the end of the arc, pointing along it.
    const QPointF ptEnd = hArc.currentPosition();
    const qreal nAngle = hArc.angleAtPercent(1.0);
    p_hPainter.save();
    p_hPainter.translate(ptEnd);
    p_hPainter.rotate(-nAngle);
    p_hPainter.setPen(Qt::NoPen);
    p_hPainter.setBrush(p_hColor);
    p_hPainter.drawPolygon(QPolygonF({QPointF(3.2, 0), QPointF(-1.2, -3.2), QPointF(-1.2, 3.2)}));
    p_hPainter.restore();
}

// A magnifying glass with a small arrow beside it, pointing down (next) or up (previous).
void DrawSearch(QPainter& p_hPainter, bool p_bNext)
{
    p_hPainter.setPen(QPen(QColor(60, 60, 70), 1.6));
    p_hPainter.setBrush(QColor(200, 230, 255));
    p_hPainter.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    p_hPainter.setPen(QPen(QColor(60, 60, 70), 2.4, Qt::SolidLine, Qt::RoundCap));
    p_hPainter.drawLine(QPointF(8.5, 8.5), QPointF(11, 11));
    QPolygonF hArrow = p_bNext ? QPolygonF({QPointF(10, 9), QPointF(15.5, 9), QPointF(12.75, 15)})
                               : QPolygonF({QPointF(10, 15), QPointF(15.5, 15), QPointF(12.75, 9)});
    p_hPainter.setPen(QPen(QColor(20, 70, 140), 0.8));
    p_hPainter.setBrush(s_hArrow);
    p_hPainter.drawPolygon(hArrow);
}

} // namespace

QPixmap ZViewerImages::FolderClosed()
{
    return Draw(ImageSize, [](QPainter& p_hPainter) {
        DrawFolderBack(p_hPainter);
        p_hPainter.setBrush(s_hFolderFront);
        p_hPainter.drawRect(QRectF(1.5, 6.5, 13, 7));
    });
}

QPixmap ZViewerImages::FolderOpen()
{
    return Draw(ImageSize, [](QPainter& p_hPainter) {
        DrawFolderBack(p_hPainter);
        // A sheet of paper inside, and the front flap tilted open.
        p_hPainter.setBrush(Qt::white);
        p_hPainter.drawRect(QRectF(3.5, 4.5, 9, 6));
        QPainterPath hFront;
        hFront.moveTo(3.5, 7.5);
        hFront.lineTo(15.5, 7.5);
        hFront.lineTo(13.5, 13.5);
        hFront.lineTo(1.5, 13.5);
        hFront.closeSubpath();
        p_hPainter.setBrush(s_hFolderFront);
        p_hPainter.drawPath(hFront);
    });
}

QPixmap ZViewerImages::Refresh()
{
    return Draw(ImageSize, [](QPainter& p_hPainter) {
        const QRectF stRing(2.5, 2.5, 11, 11);
        DrawArcArrow(p_hPainter, stRing, 100, 150, QColor(40, 150, 60));
        DrawArcArrow(p_hPainter, stRing, 280, 150, QColor(40, 150, 60));
    });
}

QPixmap ZViewerImages::SearchNext()
{
    return Draw(ImageSize, [](QPainter& p_hPainter) { DrawSearch(p_hPainter, true); });
}

QPixmap ZViewerImages::SearchPrevious()
{
    return Draw(ImageSize, [](QPainter& p_hPainter) { DrawSearch(p_hPainter, false); });
}

QIcon ZViewerImages::WindowIcon()
{
    // A log book: an open folder of letters with the magnifying glass over it.
    QIcon hIcon;
    for (const int nSize : {16, 32, 48}) {
        hIcon.addPixmap(Draw(nSize, [](QPainter& p_hPainter) {
            DrawFolderBack(p_hPainter);
            p_hPainter.setBrush(Qt::white);
            p_hPainter.drawRect(QRectF(3.5, 4.5, 9, 6));
            p_hPainter.setPen(QPen(QColor(120, 120, 140), 0.6));
            for (const qreal nY : {6.0, 7.5, 9.0})
                p_hPainter.drawLine(QPointF(4.5, nY), QPointF(11.5, nY));
            p_hPainter.setPen(QPen(s_hOutline, 1));
            p_hPainter.setBrush(s_hFolderFront);
            p_hPainter.drawRect(QRectF(1.5, 8.5, 13, 5));
            p_hPainter.translate(6, 5);
            p_hPainter.scale(0.6, 0.6);
            DrawSearch(p_hPainter, true);
        }));
    }
    return hIcon;
}
