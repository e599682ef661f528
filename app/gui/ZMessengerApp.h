#pragma once

#include "ZMessengerHost.h"
#include "ZMessengerOptions.h"
#include "ZMessengerSettings.h"

#include "stage/ZQuoteListener.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;
class ZComposeWindow;
class ZMessengerWindow;

// The running messenger: the host (port, store, deliveries) with its tray icon, or a small
// main window where the desktop has no tray, and the windows the menu opens: compose, the log,
// settings and about. A quote handed over by a delivery opens a compose window with its text.
// GUI thread.
class ZMessengerApp : public QObject
{
    Q_OBJECT

public:
    explicit ZMessengerApp(const ZMessengerOptions& p_stOptions);
    ~ZMessengerApp() override;

    // Listens and shows the tray icon, or the messenger's window where there is no tray; false
    // with the reason.
    bool Start(QString& p_sError);

    // A new compose window; p_sQuote, when given, starts its text as a quote, p_sTo (host:port)
    // and p_sToName, when given, are its recipient.
    ZComposeWindow* Compose(const QString& p_sQuote, const QString& p_sTo = QString(), const QString& p_sToName = QString());
    void ComposeNew() { Compose(QString()); }
    void ShowWindow();
    void ShowLog();
    void ShowSettings();
    void ShowAbout();
    void Quit();

    ZMessengerHost& Host() { return m_hHost; }
    ZQuoteListener& Quotes() { return m_hQuotes; }

private:
    void BuildMenu();
    void ShowTrayOrWindow();
    void Event(const QString& p_sLine) const;
    ZOutgoingMessage MessageTemplate() const;

    ZMessengerOptions m_stOptions;
    ZMessengerSettings m_stSettings;
    ZMessengerHost m_hHost;
    ZQuoteListener m_hQuotes;
    QIcon m_hIcon;
    std::unique_ptr<QMenu> m_hMenu;
    std::unique_ptr<QSystemTrayIcon> m_hTray;
    std::unique_ptr<ZMessengerWindow> m_hMainWindow;
    QPointer<QWidget> m_hSettings;
};
