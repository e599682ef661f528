/*
 * Paints small page icons: PageImage makes a transparent 16 by 16 pixmap and hands its painter to
 * the helper for the requested page. Each helper sets its own pen and brush.
 */
#include "ZDemoArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void PaintInbox(QPainter& p)
{
    // A pen 1 wide is centred on its path, so the .5 coordinates let straight edges fill whole
    // pixels instead of blurring over two.
    p.setPen(QPen(QColor(60, 80, 130), 1));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    QPainterPath hFlap;
    hFlap.moveTo(1.5, 3.5);
    hFlap.lineTo(8, 9);
    hFlap.lineTo(14.5, 3.5);
    // Without this the open flap would be filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(hFlap);
}

void PaintSent(QPainter& p)
{
    QPainterPath hPlane;
    hPlane.moveTo(1, 8);
    hPlane.lineTo(15, 2);
    hPlane.lineTo(10, 14);
    hPlane.lineTo(7.5, 9.5);
    hPlane.closeSubpath();
    p.setPen(QPen(QColor(30, 100, 60), 1));
    p.setBrush(QColor(120, 200, 140));
    p.drawPath(hPlane);
    p.drawLine(QPointF(7.5, 9.5), QPointF(15, 2));
}

void PaintContacts(QPainter& p)
{
    p.setPen(QPen(QColor(130, 70, 40), 1));
    p.setBrush(QColor(240, 180, 120));
    p.drawEllipse(QPointF(8, 5), 3, 3);
    p.setBrush(QColor(200, 110, 70));
    p.drawRoundedRect(QRectF(3, 9.5, 10, 5.5), 2.5, 2.5);
}

} // namespace

QPixmap ZDemoArt::PageImage(ZPageImage p_ePage)
{
    QPixmap hImage(16, 16);
    // A new pixmap's content is undefined until it is filled.
    hImage.fill(Qt::transparent);
    QPainter p(&hImage);
    p.setRenderHint(QPainter::Antialiasing);
    switch (p_ePage) {
    case ZPageImage::Inbox:
        PaintInbox(p);
        break;
    case ZPageImage::Sent:
        PaintSent(p);
        break;
    case ZPageImage::Contacts:
        PaintContacts(p);
        break;
    }
    return hImage;
}
