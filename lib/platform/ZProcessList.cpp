/*
 * Answers from /proc whether a process of the current user with a given command name runs, and
 * what this process is called. Both answers read the comm file through the same helper, so the
 * result of OwnName can be passed to IsRunningForUser as it is; the scan does not leave out the
 * calling process.
 */
#include "platform/ZProcessList.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace ZProcessList {

namespace {

QString CommandName(const QString& p_sProcessDir)
{
    QFile hComm(p_sProcessDir + QStringLiteral("/comm"));
    // A process can end between the directory listing and this open; its name is then empty.
    if (!hComm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(hComm.readAll()).trimmed();
}

// The owner of /proc/<pid> is the process's real user.
bool OwnedByUser(const QString& p_sProcessDir)
{
    struct stat stInfo {};
    return ::stat(QFile::encodeName(p_sProcessDir).constData(), &stInfo) == 0 && stInfo.st_uid == ::geteuid();
}

} // namespace

bool IsRunningForUser(const QString& p_sName)
{
    // The kernel keeps at most 15 bytes of a command name.
    const QString sName = QString::fromLocal8Bit(p_sName.toLocal8Bit().left(15));
    const QDir hProc(QStringLiteral("/proc"));
    for (const QString& sEntry : hProc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bNumber = false;
        sEntry.toInt(&bNumber);
        if (!bNumber)
            continue;
        const QString sDir = hProc.filePath(sEntry);
        if (CommandName(sDir) == sName && OwnedByUser(sDir))
            return true;
    }
    return false;
}

QString OwnName()
{
    return CommandName(QStringLiteral("/proc/self"));
}

} // namespace ZProcessList
