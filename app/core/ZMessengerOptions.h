#pragma once

#include "ZDeliveryQueue.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of ZMessenger.
//
//     ZMessenger [--data-dir D] [--port P] [--bind A] [--name N] [--events]
//                [--deliver play|dismiss|off] [--tick-ms T] [--idle-timeout-ms T] [--compose]
//         runs the messenger: listens, stores, delivers; a tray icon or a small window;
//         --compose opens a compose window at once.
//     ZMessenger [--data-dir D] --send HOST:PORT (--text T | --html T | --rich-file F)
//                [--attach FILE]... [--sealed] [--plugin NAME] [--door left|right] [--to-name N]
//     ZMessenger [--data-dir D] --reply-last (--text T | ...)
//         sends one message (to the address, or back to the sender of the newest received
//         message), stores it in the send log and exits: 0 when the receiver took it, 1 when not,
//         with the reason on the error output.
//
// --data-dir D makes D the messenger's whole world: its system profile, its data folder
// D/Data/<login name> and its trace, with the installed characters reached through D/plugin.
struct ZMessengerOptions
{
    enum class Command { Run, Send, ReplyLast };

    Command m_eCommand = Command::Run;
    QString m_sDataDir;
    std::optional<quint16> m_nPort;
    QString m_sBindAddress;
    QString m_sName;
    bool m_bEvents = false;
    bool m_bCompose = false;
    ZDeliveryQueue::Mode m_eDeliver = ZDeliveryQueue::Mode::Play;
    int m_nTickMs = 15;
    int m_nIdleTimeoutMs = 30000;

    QString m_sSendTo;
    QString m_sBody;
    qint32 m_nBodyType = 1;
    QStringList m_hAttachFiles;
    bool m_bSealed = false;
    QString m_sPluginName;
    qint32 m_nSpeed = 0;
    QString m_sToName;

    // The options of p_hArguments (the program name first); none with the reason.
    static std::optional<ZMessengerOptions> Parse(const QStringList& p_hArguments, QString& p_sError);

    // Points the library at p_sDataDir and links the installed characters into it from
    // p_sInstalledPluginDir (the plug-in directory as it was before). False with the reason.
    static bool UseDataDirectory(const QString& p_sDataDir, const QString& p_sInstalledPluginDir, QString& p_sError);
};
