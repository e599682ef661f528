#pragma once

#include "ZMessageLibExport.h"

#include "config/ZAddressCollection.h"
#include "config/ZGMailSetting.h"
#include "config/ZPopSetting.h"
#include "config/ZPrivateProfile.h"
#include "config/ZSecretPassword.h"
#include "config/ZServerConfig.h"
#include "config/ZSystemProfile.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// The settings store: every operation reads or writes one settings file whole and reports the
// outcome as its result, never as an exception; failures become one error line in the trace.
//
// Files: the system profile "ZMessenger.zml" lies in the library directory; the user's files
// lie below the user data directory, in "Setting" (privateprofile.xml, pop.xml, gmail.xml,
// address.xml, secretpassword.xml, serverconfig.xml) and "Temporary" (prevuidl.xml,
// plugindef.xml, selectaddr.xml). Passwords are encrypted with ZCrypto on the way to the disk
// and decrypted on the way back; in the records they are plain.
//
// Reading: a missing file (or folder) is not a failure: the out-argument stays absent (or as
// each operation says) and the result is true. Out-arguments of records and lists are cleared
// first, so they are absent after a failed read.
// Writing: the folder is created when missing, and the new file replaces the old one in one
// step, so readers see either the old settings or the new ones, never a part.
//
// Threads: any thread; the store keeps no state.
class ZM_EXPORT ZConfig
{
public:
    ZConfig() = default;

    // Reads "ZMessenger.zml". On first start (no file) hands out the defaults and saves them;
    // false when that save fails (the defaults are handed out all the same).
    static bool GetSystemProfile(ZSystemProfile& p_hSysProfile);
    static bool GetPrivateProfile(std::optional<ZPrivateProfile>& p_hProfile);
    static bool GetPopSetting(std::optional<ZPopSetting>& p_hPopSetting);
    // The password comes back exactly as the host stored it.
    static bool GetGMailSetting(std::optional<ZGMailSetting>& p_hGMailSetting);
    // The UIDLs, sorted ascending in the current locale's order; absent on first start.
    static bool GetPreviousUIDL(std::optional<QStringList>& p_hPopDatas);
    // Replaces p_hAddresses by the stored book; a missing file leaves it as it was.
    static bool GetAddressList(ZAddressCollection& p_hAddresses);
    // The default plug-in's file name; the empty text when none was stored.
    static bool GetPluginDefault(QString& p_sPluginName);
    // The last selected addresses; also takes over the list of the older "selectedaddr.xml".
    static bool GetSelectedAddress(std::optional<QStringList>& p_hAddresses);
    static bool GetSecretPassword(std::optional<ZSecretPassword>& p_sPassword);
    // Absent (and true) when the user never saved one; callers then use the defaults.
    static bool GetServerConfig(std::optional<ZServerConfig>& p_hServerConfig);

    static bool SetSystemProfile(const ZSystemProfile& p_hSysProfile);
    static bool SetPrivateProfile(const ZPrivateProfile& p_hPrivateProfile);
    static bool SetPopSetting(const ZPopSetting& p_hPopSetting);
    static bool SetPreviousUIDL(const QStringList& p_hPopDatas);
    static bool SetAddressList(const ZAddressCollection& p_hAddresses);
    static bool SetPluginDefault(const QString& p_sPluginName);
    static bool SetSelectedAddress(const QStringList& p_hAddresses);
    static bool SetSecretPassword(const ZSecretPassword& p_sPassword);
    static bool SetServerConfig(const ZServerConfig& p_hServerConfig);

    // Last-write times (local time) of "address.xml" and "pop.xml", or 0001-01-01 00:00:00 when
    // the file does not exist, so the host can notice a change. They trace nothing.
    static QDateTime GetAddressXmlLastWriteTime();
    static QDateTime GetPopSettingXmlLastWriteTime();

    // The answer of the two operations above for a missing file.
    static QDateTime ZeroDateTime();
};
