/*
 * Writes received and sent messages to disk through ZSendRecvManager and removes new attachment
 * folders when a step fails. StoreReceived and StoreSent each read an index from the header, add
 * up the size and supply a function that saves the attachments. Store does the common work under
 * m_hLock in the order attachments, text, index, so a message is listed only after its parts are
 * written. An empty result comes with the cause in p_sReason.
 */
#include "ZMessageStore.h"

#include "message/ZRcvData.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZPlatform.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

#include <functional>

namespace {

// Two bytes per UTF-16 unit, with four units added: a header of 100 and a body of 50 give 2 * 154
// = 308.
qint64 TextBytes(const QString& p_sHeader, const QString& p_sBody)
{
    return 2 * (p_sHeader.size() + p_sBody.size() + 4);
}

// The clean-up looks for new folders here, so this layout has to match the one the attachments are
// saved under.
QString TodaysFolder(qint32 p_nSendRecv)
{
    const QDate hToday = QDate::currentDate();
    return ZSendRecvManager::AttachDirectory(p_nSendRecv) + QLatin1Char('/') + hToday.toString(QStringLiteral("yyyyMM")) +
           QLatin1Char('/') + hToday.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QString ZMessageStore::UserDataDirectory()
{
    return ZPlatform::UserDataDirectory();
}

std::optional<ZSendRecvIndex> ZMessageStore::StoreReceived(const ZRcvData& p_hMessage, QString& p_sReason)
{
    std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(p_hMessage.MessageHead());
    if (!hIndex) {
        p_sReason = QStringLiteral("The message header cannot be read.");
        return std::nullopt;
    }
    hIndex->m_nAddress = p_hMessage.Address();
    qint64 nBytes = TextBytes(p_hMessage.MessageHead(), p_hMessage.MessageBody());
    for (const QByteArray& hAttach : p_hMessage.ArrayAttach())
        nBytes += hAttach.size();
    // Capturing by reference is enough, since Store calls the function before it returns. It may
    // change the folder name in the index through its parameter.
    auto fnAttach = [&p_hMessage](QString& p_sAttachDir) {
        return ZSendRecvManager::SaveAttachForReceiveLog(p_hMessage.ArrayAttach(), p_hMessage.ArrayAttachFileName(),
                                                         p_sAttachDir);
    };
    std::optional<ZSendRecvIndex> hStored =
        Store(*hIndex, p_hMessage.MessageHead(), p_hMessage.MessageBody(), nBytes,
              p_hMessage.ArrayAttach().isEmpty() ? std::function<bool(QString&)>() : fnAttach, p_sReason);
    // The history is the list of recent messages; a message is stored without it.
    if (hStored)
        ZSendRecvManager::AppendHistoryIndex(*hStored, HistoryCount);
    return hStored;
}

std::optional<ZSendRecvIndex> ZMessageStore::StoreSent(const QString& p_sHeader, const QString& p_sBody,
                                                       const QStringList& p_hAttachFiles, QString& p_sReason)
{
    std::optional<ZSendRecvIndex> hIndex = ZSendRecvManager::AnalyzeRecvHeader(p_sHeader);
    if (!hIndex) {
        p_sReason = QStringLiteral("The message header cannot be read.");
        return std::nullopt;
    }
    // Zero selects the sent side; Store passes it on for the attachment folder and the text file,
    // so it must be set before that call.
    hIndex->m_nSendRecv = 0;
    qint64 nBytes = TextBytes(p_sHeader, p_sBody);
    // The size is asked of the file system at this point; a file that has gone counts as 0.
    for (const QString& sPath : p_hAttachFiles)
        nBytes += QFileInfo(sPath).size();
    auto fnAttach = [&p_hAttachFiles](QString& p_sAttachDir) {
        return ZSendRecvManager::SaveAttachForSendLog(p_hAttachFiles, p_sAttachDir);
    };
    return Store(*hIndex, p_sHeader, p_sBody, nBytes,
                 p_hAttachFiles.isEmpty() ? std::function<bool(QString&)>() : fnAttach, p_sReason);
}

// The index is taken by value, so the steps work on a copy. That copy goes into the list and back
// to the caller, while the caller's own index stays as it was.
std::optional<ZSendRecvIndex> ZMessageStore::Store(ZSendRecvIndex p_hIndex, const QString& p_sHeader,
                                                   const QString& p_sBody, qint64 p_nBytes,
                                                   const std::function<bool(QString&)>& p_fnAttach, QString& p_sReason)
{
    // Held across the whole method: otherwise another thread could add its folder after the
    // snapshot, and a failure here would delete it as new.
    const std::lock_guard hGuard(m_hLock);
    const qint32 nSendRecv = p_hIndex.m_nSendRecv;
    if (!HasRoomFor(p_nBytes)) {
        p_sReason = QStringLiteral("There is not enough free disk space for the message.");
        return std::nullopt;
    }
    // Taken before the first write, so that a failure can tell this message's folder from those of
    // earlier messages.
    const QStringList hFoldersBefore = TodaysAttachFolders(nSendRecv);
    auto fnFail = [&](const QString& p_sWhy) -> std::optional<ZSendRecvIndex> {
        RemoveNewAttachFolders(nSendRecv, hFoldersBefore);
        p_sReason = p_sWhy;
        return std::nullopt;
    };
    if (p_fnAttach && !p_fnAttach(p_hIndex.m_sAttachDir))
        return fnFail(QStringLiteral("The attachments cannot be stored."));
    if (!ZSendRecvManager::SaveData(p_sHeader, p_sBody, p_hIndex.m_nFileOffset, p_hIndex.m_nFileSize,
                                    p_hIndex.m_sFileName, nSendRecv))
        return fnFail(QStringLiteral("The message text cannot be stored."));
    if (!ZSendRecvManager::AppendIndex(p_hIndex, p_sHeader, p_sBody))
        return fnFail(QStringLiteral("The message cannot be added to the list."));
    return p_hIndex;
}

bool ZMessageStore::HasRoomFor(qint64 p_nBytes)
{
    // The nearest folder that exists stands for the data folder before it is made.
    QString sPath = UserDataDirectory();
    while (!QFileInfo::exists(sPath) && QDir(sPath).cdUp())
        sPath = QDir::cleanPath(sPath + QStringLiteral("/.."));
    // statvfs asks the file system of the folder itself; QStorageInfo would read the whole mount
    // table for every message.
    struct statvfs stFs{};
    if (::statvfs(QFile::encodeName(sPath).constData(), &stFs) != 0)
        return true; // nothing known: the writes themselves will tell
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // first so that the product is formed in 64 bits.
    const qint64 nAvailable = qint64(stFs.f_bavail) * qint64(stFs.f_frsize);
    // Asks for twice the estimate plus 64 KiB: a message of 1000000 bytes needs 2065536 bytes
    // free.
    return nAvailable >= 2 * p_nBytes + 64 * 1024;
}

// A day folder that does not exist yet gives an empty list, so after the first save of a day
// whatever is found counts as new.
QStringList ZMessageStore::TodaysAttachFolders(qint32 p_nSendRecv)
{
    return QDir(TodaysFolder(p_nSendRecv)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Removes the difference between two listings: with folders 1 and 2 before and 1, 2 and 3 now, 3
// goes with its contents. The caller holds m_hLock, as the comparison relies on nobody else adding
// folders.
void ZMessageStore::RemoveNewAttachFolders(qint32 p_nSendRecv, const QStringList& p_hBefore)
{
    const QString sDay = TodaysFolder(p_nSendRecv);
    for (const QString& sFolder : TodaysAttachFolders(p_nSendRecv)) {
        if (!p_hBefore.contains(sFolder))
            QDir(sDay + QLatin1Char('/') + sFolder).removeRecursively();
    }
}
