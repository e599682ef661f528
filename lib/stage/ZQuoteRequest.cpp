/*
 * Carries one request from Send to a single Finished. The socket's signals and a single-shot timer
 * lead to Finish, where the first outcome wins and later ones are ignored. An object serves for
 * one request, since neither flag is ever reset.
 */
#include "stage/ZQuoteRequest.h"

#include <QFile>

ZQuoteRequest::ZQuoteRequest(const ZQuoteHost& p_stHost, qint32 p_nWParam, qint32 p_nLParam)
    : m_stHost(p_stHost), m_hRequest(ZQuoteHost::Request(p_nWParam, p_nLParam)), m_hSocket(this), m_hTimeout(this)
{
    m_hTimeout.setSingleShot(true);
    connect(&m_hTimeout, &QTimer::timeout, this, [this] { Finish(NoAnswer); });
    connect(&m_hSocket, &QLocalSocket::connected, this, &ZQuoteRequest::OnConnected);
    connect(&m_hSocket, &QLocalSocket::readyRead, this, &ZQuoteRequest::OnReadyRead);
    connect(&m_hSocket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        // Closed after the message went out: the host took it but gave no answer.
        Finish(m_bSent ? NoAnswer : Unreachable);
    });
}

ZQuoteRequest::~ZQuoteRequest()
{
    m_bFinished = true; // no signal from a request being destroyed
    m_hSocket.abort();
}

void ZQuoteRequest::Send()
{
    // This outcome is queued, so Finished comes from the event loop and not from inside Send.
    if (!ZQuoteHost::SocketFileOfUser(m_stHost.Endpoint())) {
        // Not there, or another user's: either way nothing goes out.
        QMetaObject::invokeMethod(this, [this] { Finish(QFile::exists(m_stHost.Endpoint()) ? Refused : Unreachable); },
                                  Qt::QueuedConnection);
        return;
    }
    m_hTimeout.start(m_stHost.AnswerTimeout());
    m_hSocket.connectToServer(m_stHost.Endpoint());
}

void ZQuoteRequest::OnConnected()
{
    if (!ZQuoteHost::PeerIsUser(m_hSocket.socketDescriptor())) {
        Finish(Refused);
        return;
    }
    m_hSocket.write(m_hRequest);
    m_bSent = true;
}

void ZQuoteRequest::OnReadyRead()
{
    // The answer may arrive split, so it is gathered until 4 bytes are there; its value is not
    // looked at.
    m_hAnswer += m_hSocket.readAll();
    if (m_hAnswer.size() >= ZQuoteHost::AnswerSize)
        Finish(Answered);
}

void ZQuoteRequest::Finish(Outcome p_eOutcome)
{
    if (m_bFinished)
        return;
    // Set before abort(), whose signals could otherwise lead back into Finish.
    m_bFinished = true;
    m_hTimeout.stop();
    m_hSocket.abort();
    emit Finished(p_eOutcome);
}
