/*
 * Runs the configuration reads and writes against real files in a temporary library directory and
 * checks three things together: the return value, what the caller's record holds afterwards, and
 * the lines written to the trace. Tests either store through the setters and read back, or plant a
 * file by hand to bring about damage, old forms or missing elements. How a read ends differs by
 * setting: a missing file is mostly a success with an absent record, a malformed one a failure,
 * and the system profile creates its own file.
 */
#include "config/ZConfig.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test its own library directory and its own trace, so that files and messages of one
// test can't reach another.
class ConfigTest : public ::testing::Test
{
protected:
    // A file below the user data directory, for example "Setting/pop.xml".
    QString UserFile(const char* p_szRelative) const
    {
        return ZPlatform::UserDataDirectory() + QLatin1Char('/') + QLatin1String(p_szRelative);
    }
    // A file that can't be opened reads as empty, the same as an empty one. Tests that search for
    // the absence of a text must first make sure there is content.
    static QByteArray ReadFile(const QString& p_sPath)
    {
        QFile hFile(p_sPath);
        return hFile.open(QIODevice::ReadOnly) ? hFile.readAll() : QByteArray();
    }
    // Creates missing directories and replaces any earlier content. The file is closed on return,
    // so a read may follow at once. A failed ASSERT here leaves only this helper; the calling test
    // is marked failed but goes on.
    static void WriteFile(const QString& p_sPath, const QByteArray& p_hArrayBytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(p_sPath).absolutePath()));
        QFile hFile(p_sPath);
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hFile.write(p_hArrayBytes);
    }
    // Puts the XML declaration in front, so the body is just the root element.
    static QByteArray Document(const char* p_szBody)
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n") + p_szBody;
    }
    QStringList Errors() const { return m_hTrace.Lines("ERR"); }
    QStringList Warnings() const { return m_hTrace.Lines("WRN"); }

    // Must stay declared before the trace capture, whose path is built from it. Members are
    // destroyed in reverse order, so the capture ends while the directory still exists.
    ZTempLibraryDir m_hDir;
    ZTraceCapture m_hTrace{m_hDir.filePath(QStringLiteral("Trace"))};
};

// Compares line by line and also demands equal counts, so an unexpected extra message fails the
// test. Only the beginnings are compared, which leaves room for details after them, such as a file
// name.
bool StartsWithEach(const QStringList& p_hLines, const QStringList& p_hPrefixes)
{
    if (p_hLines.size() != p_hPrefixes.size())
        return false;
    for (qsizetype i = 0; i < p_hLines.size(); ++i)
        if (!p_hLines[i].startsWith(p_hPrefixes[i]))
            return false;
    return true;
}

} // namespace

TEST_F(ConfigTest, FirstStartCreatesTheSystemProfileWithItsDefaults)
{
    ZSystemProfile hProfile;
    // A port other than the default shows that the call really overwrites the caller's profile.
    hProfile.SetPortNumber(1);
    ASSERT_TRUE(ZConfig::GetSystemProfile(hProfile));
    EXPECT_EQ(hProfile, ZSystemProfile());
    EXPECT_EQ(hProfile.PortNumber(), 34344);
    EXPECT_EQ(hProfile.TraceLevel(), 1);
    EXPECT_EQ(hProfile.TraceDirectory(), QStringLiteral(".\\Trace"));

    const QByteArray hArrayFile = ReadFile(m_hDir.filePath(QStringLiteral("ZMessenger.zml")));
    // The text is matched with its CRLF line ends and two-space indent, so a change of layout in
    // the written file fails too.
    EXPECT_TRUE(hArrayFile.contains("<PortNumber>34344</PortNumber>\r\n  <TraceLevel>1</TraceLevel>\r\n"
                                    "  <TraceDirectory>.\\Trace</TraceDirectory>"));
    EXPECT_TRUE(Errors().isEmpty());

    // From now on the file is read.
    WriteFile(m_hDir.filePath(QStringLiteral("ZMessenger.zml")),
              Document("<ZSystemProfile><PortNumber>4000</PortNumber></ZSystemProfile>"));
    ASSERT_TRUE(ZConfig::GetSystemProfile(hProfile));
    EXPECT_EQ(hProfile.PortNumber(), 4000);
    // The planted file names only the port, and the missing trace level reads as 1.
    EXPECT_EQ(hProfile.TraceLevel(), 1);
}

TEST_F(ConfigTest, FirstStartWhoseSaveFailsStillHandsOutTheDefaults)
{
    // A library directory below a plain file can be neither read nor created.
    WriteFile(m_hDir.filePath(QStringLiteral("plain")), "x");
    qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_hDir.filePath(QStringLiteral("plain/lib")).toLocal8Bit());

    ZSystemProfile hProfile;
    // The 9 must be gone afterwards: although the call reports failure, the caller gets usable
    // defaults.
    hProfile.SetTraceLevel(9);
    EXPECT_FALSE(ZConfig::GetSystemProfile(hProfile));
    EXPECT_EQ(hProfile, ZSystemProfile());
    // Two lines in this order: the inner save reports first, then the read that called it.
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("ZMSetSystemProfileでエラーが発生しました。"),
                                          QStringLiteral("初期起動時のシステム情報設定ファイルの保存に失敗しました。")}))
        << Errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConfigTest, UnreadableSystemProfileFailsAndKeepsTheCallersValues)
{
    // The document breaks off in the middle of an element. The file exists, so this isn't a first
    // start and no defaults are handed out.
    WriteFile(m_hDir.filePath(QStringLiteral("ZMessenger.zml")), Document("<ZSystemProfile><TraceLevel>x"));
    ZSystemProfile hProfile;
    hProfile.SetTraceLevel(3);
    EXPECT_FALSE(ZConfig::GetSystemProfile(hProfile));
    EXPECT_EQ(hProfile.TraceLevel(), 3);
    // The damaged file is reported once.
    EXPECT_EQ(Errors().size(), 1);
}

TEST_F(ConfigTest, WithoutAUserDataDirectoryEveryReadSucceedsEmptyHanded)
{
    // Has to hold before the reads, or the closing check that they create nothing would prove
    // nothing.
    ASSERT_FALSE(QFileInfo::exists(ZPlatform::UserDataDirectory()));

    // The optionals start out filled, so finding them empty later shows that the reads cleared
    // them and didn't just leave them alone.
    std::optional<ZPrivateProfile> hPrivate = ZPrivateProfile();
    std::optional<ZPopSetting> hPop = ZPopSetting();
    std::optional<ZGMailSetting> hGMail = ZGMailSetting();
    std::optional<ZSecretPassword> hSecret = ZSecretPassword();
    std::optional<ZServerConfig> hServer = ZServerConfig();
    std::optional<QStringList> hUidls = QStringList();
    std::optional<QStringList> hSelected = QStringList();
    QString sPlugin;
    ZAddressCollection hBook;
    // The address book is the exception: a missing file leaves its entries as they were, so this
    // one must survive.
    ZAddress hKept;
    hKept.SetName(QStringLiteral("kept"));
    hBook.AddAddress(hKept);

    EXPECT_TRUE(ZConfig::GetPrivateProfile(hPrivate));
    EXPECT_TRUE(ZConfig::GetPopSetting(hPop));
    EXPECT_TRUE(ZConfig::GetGMailSetting(hGMail));
    EXPECT_TRUE(ZConfig::GetSecretPassword(hSecret));
    EXPECT_TRUE(ZConfig::GetServerConfig(hServer));
    EXPECT_TRUE(ZConfig::GetPreviousUIDL(hUidls));
    EXPECT_TRUE(ZConfig::GetSelectedAddress(hSelected));
    EXPECT_TRUE(ZConfig::GetPluginDefault(sPlugin));
    EXPECT_TRUE(ZConfig::GetAddressList(hBook));

    EXPECT_FALSE(hPrivate || hPop || hGMail || hSecret || hServer || hUidls || hSelected);
    // A missing file gives an empty string that is not null. Null is kept for a default plugin
    // stored as absent.
    EXPECT_TRUE(sPlugin.isEmpty() && !sPlugin.isNull());
    EXPECT_EQ(hBook.Length(), 1);
    EXPECT_EQ(hBook.Item(0).Name(), QStringLiteral("kept"));

    // Exactly these four reads warn, in the order of the calls above. The server settings,
    // addresses, default plugin and the two lists do without a warning.
    EXPECT_TRUE(StartsWithEach(Warnings(), {
        QStringLiteral("個人情報ファイルが見つかりません。後で設定するから別にいいけど。"),
        QStringLiteral("POP設定ファイルが見つかりません。POPの監視は出来ません。"),
        QStringLiteral("GMail設定ファイルが見つかりません。GMailの監視は出来ません。"),
        QStringLiteral("保守パスワードファイルが見つかりません。"),
    })) << Warnings().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Warnings().first().contains(QStringLiteral("privateprofile.xml"))) << "the warning names the file";
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_TRUE(m_hTrace.Lines("DBG").contains(QStringLiteral("最初の起動なのでUDILファイルが無い")));
    EXPECT_FALSE(QFileInfo::exists(ZPlatform::UserDataDirectory())) << "reading creates nothing";
}

TEST_F(ConfigTest, EveryOperationTracesItsNameOnEntryAndExit)
{
    // Pairs a call with the name it writes to the trace.
    struct Case { const char* szName; std::function<void()> fnCall; };
    std::optional<ZPrivateProfile> hPrivate;
    std::optional<ZPopSetting> hPop;
    std::optional<ZGMailSetting> hGMail;
    std::optional<ZSecretPassword> hSecret;
    std::optional<ZServerConfig> hServer;
    std::optional<QStringList> hList;
    ZSystemProfile hSystem;
    ZAddressCollection hBook;
    QString sPlugin;
    // The names are those found in the trace and don't follow the methods in every case:
    // GetPrivateProfile() traces as "ZMGetProfile", for one. The lambdas refer to the locals
    // above, so the table is usable only while those live.
    const Case cases[] = {
        {"ZMSetSystemProfile", [&] { ZConfig::SetSystemProfile(hSystem); }},
        {"GetSystemProfile", [&] { ZConfig::GetSystemProfile(hSystem); }},
        {"SetPrivateProfile", [&] { ZConfig::SetPrivateProfile(ZPrivateProfile()); }},
        {"ZMGetProfile", [&] { ZConfig::GetPrivateProfile(hPrivate); }},
        {"SetPopSetting", [&] { ZConfig::SetPopSetting(ZPopSetting()); }},
        {"ZMGetPopSetting", [&] { ZConfig::GetPopSetting(hPop); }},
        {"ZMGetGMailSetting", [&] { ZConfig::GetGMailSetting(hGMail); }},
        {"ZMSetPreviousUIDL", [&] { ZConfig::SetPreviousUIDL({}); }},
        {"ZMGetPreviousUIDL", [&] { ZConfig::GetPreviousUIDL(hList); }},
        {"SetAddressList", [&] { ZConfig::SetAddressList(hBook); }},
        {"GetAddressList", [&] { ZConfig::GetAddressList(hBook); }},
        {"SetPluginDefault", [&] { ZConfig::SetPluginDefault(QStringLiteral("a.zpl")); }},
        {"GetPluginDefault", [&] { ZConfig::GetPluginDefault(sPlugin); }},
        {"SetSelectedAddress", [&] { ZConfig::SetSelectedAddress({}); }},
        {"GetSelectedAddress", [&] { ZConfig::GetSelectedAddress(hList); }},
        {"SetSecretPassword", [&] { ZConfig::SetSecretPassword(ZSecretPassword()); }},
        {"GetSecretPassword", [&] { ZConfig::GetSecretPassword(hSecret); }},
        {"ZMSetServerConfig", [&] { ZConfig::SetServerConfig(ZServerConfig()); }},
        {"GetServerConfig", [&] { ZConfig::GetServerConfig(hServer); }},
    };
    for (const Case& c : cases) {
        // Clearing before the call makes the first and last debug lines belong to this operation
        // alone. Other debug lines may stand between them.
        m_hTrace.Clear();
        c.fnCall();
        const QStringList hLines = m_hTrace.Lines("DBG");
        const QString sName = QStringLiteral("ZConfig::") + QLatin1String(c.szName);
        ASSERT_FALSE(hLines.isEmpty()) << c.szName;
        EXPECT_EQ(hLines.first(), sName + QStringLiteral(" start"));
        EXPECT_EQ(hLines.last(), sName + QStringLiteral(" end"));
    }
    // The two queries for write times are meant to leave no line at any level.
    m_hTrace.Clear();
    ZConfig::GetAddressXmlLastWriteTime();
    ZConfig::GetPopSettingXmlLastWriteTime();
    EXPECT_TRUE(m_hTrace.Lines().isEmpty());
}

TEST_F(ConfigTest, SettingsComeBackAsTheyWereStoredWithPasswordsEncryptedOnDisk)
{
    ZPrivateProfile hPrivate;
    hPrivate.SetSmtpPassword(QStringLiteral("smtp-秘密"));
    hPrivate.SetSmtpServer(QStringLiteral("smtp.example.jp"));
    hPrivate.SetSmtpAuth(true);
    ZPopSetting hPop;
    hPop.SetPassword(QStringLiteral("pop-secret"));
    hPop.SetPollingTime(5);
    ZSecretPassword hSecret;
    hSecret.SetSecretPassword(QStringLiteral("open-sesame"));
    ZServerConfig hServer;
    hServer.SetSound(true);
    ZAddressCollection hBook;
    ZAddress hAddress;
    hAddress.SetName(QStringLiteral("花子"));
    hAddress.SetPortPrimary(34344);
    hBook.AddAddress(hAddress);

    ASSERT_TRUE(ZConfig::SetPrivateProfile(hPrivate));
    ASSERT_TRUE(ZConfig::SetPopSetting(hPop));
    ASSERT_TRUE(ZConfig::SetSecretPassword(hSecret));
    ASSERT_TRUE(ZConfig::SetServerConfig(hServer));
    ASSERT_TRUE(ZConfig::SetAddressList(hBook));
    ASSERT_TRUE(ZConfig::SetPluginDefault(QStringLiteral("ZMPSkulkin.zpl")));
    // Encryption on saving must work on a copy, or the caller would go on with the encrypted text.
    EXPECT_EQ(hPop.Password(), QStringLiteral("pop-secret")) << "the caller's record keeps its plain password";

    for (const char* szFile : {"Setting/privateprofile.xml", "Setting/pop.xml", "Setting/secretpassword.xml"}) {
        const QByteArray hArrayFile = ReadFile(UserFile(szFile));
        ASSERT_FALSE(hArrayFile.isEmpty()) << szFile;
        // The search is case-sensitive, and the fragments depend on it: "secret" doesn't match the
        // element name SecretPassword, and "smtp-" doesn't match the server name
        // "smtp.example.jp", which may stand there in plain text.
        EXPECT_FALSE(hArrayFile.contains("secret") || hArrayFile.contains("sesame") || hArrayFile.contains("smtp-"))
            << szFile;
    }

    // Fresh records make sure that the values compared below come from the files.
    std::optional<ZPrivateProfile> hPrivateRead;
    std::optional<ZPopSetting> hPopRead;
    std::optional<ZSecretPassword> hSecretRead;
    std::optional<ZServerConfig> hServerRead;
    ZAddressCollection hBookRead;
    QString sPlugin;
    ASSERT_TRUE(ZConfig::GetPrivateProfile(hPrivateRead));
    ASSERT_TRUE(ZConfig::GetPopSetting(hPopRead));
    ASSERT_TRUE(ZConfig::GetSecretPassword(hSecretRead));
    ASSERT_TRUE(ZConfig::GetServerConfig(hServerRead));
    ASSERT_TRUE(ZConfig::GetAddressList(hBookRead));
    ASSERT_TRUE(ZConfig::GetPluginDefault(sPlugin));
    EXPECT_EQ(hPrivateRead, hPrivate);
    EXPECT_EQ(hPopRead, hPop);
    EXPECT_EQ(hSecretRead, hSecret);
    EXPECT_EQ(hServerRead, hServer);
    EXPECT_EQ(hBookRead, hBook);
    EXPECT_EQ(sPlugin, QStringLiteral("ZMPSkulkin.zpl"));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(QLatin1Char('\n')).toStdString();
    // Looks through the whole trace for the plain password. A trace line that merely named
    // secretpassword.xml would fail here as well.
    EXPECT_FALSE(m_hTrace.Text().contains(QStringLiteral("secret")));
}

TEST_F(ConfigTest, GMailPasswordIsHandedBackAsStored)
{
    // Planted by hand with a password that is plain text. It must come back untouched and without
    // an error, unlike the other passwords, which are decrypted on reading.
    WriteFile(UserFile("Setting/gmail.xml"),
              Document("<ZGMailSetting><Password>as-stored</Password><IsGMailCheck>true</IsGMailCheck></ZGMailSetting>"));
    std::optional<ZGMailSetting> hGMail;
    ASSERT_TRUE(ZConfig::GetGMailSetting(hGMail));
    ASSERT_TRUE(hGMail);
    EXPECT_EQ(hGMail->Password(), QStringLiteral("as-stored"));
    EXPECT_TRUE(hGMail->IsGMailCheck());
    // The file has no polling time, so the default of 30 applies.
    EXPECT_EQ(hGMail->PollingTime(), 30);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(ConfigTest, AbsentPopPasswordIsStoredAsTheEncryptedEmptyText)
{
    ASSERT_TRUE(ZConfig::SetPopSetting(ZPopSetting()));
    const QByteArray hArrayFile = ReadFile(UserFile("Setting/pop.xml"));
    // The 10 is the length of "<Password>", which moves the start to the first character of the
    // value. Were the element missing, both searches would give -1 and the difference would be -1
    // - 9 = -10, so the check still fails.
    const qsizetype nStart = hArrayFile.indexOf("<Password>") + 10;
    EXPECT_EQ(hArrayFile.indexOf("</Password>") - nStart, 24) << hArrayFile.constData();

    std::optional<ZPopSetting> hPop;
    ASSERT_TRUE(ZConfig::GetPopSetting(hPop));
    ASSERT_TRUE(hPop);
    // The password was absent when stored but comes back empty and not null, so this setting
    // doesn't keep the two apart.
    EXPECT_TRUE(hPop->Password().isEmpty() && !hPop->Password().isNull());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(ConfigTest, AbsentSmtpPasswordIsLeftOutAndReadsBackAbsent)
{
    ZPrivateProfile hProfile;
    hProfile.SetName(QStringLiteral("Taro"));
    // The save succeeds although encrypting an absent password logs an error; the element is
    // simply left out.
    ASSERT_TRUE(ZConfig::SetPrivateProfile(hProfile));
    EXPECT_FALSE(ReadFile(UserFile("Setting/privateprofile.xml")).contains("SmtpPassword"));
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("暗号化に失敗しました。")}));

    // Drops the error of the save, so that the one counted below is from the read.
    m_hTrace.Clear();
    std::optional<ZPrivateProfile> hRead;
    ASSERT_TRUE(ZConfig::GetPrivateProfile(hRead));
    ASSERT_TRUE(hRead);
    // Here absent stays absent, in contrast to the POP password.
    EXPECT_TRUE(hRead->SmtpPassword().isNull());
    EXPECT_EQ(hRead->Name(), QStringLiteral("Taro"));
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("復号化に失敗しました。")}));
}

TEST_F(ConfigTest, UndecryptablePasswordLeavesOnlyThePasswordAbsent)
{
    WriteFile(UserFile("Setting/secretpassword.xml"),
              Document("<ZSecretPassword><SecretPassword>not base64!</SecretPassword></ZSecretPassword>"));
    std::optional<ZSecretPassword> hSecret;
    // A password that can't be decrypted costs one error line, but the read still succeeds and the
    // record is there.
    EXPECT_TRUE(ZConfig::GetSecretPassword(hSecret));
    ASSERT_TRUE(hSecret);
    EXPECT_TRUE(hSecret->SecretPassword().isNull());
    EXPECT_EQ(Errors().size(), 1);
}

TEST_F(ConfigTest, MalformedFilesFailWithTheirErrorAndAnAbsentRecord)
{
    // The XML is well-formed, but "soon" is no number for the polling time.
    WriteFile(UserFile("Setting/pop.xml"), Document("<ZPopSetting><PollingTime>soon</PollingTime></ZPopSetting>"));
    const QDateTime dtWritten(QDate(2009, 4, 1), QTime(8, 30, 15));
    {
        // The inner block closes the file before it is read. ReadWrite doesn't truncate, so the
        // malformed content stays while the time is changed.
        QFile hFile(UserFile("Setting/pop.xml"));
        ASSERT_TRUE(hFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(hFile.setFileTime(dtWritten, QFileDevice::FileModificationTime));
    }
    std::optional<ZPopSetting> hPop = ZPopSetting();
    EXPECT_FALSE(ZConfig::GetPopSetting(hPop));
    EXPECT_FALSE(hPop);
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("ZMGetPopSettingでエラーが発生しました。")}));
    // The write time is available even though the content can't be read.
    EXPECT_EQ(ZConfig::GetPopSettingXmlLastWriteTime(), dtWritten);

    // Joins a file, the read that uses it and the beginning of its expected error.
    struct Case { const char* szFile; std::function<bool()> fnRead; const char* szError; };
    std::optional<ZPrivateProfile> hPrivate;
    std::optional<ZServerConfig> hServer;
    std::optional<QStringList> hList;
    ZAddressCollection hBook;
    QString sPlugin = QStringLiteral("kept");
    const Case cases[] = {
        {"Setting/privateprofile.xml", [&] { return ZConfig::GetPrivateProfile(hPrivate); }, "ZMGetProfileでエラーが発生しました。"},
        {"Setting/serverconfig.xml", [&] { return ZConfig::GetServerConfig(hServer); }, "GetServerConfigでエラーが発生しました。"},
        {"Setting/address.xml", [&] { return ZConfig::GetAddressList(hBook); }, "アドレスの読み込みでエラーが発生しました。"},
        {"Temporary/plugindef.xml", [&] { return ZConfig::GetPluginDefault(sPlugin); }, "プラグインデフォルトの読み込みでエラーが発生しました。"},
        {"Temporary/prevuidl.xml", [&] { return ZConfig::GetPreviousUIDL(hList); }, "ZMGetPreviousUIDLでエラーが発生しました。"},
        {"Temporary/selectaddr.xml", [&] { return ZConfig::GetSelectedAddress(hList); }, "GetSelectedAddressでエラーが発生しました。"},
    };
    for (const Case& c : cases) {
        m_hTrace.Clear();
        // Well-formed XML under the wrong root, so the refusal must come from reading the record
        // and not from parsing.
        WriteFile(UserFile(c.szFile), Document("<WrongRoot />"));
        EXPECT_FALSE(c.fnRead()) << c.szFile;
        EXPECT_TRUE(StartsWithEach(Errors(), {QString::fromUtf8(c.szError)})) << c.szFile;
    }
    EXPECT_FALSE(hPrivate || hServer || hList);
    // A failed read leaves the plugin name alone, while the optionals are empty.
    EXPECT_EQ(sPlugin, QStringLiteral("kept"));
}

TEST_F(ConfigTest, LastWriteTimesOfMissingFilesAreTheZeroDate)
{
    // Midnight on 1 January of year 1 stands for a file that doesn't exist, so callers can compare
    // times without a special case.
    const QDateTime dtZero(QDate(1, 1, 1), QTime(0, 0, 0));
    EXPECT_EQ(ZConfig::GetAddressXmlLastWriteTime(), dtZero);
    EXPECT_EQ(ZConfig::GetPopSettingXmlLastWriteTime(), dtZero);
    // Even an empty address book writes a file, which then has a real time.
    ASSERT_TRUE(ZConfig::SetAddressList(ZAddressCollection()));
    EXPECT_GT(ZConfig::GetAddressXmlLastWriteTime(), dtZero);
}

TEST_F(ConfigTest, PreviousUidlsComeBackSorted)
{
    // Stored out of order and with a null entry, which must survive the round trip as null and
    // sort to the front.
    ASSERT_TRUE(ZConfig::SetPreviousUIDL({QStringLiteral("uidl-3"), QString(), QStringLiteral("uidl-1"), QStringLiteral("uidl-2")}));
    std::optional<QStringList> hUidls;
    ASSERT_TRUE(ZConfig::GetPreviousUIDL(hUidls));
    ASSERT_TRUE(hUidls);
    EXPECT_EQ(*hUidls, (QStringList{QString(), QStringLiteral("uidl-1"), QStringLiteral("uidl-2"), QStringLiteral("uidl-3")}));
    EXPECT_TRUE(hUidls->first().isNull());

    // A nested list is not a UIDL.
    WriteFile(UserFile("Temporary/prevuidl.xml"), Document(
        "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<anyType xsi:type=\"xsd:string\">u</anyType><anyType xsi:type=\"ArrayOfAnyType\" /></ArrayOfAnyType>"));
    EXPECT_FALSE(ZConfig::GetPreviousUIDL(hUidls));
    // The list still held four entries from the read before. One bad entry fails the whole file,
    // so the good "u" isn't handed out either.
    EXPECT_FALSE(hUidls);
    EXPECT_EQ(Errors().size(), 1);
}

TEST_F(ConfigTest, SelectedAddressesMoveFromTheOldFileOnce)
{
    // The two names differ by two letters: "selectedaddr" is the old file, "selectaddr" the new
    // one.
    const QString sOld = UserFile("Temporary/selectedaddr.xml");
    const QString sNew = UserFile("Temporary/selectaddr.xml");
    const char* szOldList =
        "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
        "  <anyType xsi:type=\"xsd:string\">hana@example.jp</anyType>\r\n"
        "  <anyType xsi:type=\"xsd:string\">taro@example.jp</anyType>\r\n"
        "</ArrayOfAnyType>";
    const QStringList hExpected = {QStringLiteral("hana@example.jp"), QStringLiteral("taro@example.jp")};
    // This debug line is the sign that the old file was taken over, so its presence and absence
    // tell the two paths apart.
    const QString sMigration = QStringLiteral("2.0.0.09.B -> 2.0.0.10.B SelectedAdress互換用コード");

    WriteFile(sOld, Document(szOldList));
    std::optional<QStringList> hSelected;
    ASSERT_TRUE(ZConfig::GetSelectedAddress(hSelected));
    EXPECT_EQ(hSelected, hExpected);
    EXPECT_TRUE(m_hTrace.Lines("DBG").contains(sMigration));
    EXPECT_TRUE(QFileInfo::exists(sNew));
    // The old file goes once its list has been taken over; what is left is the new file with the
    // same entries.
    EXPECT_FALSE(QFileInfo::exists(sOld));

    m_hTrace.Clear();
    // Emptied so that the second result can't be left over from the first call.
    hSelected.reset();
    ASSERT_TRUE(ZConfig::GetSelectedAddress(hSelected));
    EXPECT_EQ(hSelected, hExpected);
    EXPECT_FALSE(m_hTrace.Lines("DBG").contains(sMigration)) << "the second call reads the new file";

    // With both files there, only the new one counts and the old one stays.
    WriteFile(sOld, Document(
        "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<anyType xsi:type=\"xsd:string\">old@example.jp</anyType></ArrayOfAnyType>"));
    ASSERT_TRUE(ZConfig::GetSelectedAddress(hSelected));
    EXPECT_EQ(hSelected, hExpected);
    EXPECT_TRUE(QFileInfo::exists(sOld));
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(ConfigTest, UnreadableOldSelectionFailsAndStaysForAnotherTry)
{
    const QString sOld = UserFile("Temporary/selectedaddr.xml");
    // A cut-off document. The takeover must not delete the old file or create a new one before the
    // old list has been read in full, or the selection would be lost.
    WriteFile(sOld, Document("<ArrayOfAnyType><anyType"));
    std::optional<QStringList> hSelected;
    EXPECT_FALSE(ZConfig::GetSelectedAddress(hSelected));
    EXPECT_FALSE(hSelected);
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("GetSelectedAddressでエラーが発生しました。")}));
    EXPECT_TRUE(QFileInfo::exists(sOld));
    EXPECT_FALSE(QFileInfo::exists(UserFile("Temporary/selectaddr.xml")));
}

TEST_F(ConfigTest, FailedWritesLeaveTheOldFileWhole)
{
    ZAddressCollection hBook;
    ZAddress hAddress;
    hAddress.SetName(QStringLiteral("花子"));
    hBook.AddAddress(hAddress);
    ASSERT_TRUE(ZConfig::SetAddressList(hBook));
    // Kept to compare byte for byte after the failed save.
    const QByteArray hArrayBefore = ReadFile(UserFile("Setting/address.xml"));

    // A text that XML cannot carry fails while the new file is being written.
    hAddress.SetName(QStringLiteral("bell\x07"));
    hBook.AddAddress(hAddress);
    EXPECT_FALSE(ZConfig::SetAddressList(hBook));
    // The good save before it logged no error, so the failed one must account for the single line.
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("SetAddressListでエラーが発生しました。")}));
    EXPECT_EQ(ReadFile(UserFile("Setting/address.xml")), hArrayBefore);
    EXPECT_EQ(QDir(UserFile("Setting")).entryList(QDir::Files), QStringList{QStringLiteral("address.xml")})
        << "no temporary file is left behind";

    // A "Temporary" that is a plain file can't hold the working files.
    m_hTrace.Clear();
    // Possible because nothing has created the directory yet: the address book goes to "Setting".
    // A "Temporary" directory already there would make this write fail.
    WriteFile(UserFile("Temporary"), "x");
    EXPECT_FALSE(ZConfig::SetPluginDefault(QStringLiteral("a.zpl")));
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("SetPluginDefaultでエラーが発生しました。")}));
}

TEST_F(ConfigTest, AbsentDefaultPluginIsStoredAsNil)
{
    // Together with the tests above this gives three outcomes for the plugin name: null when
    // stored as absent, empty when the file is missing, unchanged when the file is malformed.
    ASSERT_TRUE(ZConfig::SetPluginDefault(QString()));
    QString sPlugin = QStringLiteral("kept");
    ASSERT_TRUE(ZConfig::GetPluginDefault(sPlugin));
    EXPECT_TRUE(sPlugin.isNull());
}

namespace {

// A plain list nested p_nLevels deep (the root's list counting as the first), holding one text.
QByteArray NestedPlainList(int p_nLevels)
{
    QByteArray hXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    // Starts at 1 because the root is the first level. For 3 levels it opens two inner lists, and
    // the second loop closes the same two; for 1 level neither loop runs.
    for (int i = 1; i < p_nLevels; ++i)
        hXml += "<anyType xsi:type=\"ArrayOfAnyType\">";
    hXml += "<anyType xsi:type=\"xsd:string\">deep</anyType>";
    for (int i = 1; i < p_nLevels; ++i)
        hXml += "</anyType>";
    return hXml + "</ArrayOfAnyType>";
}

} // namespace

// A damaged file of some 45 000 nested lists once overflowed the stack at every start.
TEST_F(ConfigTest, DeeplyNestedListFilesAreRefusedWithTheReadsErrorLine)
{
    // The document is well-formed, with 44999 lists inside the root. A nested list is refused as a
    // UIDL at any depth, so what matters here is that the read returns with its usual error and
    // doesn't exhaust the stack.
    const QByteArray hDeep = NestedPlainList(45000);
    WriteFile(UserFile("Temporary/prevuidl.xml"), hDeep);
    // Filled beforehand to show that the refusal clears it.
    std::optional<QStringList> hList = QStringList{QStringLiteral("old")};
    EXPECT_FALSE(ZConfig::GetPreviousUIDL(hList));
    EXPECT_FALSE(hList);
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("ZMGetPreviousUIDLでエラーが発生しました。")}));

    // The old form of the selected addresses is read through the same plain-list reader.
    m_hTrace.Clear();
    WriteFile(UserFile("Temporary/selectedaddr.xml"), hDeep);
    EXPECT_FALSE(ZConfig::GetSelectedAddress(hList));
    EXPECT_FALSE(hList);
    EXPECT_TRUE(StartsWithEach(Errors(), {QStringLiteral("GetSelectedAddressでエラーが発生しました。")}));
    // The refused file stays, just as a cut-off one does, since its list was not taken over.
    EXPECT_TRUE(QFile::exists(UserFile("Temporary/selectedaddr.xml")));
}
