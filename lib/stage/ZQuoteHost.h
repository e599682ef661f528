#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QString>

// Where a delivery hands a quote: the host application, a process of the current user named
// "ZMessenger" that listens on a local socket named after the quote message's registered name,
// in the user's private runtime directory. "The host has a main window" means that this
// endpoint answers.
//
// The quote message on that socket: the delivery sends 8 bytes, the body type and 0 as two
// 32-bit little-endian numbers, after the quote file is written and closed; the host answers
// with one 32-bit little-endian number once it has read the file.
//
// An endpoint is used only when both its socket file and the process listening on it belong to
// the current user: another user's socket at that place is refused.
class ZM_EXPORT ZQuoteHost
{
public:
    static const QString MessageName;  // "ZMCHARAMSG_55C62A19-254D-4e5a-AD31-6A30D414C5E6"
    static const QString ProcessName;  // "ZMessenger"
    static constexpr int RequestSize = 8;
    static constexpr int AnswerSize = 4;
    static constexpr int DefaultAnswerTimeout = 5000; // milliseconds

    // The host of this user: ProcessName listening at DefaultEndpoint().
    ZQuoteHost();
    ZQuoteHost(const QString& p_sProcessName, const QString& p_sEndpoint, int p_nAnswerTimeout = DefaultAnswerTimeout);

    // <the user's runtime directory>/MessageName
    static QString DefaultEndpoint();

    QString ProcessNameOfHost() const { return m_sProcessName; }
    QString Endpoint() const { return m_sEndpoint; }
    int AnswerTimeout() const { return m_nAnswerTimeout; }

    enum Reach { Absent, Foreign, Answering };
    // Whether a process of the host's name runs for the current user.
    bool IsRunning() const;
    // Whether the endpoint answers: absent (no socket, or nobody listening), foreign (a socket of
    // another user, or a listener of another user: refused), or answering.
    Reach Probe() const;
    // The host runs and its endpoint answers: a quote can be handed over.
    bool IsAvailable() const { return IsRunning() && Probe() == Answering; }

    // The socket file at p_sPath is a socket that belongs to the current user.
    static bool SocketFileOfUser(const QString& p_sPath);
    // The process at the other end of the connected local socket p_nDescriptor runs as the
    // current user (its peer credentials).
    static bool PeerIsUser(qintptr p_nDescriptor);

    static QByteArray Request(qint32 p_nWParam, qint32 p_nLParam);
    // Reads a request of RequestSize bytes; false when p_hBytes is shorter.
    static bool ReadRequest(const QByteArray& p_hBytes, qint32& p_nWParam, qint32& p_nLParam);
    static QByteArray Answer(qint32 p_nResult);

private:
    QString m_sProcessName;
    QString m_sEndpoint;
    int m_nAnswerTimeout;
};
