#include "chrome/ZProductArt.h"

#include "style/ZDrawnImage.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every measure below is in 1/32 of the picture, so it scales to any size.
void PaintTile(QPainter& p)
{
    QLinearGradient hTile(0, 0, 0, 32);
    hTile.setColorAt(0, QColor(88, 170, 196));
    hTile.setColorAt(1, QColor(38, 110, 150));
    p.setPen(QPen(QColor(24, 72, 100), 1));
    p.setBrush(hTile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
}

void PaintDoor(QPainter& p)
{
    // The frame, dark inside, where the door has swung open.
    p.setPen(QPen(QColor(70, 42, 22), 1));
    p.setBrush(QColor(40, 28, 24));
    p.drawRect(QRectF(9.5, 5.5, 14, 22));
    // The door leaf, turned towards the viewer on its left hinge.
    QPainterPath hLeaf;
    hLeaf.moveTo(9.5, 5.5);
    hLeaf.lineTo(16.5, 7.5);
    hLeaf.lineTo(16.5, 26.5);
    hLeaf.lineTo(9.5, 27.5);
    hLeaf.closeSubpath();
    p.setBrush(QColor(196, 128, 64));
    p.drawPath(hLeaf);
    p.setBrush(QColor(250, 214, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(15, 17), 1.2, 1.2);
    // The step in front of the door.
    p.setBrush(QColor(230, 226, 214));
    p.drawRect(QRectF(7, 27.5, 19, 2));
}

void PaintLetter(QPainter& p)
{
    const QRectF rcLetter(16.5, 15.5, 12, 9);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(Qt::white);
    p.drawRect(rcLetter);
    QPainterPath hFlap;
    hFlap.moveTo(rcLetter.topLeft());
    hFlap.lineTo(rcLetter.center().x(), rcLetter.top() + 5);
    hFlap.lineTo(rcLetter.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(hFlap);
    // A heart seal, so the letter reads as a message even at 16 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 60, 80));
    p.drawEllipse(QPointF(rcLetter.center().x(), rcLetter.top() + 5.5), 1.6, 1.6);
}

} // namespace

QImage ZProductArt::Picture(int p_nSize)
{
    if (p_nSize < 1)
        return QImage();
    return ZDrawnImage(p_nSize, 32, [](QPainter& p) {
        PaintTile(p);
        PaintDoor(p);
        PaintLetter(p);
    });
}

QIcon ZProductArt::Icon()
{
    QIcon hIcon;
    for (const int nSize : {16, 24, 32, 48})
        hIcon.addPixmap(QPixmap::fromImage(Picture(nSize)));
    return hIcon;
}
