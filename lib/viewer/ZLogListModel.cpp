/*
 * Serves a list of records to a view as a flat, read-only table. SetRecords replaces the whole
 * list at once; data and headerData then answer for one cell at a time, with text for the display
 * role only.
 */
#include "viewer/ZLogListModel.h"

ZLogListModel::ZLogListModel(QObject* p_hParent) : QAbstractTableModel(p_hParent) {}

void ZLogListModel::SetRecords(QList<ZSendRecvIndex> p_hRecords)
{
    beginResetModel();
    m_hRecords = std::move(p_hRecords);
    endResetModel();
}

void ZLogListModel::Clear()
{
    SetRecords({});
}

int ZLogListModel::rowCount(const QModelIndex& p_hParent) const
{
    return p_hParent.isValid() ? 0 : int(m_hRecords.size());
}

int ZLogListModel::columnCount(const QModelIndex& p_hParent) const
{
    return p_hParent.isValid() ? 0 : ColumnCount;
}

QVariant ZLogListModel::data(const QModelIndex& p_hIndex, int p_nRole) const
{
    // isValid rules out negative rows; a column outside the four falls through the switch to an
    // empty value.
    if (p_nRole != Qt::DisplayRole || !p_hIndex.isValid() || p_hIndex.row() >= m_hRecords.size())
        return {};
    const ZSendRecvIndex& hRecord = m_hRecords.at(p_hIndex.row());
    switch (p_hIndex.column()) {
    case DateColumn:
        return hRecord.m_sDate;
    case FromColumn:
        return hRecord.m_sFrom;
    case ToColumn:
        return hRecord.m_sTo;
    case IpColumn:
        return IpText(hRecord.m_nAddress);
    }
    return {};
}

QVariant ZLogListModel::headerData(int p_nSection, Qt::Orientation p_eOrientation, int p_nRole) const
{
    if (p_nRole != Qt::DisplayRole || p_eOrientation != Qt::Horizontal)
        return {};
    switch (p_nSection) {
    case DateColumn:
        return QStringLiteral("日付");
    case FromColumn:
        return QStringLiteral("From");
    case ToColumn:
        return QStringLiteral("To");
    case IpColumn:
        return QStringLiteral("IP");
    }
    return {};
}

QString ZLogListModel::IpText(qint64 p_nAddress)
{
    if (p_nAddress == 0)
        return QString();
    const quint64 nAddress = quint64(p_nAddress);
    // 16777343 is 0x0100007F: the lowest byte 0x7F gives 127, the next two 0 and the highest 1, so
    // 127.0.0.1. Bits above the lowest 32 are ignored.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(nAddress & 0xFF)
        .arg((nAddress >> 8) & 0xFF)
        .arg((nAddress >> 16) & 0xFF)
        .arg((nAddress >> 24) & 0xFF);
}
