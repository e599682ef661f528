/*
 * Paints a black bar and keeps it across the top of its parent by filtering the parent's resize
 * events. The filter has to move with the bar: event() takes it off the old parent before a change
 * and FollowParent puts it on the new one afterwards.
 */
#include "chrome/ZWindowCaption.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

ZWindowCaption::ZWindowCaption(QWidget* p_hParent) : QWidget(p_hParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_nHeight, m_nHeight);
    setFixedHeight(m_nHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FollowParent();
}

// The parent's resizes keep the caption across its top.
void ZWindowCaption::FollowParent()
{
    if (QWidget* hParent = parentWidget()) {
        hParent->installEventFilter(this);
        DockAtTop();
    }
}

void ZWindowCaption::DockAtTop()
{
    const QWidget* hParent = parentWidget();
    // A layout sets its widgets' geometry itself, and a caption that is a window has screen
    // coordinates, so neither is placed here.
    if (hParent && !hParent->layout() && !isWindow())
        setGeometry(0, 0, hParent->width(), m_nHeight);
}

bool ZWindowCaption::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    if (p_hWatched == parentWidget() && p_hEvent->type() == QEvent::Resize)
        DockAtTop();
    return QWidget::eventFilter(p_hWatched, p_hEvent);
}

bool ZWindowCaption::event(QEvent* p_hEvent)
{
    // At this point parentWidget() is still the old parent.
    if (p_hEvent->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (p_hEvent->type() == QEvent::ParentChange)
        FollowParent();
    return QWidget::event(p_hEvent);
}

void ZWindowCaption::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
