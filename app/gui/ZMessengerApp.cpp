/*
 * Starts the messenger and ties its parts together: settings, host, delivery queue, quote
 * listener, tray icon and windows. Start merges the command options over the stored settings,
 * connects the signals, listens, and then builds the menu and the window, so the other entry
 * points count on its success. Later messages and quotes arrive as signals, which update the
 * window, open a compose window or print an event line. New compose windows take the sender's name
 * and the port from the state held here.
 */
#include "ZMessengerApp.h"

#include "ZComposeWindow.h"
#include "ZMessengerWindow.h"
#include "ZSettingsDialog.h"

#include "chrome/ZVersion.h"
#include "plugin/ZPluginManager.h"
#include "viewer/ZMsgViewer.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

// The default character's icon; a drawn envelope when no character is installed.
QIcon MessengerIcon()
{
    ZPluginManager hPlugins;
    if (hPlugins.OpenPlugin(ZPluginManager::GetDefaultPluginName())) {
        const QImage hIcon = hPlugins.GetIcon();
        // A plugin that opens but has no icon falls through to the drawn envelope too.
        if (!hIcon.isNull())
            return QIcon(QPixmap::fromImage(hIcon));
    }
    QPixmap hPixmap(16, 16);
    hPixmap.fill(Qt::transparent);
    QPainter hPainter(&hPixmap);
    hPainter.setPen(Qt::darkBlue);
    hPainter.setBrush(Qt::white);
    // With a one-pixel pen this outline covers columns 1 to 14 and rows 3 to 12; the two lines run
    // from its upper corners to (8, 9) as the flap.
    hPainter.drawRect(1, 3, 13, 9);
    hPainter.drawLine(1, 3, 8, 9);
    hPainter.drawLine(14, 3, 8, 9);
    return QIcon(hPixmap);
}

} // namespace

ZMessengerApp::ZMessengerApp(const ZMessengerOptions& p_stOptions) : m_stOptions(p_stOptions) {}

// Defined here, where the menu, tray icon and window types are complete; the header only declares
// them, and unique_ptr needs the full type to delete.
ZMessengerApp::~ZMessengerApp() = default;

bool ZMessengerApp::Start(QString& p_sError)
{
    m_stSettings = ZMessengerSettings::Load();
    // The name is written into the settings held here because the title and the message template
    // read it later. The port and bind address are needed in this function alone, so they stay
    // local.
    if (!m_stOptions.m_sName.isEmpty())
        m_stSettings.m_sName = m_stOptions.m_sName;
    const quint16 nPort = m_stOptions.m_nPort.value_or(m_stSettings.m_nPort);
    const QString sBind = m_stOptions.m_sBindAddress.isEmpty() ? m_stSettings.m_sBindAddress : m_stOptions.m_sBindAddress;

    ZDeliveryQueue& hDeliveries = m_hHost.Deliveries();
    hDeliveries.SetMode(m_stOptions.m_eDeliver);
    hDeliveries.SetTickInterval(m_stOptions.m_nTickMs);
    connect(&m_hHost, &ZMessengerHost::MessageStored, this, [this](const ZReceivedMessage& p_stMessage) {
        // The window is made after Listen, in ShowTrayOrWindow, so it may not exist yet.
        if (m_hMainWindow)
            m_hMainWindow->AddRecent(p_stMessage);
        Event(QStringLiteral("stored %1 from %2").arg(p_stMessage.m_hIndex.m_sMsgID, p_stMessage.m_hIndex.m_sFrom));
    });
    connect(&m_hHost, &ZMessengerHost::SessionRefused, this,
            [this](const QString& p_sReason) { Event(QStringLiteral("refused ") + p_sReason); });
    connect(&hDeliveries, &ZDeliveryQueue::DeliveryStarted, this, [this](const QString& p_sId, bool p_bCompanion) {
        Event(QStringLiteral("delivering %1%2").arg(p_sId, p_bCompanion ? QStringLiteral(" sealed") : QString()));
    });
    connect(&hDeliveries, &ZDeliveryQueue::Delivered, this,
            [this](const QString& p_sId) { Event(QStringLiteral("delivered ") + p_sId); });

    // A delivery's quote opens a compose window with the quoted text. Only one messenger of a
    // user can take quotes; another one goes on without.
    connect(&m_hQuotes, &ZQuoteListener::QuoteReceived, this, [this](const QString& p_sText, qint32) {
        ZComposeWindow* hWindow = Compose(p_sText);
        hWindow->raise();
        hWindow->activateWindow();
        Event(QStringLiteral("quoted"));
    });
    if (!m_hQuotes.Listen())
        Event(QStringLiteral("no quotes: ") + m_hQuotes.ErrorString());

    ZIncomingSession::Limits stLimits;
    stLimits.m_nIdleTimeoutMs = m_stOptions.m_nIdleTimeoutMs;
    // A failure ends here, before the menu, tray icon and main window exist; ShowWindow must not
    // be called then.
    if (!m_hHost.Listen(sBind, nPort, stLimits, p_sError))
        return false;
    // The icon and the menu come first because ShowTrayOrWindow uses both.
    m_hIcon = MessengerIcon();
    BuildMenu();
    ShowTrayOrWindow();
    Event(QStringLiteral("listening %1").arg(m_hHost.Port()));
    if (m_stOptions.m_bCompose)
        ComposeNew();
    return true;
}

void ZMessengerApp::Event(const QString& p_sLine) const
{
    if (!m_stOptions.m_bEvents)
        return;
    std::printf("%s\n", p_sLine.toUtf8().constData());
    // Output to a pipe is buffered in blocks, so without the flush a program reading the events
    // would get them late.
    std::fflush(stdout);
}

void ZMessengerApp::BuildMenu()
{
    m_hMenu = std::make_unique<QMenu>();
    m_hMenu->addAction(QStringLiteral("&Open"), this, &ZMessengerApp::ShowWindow);
    m_hMenu->addAction(QStringLiteral("&Compose..."), this, &ZMessengerApp::ComposeNew);
    m_hMenu->addAction(QStringLiteral("&Log..."), this, &ZMessengerApp::ShowLog);
    m_hMenu->addAction(QStringLiteral("&Settings..."), this, &ZMessengerApp::ShowSettings);
    m_hMenu->addAction(QStringLiteral("&About..."), this, &ZMessengerApp::ShowAbout);
    m_hMenu->addSeparator();
    m_hMenu->addAction(QStringLiteral("&Quit"), this, &ZMessengerApp::Quit);
}

void ZMessengerApp::ShowTrayOrWindow()
{
    const QString sTitle = QStringLiteral("ZMessenger — %1, port %2").arg(m_stSettings.m_sName).arg(m_hHost.Port());
    // The window is made even where there is a tray, hidden until asked for, so that the recent
    // list fills meanwhile and ShowWindow has something to show.
    m_hMainWindow = std::make_unique<ZMessengerWindow>(*this, sTitle);
    m_hMainWindow->setWindowIcon(m_hIcon);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_hMainWindow->show();
        return;
    }
    m_hTray = std::make_unique<QSystemTrayIcon>(m_hIcon);
    m_hTray->setToolTip(sTitle);
    // The tray icon does not take ownership of the menu. Members are destroyed in reverse order,
    // so m_hMenu, declared before m_hTray, outlives it.
    m_hTray->setContextMenu(m_hMenu.get());
    connect(m_hTray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason p_eReason) {
        if (p_eReason == QSystemTrayIcon::Trigger || p_eReason == QSystemTrayIcon::DoubleClick)
            ShowWindow();
    });
    m_hTray->show();
}

void ZMessengerApp::ShowWindow()
{
    m_hMainWindow->show();
    m_hMainWindow->raise();
    m_hMainWindow->activateWindow();
}

ZOutgoingMessage ZMessengerApp::MessageTemplate() const
{
    ZOutgoingMessage stMessage;
    stMessage.m_sFromName = m_stSettings.m_sName;
    stMessage.m_nReplyPort = m_hHost.Port();
    return stMessage;
}

ZComposeWindow* ZMessengerApp::Compose(const QString& p_sQuote, const QString& p_sTo, const QString& p_sToName)
{
    // Has no parent and deletes itself on close, so callers must not delete or keep the returned
    // pointer.
    auto* hWindow = new ZComposeWindow(m_hHost, MessageTemplate());
    hWindow->setWindowIcon(m_hIcon);
    // Tests for null and not for empty: ComposeNew passes a null string for no quote, while an
    // empty quote still yields one quoted line.
    if (!p_sQuote.isNull())
        hWindow->SetQuote(p_sQuote);
    if (!p_sTo.isEmpty())
        hWindow->SetRecipient(p_sTo, p_sToName);
    hWindow->show();
    return hWindow;
}

void ZMessengerApp::ShowLog()
{
    ZMsgViewer* hViewer = ZMsgViewer::Instance();
    // Reloaded on each call, so that messages stored since the log was last shown appear.
    hViewer->ReloadTree();
    hViewer->show();
    hViewer->raise();
}

void ZMessengerApp::ShowSettings()
{
    // The pointer turns null when the closed dialog deletes itself, and the next call builds a new
    // one; an open dialog is just raised.
    if (!m_hSettings) {
        auto* hDialog = new ZSettingsDialog(m_stSettings);
        hDialog->setAttribute(Qt::WA_DeleteOnClose);
        // A changed name reaches compose windows opened from then on. The port and bind address
        // are applied in Start, so changes to them do not move the running listener.
        connect(hDialog, &ZSettingsDialog::Saved, this,
                [this](const ZMessengerSettings& p_stSettings) { m_stSettings = p_stSettings; });
        m_hSettings = hDialog;
    }
    m_hSettings->show();
    m_hSettings->raise();
}

void ZMessengerApp::ShowAbout()
{
    auto* hAbout = new ZVersion;
    hAbout->setAttribute(Qt::WA_DeleteOnClose);
    hAbout->show();
}

void ZMessengerApp::Quit()
{
    // Done before quit, while the event loop is still running.
    m_hHost.Deliveries().SendAllBack();
    QApplication::quit();
}
