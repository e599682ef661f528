/*
 * Stores the quoted text in one fixed file under the user's data directory and reads it back, as
 * UTF-16LE both ways. Write reports failure by throwing ZError, Read by returning false with a
 * message in p_sError.
 */
#include "stage/ZQuoteFile.h"

#include "platform/ZError.h"
#include "platform/ZPlatform.h"
#include "platform/ZUtf16Le.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString ZQuoteFile::Path()
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Temporary/__quote__");
}

void ZQuoteFile::Write(const QString& p_sText)
{
    const QString sPath = Path();
    const QString sFolder = QFileInfo(sPath).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(sFolder))
        throw ZError(QStringLiteral("Cannot create the folder %1.").arg(sFolder));
    const QByteArray hBytes = ZUtf16Le::Encode(p_sText);
    // Bytes go to a temporary file that replaces the old quote only at commit, so a failed write
    // leaves the previous one whole.
    QSaveFile hFile(sPath);
    if (!hFile.open(QIODevice::WriteOnly))
        throw ZError(QStringLiteral("Cannot write %1: %2").arg(sPath, hFile.errorString()));
    // Readable by its owner only: a message body is the user's own.
    hFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (hFile.write(hBytes) != hBytes.size() || !hFile.commit())
        throw ZError(QStringLiteral("Cannot write %1: %2").arg(sPath, hFile.errorString()));
}

bool ZQuoteFile::Read(QString& p_sText, QString& p_sError)
{
    QFile hFile(Path());
    if (!hFile.open(QIODevice::ReadOnly)) {
        p_sError = QStringLiteral("Cannot read %1: %2").arg(hFile.fileName(), hFile.errorString());
        return false;
    }
    // Checked before readAll, so an oversized file is not loaded; exactly MaxBytes still passes.
    if (hFile.size() > MaxBytes) {
        p_sError = QStringLiteral("The quote file %1 is larger than %2 bytes.").arg(hFile.fileName()).arg(MaxBytes);
        return false;
    }
    const QByteArray hBytes = hFile.readAll();
    // readAll returns what it got even after an error, so only this test reveals a partial read.
    if (hFile.error() != QFileDevice::NoError) {
        p_sError = QStringLiteral("Cannot read %1: %2").arg(hFile.fileName(), hFile.errorString());
        return false;
    }
    p_sText = ZUtf16Le::Decode(hBytes);
    return true;
}
