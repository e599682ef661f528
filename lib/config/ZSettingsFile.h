#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes of the settings files.
class ZSettingsFile
{
public:
    // Reads the whole file into p_hArrayBytes. Returns false, with the reason in p_sMissing,
    // when the file or one of its folders does not exist; throws ZError for any other failure.
    static bool Read(const QString& p_sPath, QByteArray& p_hArrayBytes, QString& p_sMissing);

    // Replaces the file with the bytes in one step, creating its folder (and the folder's
    // parents) when missing: a reader sees the old content or the new, and a failed write (a
    // crash, a full disk) leaves the old file as it was. Throws ZError on failure.
    static void Write(const QString& p_sPath, const QByteArray& p_hArrayBytes);
};
