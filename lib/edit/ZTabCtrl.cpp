/*
 * Lays out and paints a strip of tabs and shows the control of the selected page beside it. Events
 * of the page collection adopt or release a page's control and keep the selected index in step,
 * and MoveSelection and ShowPage carry out a selection. SetTabTop, SetTabHide and the insert,
 * replace and clear events just set m_bRecalc and ask for a repaint; paintEvent then runs Recalc,
 * which fills the rectangles that painting and mouse hits read. Resizing, removal, SetButton and
 * AddTabPage lay out at once instead.
 */
#include "edit/ZTabCtrl.h"

#include "edit/ZGuardedCall.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "edit/ZUiFont.h"
#include "platform/ZImageList.h"
#include "style/ZColorMan.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using BodyType = ZMsgEditHome::ZMsgEditBodyType;

// The room the two buttons keep free at the right end of the strip.
constexpr int s_nButtonsRoom = 2 * (ZTabCtrl::s_m_nButtonWidht + ZTabCtrl::s_m_nButtonGap);

// The edge just past the rectangle: x 0 and width 400 give 400, where QRect::right() gives 399.
// The layout sums count on this.
int Right(const QRect& p_stRect)
{
    return p_stRect.x() + p_stRect.width();
}

int Bottom(const QRect& p_stRect)
{
    return p_stRect.y() + p_stRect.height();
}

} // namespace

ZTabCtrl::ZTabCtrl(QWidget* p_hParent) : QWidget(p_hParent)
{
    // Every pixel is painted here, so the background step paints nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab widths are measured and titles painted with this font.
    setFont(ZUiFont::MsUiGothic());
    qRegisterMetaType<ZTabPage*>();
    m_hTabPages = new ZTabPageCollection(this);
    connect(m_hTabPages, &ZCollectionWithEvent::Inserted, this, &ZTabCtrl::OnInserted);
    connect(m_hTabPages, &ZCollectionWithEvent::Removing, this, &ZTabCtrl::OnRemoving);
    connect(m_hTabPages, &ZCollectionWithEvent::Removed, this, &ZTabCtrl::OnRemoved);
    connect(m_hTabPages, &ZCollectionWithEvent::Clearing, this, &ZTabCtrl::OnClearing);
    connect(m_hTabPages, &ZCollectionWithEvent::Replaced, this, &ZTabCtrl::OnReplaced);
}

ZTabCtrl::~ZTabCtrl()
{
    // The pages' controls and the buttons go with the children; the collection must not drive
    // a control that is being taken apart.
    m_hTabPages->disconnect(this);
}

// --- Selection -----------------------------------------------------------------------------

ZTabPage* ZTabCtrl::PageAt(int p_nIndex) const
{
    // The selected index is -1 while no page is selected, so callers may pass it here and get
    // null.
    if (p_nIndex < 0 || p_nIndex >= m_hTabPages->Count())
        return nullptr;
    return qobject_cast<ZTabPage*>(m_hTabPages->At(p_nIndex));
}

void ZTabCtrl::SetSelectedIndex(int p_nIndex)
{
    if (p_nIndex < 0 || p_nIndex >= m_hTabPages->Count() || p_nIndex == m_nPageSelected)
        return;
    MoveSelection(p_nIndex);
}

// Does not check the index or compare it with the current one; callers do. The old page is hidden
// while m_nPageSelected still names it, and the new index is stored before ShowPage, so a
// TabPageChange handler already reads the new SelectedIndex().
void ZTabCtrl::MoveSelection(int p_nIndex)
{
    HidePage(PageAt(m_nPageSelected));
    m_nPageSelected = p_nIndex;
    ShowPage(p_nIndex);
    update();
}

void ZTabCtrl::HidePage(ZTabPage* p_hPage)
{
    if (!p_hPage)
        return;
    if (QWidget* hControl = p_hPage->Ctrl())
        hControl->hide();
    p_hPage->SetSelected(false);
}

// Raises TabPageChange as its last step, when the control is shown and the page marked selected.
// An index without a page, such as -1 after the last page went, raises nothing.
void ZTabCtrl::ShowPage(int p_nIndex)
{
    ZTabPage* hPage = PageAt(p_nIndex);
    if (!hPage)
        return;
    if (QWidget* hControl = hPage->Ctrl())
        hControl->show();
    hPage->SetSelected(true);
    ZGuardedCall([&] { Q_EMIT TabPageChange(hPage, p_nIndex); });
}

void ZTabCtrl::SetTabTop(bool p_b)
{
    m_bTabTop = p_b;
    // The layout waits for the next paint; until then TabsArea() and PageArea() give the old
    // places.
    m_bRecalc = true;
    update();
}

void ZTabCtrl::SetTabHide(bool p_b)
{
    m_bTabHide = p_b;
    m_bRecalc = true;
    update();
}

// --- Collection events ---------------------------------------------------------------------

void ZTabCtrl::AdoptControl(ZTabPage* p_hPage)
{
    if (!p_hPage)
        return;
    if (QWidget* hControl = p_hPage->Ctrl()) {
        // Hidden before it becomes a child, so that the control of an unselected page does not
        // cover the selected one. ShowPage brings it up later.
        hControl->hide();
        hControl->setParent(this);
    }
}

void ZTabCtrl::ReleaseControl(ZTabPage* p_hPage)
{
    if (!p_hPage)
        return;
    // A control that has meanwhile been given another parent is left as it is. One that is still a
    // child here is let go without a parent, so it no longer dies with the tab control.
    if (QWidget* hControl = p_hPage->Ctrl(); hControl && hControl->parentWidget() == this) {
        hControl->hide();
        hControl->setParent(nullptr);
    }
}

void ZTabCtrl::OnInserted(int p_nIndex, QObject* p_hValue)
{
    AdoptControl(qobject_cast<ZTabPage*>(p_hValue));
    // An empty rectangle holds the place of the new tab, so that the rectangles still match the
    // page indexes until the next layout. With page 1 selected, an insertion at 0 moves the
    // selection to 2; with none selected it stays at -1.
    m_hArrayListTabRects.insert(std::clamp<qsizetype>(p_nIndex, 0, m_hArrayListTabRects.size()), QRect());
    // The selection stays with the page that was selected, wherever the new page went.
    if (m_nPageSelected >= 0 && p_nIndex <= m_nPageSelected)
        ++m_nPageSelected;
    // The new tab shows at the next paint.
    m_bRecalc = true;
    update();
}

// Runs while the selected index still counts the leaving page, so the comparison holds. The index
// itself is corrected in OnRemoved.
void ZTabCtrl::OnRemoving(int p_nIndex, QObject* p_hValue)
{
    auto* hPage = qobject_cast<ZTabPage*>(p_hValue);
    if (p_nIndex == m_nPageSelected)
        HidePage(hPage);
    ReleaseControl(hPage);
}

void ZTabCtrl::OnRemoved(int p_nIndex, QObject*)
{
    // With pages 0 to 2, removing selected page 2 selects 1, while removing selected page 1 keeps
    // index 1, now the former page 2. Removing page 0 while 2 is selected gives 1. Removing the
    // sole page gives -1.
    const int nBefore = m_nPageSelected;
    int nSelected = nBefore;
    if (nBefore > p_nIndex)
        nSelected = nBefore - 1;
    else if (nBefore == p_nIndex && nBefore > m_hTabPages->Count() - 1)
        nSelected = nBefore - 1;
    m_nPageSelected = nSelected;
    // The selected page or its index changed: it is brought into view again.
    if (nBefore >= p_nIndex)
        ShowPage(nSelected);
    // ShowPage has run by now, so a TabPageChange handler still sees the tab rectangles from
    // before the removal.
    if (p_nIndex >= 0 && p_nIndex < m_hArrayListTabRects.size())
        m_hArrayListTabRects.removeAt(p_nIndex);
    Recalc();
    update();
}

// Walks the pages while the collection still lists them, and lets each control go. The selection
// drops to -1 without a TabPageChange.
void ZTabCtrl::OnClearing()
{
    for (QObject* hValue : *m_hTabPages) {
        auto* hPage = qobject_cast<ZTabPage*>(hValue);
        HidePage(hPage);
        ReleaseControl(hPage);
    }
    m_nPageSelected = -1;
    m_hArrayListTabRects.clear();
    m_bRecalc = true;
    update();
}

// The selection belongs to the index here: a new page put in the selected place is shown at once
// and raises TabPageChange with the same index. The old control is released before the new one is
// adopted.
void ZTabCtrl::OnReplaced(int p_nIndex, QObject* p_hOld, QObject* p_hNew)
{
    auto* hOld = qobject_cast<ZTabPage*>(p_hOld);
    if (p_nIndex == m_nPageSelected)
        HidePage(hOld);
    ReleaseControl(hOld);
    AdoptControl(qobject_cast<ZTabPage*>(p_hNew));
    if (p_nIndex == m_nPageSelected)
        ShowPage(p_nIndex);
    m_bRecalc = true;
    update();
}

// --- Layout --------------------------------------------------------------------------------

void ZTabCtrl::Recalc()
{
    const int nWidth = width();
    const int nHeight = height();
    if (m_bTabHide) {
        m_stRecPageArea = QRect(0, 0, nWidth, nHeight);
        m_stRecTabsArea = QRect(0, 0, 0, 0);
    } else if (m_bTabTop) {
        m_stRecTabsArea = QRect(0, 0, nWidth, m_nTabAreaHeight);
        m_stRecPageArea = QRect(0, m_nTabAreaHeight, nWidth, nHeight - m_nTabAreaHeight);
    } else {
        m_stRecTabsArea = QRect(0, nHeight - m_nTabAreaHeight, nWidth, m_nTabAreaHeight);
        m_stRecPageArea = QRect(0, 0, nWidth, nHeight - m_nTabAreaHeight);
    }

    const int nCount = m_hTabPages->Count();
    m_hArrayListTabRects.resize(nCount);
    if (!m_bTabHide && nCount > 0) {
        // Places the 20 pixel tabs against the page area. At the top the strip ends at 24, so tabs
        // start at y 3 and end at 23, leaving the last row for the frame line; at the bottom they
        // start one row below the strip's edge.
        const QRect stTemplate = m_bTabTop ? QRect(0, Bottom(m_stRecTabsArea) - 21, m_nTabMinWidth, m_nTabHeight)
                                           : QRect(0, m_stRecTabsArea.y() + 1, m_nTabMinWidth, m_nTabHeight);
        // Leaves out 5 pixels at the end and 34 for the two buttons, whether or not these exist: a
        // strip of 400 gives the tabs 361.
        const int nTabsWidth = (Right(m_stRecTabsArea) - s_m_nTabareaEndInsert - s_nButtonsRoom) - m_stRecTabsArea.x();
        RecalcTabs(m_stRecTabsArea.x(), stTemplate, nTabsWidth);
    }

    // With the strip hidden, PaintFrame draws a line at y 0, so the control starts one pixel
    // lower. A hidden strip and a page area of 400 by 300 give a control at 1, 1 with a size of
    // 398 by 298.
    const int k = m_bTabHide ? 1 : 0;
    for (QObject* hValue : *m_hTabPages) {
        auto* hPage = qobject_cast<ZTabPage*>(hValue);
        QWidget* hControl = hPage ? hPage->Ctrl() : nullptr;
        if (hControl && hControl->parentWidget() == this)
            hControl->setGeometry(m_stRecPageArea.x() + 1, m_stRecPageArea.y() + k,
                                  std::max(m_stRecPageArea.width() - 2, 0), std::max(m_stRecPageArea.height() - k - 1, 0));
    }

    if (m_bHasButton) {
        const int nY = m_stRecTabsArea.y() + (m_stRecTabsArea.height() - s_m_nButtonHeight) / 2 + 2;
        // Counted from the right: at a width of 400 the close button stands at 383 and the clear
        // button at 366.
        const int nCloseX = Right(m_stRecTabsArea) - s_m_nButtonWidht - s_m_nButtonGap;
        m_hButtonClose->move(nCloseX, nY);
        m_hButtonClear->move(nCloseX - s_m_nButtonWidht - s_m_nButtonGap, nY);
    }
    m_bRecalc = false;
}

void ZTabCtrl::RecalcTabs(int p_nLeft, const QRect& p_stTemplate, int p_nWidth)
{
    const int nCount = int(m_hArrayListTabRects.size());
    QList<int> hWidths(nCount, p_stTemplate.width());
    // What is left after each tab has its minimum of 3 pixels and a gap of 1. Two tabs in 361
    // pixels leave 353.
    int nRest = p_nWidth - nCount * (m_nTabMinWidth + 1);
    if (nRest != 0 && nCount > 0) {
        QList<int> hPending(nCount);
        for (int i = 0; i < nCount; ++i)
            hPending[i] = i;
        int nShare = 0;
        // Tabs take what they want up to the share, and those still short try again with the rest.
        // With 353 left and tabs wanting 40 and 300, the first takes 37 and the second 176, then
        // 70, 35 and 16, which makes 300. A negative rest gets one pass that narrows the tabs: ten
        // tabs in 20 pixels leave -20, a share of -2 and widths of 1.
        do {
            // The share divides by all pages, not by the pending ones.
            nShare = nRest / nCount;
            QList<int> hStillPending;
            for (const int i : hPending) {
                int nWant = GetTapPageSpace(i) - hWidths[i];
                if (nWant > nShare) {
                    nWant = nShare;
                    hStillPending.append(i);
                }
                hWidths[i] += nWant;
                nRest -= nWant;
            }
            hPending = hStillPending;
        } while (!hPending.isEmpty() && nShare > 0 && nRest > 0);
    }
    int nX = p_nLeft;
    for (int i = 0; i < nCount; ++i) {
        m_hArrayListTabRects[i] = QRect(nX, p_stTemplate.y(), hWidths[i], p_stTemplate.height());
        nX += hWidths[i] + 1;
    }
}

int ZTabCtrl::GetTapPageSpace(int p_nIndex) const
{
    const ZTabPage* hPage = PageAt(p_nIndex);
    if (!hPage)
        return m_nTabMinWidth;
    int nSpace = 3;
    // The 19 matches the steps in PaintTab: 2 before the image and 17 for the image with its gap.
    // With a title 30 pixels wide the tab wants 3 + 19 + 32 = 54.
    if (hPage->ImgList() && hPage->ImgIndex() != -1)
        nSpace += 19;
    if (!hPage->Title().isEmpty()) {
        QFont hFont = font();
        hFont.setBold(hPage->Selected());
        nSpace += int(QFontMetricsF(hFont).horizontalAdvance(hPage->Title())) + 2;
    }
    return nSpace;
}

void ZTabCtrl::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    // Done at once, not at the next paint, so that the page's control follows the new size.
    Recalc();
}

// --- Painting ------------------------------------------------------------------------------

void ZTabCtrl::paintEvent(QPaintEvent*)
{
    if (m_bRecalc)
        Recalc();
    QPainter hPainter(this);
    hPainter.fillRect(m_stRecTabsArea, ZColorMan::BaseColor());
    hPainter.fillRect(m_stRecPageArea, Qt::white);
    // The frame must come before the tabs, because the selected tab paints over part of its line.
    PaintFrame(hPainter);
    if (!m_bTabHide)
        for (int i = 0; i < m_hArrayListTabRects.size(); ++i)
            PaintTab(hPainter, i);
}

void ZTabCtrl::PaintFrame(QPainter& p_hPainter)
{
    const int W = width();
    const int H = height();
    const QColor hDark = palette().color(QPalette::Dark);
    if (m_bTabHide) {
        QLinearGradient hGradient(0, -1, 0, H);
        hGradient.setColorAt(0, ZColorMan::CaptionColor2());
        hGradient.setColorAt(1, hDark);
        // The lines are filled as rectangles one pixel thick, so that the gradient colours them
        // from top to bottom.
        for (const QRect& stLine : {QRect(0, 0, W, 1), QRect(0, 0, 1, H - 1), QRect(W - 1, 0, 1, H - 1), QRect(0, H - 1, W, 1)})
            p_hPainter.fillRect(stLine, hGradient);
        return;
    }
    p_hPainter.setPen(hDark);
    if (m_bTabTop) {
        const int s = Bottom(m_stRecTabsArea) - 1;
        p_hPainter.drawLine(0, H - 1, 0, s);
        p_hPainter.drawLine(W - 1, s, W - 1, H - 1);
        p_hPainter.drawLine(W - 1, H - 1, 0, H - 1);
        p_hPainter.drawLine(0, s, m_stRecTabsArea.width(), s);
    } else {
        const int t = m_stRecTabsArea.y();
        p_hPainter.drawLine(0, t, 0, 0);
        p_hPainter.drawLine(0, 0, W - 1, 0);
        p_hPainter.drawLine(W - 1, 0, W - 1, t);
        p_hPainter.drawLine(W - 1, t, 0, t);
    }
}

// The image follows the page's control, not its ImgIndex, which just decides by being -1 or not
// whether an image is shown. A control that is no ZMsgEditHome, or none at all, gives 0. The page
// must not be null.
int ZTabCtrl::PageImageIndex(const ZTabPage* p_hPage) const
{
    const auto* hEditor = qobject_cast<const ZMsgEditHome*>(p_hPage->Ctrl());
    if (hEditor && hEditor->BodyType() == BodyType::Html)
        return 2;
    if (hEditor && hEditor->BodyType() == BodyType::Rich)
        return 1;
    return 0;
}

void ZTabCtrl::PaintTab(QPainter& p_hPainter, int p_nIndex)
{
    const ZTabPage* hPage = PageAt(p_nIndex);
    if (!hPage)
        return;
    const QRect& stTab = m_hArrayListTabRects[p_nIndex];
    const int L = stTab.x();
    const int nWidth = stTab.width();
    const int R = L + nWidth;
    const int T = stTab.y();
    const int B = T + m_nTabHeight;
    const bool bSelected = p_nIndex == m_nPageSelected;

    if (bSelected) {
        // The white area is shifted one row towards the page and covers the frame line there, so
        // the selected tab opens into its page. For a top strip it fills rows 4 to 23, and the
        // line runs in row 23.
        p_hPainter.fillRect(QRect(L + 1, m_bTabTop ? T + 1 : T - 1, nWidth - 1, m_nTabHeight), Qt::white);
        p_hPainter.setPen(palette().color(QPalette::Dark));
        if (m_bTabTop) {
            p_hPainter.drawLine(L, B, L, T + 2);
            p_hPainter.drawLine(L, T + 2, L + 2, T);
            p_hPainter.drawLine(R, B, R, T + 2);
            p_hPainter.drawLine(R, T + 2, R - 2, T);
            p_hPainter.drawLine(L + 2, T, R - 2, T);
        } else {
            p_hPainter.drawLine(L, T - 1, L, B - 2);
            p_hPainter.drawLine(L, B - 2, L + 2, B);
            p_hPainter.drawLine(R, T - 1, R, B - 2);
            p_hPainter.drawLine(R, B - 2, R - 2, B);
            p_hPainter.drawLine(L + 2, B, R - 2, B);
        }
    } else if (p_nIndex < m_hArrayListTabRects.size() - 1 && p_nIndex + 1 != m_nPageSelected) {
        // A dark and a white line part two unselected tabs. With tab 2 of 0 to 4 selected, tabs 0
        // and 3 draw them; tab 1 borders on the selected tab's own edge and tab 4 is the last.
        p_hPainter.setPen(ZColorMan::SepDarkColor());
        p_hPainter.drawLine(R - 1, T + 2, R - 1, B - 4);
        p_hPainter.setPen(Qt::white);
        p_hPainter.drawLine(R, T + 3, R, B - 3);
    }

    int x = L + 1;
    // Content stays two pixels short of the right edge. A tab at the minimum width of 3 has no
    // room left and shows neither image nor title.
    const int nLimit = R - 2;
    if (x >= nLimit)
        return;
    if (hPage->ImgList() && hPage->ImgIndex() != -1 && x + 2 <= nLimit) {
        x += 2;
        // The image is drawn whole or not at all. If it does not fit, its 17 pixels are not used
        // up and the title may still take the room.
        if (x + 16 <= nLimit) {
            const QPixmap hImage = hPage->ImgList()->Image(PageImageIndex(hPage));
            if (!hImage.isNull())
                p_hPainter.drawPixmap(QRect(x, T + 3, 16, 16), hImage);
            x += 17;
        }
    }
    x += 1;
    if (x >= nLimit || hPage->Title().isEmpty())
        return;
    const QRect stText(x, T + 5, nLimit - x, (B - 1) - (T + 5));
    const QFontMetrics hMetrics(font());
    // Measured with the same mnemonic flag as it is drawn with, so that an ampersand marking a
    // shortcut counts alike in both.
    const QString sTitle = hMetrics.elidedText(hPage->Title(), Qt::ElideRight, stText.width(), Qt::TextShowMnemonic);
    p_hPainter.setFont(font());
    p_hPainter.setPen(bSelected ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
    p_hPainter.drawText(stText, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
                        sTitle);
}

// --- Mouse ---------------------------------------------------------------------------------

void ZTabCtrl::mousePressEvent(QMouseEvent* p_hEvent)
{
    const QPoint ptAt = p_hEvent->position().toPoint();
    if (m_bTabHide || !m_stRecTabsArea.contains(ptAt))
        return;
    for (int i = 0; i < m_hArrayListTabRects.size(); ++i) {
        // The one pixel gap between tabs and the room behind the last one belong to no tab, so a
        // press there does nothing.
        if (!m_hArrayListTabRects[i].contains(ptAt))
            continue;
        if (i != m_nPageSelected)
            MoveSelection(i);
        // The page is looked up after the selection change, since a TabPageChange handler may have
        // altered the pages. Pressing the tab already selected also moves the focus to its
        // control.
        if (ZTabPage* hPage = PageAt(i); hPage && hPage->Ctrl())
            hPage->Ctrl()->setFocus(Qt::MouseFocusReason);
        return;
    }
}

// --- Compose pages -------------------------------------------------------------------------

void ZTabCtrl::SetImageListTab(std::shared_ptr<ZImageList> p_hList)
{
    // Pages made later by AddTabPage take this list; those already made keep the one they were
    // given.
    m_hImgListTab = std::move(p_hList);
    update();
}

void ZTabCtrl::SetImageListTabButtons(std::shared_ptr<ZImageList> p_hList)
{
    // The buttons take their images when they exist; a list given before that is not kept.
    if (!m_bHasButton)
        return;
    m_hImgListTabButtons = std::move(p_hList);
    m_hButtonClose->SetImgList(m_hImgListTabButtons);
    m_hButtonClose->SetImgIndex(1);
    m_hButtonClear->SetImgList(m_hImgListTabButtons);
    m_hButtonClear->SetImgIndex(3);
}

void ZTabCtrl::SetButton()
{
    if (m_bHasButton)
        return;
    m_hButtonClose = new ZTabButton(QStringLiteral("タブを閉じる"), this);
    m_hButtonClear = new ZTabButton(QStringLiteral("テキストクリア"), this);
    connect(m_hButtonClose, &ZTabButton::ButtonUp, this, &ZTabCtrl::OnCloseButtonUp);
    connect(m_hButtonClear, &ZTabButton::ButtonUp, this, &ZTabCtrl::OnClearButtonUp);
    // Set before Recalc, which places the buttons just when this flag is set. They are shown
    // afterwards, already in position.
    m_bHasButton = true;
    Recalc();
    m_hButtonClose->show();
    m_hButtonClear->show();
}

void ZTabCtrl::AddTabPage(qint32 p_nBodyType)
{
    const auto nType = BodyType(p_nBodyType);
    const QString sTitle = nType == BodyType::Html   ? QStringLiteral("HTML")
                           : nType == BodyType::Rich ? QStringLiteral("RICH")
                                                     : QStringLiteral("TEXT");
    auto* hPage = new ZTabPage(sTitle);
    hPage->SetImgList(m_hImgListTab);
    hPage->SetImgIndex(0);
    auto* hEditor = new ZMsgEditHome(nType);
    hEditor->SetBorderStyle(ZMsgEditHome::ZBorderStyle::None);
    // A copy: later changes of one list do not show in the other.
    if (const ZMsgEditHome* hSelected = SelectedEditor())
        hEditor->SetSelectedIndexArray(QStringList(hSelected->SelectedIndexArray()));
    // Must precede Add: OnInserted adopts the control it finds in the page at that moment.
    hPage->SetCtrl(hEditor);
    m_hTabPages->Add(hPage);
    MoveSelection(m_hTabPages->IndexOf(hPage));
    // Gives the new editor its place now, without waiting for a paint.
    Recalc();
    update();
}

ZMsgEditHome* ZTabCtrl::SelectedEditor() const
{
    const ZTabPage* hPage = PageAt(m_nPageSelected);
    return hPage ? qobject_cast<ZMsgEditHome*>(hPage->Ctrl()) : nullptr;
}

void ZTabCtrl::InsertText(const QString& sText)
{
    if (ZMsgEditHome* hEditor = SelectedEditor())
        hEditor->InsertText(sText);
}

void ZTabCtrl::ClearText()
{
    if (ZMsgEditHome* hEditor = SelectedEditor())
        hEditor->ClearBody();
}

bool ZTabCtrl::AddAttach(const QStringList& p_hArrayAttach)
{
    ZMsgEditHome* hEditor = SelectedEditor();
    return hEditor ? hEditor->AddAttach(p_hArrayAttach) : true;
}

void ZTabCtrl::OnCloseButtonUp()
{
    // The last page cannot be closed.
    ZTabPage* hPage = PageAt(m_nPageSelected);
    if (m_hTabPages->Count() < 2 || !hPage)
        return;
    // hPage was fetched beforehand because this call changes the selection. By its return the
    // removal events have hidden and released the editor and selected a neighbour, so page and
    // editor have to be deleted here.
    m_hTabPages->RemoveAt(m_nPageSelected);
    // The editor goes with its page, once whatever it is doing (a question to the user about
    // an attachment, say) has returned.
    if (QWidget* hControl = hPage->Ctrl())
        hControl->deleteLater();
    hPage->deleteLater();
}

void ZTabCtrl::OnClearButtonUp()
{
    ClearText();
}
