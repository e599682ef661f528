// ZMessenger: runs the messenger (tray icon, listening port, deliveries), or sends one message
// from the command line. See ZMessengerOptions for the command line.
#include "ZMessengerApp.h"
#include "ZMessengerHost.h"
#include "ZMessengerOptions.h"
#include "ZMessengerSettings.h"

#include "platform/ZPlatform.h"
#include "platform/ZScreen.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Builds the list by hand because parsing happens before any application object exists. The
// program name stays at index 0.
QStringList Arguments(int argc, char** argv)
{
    QStringList hArguments;
    for (int i = 0; i < argc; ++i)
        hArguments << QString::fromLocal8Bit(argv[i]);
    return hArguments;
}

// Sends one message and returns the process exit code: 0 once it is sent, 1 when there is no
// target or the send fails. Values from the command line win over the stored settings.
int SendOne(const ZMessengerOptions& p_stOptions)
{
    const ZMessengerSettings stSettings = ZMessengerSettings::Load();
    ZOutgoingMessage stMessage;
    stMessage.m_sFromName = p_stOptions.m_sName.isEmpty() ? stSettings.m_sName : p_stOptions.m_sName;
    // The port falls back to the settings only when none was given, while the name above does so
    // whenever it is empty.
    stMessage.m_nReplyPort = p_stOptions.m_nPort.value_or(stSettings.m_nPort);
    stMessage.m_sToName = p_stOptions.m_sToName;
    if (p_stOptions.m_eCommand == ZMessengerOptions::Command::ReplyLast) {
        QString sReason;
        const auto stTarget = ZMessengerHost::LastReceived(sReason);
        if (!stTarget) {
            std::fprintf(stderr, "%s\n", qPrintable(sReason));
            return 1;
        }
        stMessage.m_stTo = stTarget->m_stAddress;
        // A recipient name given on the command line is kept; otherwise the reply is addressed to
        // the sender named in the last received message.
        if (stMessage.m_sToName.isEmpty())
            stMessage.m_sToName = stTarget->m_stMessage.m_hIndex.m_sFrom;
    } else {
        const auto stTo = ZPeerAddress::Parse(p_stOptions.m_sSendTo);
        if (!stTo) {
            std::fprintf(stderr, "%s is not an address of the form host:port.\n", qPrintable(p_stOptions.m_sSendTo));
            return 1;
        }
        stMessage.m_stTo = *stTo;
    }
    stMessage.m_sBody = p_stOptions.m_sBody;
    stMessage.m_nBodyType = p_stOptions.m_nBodyType;
    stMessage.m_hAttachFiles = p_stOptions.m_hAttachFiles;
    stMessage.m_bSealed = p_stOptions.m_bSealed;
    stMessage.m_sPluginName = p_stOptions.m_sPluginName;
    stMessage.m_nSpeed = p_stOptions.m_nSpeed;

    ZMessageStore hStore;
    const ZMessageClient::Result stResult = ZMessageClient::SendMessage(stMessage, hStore, ZMessageClient::DefaultTimeoutMs);
    if (!stResult.m_bOk) {
        std::fprintf(stderr, "%s\n", qPrintable(stResult.m_sReason));
        return 1;
    }
    // A successful send can still carry a reason. It goes to stderr, so stdout holds just the
    // "sent" line.
    if (!stResult.m_sReason.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(stResult.m_sReason));
    // Without a stored copy there is no ID to show, and the line ends after "sent ".
    std::printf("sent %s\n", stResult.m_hStored ? qPrintable(stResult.m_hStored->m_sMsgID) : "");
    return 0;
}

} // namespace

// Exit code 2 means the command line or data folder was refused; 1 means the send or the start
// failed.
int main(int argc, char** argv)
{
    QString sError;
    const std::optional<ZMessengerOptions> stOptions = ZMessengerOptions::Parse(Arguments(argc, argv), sError);
    if (!stOptions) {
        std::fprintf(stderr, "%s\n", qPrintable(sError));
        return 2;
    }
    // The library reads its folder once it is first used, so the data folder comes first.
    if (!stOptions->m_sDataDir.isEmpty() &&
        !ZMessengerOptions::UseDataDirectory(stOptions->m_sDataDir, ZPlatform::PluginDirectory(), sError)) {
        std::fprintf(stderr, "%s\n", qPrintable(sError));
        return 2;
    }

    if (stOptions->m_eCommand != ZMessengerOptions::Command::Run) {
        // Sending needs no windows, so a core application is enough and the command works without
        // a display.
        QCoreApplication hApp(argc, argv);
        ZMessengerSettings::StartTrace();
        return SendOne(*stOptions);
    }

    // On a Wayland desktop the stage plays on XWayland, where it can place its windows.
    ZScreen::UseX11WhereAvailable();
    // Qt picks its platform plugin while this object is built, so a choice made later would have
    // no effect.
    QApplication hApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZMessenger"));
    // Without this, closing the last open window, such as a dialog, could end the messenger while
    // it should keep listening.
    QApplication::setQuitOnLastWindowClosed(false);
    ZMessengerSettings::StartTrace();
    // Declared after the application object, so it is destroyed first, while Qt is still up.
    ZMessengerApp hMessenger(*stOptions);
    if (!hMessenger.Start(sError)) {
        std::fprintf(stderr, "%s\n", qPrintable(sError));
        return 1;
    }
    return QApplication::exec();
}
