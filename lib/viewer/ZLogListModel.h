#pragma once

#include "message/ZSendRecvIndex.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the log viewer's message list: the records of one index file, newest first, in
// the columns "日付", "From", "To" and "IP". A model rather than one widget item per row, so a
// list of a hundred thousand records shows as soon as it is read: the view asks only for the
// rows it paints.
class ZLogListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, FromColumn, ToColumn, IpColumn, ColumnCount };

    explicit ZLogListModel(QObject* p_hParent = nullptr);

    // Shows p_hRecords, which are in row order (row 0 the newest).
    void SetRecords(QList<ZSendRecvIndex> p_hRecords);
    void Clear();
    const QList<ZSendRecvIndex>& Records() const { return m_hRecords; }

    int rowCount(const QModelIndex& p_hParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& p_hParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& p_hIndex, int p_nRole = Qt::DisplayRole) const override;
    QVariant headerData(int p_nSection, Qt::Orientation p_eOrientation, int p_nRole = Qt::DisplayRole) const override;

    // The stored address in dotted form, the first octet in the lowest byte: 167880896 gives
    // 192.168.1.10. Empty for 0, which stands for no address.
    static QString IpText(qint64 p_nAddress);

private:
    QList<ZSendRecvIndex> m_hRecords;
};
