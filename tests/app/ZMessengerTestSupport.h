#pragma once

#include "message/ZSendRecvIndex.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A data folder of one messenger: a temporary folder that reaches the built characters through
// its plugin link, as ZMessenger --data-dir makes it.
class ZMessengerDataDir
{
public:
    ZMessengerDataDir();
    QString Path() const { return m_hDir.path(); }
    QString FilePath(const QString& p_sRelative) const { return m_hDir.filePath(p_sRelative); }
    // The data folder of the login user below it.
    QString UserData() const;

private:
    QTemporaryDir m_hDir;
};

// Points the library of this test process at a data folder for the scope's lifetime, so the
// test reads a messenger's store through the library.
class ZLibraryDirScope
{
public:
    explicit ZLibraryDirScope(const QString& p_sDir);
    ~ZLibraryDirScope();
    ZLibraryDirScope(const ZLibraryDirScope&) = delete;
    ZLibraryDirScope& operator=(const ZLibraryDirScope&) = delete;

private:
    QByteArray m_hPrevious;
    bool m_bHadPrevious;
};

// The records of a month's list: the send list (p_sSender empty) or the receive list of a
// sender, in the library directory the scope points at. Empty when there is none.
QList<ZSendRecvIndex> SendList();
QList<ZSendRecvIndex> ReceiveList(const QString& p_sSender);

// A running ZMessenger (listening), on the offscreen platform, writing its events.
class ZMessengerProcess
{
public:
    // Starts it on p_hDir with --port 0 --events and p_hArguments; waits for its port.
    ZMessengerProcess(const ZMessengerDataDir& p_hDir, const QStringList& p_hArguments = {});
    ~ZMessengerProcess();

    quint16 Port() const { return m_nPort; }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_nPort); }
    bool IsRunning() const { return m_hProcess.state() == QProcess::Running; }
    qint64 ProcessId() const { return m_hProcess.processId(); }
    // Waits for the next event line that starts with p_sPrefix (earlier lines are kept), at most
    // p_nTimeoutMs; an empty text when none came.
    QString WaitFor(const QString& p_sPrefix, int p_nTimeoutMs = 60000);
    // Every event line so far.
    QStringList Events();
    void Kill();

private:
    void ReadLines();

    QProcess m_hProcess;
    quint16 m_nPort = 0;
    QStringList m_hLines;
    qsizetype m_nConsumed = 0;
    QByteArray m_hPartial;
};

// One ZMessenger command that ends by itself (--send, --reply-last) on p_hDir.
struct ZCommandResult
{
    int m_nExitCode = -1;
    QString m_sOutput;
    QString m_sError;
};
ZCommandResult RunMessenger(const ZMessengerDataDir& p_hDir, const QStringList& p_hArguments, int p_nTimeoutMs = 60000);

// The message identifier a --send printed ("sent <id>").
QString SentId(const ZCommandResult& p_stResult);
