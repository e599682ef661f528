#pragma once

#include <QString>

// What the person sets for this messenger, kept where the library keeps each kind:
//
//     port          the system profile beside the library (ZMessenger.zml)
//     name          the private profile (Setting/privateprofile.xml)
//     door sound    the server configuration (Setting/serverconfig.xml), read by every delivery
//     password      the maintenance password (Setting/secretpassword.xml), stored encrypted
//     bind address  the messenger's own file Setting/messenger.ini; loopback unless set
//
// The default port is the system profile's, 34344; the default bind address 127.0.0.1, so a
// messenger is reachable from other machines only once the person names an address for it.
struct ZMessengerSettings
{
    quint16 m_nPort = 34344;
    QString m_sBindAddress = QStringLiteral("127.0.0.1");
    QString m_sName;
    bool m_bSound = false;
    QString m_sPassword;

    // The saved settings; the login name while no name is saved.
    static ZMessengerSettings Load();
    // False with the reason when a file cannot be written; the others are written still.
    bool Save(QString& p_sReason) const;

    // Starts the trace as the system profile says (level and folder).
    static void StartTrace();
};
