/*
 * Fills a widget with one toolbar that starts at the size of ZRichSetting; no layout is installed,
 * so resizeEvent has to refit the toolbar by hand.
 */
#include "edit/ZHtmlSetting.h"

#include "edit/ZRichSetting.h"

#include <QToolBar>

ZHtmlSetting::ZHtmlSetting(QWidget* p_hParent) : QWidget(p_hParent)
{
    resize(ZRichSetting::m_nWidth, ZRichSetting::m_nHeight);
    m_hToolStriip = new QToolBar(this);
    m_hToolStriip->setMovable(false);
    m_hToolStriip->setGeometry(0, 0, ZRichSetting::m_nWidth, ZRichSetting::m_nHeight);
}

ZHtmlSetting::~ZHtmlSetting() = default;

void ZHtmlSetting::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    m_hToolStriip->setGeometry(rect());
}
