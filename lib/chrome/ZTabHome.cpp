#include "chrome/ZTabHome.h"

#include "chrome/ZWindowContent.h"
#include "edit/ZGuardedCall.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "edit/ZUiFont.h"
#include "platform/ZImageList.h"
#include "style/ZColorMan.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

ZTabHome::ZTabHome(QWidget* p_hParent) : QWidget(p_hParent), m_hTabPages(new ZTabPageCollection(this))
{
    // Everything is painted in the paint pass, over the whole strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFont(ZUiFont::MsUiGothic());
    connect(m_hTabPages, &ZCollectionWithEvent::Inserted, this, [this](int i, QObject*) { OnInserted(i); });
    connect(m_hTabPages, &ZCollectionWithEvent::Removed, this, [this](int i, QObject*) { OnRemoved(i); });
    connect(m_hTabPages, &ZCollectionWithEvent::Replaced, this, &ZTabHome::Relayout);
    connect(m_hTabPages, &ZCollectionWithEvent::Clearing, this, &ZTabHome::OnClearing);
    m_hHoverTimer.setInterval(m_nHoverDelay);
    connect(&m_hHoverTimer, &QTimer::timeout, this, &ZTabHome::OnHoverTick);
    UpdateSize();
}

ZTabHome::~ZTabHome()
{
    // The pages go before the strip's own members, so no event of theirs reaches a half-gone strip.
    m_hTabPages->disconnect(this);
}

ZWindowContent* ZTabHome::WindowContent() const
{
    return m_hWindowContent;
}

void ZTabHome::SetWindowContent(ZWindowContent* p_hWindowContent)
{
    m_hWindowContent = p_hWindowContent;
}

void ZTabHome::SetSelectedIndex(int p_nIndex)
{
    m_nSelectedIndex = p_nIndex >= 0 && p_nIndex < m_hTabPages->Count() ? p_nIndex : -1;
    Recalc();
    update();
}

void ZTabHome::SetEdging(ZEdge p_cEdge)
{
    if (p_cEdge == m_cEdge)
        return;
    m_cEdge = p_cEdge;
    Relayout();
}

// The same page stays selected when one is inserted before it; the first page is selected.
void ZTabHome::OnInserted(int p_nIndex)
{
    if (m_nSelectedIndex == -1)
        m_nSelectedIndex = 0;
    else if (p_nIndex <= m_nSelectedIndex)
        ++m_nSelectedIndex;
    Relayout();
}

// The same page stays selected when one before it goes; when the selected page goes, the page
// that takes its place (or the new last one) is selected. A hover ends with the page it was on.
void ZTabHome::OnRemoved(int p_nIndex)
{
    CancelHover();
    const int nCount = m_hTabPages->Count();
    if (m_nSelectedIndex > p_nIndex || m_nSelectedIndex >= nCount)
        --m_nSelectedIndex;
    Relayout();
}

// The pages are still listed while the collection announces that it empties itself; the tabs
// go now, so nothing paints a page on its way out, and the strip shrinks once the list is empty.
void ZTabHome::OnClearing()
{
    CancelHover();
    m_nSelectedIndex = -1;
    m_hDrawTabs.clear();
    update();
    QMetaObject::invokeMethod(this, &ZTabHome::Relayout, Qt::QueuedConnection);
}

void ZTabHome::Relayout()
{
    UpdateSize();
    Recalc();
    update();
}

double ZTabHome::TitleWidth(const QString& p_sTitle) const
{
    return QFontMetricsF(font()).horizontalAdvance(p_sTitle);
}

int ZTabHome::LineHeight() const
{
    return QFontMetrics(font()).height();
}

// The strip is as wide as a line of text with its margins and as long as its tabs, with room
// for the longest title on the selected one.
void ZTabHome::UpdateSize()
{
    m_nTextMax = 0;
    for (int i = 0; i < m_hTabPages->Count(); ++i) {
        const double nWidth = TitleWidth(m_hTabPages->Item(i)->Title());
        if (nWidth > m_nTextMax)
            m_nTextMax = int(nWidth) + 3;
    }
    const QSize stSize(LineHeight() + 9, m_hTabPages->Count() * m_nTabLength + m_nTextMax + m_nBgnGap + m_nEndGap);
    if (size() != stSize || minimumSize() != stSize || maximumSize() != stSize)
        setFixedSize(stSize);
}

void ZTabHome::Recalc()
{
    m_hDrawTabs.clear();
    if (m_cEdge != ZEdgeLeft && m_cEdge != ZEdgeRight)
        return;
    const bool bLeft = m_cEdge == ZEdgeLeft;
    const int x = bLeft ? 0 : _nsideGap;
    const int nWidth = bLeft ? width() - 4 : width() - _nsideGap;
    int y = m_nBgnGap;
    for (int i = 0; i < m_hTabPages->Count(); ++i) {
        const int nLength = i == m_nSelectedIndex ? m_nTextMax + m_nTabLength : m_nTabLength;
        m_hDrawTabs.append(ZDrawTab(i, QRect(x, y, nWidth, nLength), m_hTabPages->Item(i)));
        y += nLength;
    }
}

void ZTabHome::Select(int p_nIndex)
{
    if (p_nIndex == m_nSelectedIndex)
        return;
    m_nSelectedIndex = p_nIndex;
    Recalc();
    update();
}

int ZTabHome::TabAt(const QPoint& p_pt) const
{
    for (const ZDrawTab& stTab : m_hDrawTabs)
        if (stTab.DrawRect().contains(p_pt))
            return stTab.Index();
    return -1;
}

void ZTabHome::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    UpdateSize();
    Recalc();
}

void ZTabHome::changeEvent(QEvent* p_hEvent)
{
    if (p_hEvent->type() == QEvent::FontChange)
        Relayout();
    QWidget::changeEvent(p_hEvent);
}

// ---- Mouse -------------------------------------------------------------------------------

void ZTabHome::mouseMoveEvent(QMouseEvent* p_hEvent)
{
    const int nTab = TabAt(p_hEvent->position().toPoint());
    if (nTab != -1) {
        if (nTab != m_nHoverItem && nTab != m_nHoverOver) {
            // A running delay keeps its schedule when the mouse moves on to another tab.
            if (!m_hHoverTimer.isActive())
                m_hHoverTimer.start();
            m_nHoverOver = nTab;
        }
    } else if (m_nHoverItem != -1 || m_nHoverOver != -1) {
        CancelHover();
    }
}

void ZTabHome::OnHoverTick()
{
    m_hHoverTimer.stop();
    if (m_nHoverOver == -1 || m_nHoverItem == m_nHoverOver)
        return;
    m_nHoverItem = m_nHoverOver;
    m_nHoverOver = -1;
    Select(m_nHoverItem);
    ZGuardedCall([&] { Q_EMIT PageOver(this, m_nSelectedIndex); });
}

void ZTabHome::mousePressEvent(QMouseEvent* p_hEvent)
{
    if (p_hEvent->button() != Qt::LeftButton)
        return;
    const int nTab = TabAt(p_hEvent->position().toPoint());
    if (nTab == -1)
        return;
    m_hHoverTimer.stop();
    m_nHoverItem = m_nSelectedIndex;
    m_nHoverOver = m_nSelectedIndex;
    Select(nTab);
    ZGuardedCall([&] { Q_EMIT PageClicked(this, m_nSelectedIndex); });
}

void ZTabHome::leaveEvent(QEvent* p_hEvent)
{
    CancelHover();
    QWidget::leaveEvent(p_hEvent);
}

void ZTabHome::CancelHover()
{
    if (m_nHoverOver != -1) {
        m_hHoverTimer.stop();
        m_nHoverOver = -1;
    }
    if (m_nHoverItem != -1) {
        m_nHoverItem = -1;
        ZGuardedCall([&] { Q_EMIT PagesLeave(this); });
    }
}

// ---- Painting ----------------------------------------------------------------------------

void ZTabHome::paintEvent(QPaintEvent*)
{
    QPainter hPainter(this);
    hPainter.fillRect(rect(), ZColorMan::BaseColor());
    PaintOutline(hPainter);
    for (const ZDrawTab& stTab : m_hDrawTabs)
        PaintTab(hPainter, stTab);
}

// The band behind the tabs, shaded from the control colour on the left to the base colour.
void ZTabHome::PaintOutline(QPainter& p_hPainter)
{
    if (m_cEdge != ZEdgeLeft && m_cEdge != ZEdgeRight)
        return;
    const int x = m_cEdge == ZEdgeLeft ? -1 : _nsideGap;
    const QRect rcBand(x, m_nBgnGap, width() - 3, height() - m_nBgnGap - m_nEndGap);
    if (rcBand.isEmpty())
        return;
    QLinearGradient hGradient(rcBand.left(), 0, rcBand.right() + 1, 0);
    hGradient.setColorAt(0, palette().color(QPalette::Button));
    hGradient.setColorAt(1, ZColorMan::BaseColor());
    p_hPainter.fillRect(rcBand, hGradient);
}

void ZTabHome::PaintTab(QPainter& p_hPainter, const ZDrawTab& p_stTab)
{
    const QRect rcTab = p_stTab.DrawRect();
    // One pixel wider; at the left edge also one to the left, so its left side lies beyond the edge.
    QRect rcOutline = rcTab.adjusted(0, 0, 1, 0);
    if (m_cEdge == ZEdgeLeft)
        rcOutline.translate(-1, 0);
    p_hPainter.setPen(ZColorMan::MenuSeparatorColor());
    p_hPainter.setBrush(Qt::NoBrush);
    p_hPainter.drawRect(rcOutline);

    const ZTabPage* hPage = p_stTab.TabPage();
    if (hPage->ImgList() && hPage->ImgIndex() != -1) {
        const QPixmap hImage = hPage->ImgList()->Image(hPage->ImgIndex());
        if (!hImage.isNull())
            p_hPainter.drawPixmap(QRect(rcTab.left() + (rcTab.width() - m_nImgVec) / 2, rcTab.top() + m_nImgGap,
                                        m_nImgVec, m_nImgVec), hImage);
    }
    if (p_stTab.Index() == m_nSelectedIndex)
        PaintTitle(p_hPainter, rcTab.adjusted(0, m_nTabLength, 0, 0), hPage->Title());
}

// Written top to bottom, turned a quarter clockwise, centred both ways, neither wrapped nor cut.
void ZTabHome::PaintTitle(QPainter& p_hPainter, const QRect& p_rcTitle, const QString& p_sTitle)
{
    if (p_sTitle.isEmpty())
        return;
    p_hPainter.save();
    p_hPainter.setPen(palette().color(QPalette::WindowText));
    p_hPainter.setFont(font());
    p_hPainter.translate(QRectF(p_rcTitle).center());
    p_hPainter.rotate(90);
    const QRectF rcTurned(-p_rcTitle.height() / 2.0, -p_rcTitle.width() / 2.0, p_rcTitle.height(), p_rcTitle.width());
    p_hPainter.drawText(rcTurned, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, p_sTitle);
    p_hPainter.restore();
}
