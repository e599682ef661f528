#pragma once

#include <QStyledItemDelegate>

class ZAttachList;

// Draws the items of the attachment list: the selection colour and focus frame, the file's
// icon at the item's top-left corner and its name beside it on one line.
class ZAttachItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ZAttachItemDelegate(ZAttachList* p_hList);

    void paint(QPainter* p_hPainter, const QStyleOptionViewItem& p_stOption, const QModelIndex& p_hIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& p_stOption, const QModelIndex& p_hIndex) const override;

private:
    ZAttachList* m_hList;
};
