/*
 * Turns settings records into files and back. A read takes the whole file as bytes, converts them
 * and hands the result out; a write converts first and then replaces the file. Both run inside
 * ZTraceGuard, which turns an exception into a false result, so the helpers here are free to
 * throw. The passwords of the private profile, the POP settings and the secret password record are
 * decrypted after the conversion on a read, and encrypted in a separate record before it on a
 * write.
 */
#include "config/ZConfig.h"

#include "config/ZCrypto.h"
#include "config/ZSelectedAddressCollection.h"
#include "config/ZSettingsFile.h"
#include "config/ZSettingsXml.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString SystemProfilePath()
{
    return ZPlatform::LibraryDirectory() + QStringLiteral("/ZMessenger.zml");
}

QString SettingPath(const char* p_szFileName)
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Setting/") + QLatin1String(p_szFileName);
}

QString TemporaryPath(const char* p_szFileName)
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Temporary/") + QLatin1String(p_szFileName);
}

// The shape of every record read below the user data directory: clear the out-argument, read
// and convert the file, hand the record out, then decrypt its password (a failed decryption is
// traced by ZCrypto and leaves only the password absent). A missing file is not a failure: it
// traces its warning, when the operation has one, and leaves the record absent.
template <class Record, class Decrypt>
bool ReadUserRecord(const QString& p_sPath, std::optional<Record>& p_hRecord, const QString& p_sMissingWarning,
                    const QString& p_sError, Decrypt&& p_fnDecrypt)
{
    // Cleared before any work and outside the guard, so a failure at a later step can't leave the
    // caller with the record of an earlier call.
    p_hRecord.reset();
    return ZTraceGuard(p_sError, [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        if (!ZSettingsFile::Read(p_sPath, hArrayBytes, sMissing)) {
            // A null warning text, as GetServerConfig passes it, means that a missing file is
            // worth no trace line. Returning without a value counts as success, so the caller sees
            // true with an absent record.
            if (!p_sMissingWarning.isNull())
                ZTrace::TraceWarning(0, p_sMissingWarning, {sMissing});
            return;
        }
        // Built in a local first: if the conversion throws, nothing has been handed out. The
        // decryption then has to work on the copy inside p_hRecord, as that is the one the caller
        // gets.
        Record hRecord;
        ZSettingsXml::Read(hArrayBytes, hRecord);
        p_hRecord = hRecord;
        p_fnDecrypt(*p_hRecord);
    });
}

// A generic lambda, so one object fits any record type. The GMail password therefore stays in its
// stored form.
constexpr auto NoPassword = [](auto&) {};

// The plain text of a stored password; absent when the element was absent or can't be decrypted.
QString DecryptPassword(const QString& p_sStored)
{
    QString sPlain;
    // The result can be ignored: Decrypto leaves sPlain untouched when it fails, so null comes
    // back.
    ZCrypto().Decrypto(sPlain, p_sStored);
    return sPlain;
}

// The stored form of a password. An absent one stays absent (ZCrypto traces the refusal); a
// password that is there but can't be encrypted fails the write, so it is never dropped silently.
QString EncryptPassword(const QString& p_sPlain)
{
    QString sStored;
    // A null text makes Encrypto fail, but the second test lets it pass and sStored is still null.
    // A non-null text that fails throws, and as the callers encrypt before they write, the file on
    // disk keeps its former content.
    if (!ZCrypto().Encrypto(sStored, p_sPlain) && !p_sPlain.isNull())
        throw ZError(QStringLiteral("The password could not be encrypted."));
    return sStored;
}

// A list of texts read from a plain list; a nested list is not a text.
QStringList TextItems(const QVariantList& p_hList)
{
    QStringList hTexts;
    hTexts.reserve(p_hList.size());
    for (const QVariant& hItem : p_hList) {
        // An invalid variant is an absent item: it passes the check and toString() makes a null
        // text of it, so it keeps its place in the list. A number, for instance, fails the whole
        // read instead of being converted.
        if (hItem.isValid() && hItem.typeId() != QMetaType::QString)
            throw ZError(QStringLiteral("The list holds an item of type %1 where a text was expected.")
                             .arg(QLatin1String(hItem.typeName())));
        hTexts.append(hItem.toString());
    }
    return hTexts;
}

QVariantList PlainItems(const QStringList& p_hTexts)
{
    QVariantList hList;
    hList.reserve(p_hTexts.size());
    for (const QString& sText : p_hTexts)
        hList.append(sText);
    return hList;
}

QDateTime LastWriteTime(const QString& p_sPath)
{
    // A new QFileInfo per call is needed: it caches what it learns about a file, so a kept one
    // could go on reporting an old time.
    const QFileInfo hInfo(p_sPath);
    return hInfo.exists() ? hInfo.lastModified().toLocalTime() : ZConfig::ZeroDateTime();
}

} // namespace

QDateTime ZConfig::ZeroDateTime()
{
    // Local time, like the times LastWriteTime returns for existing files, so the two can be
    // compared directly.
    return QDateTime(QDate(1, 1, 1), QTime(0, 0, 0));
}

bool ZConfig::GetSystemProfile(ZSystemProfile& p_hSysProfile)
{
    ZTraceScope scope("ZConfig::GetSystemProfile");
    return ZTraceGuard(QStringLiteral("GetSystemProfileでエラーが発生しました。{0}"), [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        if (ZSettingsFile::Read(SystemProfilePath(), hArrayBytes, sMissing)) {
            ZSettingsXml::Read(hArrayBytes, p_hSysProfile);
            return true;
        }
        // First start: the defaults, handed out and saved.
        const ZSystemProfile hDefaults;
        // Handed out before the save, so the caller can start with the defaults even when the file
        // can't be written. In that case the next call comes through here again, as there is still
        // no file.
        p_hSysProfile = hDefaults;
        if (SetSystemProfile(hDefaults))
            return true;
        ZTrace::TraceError(0, QStringLiteral("初期起動時のシステム情報設定ファイルの保存に失敗しました。"));
        return false;
    });
}

bool ZConfig::GetPrivateProfile(std::optional<ZPrivateProfile>& p_hProfile)
{
    ZTraceScope scope("ZConfig::ZMGetProfile");
    // The lambda swaps the stored password for the plain one in place; SetPrivateProfile does the
    // reverse, so the two must agree on which field is encrypted.
    return ReadUserRecord(SettingPath("privateprofile.xml"), p_hProfile,
                          QStringLiteral("個人情報ファイルが見つかりません。後で設定するから別にいいけど。{0}"),
                          QStringLiteral("ZMGetProfileでエラーが発生しました。{0}"),
                          [](ZPrivateProfile& r) { r.SetSmtpPassword(DecryptPassword(r.SmtpPassword())); });
}

bool ZConfig::GetPopSetting(std::optional<ZPopSetting>& p_hPopSetting)
{
    ZTraceScope scope("ZConfig::ZMGetPopSetting");
    return ReadUserRecord(SettingPath("pop.xml"), p_hPopSetting,
                          QStringLiteral("POP設定ファイルが見つかりません。POPの監視は出来ません。{0}"),
                          QStringLiteral("ZMGetPopSettingでエラーが発生しました。{0}"),
                          [](ZPopSetting& r) { r.SetPassword(DecryptPassword(r.Password())); });
}

bool ZConfig::GetGMailSetting(std::optional<ZGMailSetting>& p_hGMailSetting)
{
    ZTraceScope scope("ZConfig::ZMGetGMailSetting");
    return ReadUserRecord(SettingPath("gmail.xml"), p_hGMailSetting,
                          QStringLiteral("GMail設定ファイルが見つかりません。GMailの監視は出来ません。{0}"),
                          QStringLiteral("ZMGetGMailSettingでエラーが発生しました。{0}"), NoPassword);
}

bool ZConfig::GetSecretPassword(std::optional<ZSecretPassword>& p_sPassword)
{
    ZTraceScope scope("ZConfig::GetSecretPassword");
    // A password that can't be decrypted gives a present record with a null password, while a
    // missing file gives no record; the result is true in both cases.
    return ReadUserRecord(SettingPath("secretpassword.xml"), p_sPassword,
                          QStringLiteral("保守パスワードファイルが見つかりません。{0}"),
                          QStringLiteral("GetSecretPasswordでエラーが発生しました。{0}"),
                          [](ZSecretPassword& r) { r.SetSecretPassword(DecryptPassword(r.SecretPassword())); });
}

bool ZConfig::GetServerConfig(std::optional<ZServerConfig>& p_hServerConfig)
{
    ZTraceScope scope("ZConfig::GetServerConfig");
    return ReadUserRecord(SettingPath("serverconfig.xml"), p_hServerConfig, QString(),
                          QStringLiteral("GetServerConfigでエラーが発生しました。{0}"), NoPassword);
}

bool ZConfig::GetPreviousUIDL(std::optional<QStringList>& p_hPopDatas)
{
    ZTraceScope scope("ZConfig::ZMGetPreviousUIDL");
    p_hPopDatas.reset();
    return ZTraceGuard(QStringLiteral("ZMGetPreviousUIDLでエラーが発生しました。{0}"), [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        // Before the first SetPreviousUIDL there is no file, hence only a debug line. The list
        // stays absent, which a caller can tell from a stored list that is empty.
        if (!ZSettingsFile::Read(TemporaryPath("prevuidl.xml"), hArrayBytes, sMissing)) {
            ZTrace::TraceDebug(QStringLiteral("最初の起動なのでUDILファイルが無い"));
            return;
        }
        QStringList hUidls = TextItems(ZSettingsXml::ReadPlainList(hArrayBytes));
        // Absent items sort first, the texts in the order of the current locale.
        std::stable_sort(hUidls.begin(), hUidls.end(), [](const QString& a, const QString& b) {
            // std::stable_sort needs a strict order, so two absent items must compare as false
            // both ways. The items "b", absent, "a" come out as absent, "a", "b".
            if (a.isNull() || b.isNull())
                return a.isNull() && !b.isNull();
            // A binary search in the result has to use this same comparison, because operator< on
            // QString orders by code unit and can differ.
            return QString::localeAwareCompare(a, b) < 0;
        });
        p_hPopDatas = hUidls;
    });
}

bool ZConfig::GetAddressList(ZAddressCollection& p_hAddresses)
{
    ZTraceScope scope("ZConfig::GetAddressList");
    return ZTraceGuard(QStringLiteral("アドレスの読み込みでエラーが発生しました。{0}"), [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        if (ZSettingsFile::Read(SettingPath("address.xml"), hArrayBytes, sMissing))
            ZSettingsXml::Read(hArrayBytes, p_hAddresses);
    });
}

bool ZConfig::GetPluginDefault(QString& p_sPluginName)
{
    ZTraceScope scope("ZConfig::GetPluginDefault");
    return ZTraceGuard(QStringLiteral("プラグインデフォルトの読み込みでエラーが発生しました。{0}"), [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        // Both branches assign, so after a true result the name never stems from an earlier call;
        // an exception leaves the old value in place.
        if (ZSettingsFile::Read(TemporaryPath("plugindef.xml"), hArrayBytes, sMissing))
            p_sPluginName = ZSettingsXml::ReadString(hArrayBytes);
        else
            p_sPluginName = QStringLiteral("");
    });
}

bool ZConfig::GetSelectedAddress(std::optional<QStringList>& p_hAddresses)
{
    ZTraceScope scope("ZConfig::GetSelectedAddress");
    p_hAddresses.reset();
    return ZTraceGuard(QStringLiteral("GetSelectedAddressでエラーが発生しました。{0}"), [&] {
        QByteArray hArrayBytes;
        QString sMissing;
        if (ZSettingsFile::Read(TemporaryPath("selectaddr.xml"), hArrayBytes, sMissing)) {
            ZSelectedAddressCollection hCollection;
            ZSettingsXml::Read(hArrayBytes, hCollection);
            p_hAddresses = hCollection.GetSelectList();
            return;
        }
        // Versions up to 2.0.0.09.B kept the selection as a plain list in "selectedaddr.xml":
        // take it over once, in the new form, and drop the old file when that worked.
        ZTrace::TraceDebug(QStringLiteral("2.0.0.09.B -> 2.0.0.10.B SelectedAdress互換用コード"));
        const QString sOldPath = TemporaryPath("selectedaddr.xml");
        if (!ZSettingsFile::Read(sOldPath, hArrayBytes, sMissing)) {
            ZTrace::TraceDebug(QStringLiteral("選択アドレスファイルがありません。{0}"), {sMissing});
            return;
        }
        const QStringList hSelects = TextItems(ZSettingsXml::ReadPlainList(hArrayBytes));
        // Handed out before it is saved in the new form: if that save fails, the caller still has
        // the selection and the old file stays, so the next call tries again. The old file goes
        // last because it is the only stored copy until the new one is written.
        p_hAddresses = hSelects;
        if (SetSelectedAddress(hSelects))
            QFile::remove(sOldPath);
    });
}

bool ZConfig::SetSystemProfile(const ZSystemProfile& p_hSysProfile)
{
    ZTraceScope scope("ZConfig::ZMSetSystemProfile");
    // The record is converted in full before ZSettingsFile::Write starts, since the bytes are its
    // argument; a conversion that throws never touches the old file. The other writes rely on the
    // same order.
    return ZTraceGuard(QStringLiteral("ZMSetSystemProfileでエラーが発生しました。{0}"),
                       [&] { ZSettingsFile::Write(SystemProfilePath(), ZSettingsXml::Write(p_hSysProfile)); });
}

bool ZConfig::SetPrivateProfile(const ZPrivateProfile& p_hPrivateProfile)
{
    ZTraceScope scope("ZConfig::SetPrivateProfile");
    return ZTraceGuard(QStringLiteral("SetPrivateProfileでエラーが発生しました。{0}"), [&] {
        // Works on a copy, so the caller's record keeps its plain password and only the copy holds
        // the encrypted one.
        ZPrivateProfile hStored = p_hPrivateProfile;
        hStored.SetSmtpPassword(EncryptPassword(p_hPrivateProfile.SmtpPassword()));
        ZSettingsFile::Write(SettingPath("privateprofile.xml"), ZSettingsXml::Write(hStored));
    });
}

bool ZConfig::SetPopSetting(const ZPopSetting& p_hPopSetting)
{
    ZTraceScope scope("ZConfig::SetPopSetting");
    return ZTraceGuard(QStringLiteral("SetPopSettingでエラーが発生しました。{0}"), [&] {
        ZPopSetting hStored = p_hPopSetting;
        const QString sPassword = p_hPopSetting.Password();
        // A null password is replaced by a non-null text, since Encrypto would refuse null and
        // trace an error. Unlike in SetPrivateProfile, a POP record without a password thus still
        // gets an encrypted value.
        hStored.SetPassword(EncryptPassword(sPassword.isNull() ? QStringLiteral("") : sPassword));
        ZSettingsFile::Write(SettingPath("pop.xml"), ZSettingsXml::Write(hStored));
    });
}

bool ZConfig::SetSecretPassword(const ZSecretPassword& p_sPassword)
{
    ZTraceScope scope("ZConfig::SetSecretPassword");
    return ZTraceGuard(QStringLiteral("SetSecretPasswordでエラーが発生しました。{0}"), [&] {
        // Starts from a new record, not a copy: a field added to ZSecretPassword would have to be
        // carried over here as well.
        ZSecretPassword hStored;
        hStored.SetSecretPassword(EncryptPassword(p_sPassword.SecretPassword()));
        ZSettingsFile::Write(SettingPath("secretpassword.xml"), ZSettingsXml::Write(hStored));
    });
}

bool ZConfig::SetServerConfig(const ZServerConfig& p_hServerConfig)
{
    ZTraceScope scope("ZConfig::ZMSetServerConfig");
    return ZTraceGuard(QStringLiteral("ZMSetServerConfigでエラーが発生しました。{0}"),
                       [&] { ZSettingsFile::Write(SettingPath("serverconfig.xml"), ZSettingsXml::Write(p_hServerConfig)); });
}

bool ZConfig::SetAddressList(const ZAddressCollection& p_hAddresses)
{
    ZTraceScope scope("ZConfig::SetAddressList");
    return ZTraceGuard(QStringLiteral("SetAddressListでエラーが発生しました。{0}"),
                       [&] { ZSettingsFile::Write(SettingPath("address.xml"), ZSettingsXml::Write(p_hAddresses)); });
}

bool ZConfig::SetPreviousUIDL(const QStringList& p_hPopDatas)
{
    ZTraceScope scope("ZConfig::ZMSetPreviousUIDL");
    return ZTraceGuard(QStringLiteral("ZMSetPreviousUIDLでエラーが発生しました。{0}"), [&] {
        // Stored in the order given; the sorting is done by GetPreviousUIDL, so callers need not
        // sort first.
        ZSettingsFile::Write(TemporaryPath("prevuidl.xml"), ZSettingsXml::WritePlainList(PlainItems(p_hPopDatas)));
    });
}

bool ZConfig::SetPluginDefault(const QString& p_sPluginName)
{
    ZTraceScope scope("ZConfig::SetPluginDefault");
    return ZTraceGuard(QStringLiteral("SetPluginDefaultでエラーが発生しました。{0}"),
                       [&] { ZSettingsFile::Write(TemporaryPath("plugindef.xml"), ZSettingsXml::WriteString(p_sPluginName)); });
}

bool ZConfig::SetSelectedAddress(const QStringList& p_hAddresses)
{
    ZTraceScope scope("ZConfig::SetSelectedAddress");
    return ZTraceGuard(QStringLiteral("SetSelectedAddressでエラーが発生しました。{0}"), [&] {
        ZSelectedAddressCollection hCollection;
        hCollection.SetSelectsList(p_hAddresses);
        ZSettingsFile::Write(TemporaryPath("selectaddr.xml"), ZSettingsXml::Write(hCollection));
    });
}

QDateTime ZConfig::GetAddressXmlLastWriteTime()
{
    // To notice a change, look for a time that differs, not for a later one: when the file is
    // removed, the answer falls back to ZeroDateTime.
    return LastWriteTime(SettingPath("address.xml"));
}

QDateTime ZConfig::GetPopSettingXmlLastWriteTime()
{
    return LastWriteTime(SettingPath("pop.xml"));
}
