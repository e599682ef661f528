/*
 * Writes each received mail to its own numbered file in the folder of the day. The folder is made
 * first; then, under a lock named after the day, the first unused number is found, the file
 * created and the text written. A lock that is not obtained gives false, while other failures are
 * thrown.
 */
#include "message/ZMailLog.h"

#include "message/ZStoreClock.h"
#include "message/ZStoreFile.h"
#include "message/ZTracedLock.h"
#include "platform/ZError.h"
#include "platform/ZUtf16Le.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The day lock writes no line of its own when it is released.
const ZTracedLock::Texts& MailLockTexts()
{
    static const ZTracedLock::Texts s_hTexts{
        QStringLiteral("メール保存用のMUTEX構築"),
        QStringLiteral("メール保存用のMUTEXで待ち開始(10秒だけ待ってやる)"),
        QStringLiteral("メール保存用のMUTEX待ちで待ちくたびれました。"),
        QString(),
    };
    return s_hTexts;
}

} // namespace

bool ZMailLog::Save(const QString& p_sRoot, const QString& p_sMailText)
{
    const QDate dtToday = ZStoreClock::Today();
    const QString sMonth = dtToday.toString(QStringLiteral("yyyyMM"));
    const QString sDay = dtToday.toString(QStringLiteral("yyyyMMdd"));
    const QString sFolder = p_sRoot + QLatin1Char('/') + sMonth + QLatin1Char('/') + sDay;
    if (!QDir().mkpath(sFolder))
        throw ZError(QStringLiteral("Cannot create the folder %1.").arg(sFolder));

    // Declared at method level, so that it spans the number search, the creation and the writing.
    ZTracedLock hLock(MailLockTexts());
    if (!hLock.Acquire(QStringLiteral("ZMESSENGER_MESSAGE_MAIL_") + sMonth + QLatin1Char('_') + sDay, LockTimeoutMs))
        return false;

    QString sPath;
    // The search starts at 0 each time: with 0000.txt and 0001.txt present it stops at 0002.txt.
    for (int nNumber = 0;; ++nNumber) {
        sPath = sFolder + QStringLiteral("/%1.txt").arg(nNumber, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(sPath))
            break;
    }
    // O_EXCL makes the open fail if the file exists. As the open stands outside the try block, the
    // removal below only meets a file that this call created.
    ZStoreFile hFile = ZStoreFile::Open(sPath, O_WRONLY | O_CREAT | O_EXCL);
    try {
        hFile.WriteAll(ZUtf16Le::Encode(p_sMailText), 0);
    } catch (...) {
        // A cut mail would pass for a stored one.
        QFile::remove(sPath);
        throw;
    }
    return true;
}
