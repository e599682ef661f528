#include "stage/ZQuoteHost.h"

#include "platform/ZProcessList.h"

#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

const QString ZQuoteHost::MessageName = QStringLiteral("ZMCHARAMSG_55C62A19-254D-4e5a-AD31-6A30D414C5E6");
const QString ZQuoteHost::ProcessName = QStringLiteral("ZMessenger");

namespace {

// A local connect either succeeds or is refused at once; the wait only bounds a listener whose
// queue is full.
constexpr int ConnectTimeout = 500;

} // namespace

ZQuoteHost::ZQuoteHost() : ZQuoteHost(ProcessName, DefaultEndpoint())
{
}

ZQuoteHost::ZQuoteHost(const QString& p_sProcessName, const QString& p_sEndpoint, int p_nAnswerTimeout)
    : m_sProcessName(p_sProcessName), m_sEndpoint(p_sEndpoint), m_nAnswerTimeout(p_nAnswerTimeout)
{
}

QString ZQuoteHost::DefaultEndpoint()
{
    // The runtime directory belongs to the user alone (mode 0700), so no other user can put a
    // socket of their own in its place. Looked up once: without XDG_RUNTIME_DIR every lookup
    // warns.
    static const QString s_sEndpoint = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + MessageName;
    return s_sEndpoint;
}

bool ZQuoteHost::IsRunning() const
{
    return ZProcessList::IsRunningForUser(m_sProcessName);
}

ZQuoteHost::Reach ZQuoteHost::Probe() const
{
    if (!QFile::exists(m_sEndpoint))
        return Absent;
    if (!SocketFileOfUser(m_sEndpoint))
        return Foreign;
    QLocalSocket hSocket;
    hSocket.connectToServer(m_sEndpoint);
    if (!hSocket.waitForConnected(ConnectTimeout))
        return Absent; // a socket left behind by a host that ended
    const Reach eReach = PeerIsUser(hSocket.socketDescriptor()) ? Answering : Foreign;
    hSocket.abort();
    return eReach;
}

bool ZQuoteHost::SocketFileOfUser(const QString& p_sPath)
{
    struct stat stInfo {};
    if (::lstat(QFile::encodeName(p_sPath).constData(), &stInfo) != 0)
        return false;
    return S_ISSOCK(stInfo.st_mode) && stInfo.st_uid == ::geteuid();
}

bool ZQuoteHost::PeerIsUser(qintptr p_nDescriptor)
{
    ucred stPeer {};
    socklen_t nSize = sizeof stPeer;
    if (p_nDescriptor < 0 || ::getsockopt(int(p_nDescriptor), SOL_SOCKET, SO_PEERCRED, &stPeer, &nSize) != 0)
        return false;
    return stPeer.uid == ::geteuid();
}

QByteArray ZQuoteHost::Request(qint32 p_nWParam, qint32 p_nLParam)
{
    QByteArray hBytes(RequestSize, '\0');
    qToLittleEndian<qint32>(p_nWParam, hBytes.data());
    qToLittleEndian<qint32>(p_nLParam, hBytes.data() + 4);
    return hBytes;
}

bool ZQuoteHost::ReadRequest(const QByteArray& p_hBytes, qint32& p_nWParam, qint32& p_nLParam)
{
    if (p_hBytes.size() < RequestSize)
        return false;
    p_nWParam = qFromLittleEndian<qint32>(p_hBytes.constData());
    p_nLParam = qFromLittleEndian<qint32>(p_hBytes.constData() + 4);
    return true;
}

QByteArray ZQuoteHost::Answer(qint32 p_nResult)
{
    QByteArray hBytes(AnswerSize, '\0');
    qToLittleEndian<qint32>(p_nResult, hBytes.data());
    return hBytes;
}
