#pragma once

#include <QString>

// The message file writer for a log folder that the caller names, with the same month folders,
// numbering, size limit and encoding as the send and receive logs (see ZMessageFile).
class ZMessageData
{
public:
    // Appends header and body to the current message file of p_sPath (a folder; "\\" is read as
    // "/", and a relative path is relative to the current directory). Outputs as
    // ZSendRecvManager::SaveData; assigned only on success.
    static bool ZMSaveData(const QString& p_sPath, const QString& p_sHeader, const QString& p_sBody, qint32& p_nFileOffset,
                           qint32& p_nFileSize, QString& p_sFileName);
};
