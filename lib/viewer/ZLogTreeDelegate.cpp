/*
 * Draws a selected node in two passes: the style paints the item without its text or selection
 * state, then the text and its coloured background go on top.
 */
#include "viewer/ZLogTreeDelegate.h"

#include <QApplication>
#include <QPainter>

void ZLogTreeDelegate::paint(QPainter* p_hPainter, const QStyleOptionViewItem& p_stOption, const QModelIndex& p_hIndex) const
{
    if (!(p_stOption.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(p_hPainter, p_stOption, p_hIndex);
        return;
    }
    QStyleOptionViewItem stOption = p_stOption;
    initStyleOption(&stOption, p_hIndex);
    const QWidget* hWidget = stOption.widget;
    QStyle* hStyle = hWidget ? hWidget->style() : QApplication::style();
    // Measured while the option still holds its text, since the rectangle depends on it.
    const QRect stText = hStyle->subElementRect(QStyle::SE_ItemViewItemText, &stOption, hWidget);
    const QString sText = stOption.text;

    // The image (the open folder) as for any node, then the node's own selection and text.
    stOption.icon = QIcon(stOption.icon.pixmap(stOption.decorationSize, QIcon::Selected));
    // Without the selected state the style would pick the normal icon, which is why the selected
    // pixmap was made the icon beforehand.
    stOption.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    stOption.text.clear();
    hStyle->drawControl(QStyle::CE_ItemViewItem, &stOption, p_hPainter, hWidget);

    p_hPainter->save();
    p_hPainter->fillRect(stText.adjusted(0, 0, 4, 0), QColor::fromRgb(SelectionColor));
    p_hPainter->setFont(stOption.font);
    p_hPainter->setPen(stOption.palette.color(QPalette::Text));
    p_hPainter->drawText(stText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sText);
    p_hPainter->restore();
}
