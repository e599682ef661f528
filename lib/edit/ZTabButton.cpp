/*
 * Draws a small image button and raises ButtonUp for a click. The mouse events set the hover and
 * pressed flags through SetState(), which asks for a repaint when a flag changes, and paintEvent()
 * picks its colours from those flags.
 */
#include "edit/ZTabButton.h"

#include "edit/ZGuardedCall.h"
#include "platform/ZImageList.h"
#include "style/ZColorMan.h"

#include <QMouseEvent>
#include <QPainter>

ZTabButton::ZTabButton(const QString& sCaption, QWidget* p_hParent) : QWidget(p_hParent)
{
    setFixedSize(m_nSize, m_nSize);
    setMouseTracking(true);
    // Promises Qt that paintEvent() covers every pixel; both of its branches therefore fill the
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setToolTip(sCaption);
}

ZTabButton::~ZTabButton() = default;

void ZTabButton::SetImgList(std::shared_ptr<ZImageList> p_hList)
{
    m_hImgList = std::move(p_hList);
    update();
}

void ZTabButton::SetImgIndex(qint32 p_nIndex)
{
    m_nImgIndex = p_nIndex;
    update();
}

void ZTabButton::paintEvent(QPaintEvent*)
{
    QPainter hPainter(this);
    const QRect stArea(0, 0, m_nSize, m_nSize);
    if (m_bMouseDown || m_bMouseOver) {
        hPainter.fillRect(stArea, m_bMouseDown ? ZColorMan::BtnDown() : ZColorMan::BtnOver());
        hPainter.setPen(ZColorMan::BtnBorder());
        // The outline reaches one pixel past the given size, so 13 puts the right and bottom edges
        // on the last pixels of 14.
        hPainter.drawRect(0, 0, m_nSize - 1, m_nSize - 1);
    } else {
        hPainter.fillRect(stArea, ZColorMan::BaseColor());
    }
    if (m_hImgList && m_nImgIndex != -1) {
        const QPixmap hImage = m_hImgList->Image(m_nImgIndex);
        if (!hImage.isNull())
            hPainter.drawPixmap(QRect(1, 1, 12, 12), hImage);
    }
}

void ZTabButton::SetState(bool& p_bState, bool p_bValue)
{
    if (p_bState == p_bValue)
        return;
    p_bState = p_bValue;
    update();
}

void ZTabButton::enterEvent(QEnterEvent*)
{
    SetState(m_bMouseOver, true);
}

void ZTabButton::leaveEvent(QEvent*)
{
    SetState(m_bMouseOver, false);
}

void ZTabButton::mouseMoveEvent(QMouseEvent*)
{
    SetState(m_bMouseOver, true);
}

void ZTabButton::mousePressEvent(QMouseEvent*)
{
    SetState(m_bMouseDown, true);
}

void ZTabButton::mouseReleaseEvent(QMouseEvent* p_hEvent)
{
    // Cleared before the signal, so a handler already finds IsMouseDown() false. A release outside
    // the button raises nothing.
    SetState(m_bMouseDown, false);
    if (rect().contains(p_hEvent->position().toPoint()))
        ZGuardedCall([&] { Q_EMIT ButtonUp(this); });
}
