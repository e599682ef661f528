#pragma once

#include "ZMessageLibExport.h"
#include "stage/ZQuoteHost.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// The host's side of the quote: listens on the quote endpoint, and for every quote message a
// delivery sends, reads the quote file, emits QuoteReceived with its text and the body type,
// and answers, so that the delivery goes on. A host needs a few lines:
//
//     ZQuoteListener hQuotes;
//     QObject::connect(&hQuotes, &ZQuoteListener::QuoteReceived, [&](const QString& s, qint32) { Paste(s); });
//     if (!hQuotes.Listen())
//         qWarning() << hQuotes.ErrorString();
//
// Only processes of the current user are served; a connection from another user is dropped
// unanswered. Runs on the thread that created it.
class ZM_EXPORT ZQuoteListener : public QObject
{
    Q_OBJECT

public:
    explicit ZQuoteListener(QObject* p_hParent = nullptr);
    ~ZQuoteListener() override;

    // Starts listening at p_sEndpoint (the default endpoint unless given). A socket left behind
    // by a host that ended is replaced; one that still answers is not: false, as for any
    // failure, with the reason in ErrorString().
    bool Listen(const QString& p_sEndpoint = ZQuoteHost::DefaultEndpoint());
    void Close();
    bool IsListening() const { return m_hServer.isListening(); }
    QString Endpoint() const { return m_hServer.fullServerName(); }
    QString ErrorString() const { return m_sError; }

signals:
    // A quote arrived: p_sText is the quote file's text, p_nBodyType the message's body type.
    void QuoteReceived(const QString& p_sText, qint32 p_nBodyType);
    // A quote message arrived but its file could not be read; the delivery is answered anyway.
    void QuoteFailed(const QString& p_sError);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* p_hSocket);

    QLocalServer m_hServer;
    QString m_sError;
};
