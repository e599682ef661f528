/*
 * Collects still pictures of a running delivery and joins them into one strip. Capture paints a
 * backdrop, then the visible stage windows from back to front, and stores the result with its
 * caption; Compose reads the stored frames without changing them. Both rely on the area fixed at
 * construction, so the frames share one size.
 */
#include "ZFilmstrip.h"

#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZCharaManager.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "stage/ZSecret.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int CaptionHeight = 28;
constexpr int Gap = 8;

void PaintDesktop(QPainter& p_hPainter, QRect p_hRect)
{
    QLinearGradient hSky(p_hRect.topLeft(), p_hRect.bottomLeft());
    hSky.setColorAt(0, QColor(86, 132, 178));
    hSky.setColorAt(1, QColor(164, 196, 214));
    p_hPainter.fillRect(p_hRect, hSky);
    // A faint grid, so that see-through pixels are plainly see-through.
    p_hPainter.setPen(QColor(255, 255, 255, 40));
    // Starts at a multiple of 32 in screen coordinates: a left edge of 100 gives 96, and the image
    // clips what falls outside.
    for (int x = p_hRect.left() - p_hRect.left() % 32; x < p_hRect.right(); x += 32)
        p_hPainter.drawLine(x, p_hRect.top(), x, p_hRect.bottom());
    for (int y = p_hRect.top() - p_hRect.top() % 32; y < p_hRect.bottom(); y += 32)
        p_hPainter.drawLine(p_hRect.left(), y, p_hRect.right(), y);
}

} // namespace

void ZFilmstrip::Capture(const ZCharaManager& p_hDelivery, const QString& p_sCaption)
{
    QImage hImage(m_hArea.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter hPainter(&hImage);
    // Lets everything below use screen coordinates: with the area's left edge at 100, a window at
    // 130 lands at 30.
    hPainter.translate(-m_hArea.topLeft());
    PaintDesktop(hPainter, m_hArea);

    // Bottom to top as the stage stacks them: between counters 30 and 399 the character stands
    // in front of the door, before and after behind it.
    const bool bCharaInFront = p_hDelivery.Count() > 30 && p_hDelivery.Count() <= 400;
    QList<ZStageWindow*> hOrder{p_hDelivery.DoorBack()};
    if (bCharaInFront)
        hOrder << p_hDelivery.Door() << p_hDelivery.Chara();
    else
        hOrder << p_hDelivery.Chara() << p_hDelivery.Door();
    hOrder << p_hDelivery.Balloon() << p_hDelivery.Secret();
    for (ZStageWindow* hWindow : hOrder) {
        if (!hWindow || !hWindow->isVisible() || hWindow->Opacity() <= 0)
            continue;
        // The painter keeps its opacity between windows, so it is set anew before each one.
        hPainter.setOpacity(hWindow->Opacity());
        hPainter.drawPixmap(hWindow->pos(), hWindow->grab());
    }
    // Painting ends before the list takes its shared copy of the image.
    hPainter.end();
    m_hFrames.append({hImage, p_sCaption});
}

QImage ZFilmstrip::Compose() const
{
    // One gap before each frame and one after the last: two frames 300 wide give 2 * 308 + 8 =
    // 624. Without frames the strip is just 8 wide.
    const int nWidth = qMax(1, int(m_hFrames.size()) * (m_hArea.width() + Gap) + Gap);
    const int nHeight = m_hArea.height() + CaptionHeight + 2 * Gap;
    QImage hStrip(nWidth, nHeight, QImage::Format_RGB32);
    hStrip.fill(QColor(40, 40, 48));
    QPainter hPainter(&hStrip);
    QFont hFont = hPainter.font();
    hFont.setPixelSize(15);
    hPainter.setFont(hFont);
    hPainter.setPen(Qt::white);
    int x = Gap;
    for (const Frame& stFrame : m_hFrames) {
        hPainter.drawImage(x, Gap, stFrame.hImage);
        hPainter.drawText(QRect(x, Gap + m_hArea.height(), m_hArea.width(), CaptionHeight), Qt::AlignCenter,
                          stFrame.sCaption);
        x += m_hArea.width() + Gap;
    }
    return hStrip;
}
