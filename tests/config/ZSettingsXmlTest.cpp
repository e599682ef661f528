/*
 * Checks that settings records, plain lists and single texts keep their exact XML form and survive
 * a round trip. Written bytes are compared with golden files, then read into a fresh record and
 * compared with the source. Handwritten documents cover what the writer does not produce: other
 * orders, unknown elements, bad values and wrong roots. The difference between an absent and an
 * empty text runs through the tests, as QString equality hides it and isNull has to be asked. The
 * last tests cover list positions and the nesting bound.
 */
#include "config/ZSettingsXml.h"
#include "platform/ZError.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Golden(const char* p_szName)
{
    // ZM_GOLDEN_DIR must be a macro holding a string literal, as it is joined to the slash at
    // compile time. A missing file also yields no bytes, so the caller's comparison fails too.
    QFile hFile(QStringLiteral(ZM_GOLDEN_DIR "/") + QLatin1String(p_szName));
    EXPECT_TRUE(hFile.open(QIODevice::ReadOnly)) << p_szName;
    return hFile.readAll();
}

// A settings file as an earlier version or a person may have written it: LF line ends,
// another indent, no namespace declarations unless given.
QByteArray Document(const char* p_szBody)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + p_szBody;
}

// Reading starts from a default record, so a value lost in the file shows up in the comparison.
// Callers must name the type, because it appears in the result and not in the parameters.
template <class Record>
Record ReadBack(const QByteArray& p_hArrayBytes)
{
    Record hRecord;
    ZSettingsXml::Read(p_hArrayBytes, hRecord);
    return hRecord;
}

} // namespace

// Comparing bytes fixes the defaults of new records together with element order, indent and line
// ends.
TEST(SettingsXml, FreshRecordsMatchTheirGoldenFiles)
{
    EXPECT_EQ(ZSettingsXml::Write(ZSystemProfile()), Golden("ZSystemProfile.xml"));
    EXPECT_EQ(ZSettingsXml::Write(ZPopSetting()), Golden("ZPopSetting.xml"));
}

TEST(SettingsXml, AddressBookMatchesItsGoldenFileAndReadsBack)
{
    ZAddress hHanako;
    hHanako.SetExistPanel(true);
    hHanako.SetSendDefault(-2);
    hHanako.SetEmailAddress(QStringLiteral("hana@example.jp"));
    hHanako.SetPortSecondary(34345);
    hHanako.SetPortPrimary(34344);
    hHanako.SetIPSecondary(QStringLiteral(""));
    hHanako.SetIPPrimary(QStringLiteral("192.168.0.7"));
    hHanako.SetName(QStringLiteral("花子 <R&D> \"'"));
    ZAddressCollection hBook;
    hBook.AddAddress(hHanako);
    // This entry keeps its defaults, so its name is absent, while the secondary address of the
    // first entry is set but empty. The file has to tell the two apart.
    hBook.AddAddress(ZAddress());

    const QByteArray hArrayBytes = ZSettingsXml::Write(hBook);
    EXPECT_EQ(hArrayBytes, Golden("ZAddressCollection.xml"));

    const ZAddressCollection hRead = ReadBack<ZAddressCollection>(hArrayBytes);
    EXPECT_EQ(hRead, hBook);
    EXPECT_FALSE(hRead.Item(0).IPSecondary().isNull()) << "an empty text stays empty, not absent";
    EXPECT_TRUE(hRead.Item(1).Name().isNull()) << "an absent text stays absent";
}

TEST(SettingsXml, EmptyAddressBookHasAnEmptyAddressesElement)
{
    const QByteArray hArrayBytes = ZSettingsXml::Write(ZAddressCollection());
    EXPECT_TRUE(hArrayBytes.endsWith(">\r\n  <Addresses />\r\n</ZAddressCollection>")) << hArrayBytes.constData();
    EXPECT_EQ(ReadBack<ZAddressCollection>(hArrayBytes).Length(), 0);
}

TEST(SettingsXml, PlainListMatchesItsGoldenFileAndReadsBack)
{
    const QVariantList hList = {QStringLiteral("uidl-2"), QVariant(), QStringLiteral(""),
                                QVariantList{QStringLiteral("inner"), QString()}, QStringLiteral("a&b")};
    const QByteArray hArrayBytes = ZSettingsXml::WritePlainList(hList);
    EXPECT_EQ(hArrayBytes, Golden("ArrayOfAnyType.xml"));

    const QVariantList hRead = ZSettingsXml::ReadPlainList(hArrayBytes);
    ASSERT_EQ(hRead.size(), 5);
    EXPECT_EQ(hRead[0].toString(), QStringLiteral("uidl-2"));
    // An invalid QVariant and one holding a null text both convert to a null QString, so either
    // form of an absent item passes.
    EXPECT_TRUE(hRead[1].toString().isNull());
    EXPECT_TRUE(hRead[2].toString().isEmpty() && !hRead[2].toString().isNull());
    EXPECT_EQ(hRead[3].toList().value(0).toString(), QStringLiteral("inner"));
    EXPECT_TRUE(hRead[3].toList().value(1).toString().isNull());
    EXPECT_EQ(hRead[4].toString(), QStringLiteral("a&b"));
}

TEST(SettingsXml, PlainListRefusesItemsThatAreNeitherTextNorList)
{
    // A number in the list is the caller's mistake when writing but a fault of the document when
    // reading, hence the different exception types.
    EXPECT_THROW(ZSettingsXml::WritePlainList({QVariant(5)}), ZArgumentError);
    EXPECT_THROW(ZSettingsXml::ReadPlainList(Document(
                     "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                     "<anyType xsi:type=\"xsd:int\">5</anyType></ArrayOfAnyType>")),
                 ZError);
}

TEST(SettingsXml, SingleTextForms)
{
    struct Case { QString sText; const char* szBody; };
    const Case cases[] = {
        {QStringLiteral("ZMPSkulkin.zpl"), "<string>ZMPSkulkin.zpl</string>"},
        {QStringLiteral(""), "<string />"},
        {QString(), "<string xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />"},
    };
    for (const Case& c : cases) {
        const QByteArray hArrayBytes = ZSettingsXml::WriteString(c.sText);
        EXPECT_EQ(hArrayBytes, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n") + c.szBody);
        const QString sRead = ZSettingsXml::ReadString(hArrayBytes);
        EXPECT_EQ(sRead, c.sText);
        // The comparison above would accept an empty text in place of an absent one; this one does
        // not.
        EXPECT_EQ(sRead.isNull(), c.sText.isNull()) << c.szBody;
    }
}

TEST(SettingsXml, EveryRecordKeepsItsValuesThroughTheFile)
{
    // Texts that an XML file changes unless it is written with care: markup characters, line
    // breaks of both kinds, blanks at the ends and text outside Latin-1.
    const QString sAwkward = QStringLiteral("  a<b>&\"c'\r\nd\re\nf \u00e9\u65e5\u672c ");

    ZSystemProfile hSystem;
    hSystem.SetPortNumber(65535);
    hSystem.SetTraceLevel(-7);
    hSystem.SetTraceDirectory(QStringLiteral("C:\\log dir"));
    EXPECT_EQ(ReadBack<ZSystemProfile>(ZSettingsXml::Write(hSystem)), hSystem);

    ZPrivateProfile hPrivate;
    // An XML parser turns a raw CR LF or a lone CR into LF, so this text comes back unchanged only
    // if the writer puts carriage returns as character references.
    hPrivate.SetSmtpPassword(sAwkward);
    hPrivate.SetSmtpUser(QStringLiteral(""));
    hPrivate.SetSmtpAuth(true);
    hPrivate.SetSmtpOverSSL(true);
    // The lowest value, -2147483648, has no positive counterpart in qint32, so code that converts
    // the digits first and then negates would fail here.
    hPrivate.SetSmtpPortNumber(std::numeric_limits<qint32>::min());
    hPrivate.SetUseSmtp(true);
    hPrivate.SetEmailAddress(QStringLiteral("taro@example.jp"));
    hPrivate.SetName(sAwkward);
    EXPECT_EQ(ReadBack<ZPrivateProfile>(ZSettingsXml::Write(hPrivate)), hPrivate);

    ZPopSetting hPop;
    hPop.SetFromCheck(true);
    hPop.SetDeleteZMessage(true);
    hPop.SetAlert(true);
    hPop.SetPassword(sAwkward);
    hPop.SetUser(QStringLiteral("taro"));
    hPop.SetPollingTime(std::numeric_limits<qint32>::max());
    hPop.SetPopOverSSL(true);
    hPop.SetPortNumber(995);
    hPop.SetPopServer(QStringLiteral("pop.example.jp"));
    hPop.SetPopCheck(true);
    EXPECT_EQ(ReadBack<ZPopSetting>(ZSettingsXml::Write(hPop)), hPop);

    ZGMailSetting hGMail;
    hGMail.SetPassword(sAwkward);
    hGMail.SetUser(QStringLiteral("taro"));
    hGMail.SetPollingTime(0);
    hGMail.SetGMailCheck(true);
    EXPECT_EQ(ReadBack<ZGMailSetting>(ZSettingsXml::Write(hGMail)), hGMail);

    ZServerConfig hServer;
    hServer.SetSound(true);
    EXPECT_EQ(ReadBack<ZServerConfig>(ZSettingsXml::Write(hServer)), hServer);

    ZSecretPassword hSecret;
    hSecret.SetSecretPassword(sAwkward);
    EXPECT_EQ(ReadBack<ZSecretPassword>(ZSettingsXml::Write(hSecret)), hSecret);

    ZSelectedAddressCollection hSelected;
    // An absent item in a list cannot simply be left out as an absent field can, because the items
    // after it would move up. Positions 1 and 2 check that it keeps its place and stays distinct
    // from the empty one.
    hSelected.SetSelectsList({QStringLiteral("hana@example.jp"), QString(), QStringLiteral(""), sAwkward});
    const ZSelectedAddressCollection hRead = ReadBack<ZSelectedAddressCollection>(ZSettingsXml::Write(hSelected));
    EXPECT_EQ(hRead, hSelected);
    EXPECT_TRUE(hRead.Item(1).isNull());
    EXPECT_FALSE(hRead.Item(2).isNull());
}

// The missing element is what stands for an absent text: on reading, nothing sets SmtpServer and
// it keeps its null default.
TEST(SettingsXml, AbsentTextHasNoElement)
{
    ZPrivateProfile hProfile;
    hProfile.SetSmtpUser(QStringLiteral("taro"));
    const QByteArray hArrayBytes = ZSettingsXml::Write(hProfile);
    EXPECT_FALSE(hArrayBytes.contains("SmtpServer"));
    EXPECT_TRUE(hArrayBytes.contains("\r\n  <SmtpUser>taro</SmtpUser>\r\n"));
    EXPECT_TRUE(ReadBack<ZPrivateProfile>(hArrayBytes).SmtpServer().isNull());
}

TEST(SettingsXml, ReadingTakesAnyOrderSkipsUnknownElementsAndKeepsDefaults)
{
    // An earlier version's pop.xml: another order, an element this version does not know (with
    // children of its own), no PollingTime, blanks around the values.
    const ZPopSetting hPop = ReadBack<ZPopSetting>(Document(
        "<ZPopSetting xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "    <IsPopCheck>1</IsPopCheck>\n"
        "    <Retired><Inner>x</Inner></Retired>\n"
        "    <PopServer>pop.example.jp</PopServer>\n"
        "    <PortNumber> 110 </PortNumber>\n"
        "    <User>taro</User>\n"
        "    <IsAlert>\ttrue </IsAlert>\n"
        "    <Password />\n"
        "</ZPopSetting>\n"));
    EXPECT_TRUE(hPop.IsPopCheck());
    EXPECT_EQ(hPop.PopServer(), QStringLiteral("pop.example.jp"));
    // Blanks are trimmed before a number or boolean is converted, so the document's padded 110 and
    // the true after a tab both count.
    EXPECT_EQ(hPop.PortNumber(), 110);
    EXPECT_EQ(hPop.User(), QStringLiteral("taro"));
    EXPECT_TRUE(hPop.IsAlert());
    EXPECT_EQ(hPop.Password(), QStringLiteral(""));
    // A self-closed element is present, so it gives an empty text, not an absent one.
    EXPECT_FALSE(hPop.Password().isNull());
    EXPECT_EQ(hPop.PollingTime(), 30);
    EXPECT_FALSE(hPop.IsFromCheck());
}

TEST(SettingsXml, ReadingFailsOnValuesThatDoNotConvertAndOnWrongDocuments)
{
    // The first value ends in a letter O, and 2147483648 is one above the largest qint32. Booleans
    // are case-sensitive, so True fails. A text may not hold child elements, the root must have
    // the right name and namespace, and the last document has a declaration but no root.
    const char* const cases[] = {
        "<ZPopSetting><PollingTime>3O</PollingTime></ZPopSetting>",
        "<ZPopSetting><PollingTime>2147483648</PollingTime></ZPopSetting>",
        "<ZPopSetting><PollingTime></PollingTime></ZPopSetting>",
        "<ZPopSetting><IsAlert>yes</IsAlert></ZPopSetting>",
        "<ZPopSetting><IsAlert>True</IsAlert></ZPopSetting>",
        "<ZPopSetting><User>a<b>c</b></User></ZPopSetting>",
        "<ZPopSetting><User>taro</User>",
        "<ZGMailSetting><User>taro</User></ZGMailSetting>",
        "<ZPopSetting xmlns=\"urn:other\"><User>taro</User></ZPopSetting>",
        "",
    };
    for (const char* szBody : cases) {
        ZPopSetting hPop;
        hPop.SetUser(QStringLiteral("kept"));
        EXPECT_THROW(ZSettingsXml::Read(Document(szBody), hPop), ZError) << szBody;
        // In the cut-off document User is complete before the missing end shows. A reader that
        // filled the record as it went would leave taro there, so values must reach the record
        // after the whole document has been accepted.
        EXPECT_EQ(hPop.User(), QStringLiteral("kept")) << "a failed read leaves the record alone: " << szBody;
    }

    struct PortCase { const char* szValue; bool bOk; };
    // Both ends of the range 0 to 65535 belong to it. A plus sign is accepted, hexadecimal is not.
    const PortCase ports[] = {{"0", true}, {"65535", true}, {"+80", true}, {"65536", false}, {"-1", false}, {"0x10", false}};
    for (const PortCase& c : ports) {
        const QByteArray hArrayBytes =
            Document("<ZSystemProfile><PortNumber>") + c.szValue + "</PortNumber></ZSystemProfile>";
        ZSystemProfile hProfile;
        if (c.bOk)
            EXPECT_NO_THROW(ZSettingsXml::Read(hArrayBytes, hProfile)) << c.szValue;
        else
            EXPECT_THROW(ZSettingsXml::Read(hArrayBytes, hProfile), ZError) << c.szValue;
    }
}

// XML 1.0 forbids U+0007 even as a character reference, so escaping cannot help and a conforming
// parser would reject the file.
TEST(SettingsXml, TextThatXmlCannotCarryFailsTheWrite)
{
    ZAddress hAddress;
    hAddress.SetName(QStringLiteral("bell\x07"));
    EXPECT_THROW(ZSettingsXml::Write(hAddress), ZError);
}

TEST(SettingsCollections, PositionsOutsideTheListAreRefused)
{
    ZAddress hA;
    hA.SetName(QStringLiteral("a"));
    ZAddress hB;
    hB.SetName(QStringLiteral("b"));
    ZAddressCollection hBook;
    // Inserting b, then a in front of it, then b at the end gives a, b, b. Removing position 1
    // leaves a, b.
    hBook.InsertAddress(0, hB);
    hBook.InsertAddress(0, hA);
    hBook.InsertAddress(hBook.Length(), hB); // at the end: appends
    ASSERT_EQ(hBook.Length(), 3);
    EXPECT_EQ(hBook[0].Name(), QStringLiteral("a"));
    EXPECT_EQ(hBook[2].Name(), QStringLiteral("b"));
    hBook.RemoveAddress(1);
    EXPECT_EQ(hBook.Length(), 2);

    // With two entries, Item takes positions 0 and 1, while InsertAddress also takes 2, the end,
    // and so first refuses 3. The length afterwards shows that refused calls changed nothing.
    EXPECT_THROW(hBook.Item(2), ZArgumentError);
    EXPECT_THROW(hBook.Item(-1), ZArgumentError);
    EXPECT_THROW(hBook.InsertAddress(3, hA), ZArgumentError);
    EXPECT_THROW(hBook.RemoveAddress(2), ZArgumentError);
    EXPECT_EQ(hBook.Length(), 2);

    ZSelectedAddressCollection hSelected;
    EXPECT_THROW(hSelected.Item(0), ZArgumentError);
    hSelected.GetSelectList().append(QStringLiteral("x")); // the list itself, not a copy
    EXPECT_EQ(hSelected.Item(0), QStringLiteral("x"));
    EXPECT_THROW(hSelected.Item(1), ZArgumentError);
}

TEST(SettingsXml, PlainListsNestAtMostTheBound)
{
    // MaxListDepth levels, the root's list the first, each holding the next.
    QVariantList hDeepest{QStringLiteral("deep")};
    // The first list is level 1 and the loop adds MaxListDepth - 1 more. The explicit QVariant
    // makes the inner list an item; bare braces around a list may copy it instead of adding a
    // level.
    for (int i = 1; i < ZSettingsXml::MaxListDepth; ++i)
        hDeepest = QVariantList{QVariant(hDeepest)};
    const QByteArray hXml = ZSettingsXml::WritePlainList(hDeepest);
    EXPECT_EQ(ZSettingsXml::ReadPlainList(hXml), hDeepest);

    // One level more is refused both ways.
    const QVariantList hTooDeep{QVariant(hDeepest)};
    EXPECT_THROW(ZSettingsXml::WritePlainList(hTooDeep), ZArgumentError);
    // The writer refuses such a list, so the extra level goes in as text: a start tag right after
    // that of the root, and an end tag before the root's closing tag, which is looked up after the
    // first insertion has moved it.
    QByteArray hDeeper = hXml;
    const QByteArray hRootStart = "<ArrayOfAnyType";
    const qsizetype nAfterRoot = hDeeper.indexOf('>', hDeeper.indexOf(hRootStart)) + 1;
    hDeeper.insert(nAfterRoot, "<anyType xsi:type=\"ArrayOfAnyType\">");
    hDeeper.insert(hDeeper.lastIndexOf("</ArrayOfAnyType>"), "</anyType>");
    EXPECT_THROW(ZSettingsXml::ReadPlainList(hDeeper), ZError);
}
