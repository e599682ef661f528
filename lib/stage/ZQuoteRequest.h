#pragma once

#include "stage/ZQuoteHost.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

// One quote message on its way to the host: connects to the host's endpoint, refuses a listener
// of another user, sends the message and waits for the answer, at most the host's answer time.
// Nothing blocks: the outcome arrives as Finished on the event loop of the thread that sent it.
class ZQuoteRequest : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Answered, NoAnswer, Refused, Unreachable };

    ZQuoteRequest(const ZQuoteHost& p_stHost, qint32 p_nWParam, qint32 p_nLParam);
    ~ZQuoteRequest() override;

    void Send();

signals:
    // Emitted once, when the host answered, did not answer in time, was refused or unreachable.
    void Finished(ZQuoteRequest::Outcome p_eOutcome);

private:
    void OnConnected();
    void OnReadyRead();
    void Finish(Outcome p_eOutcome);

    ZQuoteHost m_stHost;
    QByteArray m_hRequest;
    QByteArray m_hAnswer;
    QLocalSocket m_hSocket;
    QTimer m_hTimeout;
    bool m_bSent = false;
    bool m_bFinished = false;
};
