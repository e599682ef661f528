/*
 * Serves quotes on the host's side of a local socket. Listen probes an existing socket file and
 * gives up if it answers or is foreign; a new connection must pass the check of its peer's user,
 * its request is gathered to full length, and the quote file's text or error goes out as a signal
 * before the answer is written. The socket is closed after that answer.
 */
#include "stage/ZQuoteListener.h"

#include "stage/ZQuoteFile.h"

#include <QFile>
#include <QLocalSocket>

ZQuoteListener::ZQuoteListener(QObject* p_hParent) : QObject(p_hParent), m_hServer(this)
{
    // The socket file is the user's alone.
    m_hServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_hServer, &QLocalServer::newConnection, this, &ZQuoteListener::OnNewConnection);
}

ZQuoteListener::~ZQuoteListener()
{
    Close();
}

bool ZQuoteListener::Listen(const QString& p_sEndpoint)
{
    Close();
    m_sError.clear();
    if (QFile::exists(p_sEndpoint)) {
        const ZQuoteHost stOther(ZQuoteHost::ProcessName, p_sEndpoint);
        switch (stOther.Probe()) {
        case ZQuoteHost::Answering:
            m_sError = QStringLiteral("Another host already takes quotes at %1.").arg(p_sEndpoint);
            return false;
        case ZQuoteHost::Foreign:
            m_sError = QStringLiteral("%1 belongs to another user; quotes are not taken there.").arg(p_sEndpoint);
            return false;
        case ZQuoteHost::Absent:
            // A leftover socket file would make listen() fail because the address is in use, so it
            // goes first.
            QLocalServer::removeServer(p_sEndpoint); // left behind by a host that ended
            break;
        }
    }
    if (!m_hServer.listen(p_sEndpoint)) {
        m_sError = QStringLiteral("Cannot listen at %1: %2").arg(p_sEndpoint, m_hServer.errorString());
        return false;
    }
    return true;
}

void ZQuoteListener::Close()
{
    if (m_hServer.isListening())
        m_hServer.close(); // removes the socket file
}

void ZQuoteListener::OnNewConnection()
{
    while (QLocalSocket* hSocket = m_hServer.nextPendingConnection()) {
        connect(hSocket, &QLocalSocket::disconnected, hSocket, &QObject::deleteLater);
        if (!ZQuoteHost::PeerIsUser(hSocket->socketDescriptor())) {
            hSocket->abort();
            hSocket->deleteLater();
            continue;
        }
        connect(hSocket, &QLocalSocket::readyRead, this, [this, hSocket] { OnReadyRead(hSocket); });
        // Bytes that came before the connect above may raise no further readyRead, so they are
        // handled here.
        if (hSocket->bytesAvailable() > 0)
            OnReadyRead(hSocket);
    }
}

void ZQuoteListener::OnReadyRead(QLocalSocket* p_hSocket)
{
    // A request may come in pieces: the bytes stay buffered in the socket until all 8 are there.
    if (p_hSocket->bytesAvailable() < ZQuoteHost::RequestSize)
        return;
    qint32 nBodyType = 0;
    qint32 nLParam = 0;
    ZQuoteHost::ReadRequest(p_hSocket->read(ZQuoteHost::RequestSize), nBodyType, nLParam);
    // The file is complete and closed before the message is sent: read it before answering.
    QString sText;
    QString sError;
    if (ZQuoteFile::Read(sText, sError))
        emit QuoteReceived(sText, nBodyType);
    else
        emit QuoteFailed(sError);
    p_hSocket->write(ZQuoteHost::Answer(0));
    // Closes only once the pending answer is written; the disconnected signal then deletes the
    // socket.
    p_hSocket->disconnectFromServer();
}
