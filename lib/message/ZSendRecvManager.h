#pragma once

#include "ZMessageLibExport.h"

#include "message/ZSendRecvIndex.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
class ZM_EXPORT ZSendRecvManager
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

    // The message log store. Below the user data directory:
    //
    //     Log/Send/<yyyyMM>/<yyyyMM>_<NN>.zxt                 message files of sent messages
    //     Log/Receive/<yyyyMM>/<yyyyMM>_<NN>.zxt              message files of received messages
    //     Log/Send/Attach/<yyyyMM>/<yyyyMMdd>/<NNNN>/<name>   copies of sent attachments
    //     Log/Receive/Attach/<yyyyMM>/<yyyyMMdd>/<NNNN>/<name> received attachments
    //     Log/Mail/<yyyyMM>/<yyyyMMdd>/<NNNN>.txt             raw received mails
    //
    // with the local date of the operation. See ZMessageFile, ZAttachLog and ZMailLog for the
    // files; outputs are only assigned when the operation succeeds.

    // Appends header and body to the current message file of the send log (p_nSendRecv 0) or
    // the receive log (any other value). Outputs: the entry's byte offset and length and the
    // file's 13-character name, which go into the message's index record with p_nSendRecv.
    static bool SaveData(const QString& p_sHeader, const QString& p_sBody, qint32& p_nFileOffset, qint32& p_nFileSize,
                         QString& p_sFileName, qint32 p_nSendRecv);
    // The header and body texts of the entry that p_hIndex points to (its m_nSendRecv chooses
    // the log). A record whose offset and length do not lie inside its file gives false.
    static bool GetData(QString& p_sHeader, QString& p_sBody, const ZSendRecvIndex& p_hIndex);
    // Stores one received mail in the next free mail file of today.
    static bool SaveOriginalMail(const QString& p_sMailText);
    // Copies each listed file (full paths) into a new attachment folder of the send log. Output:
    // the folder text for m_sAttachDir, e.g. 200801\20080115\0000.
    static bool SaveAttachForSendLog(const QStringList& p_hArrayAttach, QString& p_sAttachDir);
    // Writes received attachments (contents and file names in the same order, as ZRcvData holds
    // them) into a new attachment folder of the receive log. Output as above.
    static bool SaveAttachForReceiveLog(const QList<QByteArray>& p_hListAttach, const QStringList& p_hListAttName,
                                        QString& p_sAttachDir);
    // A new record from the "X-ZMessenger-" lines of a received header (see ZRecvHeader); none
    // when an integer value cannot be read or the header is absent.
    static std::optional<ZSendRecvIndex> AnalyzeRecvHeader(const QString& p_sHeader);

    // <user data directory>/Log/Send for p_nSendRecv 0, else <user data directory>/Log/Receive
    static QString LogDirectory(qint32 p_nSendRecv);
    // The attachment root that a record's m_sAttachDir is relative to: <LogDirectory>/Attach
    static QString AttachDirectory(qint32 p_nSendRecv);
    // <user data directory>/Log/Mail
    static QString MailDirectory();
};
