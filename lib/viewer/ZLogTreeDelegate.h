#pragma once

#include <QStyledItemDelegate>

// Paints the selected node of the log viewer's folder tree: its text bounds, widened by 4
// pixels, filled with the selection colour (175, 196, 248), and its text in the tree's font and
// text colour. Every other node is painted in the standard way.
class ZLogTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr QRgb SelectionColor = 0xFFAFC4F8;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p_hPainter, const QStyleOptionViewItem& p_stOption, const QModelIndex& p_hIndex) const override;
};
