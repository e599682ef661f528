#pragma once

#include "message/ZSendRecvIndex.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

class ZRcvData;

// The store step of the messenger: puts a received or a sent message into the user's logs
// through the library, whole or not at all as far as the logs show it.
//
// A received message: its header read into a record (AnalyzeRecvHeader), the peer's address
// added, the attachments written (SaveAttachForReceiveLog), the texts appended to the receive
// log (SaveData), the record appended to the receive list and the history. A sent message:
// the same with the send log and the send list, m_nSendRecv 0, and no history.
//
// A message counts as stored once its record is in the list. When a step fails, the steps
// before it are undone where they left something behind (the new attachment folder goes); a
// message text already appended to a message file stays there unlisted, out of every view.
// Before anything is written, the free space must hold the message twice over.
//
// One store serialises its operations, so messages arriving on several connections at once
// never pick the same attachment folder. Any thread.
class ZMessageStore
{
public:
    // How many records the history keeps.
    static constexpr qint32 HistoryCount = 20;

    // The record of the stored message, or none with the reason in p_sReason.
    std::optional<ZSendRecvIndex> StoreReceived(const ZRcvData& p_hMessage, QString& p_sReason);
    std::optional<ZSendRecvIndex> StoreSent(const QString& p_sHeader, const QString& p_sBody,
                                            const QStringList& p_hAttachFiles, QString& p_sReason);

    // The folder that holds the user's settings, logs and lists.
    static QString UserDataDirectory();

private:
    std::optional<ZSendRecvIndex> Store(ZSendRecvIndex p_hIndex, const QString& p_sHeader, const QString& p_sBody,
                                        qint64 p_nBytes, const std::function<bool(QString&)>& p_fnAttach,
                                        QString& p_sReason);
    static bool HasRoomFor(qint64 p_nBytes);
    // The attachment folders of today below the root of p_nSendRecv.
    static QStringList TodaysAttachFolders(qint32 p_nSendRecv);
    static void RemoveNewAttachFolders(qint32 p_nSendRecv, const QStringList& p_hBefore);

    std::mutex m_hLock;
};
