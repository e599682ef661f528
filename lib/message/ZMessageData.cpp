/*
 * Resolves the folder against the current directory and hands the entry to the message file
 * writer, inside a trace scope and an error guard.
 */
#include "message/ZMessageData.h"

#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "message/ZMessageFile.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QDir>

bool ZMessageData::ZMSaveData(const QString& p_sPath, const QString& p_sHeader, const QString& p_sBody,
                              qint32& p_nFileOffset, qint32& p_nFileSize, QString& p_sFileName)
{
    ZTraceScope scope("ZMessageData::ZMSaveData");
    return ZTraceGuard(QStringLiteral("メッセージの保存でエラーが発生しました。{0}"), [&] {
        // Tested inside the guarded function, so this error takes the same route as one from the
        // append.
        if (p_sPath.isEmpty())
            throw ZArgumentError(QStringLiteral("No folder was given for the message file."));
        ZMessageFile::Append(ZPlatform::CombinePath(QDir::currentPath(), p_sPath), p_sHeader, p_sBody, p_nFileOffset,
                             p_nFileSize, p_sFileName);
    });
}
