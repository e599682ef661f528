/*
 * Paints the items of the attachment list and reports their size. Font, colours, icons and item
 * size come from the ZAttachList, while the model index supplies the icon number and the name.
 */
#include "edit/ZAttachItemDelegate.h"

#include "edit/ZAttachList.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ZAttachItemDelegate::ZAttachItemDelegate(ZAttachList* p_hList) : QStyledItemDelegate(p_hList), m_hList(p_hList)
{
}

void ZAttachItemDelegate::paint(QPainter* p_hPainter, const QStyleOptionViewItem& p_stOption, const QModelIndex& p_hIndex) const
{
    const QRect stBounds = p_stOption.rect;
    p_hPainter->save();
    if (p_stOption.state & QStyle::State_Selected) {
        p_hPainter->fillRect(stBounds, ZAttachList::SelectedColor());
        if (p_stOption.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect stFocus;
            stFocus.initFrom(m_hList);
            stFocus.rect = stBounds;
            stFocus.backgroundColor = ZAttachList::SelectedColor();
            m_hList->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &stFocus, p_hPainter, m_hList);
        }
    } else {
        p_hPainter->fillRect(stBounds, m_hList->palette().color(QPalette::Base));
    }

    // An icon number outside the list's icons gives a null icon; the 16 pixels beside the name
    // then stay blank.
    const QIcon hIcon = m_hList->ItemIcon(p_hIndex.data(ZAttachList::IconIndexRole).toInt());
    if (!hIcon.isNull())
        hIcon.paint(p_hPainter, QRect(stBounds.topLeft(), QSize(16, 16)));

    p_hPainter->setFont(m_hList->font());
    p_hPainter->setPen(m_hList->palette().color(QPalette::Text));
    // The name starts right of the 16-pixel icon. In an item narrower than that the width is held
    // at 0 rather than going negative.
    const QRect stText(stBounds.left() + 16, stBounds.top(), std::max(0, stBounds.width() - 16), stBounds.height());
    p_hPainter->drawText(stText, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, p_hIndex.data(Qt::DisplayRole).toString());
    p_hPainter->restore();
}

QSize ZAttachItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // One size for all items, which the list's uniform item sizes rely on.
    return m_hList->ItemSize();
}
