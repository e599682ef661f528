/*
 * Files each message under the user data directory and keeps fixed-size index records that point
 * back to the stored text. A typical message goes through SaveData first, because the offset, size
 * and file name it returns belong in the record that AppendIndex or AppendHistoryIndex then
 * writes, and that GetData later follows back to the text. Index writers take a named lock chosen
 * by the file they change, while LoadIndex reads without one. The work of each operation runs
 * inside ZTraceGuard, so the helpers here report trouble by throwing.
 */
#include "message/ZSendRecvManager.h"

#include "config/ZTrace.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "message/ZAttachLog.h"
#include "message/ZMailLog.h"
#include "message/ZMessageFile.h"
#include "message/ZRecvHeader.h"
#include "message/ZStoreClock.h"
#include "message/ZStoreFile.h"
#include "message/ZTracedLock.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <fcntl.h>

namespace {

constexpr qsizetype RecordSize = ZSendRecvIndex::GetSize();
// Lists are read in pieces of this many records, so loading never holds the whole file beside
// the records built from it.
constexpr qsizetype RecordsPerRead = 256;

const QString ListFileName = QStringLiteral("zlist.zdx");
const QString HistoryFileName = QStringLiteral("zhistory.zdx");
const QString ListLockPrefix = QStringLiteral("ZMESSENGER_MESSAGE_INDEX_");
const QString HistoryLockName = QStringLiteral("ZMESSENGER_HISTORY_INDEX");
const QString NoIndexFileLine = QStringLiteral("インデックスファイルが無いです。");

// The wait text names 10 seconds, which is LockTimeoutMs; change the two together. The static is
// built on the first call, and C++ makes that initialisation happen once even when threads race to
// it.
const ZTracedLock::Texts& ListLockTexts()
{
    static const ZTracedLock::Texts s_hTexts{
        QStringLiteral("インデックス用のMUTEX構築"),
        QStringLiteral("インデックス用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("インデックス用のMUTEX待ちで待ちくたびれました。"),
        QStringLiteral("インデックス用のMUTEXを開放してあげた。"),
    };
    return s_hTexts;
}

const ZTracedLock::Texts& HistoryLockTexts()
{
    static const ZTracedLock::Texts s_hTexts{
        QStringLiteral("履歴インデックス用のMUTEX構築"),
        QStringLiteral("履歴インデックス用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("履歴インデックス用のMUTEX待ちで待ちくたびれました。"),
        QStringLiteral("履歴インデックス用のMUTEXを開放してあげた。"),
    };
    return s_hTexts;
}

// mkpath also succeeds when the folder is already there, so each append may call this without
// checking first.
void MakeFolder(const QString& p_sFolder)
{
    if (!QDir().mkpath(p_sFolder))
        throw ZError(QStringLiteral("Cannot create the folder %1.").arg(p_sFolder));
}

// Lets a missing folder count as an error although a missing index file inside it does not. isDir
// is also false for a plain file of that name.
void CheckFolderExists(const QString& p_sFolder)
{
    if (!QFileInfo(p_sFolder).isDir())
        throw ZError(QStringLiteral("The folder %1 does not exist.").arg(p_sFolder));
}

// The received record's sender as one folder name below Root/Receive.
QString SenderFolderName(const QString& p_sFrom)
{
    const QString sSender = p_sFrom.trimmed();
    if (sSender.isEmpty())
        return ZSendRecvManager::UnknownSenderFolder;
    // The name becomes exactly one path level. With "a/b" the month folder would land one level
    // too deep, and with ".." Root/Receive/../202401 would resolve to Root/202401.
    if (sSender == QLatin1String(".") || sSender == QLatin1String("..") || sSender.contains(QLatin1Char('/'))
        || sSender.contains(QLatin1Char('\\')) || sSender.contains(QChar(u'\0')))
        throw ZArgumentError(QStringLiteral("The sender \"%1\" cannot name a folder.").arg(sSender));
    return sSender;
}

// Appends one record image at the end of the whole records of a list. A tail shorter than a
// record can only come from a writer that died or ran out of space in the middle of its
// record (writers hold the lock): it is cut off, or every later record would be misaligned.
void AppendRecordImage(const QString& p_sPath, const QByteArray& p_hImage)
{
    // O_APPEND puts the write at the current end of the file, so no seek is needed even after the
    // cut below. The caller must hold the list's lock, because the size is measured first and used
    // afterwards.
    ZStoreFile hFile = ZStoreFile::Open(p_sPath, O_WRONLY | O_CREAT | O_APPEND);
    const qint64 nSize = hFile.Size();
    // With 472-byte records, a file of 1000 bytes holds two whole records and 56 stray bytes, so
    // nWhole is 944 and the file is cut there.
    const qint64 nWhole = nSize - nSize % RecordSize;
    if (nWhole != nSize)
        hFile.Truncate(nWhole);
    // Passing nWhole as the restore size means a write that fails part way leaves the list ending
    // at its last whole record.
    hFile.WriteAll(p_hImage, nWhole);
}

// The newest p_nCount whole records of the history, as bytes; empty (after the information
// line) when there is no history yet.
QByteArray ReadNewestRecords(const QString& p_sPath, qsizetype p_nCount)
{
    QFile hFile(p_sPath);
    if (!hFile.open(QIODevice::ReadOnly)) {
        // Only a file that is really absent counts as an empty history. One that exists but cannot
        // be opened must throw, or the caller would replace it with a single record.
        if (!hFile.exists()) {
            ZTrace::TraceInformation(NoIndexFileLine);
            return QByteArray();
        }
        throw ZError(QStringLiteral("Cannot open the history %1: %2").arg(p_sPath, hFile.errorString()));
    }
    const qsizetype nRecords = hFile.size() / RecordSize;
    // With 10 records and p_nCount 4, the seek goes to 6 * 472 = 2832 and 1888 bytes are read. A
    // count of 0 reads nothing, and the division leaves an incomplete tail out.
    const qsizetype nKeep = std::min(nRecords, p_nCount);
    if (!hFile.seek((nRecords - nKeep) * RecordSize))
        throw ZError(QStringLiteral("Cannot read the history %1: %2").arg(p_sPath, hFile.errorString()));
    QByteArray hBuffer = hFile.read(nKeep * RecordSize);
    // A short read is refused because the result is written back as the new history; accepting it
    // would drop or misalign records for good.
    if (hBuffer.size() != nKeep * RecordSize)
        throw ZError(QStringLiteral("Cannot read the history %1: %2").arg(p_sPath, hFile.errorString()));
    return hBuffer;
}

// Writes the file beside the old one and renames it over it, so that a reader or a crash meets
// either the old content or the new, never a part.
void ReplaceFile(const QString& p_sPath, const QByteArray& p_hContent)
{
    // The conditions run in order, so commit is reached only after a complete write. Without a
    // commit QSaveFile discards its temporary file and the old history stays in place.
    QSaveFile hFile(p_sPath);
    if (!hFile.open(QIODevice::WriteOnly) || hFile.write(p_hContent) != p_hContent.size() || !hFile.commit())
        throw ZError(QStringLiteral("Cannot write the history %1: %2").arg(p_sPath, hFile.errorString()));
}

} // namespace

bool ZSendRecvManager::AppendIndex(const ZSendRecvIndex& p_hIndex, const QString& p_sHeader, const QString& p_sBody)
{
    Q_UNUSED(p_sHeader);
    Q_UNUSED(p_sBody);
    ZTraceScope scope("ZSendRecvManager::AppendIndex");
    // Declared outside the guarded lambda, so the lock lives until the function returns and its
    // destructor releases it on every way out, including a failure.
    ZTracedLock hLock(ListLockTexts());
    return ZTraceGuard(QStringLiteral("インデックスの追加でエラーが発生しました。{0}"), [&] {
        // The month is taken once and used for both folder and lock name. Asking again after the
        // wait could pair one month's lock with another month's file.
        const QString sMonth = ZStoreClock::Today().toString(QStringLiteral("yyyyMM"));
        const QString sRoot = ZPlatform::UserDataDirectory() + QStringLiteral("/Root");
        QString sFolder;
        QString sLockName;
        if (p_hIndex.m_nSendRecv == 0) {
            sFolder = sRoot + QStringLiteral("/Send/") + sMonth;
            sLockName = ListLockPrefix + sMonth;
        } else {
            const QString sSender = SenderFolderName(p_hIndex.m_sFrom);
            sFolder = sRoot + QStringLiteral("/Receive/") + sSender + QLatin1Char('/') + sMonth;
            // Sender "abc" in 202401 gives ZMESSENGER_MESSAGE_INDEX_abc202401. The trimmed folder
            // name is used rather than m_sFrom, so records that share a file also share a lock.
            sLockName = ListLockPrefix + sSender + sMonth;
        }
        MakeFolder(sFolder);

        QByteArray hImage;
        hImage.reserve(RecordSize);
        // The image is built before the lock is taken, which keeps the locked stretch down to the
        // file work.
        p_hIndex.WriteBytes(hImage);

        // Acquire has already traced the timeout, so this only reports false. An abandoned lock
        // arrives as an exception instead.
        if (!hLock.Acquire(sLockName, LockTimeoutMs))
            return false;
        AppendRecordImage(sFolder + QLatin1Char('/') + ListFileName, hImage);
        return true;
    });
}

std::optional<QList<ZSendRecvIndex>> ZSendRecvManager::LoadIndex(const QString& p_sPath, const QString& p_sFileName)
{
    ZTraceScope scope("ZSendRecvManager::LoadIndex");
    // Stays absent until the whole read has succeeded, so a failure half way gives none rather
    // than a shortened list.
    std::optional<QList<ZSendRecvIndex>> hResult;
    ZTraceGuard(QStringLiteral("履歴の読み込みでエラーが発生しました。{0}"), [&] {
        CheckFolderExists(p_sPath);
        const QString sPath = ZPlatform::CombinePath(p_sPath, p_sFileName.isEmpty() ? ListFileName : p_sFileName);
        std::optional<ZStoreFile> hFile = ZStoreFile::OpenIfExists(sPath, O_RDONLY);
        if (!hFile) {
            ZTrace::TraceInformation(NoIndexFileLine);
            return;
        }

        // Records appended while reading are left for the next load, so the answer is the list
        // as it was when it was opened.
        const qsizetype nRecords = hFile->Size() / RecordSize;
        QList<ZSendRecvIndex> hRecords;
        hRecords.reserve(nRecords);
        // Sized for the largest piece needed: 3 records take 1416 bytes, 1000 records take 256 *
        // 472 = 120832. For an empty file both buffer and loop do nothing, and an empty list is
        // returned.
        QByteArray hBuffer(std::min(nRecords, RecordsPerRead) * RecordSize, Qt::Uninitialized);
        // Progress is measured by the records added. A list of 600 is read in pieces of 256, 256
        // and 88.
        while (hRecords.size() < nRecords) {
            const qsizetype nWanted = std::min(nRecords - hRecords.size(), RecordsPerRead) * RecordSize;
            const qsizetype nRead = hFile->Read(hBuffer.data(), nWanted);
            ZSendRecvIndex::AppendFromImages(QByteArrayView(hBuffer.constData(), nRead), hRecords);
            // Read falls short only at the end of the file, so the file has shrunk since its size
            // was taken. Without the break the loop would never reach nRecords.
            if (nRead < nWanted)
                break;
        }
        hResult = std::move(hRecords);
    });
    return hResult;
}

bool ZSendRecvManager::AppendHistoryIndex(const ZSendRecvIndex& p_hIndex, qint32 p_nMaxCount)
{
    ZTraceScope scope("ZSendRecvManager::AppendHistoryIndex");
    ZTracedLock hLock(HistoryLockTexts());
    return ZTraceGuard(QStringLiteral("履歴の書き込みでエラーが発生しました。{0}"), [&] {
        // Checked before anything is touched; it also keeps p_nMaxCount - 1 below from going
        // negative.
        if (p_nMaxCount < 1)
            throw ZArgumentError(QStringLiteral("The history keeps at least one record, not %1.").arg(p_nMaxCount));
        const QString sFolder = HistoryDirectory();
        MakeFolder(sFolder);
        // The lock must cover reading and replacing together. Otherwise two writers could start
        // from the same old history, and the later replacement would lose the other's record.
        if (!hLock.Acquire(HistoryLockName, LockTimeoutMs))
            return false;

        const QString sPath = sFolder + QLatin1Char('/') + HistoryFileName;
        // One place is left for the new record: a limit of 100 reads at most 99, and WriteBytes
        // then adds the hundredth behind them.
        QByteArray hContent = ReadNewestRecords(sPath, p_nMaxCount - 1);
        p_hIndex.WriteBytes(hContent);
        ReplaceFile(sPath, hContent);
        return true;
    });
}

std::optional<QList<ZSendRecvIndex>> ZSendRecvManager::LoadHistoryIndex()
{
    ZTraceScope scope("ZSendRecvManager::LoadHistoryIndex");
    return LoadIndex(HistoryDirectory(), HistoryFileName);
}

bool ZSendRecvManager::DeleteHistoryIndex()
{
    ZTraceScope scope("ZSendRecvManager::DeleteHistoryIndex");
    ZTracedLock hLock(HistoryLockTexts());
    return ZTraceGuard(QStringLiteral("履歴の全削除でエラーが発生しました。{0}"), [&] {
        // Deleting under the writers' lock keeps the file from vanishing between an append's read
        // and its replacement, which would bring the deleted records back.
        if (!hLock.Acquire(HistoryLockName, LockTimeoutMs))
            return false;
        const QString sFolder = HistoryDirectory();
        CheckFolderExists(sFolder);
        QFile hFile(sFolder + QLatin1Char('/') + HistoryFileName);
        if (hFile.exists() && !hFile.remove())
            throw ZError(QStringLiteral("Cannot delete the history %1: %2").arg(hFile.fileName(), hFile.errorString()));
        return true;
    });
}

QString ZSendRecvManager::HistoryDirectory()
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Log/History");
}

bool ZSendRecvManager::SaveData(const QString& p_sHeader, const QString& p_sBody, qint32& p_nFileOffset,
                                qint32& p_nFileSize, QString& p_sFileName, qint32 p_nSendRecv)
{
    ZTraceScope scope("ZSendRecvManager::SaveData");
    return ZTraceGuard(QStringLiteral("メッセージの保存でエラーが発生しました。"), [&] {
        // The outputs do not tell which log was used, so the caller has to keep p_nSendRecv in the
        // record for GetData to open the right folder.
        ZMessageFile::Append(LogDirectory(p_nSendRecv), p_sHeader, p_sBody, p_nFileOffset, p_nFileSize, p_sFileName);
    });
}

bool ZSendRecvManager::GetData(QString& p_sHeader, QString& p_sBody, const ZSendRecvIndex& p_hIndex)
{
    return ZTraceGuard(QStringLiteral("メッセージの取得でエラーが発生しました。"), [&] {
        ZMessageFile::Read(LogDirectory(p_hIndex.m_nSendRecv), p_hIndex.m_sFileName, p_hIndex.m_nFileOffset,
                           p_hIndex.m_nFileSize, p_sHeader, p_sBody);
    });
}

bool ZSendRecvManager::SaveOriginalMail(const QString& p_sMailText)
{
    return ZTraceGuard(QStringLiteral("メールの保存でエラー発生。{0}"),
                       [&] { return ZMailLog::Save(MailDirectory(), p_sMailText); });
}

bool ZSendRecvManager::SaveAttachForSendLog(const QStringList& p_hArrayAttach, QString& p_sAttachDir)
{
    // p_sAttachDir is assigned after SaveSent returns, so an exception leaves the caller's text
    // unchanged.
    return ZTraceGuard(QStringLiteral("送信添付ファイルの保存でエラーが発生しました。"),
                       [&] { p_sAttachDir = ZAttachLog::SaveSent(AttachDirectory(0), p_hArrayAttach); });
}

bool ZSendRecvManager::SaveAttachForReceiveLog(const QList<QByteArray>& p_hListAttach, const QStringList& p_hListAttName,
                                               QString& p_sAttachDir)
{
    return ZTraceGuard(QStringLiteral("受信添付ファイルの保存でエラーが発生しました。"), [&] {
        p_sAttachDir = ZAttachLog::SaveReceived(AttachDirectory(1), p_hListAttach, p_hListAttName);
    });
}

std::optional<ZSendRecvIndex> ZSendRecvManager::AnalyzeRecvHeader(const QString& p_sHeader)
{
    ZTraceScope scope("ZSendRecvManager::AnalyzeRecvHeader");
    std::optional<ZSendRecvIndex> hIndex;
    ZTraceGuard(QStringLiteral("受信メッセージの解析でエラーが発生しました。"), [&] {
        // Only a null string counts as absent; an empty one that is not null goes on to the
        // analysis.
        if (p_sHeader.isNull())
            throw ZArgumentError(QStringLiteral("No header was given."));
        hIndex = ZRecvHeader::Analyze(p_sHeader);
    });
    return hIndex;
}

QString ZSendRecvManager::LogDirectory(qint32 p_nSendRecv)
{
    // Tests for 0 just as AppendIndex does, so any other value means received in both places.
    return ZPlatform::UserDataDirectory() + (p_nSendRecv == 0 ? QStringLiteral("/Log/Send") : QStringLiteral("/Log/Receive"));
}

QString ZSendRecvManager::AttachDirectory(qint32 p_nSendRecv)
{
    return LogDirectory(p_nSendRecv) + QStringLiteral("/Attach");
}

QString ZSendRecvManager::MailDirectory()
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Log/Mail");
}
