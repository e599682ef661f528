/*
 * Reads and replaces whole settings files as raw bytes, without looking at their content. Read()
 * reports a missing file by its return value and other failures by ZError; Write() reports
 * failures by ZError alone.
 */
#include "config/ZSettingsFile.h"

#include "platform/ZError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool ZSettingsFile::Read(const QString& p_sPath, QByteArray& p_hArrayBytes, QString& p_sMissing)
{
    QFile hFile(p_sPath);
    if (!hFile.open(QIODevice::ReadOnly)) {
        // Only a path that leads nowhere counts as missing; a file that is there but can't be
        // opened is a failure.
        if (!QFileInfo::exists(p_sPath)) {
            p_sMissing = QStringLiteral("Could not find file '%1'. (%2)").arg(p_sPath, hFile.errorString());
            return false;
        }
        throw ZError(QStringLiteral("The file '%1' could not be opened: %2").arg(p_sPath, hFile.errorString()));
    }
    // readAll() has no failure result of its own, so the error state is checked before the bytes
    // reach the caller, whose array stays unchanged on failure.
    QByteArray hArrayBytes = hFile.readAll();
    if (hFile.error() != QFileDevice::NoError)
        throw ZError(QStringLiteral("The file '%1' could not be read: %2").arg(p_sPath, hFile.errorString()));
    p_hArrayBytes = std::move(hArrayBytes);
    return true;
}

void ZSettingsFile::Write(const QString& p_sPath, const QByteArray& p_hArrayBytes)
{
    const QString sDirectory = QFileInfo(p_sPath).absolutePath();
    if (!QDir().mkpath(sDirectory))
        throw ZError(QStringLiteral("The folder '%1' could not be created.").arg(sDirectory));
    // QSaveFile collects the bytes in a temporary file and commit() renames it over the target;
    // leaving without a commit discards them.
    QSaveFile hFile(p_sPath);
    if (!hFile.open(QIODevice::WriteOnly))
        throw ZError(QStringLiteral("The file '%1' could not be created: %2").arg(p_sPath, hFile.errorString()));
    if (hFile.write(p_hArrayBytes) != p_hArrayBytes.size() || !hFile.commit())
        throw ZError(QStringLiteral("The file '%1' could not be written: %2").arg(p_sPath, hFile.errorString()));
}
