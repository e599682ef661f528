/*
 * Stores the attachments of one message in a numbered folder of the current day. Both savers first
 * claim a folder, then put each file into it under the last element of its name, and return the
 * folder text for the index. Failures are thrown at once, so later files are not attempted.
 */
#include "message/ZAttachLog.h"

#include "message/ZStoreClock.h"
#include "message/ZStoreFile.h"
#include "platform/ZError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

QString ZAttachLog::FileNameOf(const QString& p_sName)
{
    // The separator found furthest right counts, whichever kind it is: "C:\docs/a.txt" gives
    // "a.txt". Without one both searches give -1, and the whole name is taken from position 0.
    const qsizetype nSeparator = std::max(p_sName.lastIndexOf(QLatin1Char('\\')), p_sName.lastIndexOf(QLatin1Char('/')));
    const QString sFileName = p_sName.mid(nSeparator + 1);
    if (sFileName.isEmpty() || sFileName == QLatin1String(".") || sFileName == QLatin1String("..") || sFileName.contains(QChar(u'\0')))
        throw ZError(QStringLiteral("\"%1\" does not name a file.").arg(p_sName));
    return sFileName;
}

QString ZAttachLog::CreateFolder(const QString& p_sRoot, QString& p_sFolderText)
{
    // The date is read once, so month, day and folder text agree even when midnight passes during
    // the call.
    const QDate dtToday = ZStoreClock::Today();
    const QString sMonth = dtToday.toString(QStringLiteral("yyyyMM"));
    const QString sDay = dtToday.toString(QStringLiteral("yyyyMMdd"));
    const QString sDayFolder = p_sRoot + QLatin1Char('/') + sMonth + QLatin1Char('/') + sDay;
    if (!QDir().mkpath(sDayFolder))
        throw ZError(QStringLiteral("Cannot create the folder %1.").arg(sDayFolder));

    for (int nNumber = 0; nNumber <= LastNumber; ++nNumber) {
        const QString sNumber = QStringLiteral("%1").arg(nNumber, 4, 10, QLatin1Char('0'));
        const QString sFolder = sDayFolder + QLatin1Char('/') + sNumber;
        // mkdir tests and creates in one step. Checking for the folder first would let two savers
        // pick the same number. With 0000 and 0001 present, the third attempt claims 0002.
        if (::mkdir(QFile::encodeName(sFolder).constData(), 0755) == 0) {
            p_sFolderText = sMonth + QLatin1Char('\\') + sDay + QLatin1Char('\\') + sNumber;
            return sFolder;
        }
        // Only a number already taken leads on to the next one; another error, such as a full
        // disk, would just repeat for the remaining numbers.
        if (errno != EEXIST)
            throw ZError(QStringLiteral("Cannot create the folder %1: %2").arg(sFolder, QString::fromLocal8Bit(std::strerror(errno))));
    }
    throw ZError(QStringLiteral("The attachment folders %1 of the day are all taken.").arg(sDayFolder));
}

QString ZAttachLog::SaveSent(const QString& p_sRoot, const QStringList& p_hSources)
{
    QString sFolderText;
    const QString sFolder = CreateFolder(p_sRoot, sFolderText);
    for (const QString& sSource : p_hSources) {
        const QString sTarget = sFolder + QLatin1Char('/') + FileNameOf(sSource);
        // QFile::copy does not overwrite, so a file of the same name must go first. This happens
        // when two sources from different folders share a name.
        if (QFileInfo::exists(sTarget) && !QFile::remove(sTarget))
            throw ZError(QStringLiteral("Cannot replace %1.").arg(sTarget));
        QFile hSource(sSource);
        if (!hSource.copy(sTarget))
            throw ZError(QStringLiteral("Cannot copy %1 to %2: %3").arg(sSource, sTarget, hSource.errorString()));
    }
    return sFolderText;
}

QString ZAttachLog::SaveReceived(const QString& p_sRoot, const QList<QByteArray>& p_hContents, const QStringList& p_hNames)
{
    QString sFolderText;
    const QString sFolder = CreateFolder(p_sRoot, sFolderText);
    if (p_hContents.size() != p_hNames.size())
        throw ZError(QStringLiteral("%1 attachments came with %2 file names.").arg(p_hContents.size()).arg(p_hNames.size()));
    for (qsizetype i = 0; i < p_hContents.size(); ++i) {
        // O_TRUNC empties a file written earlier in this loop under the same name, so the later
        // content replaces it.
        ZStoreFile hFile = ZStoreFile::Open(sFolder + QLatin1Char('/') + FileNameOf(p_hNames[i]), O_WRONLY | O_CREAT | O_TRUNC);
        hFile.WriteAll(p_hContents[i], 0);
    }
    return sFolderText;
}
