/*
 * Gives the messenger tests a temporary data folder, a way to read the message store in it, and
 * the means to run the real program on it. A test makes the folder first and then either enters a
 * scope that points the library in its own process at the folder, or starts the program with the
 * folder as an argument. The list readers depend on such a scope, since they derive their paths
 * from the library's history directory. A long-running program is followed through the event lines
 * it prints, while a command that ends by itself hands back its exit code and output.
 */
#include "ZMessengerTestSupport.h"

#include "message/ZSendRecvManager.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

ZMessengerDataDir::ZMessengerDataDir()
{
    QFile::link(QStringLiteral(ZM_PLUGIN_ROOT), m_hDir.filePath(QStringLiteral("plugin")));
}

QString ZMessengerDataDir::UserData() const
{
    // With USER set to "bob" this is "Data/bob" below the temporary folder; without USER it is
    // "Data/root".
    return m_hDir.filePath(QStringLiteral("Data/") + qEnvironmentVariable("USER", QStringLiteral("root")));
}

// The old value is read in the initializers, before the body overwrites it. Whether it was set is
// kept apart, because qgetenv() returns an empty array both for an unset variable and for an empty
// one.
ZLibraryDirScope::ZLibraryDirScope(const QString& p_sDir)
    : m_hPrevious(qgetenv("ZMESSAGELIB_LIBRARY_DIR")), m_bHadPrevious(qEnvironmentVariableIsSet("ZMESSAGELIB_LIBRARY_DIR"))
{
    qputenv("ZMESSAGELIB_LIBRARY_DIR", p_sDir.toLocal8Bit());
}

ZLibraryDirScope::~ZLibraryDirScope()
{
    if (m_bHadPrevious)
        qputenv("ZMESSAGELIB_LIBRARY_DIR", m_hPrevious);
    else
        qunsetenv("ZMESSAGELIB_LIBRARY_DIR");
}

namespace {

QString Month()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

QList<ZSendRecvIndex> ListIn(const QString& p_sFolder)
{
    // An index that cannot be loaded counts as an empty list, so a test can expect "nothing
    // stored" without the folder existing.
    return ZSendRecvManager::LoadIndex(p_sFolder).value_or(QList<ZSendRecvIndex>());
}

QString UserDataOfScope()
{
    // The history directory lies two levels below the user's data folder; cleanPath() resolves the
    // "/../.." in the text of the path.
    return QDir::cleanPath(ZSendRecvManager::HistoryDirectory() + QStringLiteral("/../.."));
}

} // namespace

QList<ZSendRecvIndex> SendList()
{
    return ListIn(UserDataOfScope() + QStringLiteral("/Root/Send/") + Month());
}

QList<ZSendRecvIndex> ReceiveList(const QString& p_sSender)
{
    // For the sender "Eve" in December 2026 the folder is "Root/Receive/Eve/202612".
    return ListIn(UserDataOfScope() + QStringLiteral("/Root/Receive/") + p_sSender + QLatin1Char('/') + Month());
}

ZMessengerProcess::ZMessengerProcess(const ZMessengerDataDir& p_hDir, const QStringList& p_hArguments)
{
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    hEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A ZLibraryDirScope in the test sets this variable for the whole process, and the child would
    // inherit it. Without it, the --data-dir argument decides.
    hEnvironment.remove(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"));
    m_hProcess.setProcessEnvironment(hEnvironment);
    // Keeps error output out of the stream that is read as event lines.
    m_hProcess.setProcessChannelMode(QProcess::SeparateChannels);
    m_hProcess.start(QStringLiteral(ZM_MESSENGER_PROGRAM),
                     QStringList{QStringLiteral("--data-dir"), p_hDir.Path(), QStringLiteral("--port"), QStringLiteral("0"),
                                 QStringLiteral("--events")} +
                         p_hArguments);
    const QString sListening = WaitFor(QStringLiteral("listening "), 30000);
    // The port is the second word: "listening 40001" gives 40001. If no such line came within 30
    // seconds, the text is empty and the port stays 0.
    m_nPort = static_cast<quint16>(sListening.section(QLatin1Char(' '), 1, 1).toUInt());
}

ZMessengerProcess::~ZMessengerProcess()
{
    Kill();
}

void ZMessengerProcess::ReadLines()
{
    // A read can end in the middle of a line. The rest is kept as bytes and decoded once its line
    // is complete, so a UTF-8 character split between two reads stays whole.
    m_hPartial += m_hProcess.readAllStandardOutput();
    qsizetype nEnd;
    while ((nEnd = m_hPartial.indexOf('\n')) >= 0) {
        m_hLines << QString::fromUtf8(m_hPartial.left(nEnd));
        m_hPartial.remove(0, nEnd + 1);
    }
}

// Returns the first matching line and takes it out of the list, so a second wait for the same
// prefix finds the next one. Lines that do not match stay, which lets a test wait for events in
// another order than they were printed.
QString ZMessengerProcess::WaitFor(const QString& p_sPrefix, int p_nTimeoutMs)
{
    QDeadlineTimer hDeadline(p_nTimeoutMs);
    for (;;) {
        ReadLines();
        for (qsizetype i = m_nConsumed; i < m_hLines.size(); ++i) {
            if (m_hLines[i].startsWith(p_sPrefix)) {
                const QString sLine = m_hLines[i];
                m_hLines.removeAt(i);
                return sLine;
            }
        }
        // This comes after the search, so lines already there are found even with a timeout of 0
        // or after the program has ended.
        if (hDeadline.hasExpired() || m_hProcess.state() == QProcess::NotRunning)
            return QString();
        // Each wait lasts at most half a second, after which the deadline and the state of the
        // process are looked at again.
        m_hProcess.waitForReadyRead(static_cast<int>(qMin<qint64>(hDeadline.remainingTime(), 500)));
    }
}

// Lines that WaitFor() has returned are no longer among these.
QStringList ZMessengerProcess::Events()
{
    ReadLines();
    return m_hLines;
}

void ZMessengerProcess::Kill()
{
    // Does nothing once the program has ended, so a test may call it and leave the destructor to
    // call it again.
    if (m_hProcess.state() != QProcess::NotRunning) {
        m_hProcess.kill();
        m_hProcess.waitForFinished(10000);
    }
}

ZCommandResult RunMessenger(const ZMessengerDataDir& p_hDir, const QStringList& p_hArguments, int p_nTimeoutMs)
{
    QProcess hProcess;
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    hEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hEnvironment.remove(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"));
    hProcess.setProcessEnvironment(hEnvironment);
    hProcess.start(QStringLiteral(ZM_MESSENGER_PROGRAM), QStringList{QStringLiteral("--data-dir"), p_hDir.Path()} + p_hArguments);
    ZCommandResult stResult;
    if (!hProcess.waitForFinished(p_nTimeoutMs)) {
        hProcess.kill();
        hProcess.waitForFinished(5000);
        stResult.m_sError = QStringLiteral("(did not end in time)");
        return stResult;
    }
    // A crash has no meaningful exit code and is reported as -1, the value that also stands when
    // the command ran out of time.
    stResult.m_nExitCode = hProcess.exitStatus() == QProcess::NormalExit ? hProcess.exitCode() : -1;
    stResult.m_sOutput = QString::fromUtf8(hProcess.readAllStandardOutput());
    stResult.m_sError = QString::fromUtf8(hProcess.readAllStandardError());
    return stResult;
}

QString SentId(const ZCommandResult& p_stResult)
{
    for (const QString& sLine : p_stResult.m_sOutput.split(QLatin1Char('\n'))) {
        // "sent " has 5 characters, so "sent abc" gives "abc"; trimming drops a carriage return at
        // the end.
        if (sLine.startsWith(QStringLiteral("sent ")))
            return sLine.mid(5).trimmed();
    }
    return QString();
}
