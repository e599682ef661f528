#pragma once

#include "message/ZSendRecvIndex.h"

#include <QList>
#include <QString>

#include <optional>

// The send and receive logs of the current user, below the user data directory. Every
// operation is static, catches its own failures, writes one error line for them and answers
// false or none; none escapes to the caller. Any thread may call any operation.
//
// Index files hold nothing but 472-byte records (ZSendRecvIndex), oldest first; the number of
// records is the file length divided by 472, and bytes behind the last whole record are ignored.
//
//     file          folder below the user data directory    lock name
//     send list     Root/Send/<yyyyMM>/zlist.zdx             ZMESSENGER_MESSAGE_INDEX_<yyyyMM>
//     receive list  Root/Receive/<sender>/<yyyyMM>/zlist.zdx ZMESSENGER_MESSAGE_INDEX_<sender><yyyyMM>
//     history       Log/History/zhistory.zdx                 ZMESSENGER_HISTORY_INDEX
//
// yyyyMM is the local month at the moment of appending. <sender> is the record's m_sFrom with
// white space trimmed at both ends; a sender that holds "/", "\" or a NUL character, or that is
// "." or "..", cannot name a folder and its append fails. A received record whose trimmed sender
// is empty is filed under the sender folder UnknownSenderFolder (its lock name uses that folder
// name too), so that its month folder never lands directly below Root/Receive.
//
// Writers of one file serialise through its named lock (ZNamedLock), across threads and
// processes, waiting at most LockTimeoutMs. Readers take no lock: a list is only ever appended
// to, so a reader sees whole records and at most an incomplete last one, which it ignores; the
// history is replaced in one step, so a reader sees the old history or the new one.
class ZSendRecvManager
{
public:
    // How long a writer waits for the lock of an index file.
    static constexpr int LockTimeoutMs = 10000;
    // The sender folder of received records without a sender.
    static inline const QString UnknownSenderFolder = QStringLiteral("(不明)");

    // Appends the record to the send list (m_nSendRecv 0) or the receive list (any other value)
    // of the current month. The header and body texts are not used: the message itself is stored
    // by SaveData. A writer that died in the middle of a record leaves an incomplete tail; the
    // next append cuts it off, so the list stays whole records. True when the record was written.
    static bool AppendIndex(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody);

    // The records of the index file p_sFileName (absent or empty: "zlist.zdx") in the folder
    // p_sPath, oldest first, as the file was when it was opened. An empty file gives an empty
    // list; a missing file gives none after an information line, a missing folder none after
    // the error line.
    static std::optional<QList<ZSendRecvIndex>> LoadIndex(const QString& p_sPath, const QString& p_sFileName = QString());

    // Adds the record to the history, keeping the newest p_nMaxCount records (the new one last).
    // The history is written beside the old one and then replaces it. p_nMaxCount below 1 is
    // refused with the error line and leaves the history as it was.
    static bool AppendHistoryIndex(const ZSendRecvIndex& p_hIndex, qint32 p_nMaxCount);
    // The records of the history, oldest first; none when there is no history.
    static std::optional<QList<ZSendRecvIndex>> LoadHistoryIndex();
    // Deletes the history file. A missing file is no error; a missing Log/History folder is.
    static bool DeleteHistoryIndex();

    // <user data directory>/Log/History
    static QString HistoryDirectory();
};
