/*
 * Appends messages to numbered monthly files and reads them back by position. Append lists the
 * month folder for the highest number, opens and locks that file, moves on to the next if it is
 * too large, and writes the entry in one piece. The offset, length and name it hands out are what
 * Read later needs to find the entry. Read checks these against the name pattern and the file size
 * before it decodes and splits the text.
 */
#include "message/ZMessageFile.h"

#include "message/ZStoreClock.h"
#include "message/ZStoreFile.h"
#include "platform/ZError.h"
#include "platform/ZUtf16Le.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include <dirent.h>

namespace {

const QByteArray ByteOrderMark("\xFF\xFE", 2);
const QString LineBreak = QStringLiteral("\r\n");

QString FileName(const QString& p_sMonth, int p_nNumber)
{
    return QStringLiteral("%1_%2.zxt").arg(p_sMonth).arg(p_nNumber, 2, 10, QLatin1Char('0'));
}

// The number of the message file named p_sName of the month, or -1 for any other name.
int NumberOf(const char* p_szName, const QByteArray& p_hMonth)
{
    // yyyyMM_NN.zxt
    if (std::strlen(p_szName) != 13 || std::memcmp(p_szName, p_hMonth.constData(), 6) != 0 || p_szName[6] != '_'
        || !std::isdigit(static_cast<unsigned char>(p_szName[7])) || !std::isdigit(static_cast<unsigned char>(p_szName[8]))
        || std::strcmp(p_szName + 9, ".zxt") != 0)
        return -1;
    // For 200801_07.zxt this is 0 * 10 + 7 = 7.
    return (p_szName[7] - '0') * 10 + (p_szName[8] - '0');
}

// The number of the highest message file of the month folder, 0 when there is none. A missing
// month folder is created.
int CurrentNumber(const QString& p_sMonthFolder, const QString& p_sMonth)
{
    const QByteArray hFolder = QFile::encodeName(p_sMonthFolder);
    DIR* pDir = ::opendir(hFolder.constData());
    if (pDir == nullptr) {
        if (errno != ENOENT)
            throw ZError(QStringLiteral("Cannot list the folder %1: %2").arg(p_sMonthFolder, QString::fromLocal8Bit(std::strerror(errno))));
        // mkpath also succeeds when the folder exists by now, so another writer creating it first
        // does no harm.
        if (!QDir().mkpath(p_sMonthFolder))
            throw ZError(QStringLiteral("Cannot create the folder %1.").arg(p_sMonthFolder));
        return 0;
    }
    const QByteArray hMonth = p_sMonth.toLatin1();
    // Starting at 0 makes the -1 of foreign names harmless. Gaps are not filled: with files 00 and
    // 03 the result is 3.
    int nCurrent = 0;
    while (const dirent* pEntry = ::readdir(pDir))
        nCurrent = std::max(nCurrent, NumberOf(pEntry->d_name, hMonth));
    ::closedir(pDir);
    return nCurrent;
}

// Opens a message file for appending and takes the writer's lock on it.
ZStoreFile OpenForAppend(const QString& p_sPath)
{
    // Opening does not truncate, so existing entries survive; O_APPEND puts the bytes at the end
    // of the file.
    ZStoreFile hFile = ZStoreFile::Open(p_sPath, O_WRONLY | O_CREAT | O_APPEND);
    hFile.LockExclusive(ZMessageFile::WriterWaitMs);
    return hFile;
}

} // namespace

bool ZMessageFile::IsMessageFileName(const QString& p_sFileName)
{
    // Characters outside Latin-1 become "?", which no message file name holds.
    const QByteArray hName = p_sFileName.toLatin1();
    const auto IsDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // The length is tested first, because the digit check reads six characters. The name is
    // compared with its own first six characters, so that part of NumberOf matches and only the
    // digit check judges the month. A NUL inside the name shortens what strlen sees and is
    // refused.
    return hName.size() == 13 && std::all_of(hName.cbegin(), hName.cbegin() + 6, IsDigit) && NumberOf(hName.constData(), hName.left(6)) >= 0;
}

void ZMessageFile::Append(const QString& p_sFolder, const QString& p_sHeader, const QString& p_sBody,
                          qint32& p_nFileOffset, qint32& p_nFileSize, QString& p_sFileName)
{
    const QString sMonth = ZStoreClock::Today().toString(QStringLiteral("yyyyMM"));
    const QString sMonthFolder = p_sFolder + QLatin1Char('/') + sMonth;
    int nNumber = CurrentNumber(sMonthFolder, sMonth);
    QString sPath = sMonthFolder + QLatin1Char('/') + FileName(sMonth, nNumber);
    ZStoreFile hFile = OpenForAppend(sPath);
    // Read only once the lock is held. A size taken earlier could be outdated by another writer,
    // and the offset in the index would then point to the wrong place.
    qint64 nSize = hFile.Size();
    // A file of exactly 2097152 bytes still takes this entry; at 2097154 bytes file 00 gives way
    // to 01. File 99 has no successor and goes on growing.
    if (nSize > MaxFileSize && nNumber < LastNumber) {
        // The next file is opened for appending, not emptied: another writer may have begun it
        // since the folder was listed, and its entries are already indexed.
        ++nNumber;
        sPath = sMonthFolder + QLatin1Char('/') + FileName(sMonth, nNumber);
        hFile = OpenForAppend(sPath);
        nSize = hFile.Size();
    }

    const QByteArray hHeader = ZUtf16Le::Encode(p_sHeader + LineBreak);
    const QByteArray hBody = ZUtf16Le::Encode(p_sBody + LineBreak);
    QByteArray hEntry;
    hEntry.reserve(ByteOrderMark.size() + hHeader.size() + hBody.size());
    if (nSize == 0)
        hEntry += ByteOrderMark;
    // At this point hEntry holds the byte-order mark or nothing, so the offset skips the mark. In
    // a new file, header "A" and body "B" take 6 bytes each with their line breaks: offset 2,
    // length 12, 14 bytes written. The next entry then starts at 14.
    const qint64 nOffset = nSize + hEntry.size();
    hEntry += hHeader;
    hEntry += hBody;
    const qint64 nEntrySize = hHeader.size() + hBody.size();
    // The index record keeps offset and length as 32-bit numbers.
    if (nOffset + nEntrySize > std::numeric_limits<qint32>::max())
        throw ZError(QStringLiteral("The message file %1 cannot take an entry of %2 bytes.").arg(sPath).arg(nEntrySize));

    // Comes after the range test, so a refused entry adds no bytes, and before the outputs, so a
    // failed write leaves them untouched.
    hFile.WriteAll(hEntry, nSize);

    p_nFileOffset = static_cast<qint32>(nOffset);
    p_nFileSize = static_cast<qint32>(nEntrySize);
    p_sFileName = FileName(sMonth, nNumber);
}

void ZMessageFile::Read(const QString& p_sFolder, const QString& p_sFileName, qint32 p_nFileOffset, qint32 p_nFileSize,
                        QString& p_sHeader, QString& p_sBody)
{
    // Must precede the path, whose folder and file parts both come from this name: 200801_00.zxt
    // is looked up in folder 200801.
    if (!IsMessageFileName(p_sFileName))
        throw ZError(QStringLiteral("\"%1\" is not the name of a message file.").arg(p_sFileName));
    const QString sPath = p_sFolder + QLatin1Char('/') + p_sFileName.left(6) + QLatin1Char('/') + p_sFileName;

    const ZStoreFile hFile = ZStoreFile::Open(sPath, O_RDONLY);
    const qint64 nSize = hFile.Size();
    // Added in 64 bits, since two large 32-bit values could overflow. An entry that ends exactly
    // at the file size is accepted.
    if (p_nFileOffset < 0 || p_nFileSize < 0 || qint64(p_nFileOffset) + p_nFileSize > nSize)
        throw ZError(QStringLiteral("The entry of %1 bytes at offset %2 does not lie inside the %3 bytes of %4.")
                         .arg(p_nFileSize)
                         .arg(p_nFileOffset)
                         .arg(nSize)
                         .arg(sPath));
    const QString sEntry = ZUtf16Le::Decode(hFile.ReadAt(p_nFileOffset, p_nFileSize));

    // The line break that Append adds after the header ends the empty line only if the header text
    // itself ends in one. Header "A" CR LF with body "B" reads back as "A" and "B" CR LF: the
    // header loses its break, the body keeps the one added.
    const qsizetype nEmptyLine = sEntry.indexOf(QStringLiteral("\r\n\r\n"));
    if (nEmptyLine < 0) {
        p_sHeader = sEntry;
        p_sBody = QStringLiteral("");
    } else {
        p_sHeader = sEntry.left(nEmptyLine);
        p_sBody = sEntry.mid(nEmptyLine + 4);
    }
}
