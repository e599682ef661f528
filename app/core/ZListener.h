#pragma once

#include "ZIncomingSession.h"
#include "ZReceivedMessage.h"

#include <QHostAddress>
#include <QTcpServer>

#include <list>
#include <memory>
#include <mutex>
#include <thread>

class ZMessageStore;

// The messenger's listening port: accepts connections and runs each one's session (one
// message per connection) on a thread of its own, at most MaxSessions at once; a connection
// beyond that gets NG at once. Created and used on the GUI thread; the signals arrive there.
class ZListener : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int MaxSessions = 32;

    ZListener(ZMessageStore& p_hStore, const ZIncomingSession::Limits& p_stLimits, QObject* p_hParent = nullptr);
    // Stops listening, cuts the connections still open and waits for their threads.
    ~ZListener() override;

    // Listens on p_hAddress:p_nPort (0: a free port, see serverPort()); false with the reason.
    bool Start(const QHostAddress& p_hAddress, quint16 p_nPort, QString& p_sReason);

signals:
    // A message arrived whole and is stored.
    void MessageStored(const ZReceivedMessage& p_stMessage);
    // A connection ended without a stored message.
    void SessionRefused(const QString& p_sReason);

protected:
    void incomingConnection(qintptr p_nDescriptor) override;

private:
    struct Session
    {
        std::thread m_hThread;
        int m_nAbortDescriptor = -1; // a duplicate of the connection, to cut it from outside; closed at its end
        bool m_bDone = false;
    };
    void RunSession(Session* p_pSession, int p_nDescriptor);
    // Joins the threads of sessions that have ended. Caller holds m_hLock.
    void ReapFinished();

    ZMessageStore& m_hStore;
    ZIncomingSession::Limits m_stLimits;
    std::mutex m_hLock;
    std::list<std::unique_ptr<Session>> m_hSessions;
};
