/*
 * Gathers the messenger's settings from the library's configuration stores and one ini file, and
 * writes them back there. Load starts from the struct's defaults and replaces a value when its
 * store yields one, so it always returns something usable. Save tries the stores in turn, goes on
 * after a failure and names the failed ones together at the end.
 */
#include "ZMessengerSettings.h"

#include "ZMessageStore.h"

#include "config/ZConfig.h"
#include "config/ZPrivateProfile.h"
#include "config/ZSecretPassword.h"
#include "config/ZServerConfig.h"
#include "config/ZSystemProfile.h"
#include "config/ZTrace.h"

#include <QDir>
#include <QSettings>

#include <optional>

namespace {

QString HostSettingsFile()
{
    return ZMessageStore::UserDataDirectory() + QStringLiteral("/Setting/messenger.ini");
}

} // namespace

void ZMessengerSettings::StartTrace()
{
    ZSystemProfile hProfile;
    ZConfig::GetSystemProfile(hProfile);
    ZTrace::SetTraceLogLevel(hProfile.TraceLevel());
    ZTrace::SetTraceDirectory(hProfile.TraceDirectory());
}

ZMessengerSettings ZMessengerSettings::Load()
{
    ZMessengerSettings stSettings;
    ZSystemProfile hProfile;
    // When the profile cannot be read, the port keeps its default of 34344.
    if (ZConfig::GetSystemProfile(hProfile))
        stSettings.m_nPort = hProfile.PortNumber();
    std::optional<ZPrivateProfile> hPrivate;
    // Both tests are needed: the call can succeed and still leave the optional empty, and reading
    // through it then would be undefined.
    if (ZConfig::GetPrivateProfile(hPrivate) && hPrivate)
        stSettings.m_sName = hPrivate->Name();
    // Until the person names themselves, the login name stands for them.
    if (stSettings.m_sName.trimmed().isEmpty())
        stSettings.m_sName = qEnvironmentVariable("USER", QStringLiteral("ZMessenger"));
    std::optional<ZServerConfig> hServer;
    if (ZConfig::GetServerConfig(hServer) && hServer)
        stSettings.m_bSound = hServer->Sound();
    std::optional<ZSecretPassword> hPassword;
    if (ZConfig::GetSecretPassword(hPassword) && hPassword)
        stSettings.m_sPassword = hPassword->SecretPassword();
    const QSettings hHost(HostSettingsFile(), QSettings::IniFormat);
    // The current value is passed as the fallback, so a missing file or key leaves the loopback
    // address in place.
    stSettings.m_sBindAddress = hHost.value(QStringLiteral("BindAddress"), stSettings.m_sBindAddress).toString();
    return stSettings;
}

bool ZMessengerSettings::Save(QString& p_sReason) const
{
    QStringList hFailed;
    ZSystemProfile hProfile;
    // Read first and changed in one place, so that writing the profile back does not reset its
    // other values, such as the trace level and folder.
    ZConfig::GetSystemProfile(hProfile);
    hProfile.SetPortNumber(m_nPort);
    if (!ZConfig::SetSystemProfile(hProfile))
        hFailed << QStringLiteral("the port");

    std::optional<ZPrivateProfile> hPrivate;
    ZConfig::GetPrivateProfile(hPrivate);
    // The same care for the private profile; when none is saved yet, a fresh one takes the name.
    ZPrivateProfile hNewPrivate = hPrivate.value_or(ZPrivateProfile());
    hNewPrivate.SetName(m_sName);
    if (!ZConfig::SetPrivateProfile(hNewPrivate))
        hFailed << QStringLiteral("the name");

    ZServerConfig hServer;
    hServer.SetSound(m_bSound);
    if (!ZConfig::SetServerConfig(hServer))
        hFailed << QStringLiteral("the door sound");

    ZSecretPassword hPassword;
    hPassword.SetSecretPassword(m_sPassword);
    if (!ZConfig::SetSecretPassword(hPassword))
        hFailed << QStringLiteral("the maintenance password");

    QDir().mkpath(ZMessageStore::UserDataDirectory() + QStringLiteral("/Setting"));
    QSettings hHost(HostSettingsFile(), QSettings::IniFormat);
    hHost.setValue(QStringLiteral("BindAddress"), m_sBindAddress);
    // Writes at once, so that status() below tells whether it worked. Otherwise the write could
    // wait for the destructor, and its failure would go unseen.
    hHost.sync();
    if (hHost.status() != QSettings::NoError)
        hFailed << QStringLiteral("the bind address");

    if (hFailed.isEmpty())
        return true;
    // With two failures the reason ends in, for example, "the port, the bind address."
    p_sReason = QStringLiteral("These settings could not be saved: %1.").arg(hFailed.join(QStringLiteral(", ")));
    return false;
}
