/*
 * Accepts connections and runs a ZIncomingSession for each on a thread of its own, handing the
 * outcome back as a queued signal. m_hLock guards the session list with each session's done flag
 * and abort descriptor, which the accepting thread, the session threads and the destructor share.
 * An ended session stays listed until the next connection or the destructor joins its thread.
 */
#include "ZListener.h"

#include "ZConnection.h"

#include "message/ZMsgSender.h"
#include "platform/ZSocket.h"

#include <unistd.h>

#include <utility>

ZListener::ZListener(ZMessageStore& p_hStore, const ZIncomingSession::Limits& p_stLimits, QObject* p_hParent)
    : QTcpServer(p_hParent), m_hStore(p_hStore), m_stLimits(p_stLimits)
{
    // Lets a ZReceivedMessage travel through queued signal connections.
    qRegisterMetaType<ZReceivedMessage>();
}

ZListener::~ZListener()
{
    close();
    std::list<std::unique_ptr<Session>> hSessions;
    {
        const std::lock_guard hGuard(m_hLock);
        for (const auto& hSession : m_hSessions) {
            if (!hSession->m_bDone)
                ZConnection::Abort(hSession->m_nAbortDescriptor);
        }
        // The list is swapped out and joined without the lock: RunSession takes m_hLock at its
        // end, so joining under it would wait for ever.
        hSessions.swap(m_hSessions);
    }
    for (const auto& hSession : hSessions)
        hSession->m_hThread.join();
}

bool ZListener::Start(const QHostAddress& p_hAddress, quint16 p_nPort, QString& p_sReason)
{
    if (listen(p_hAddress, p_nPort))
        return true;
    p_sReason = QStringLiteral("Cannot listen on %1 port %2: %3").arg(p_hAddress.toString()).arg(p_nPort).arg(errorString());
    return false;
}

void ZListener::incomingConnection(qintptr p_nDescriptor)
{
    const int nDescriptor = static_cast<int>(p_nDescriptor);
    const std::lock_guard hGuard(m_hLock);
    // Comes before the count, so sessions that have ended do not take up places.
    ReapFinished();
    if (m_hSessions.size() >= MaxSessions) {
        ZSocket hSocket(nDescriptor);
        ZConnection::SetTimeouts(hSocket, 1000);
        ZMsgSender::SendNG(hSocket, QStringLiteral("The messenger is busy; try again later."));
        return;
    }
    auto hSession = std::make_unique<Session>();
    // The session owns and closes the original descriptor; a shutdown on this duplicate still
    // reaches the same connection.
    hSession->m_nAbortDescriptor = ::dup(nDescriptor);
    Session* pSession = hSession.get();
    m_hSessions.push_back(std::move(hSession));
    // Started with m_hLock held, so the thread cannot mark itself done before m_hThread is
    // assigned.
    pSession->m_hThread = std::thread([this, pSession, nDescriptor] { RunSession(pSession, nDescriptor); });
}

void ZListener::RunSession(Session* p_pSession, int p_nDescriptor)
{
    ZIncomingSession hSession(m_hStore, m_stLimits);
    ZIncomingSession::Result stResult = hSession.Run(ZSocket(p_nDescriptor));
    // Queued to the GUI thread; dropped when the listener is gone by then.
    if (stResult.m_hMessage)
        QMetaObject::invokeMethod(this, [this, stMessage = *stResult.m_hMessage] { emit MessageStored(stMessage); },
                                  Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, [this, sReason = stResult.m_sReason] { emit SessionRefused(sReason); },
                                  Qt::QueuedConnection);
    // The duplicate goes with the session, so the peer sees the connection end now.
    const std::lock_guard hGuard(m_hLock);
    p_pSession->m_bDone = true;
    ::close(std::exchange(p_pSession->m_nAbortDescriptor, -1));
}

void ZListener::ReapFinished()
{
    for (auto it = m_hSessions.begin(); it != m_hSessions.end();) {
        // The flag is set under the lock held here, so a thread seen as done no longer needs that
        // lock and the join cannot deadlock.
        if ((*it)->m_bDone) {
            (*it)->m_hThread.join();
            it = m_hSessions.erase(it);
        } else {
            ++it;
        }
    }
}
