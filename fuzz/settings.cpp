// The XML form of every settings record, the plain lists and the single text, and the read
// of "prevuidl.xml" through ZConfig. Input: one byte choosing the form, then the file. A read
// that succeeds writes back to a file that reads to the same record and writes the same bytes
// again; a read that fails leaves its record as it was.
#include "support/ZFuzzSupport.h"

#include "config/ZConfig.h"
#include "config/ZSettingsXml.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"

namespace {

// Record needs a default constructor, copying and ==, besides being accepted by ZSettingsXml::Read
// and Write. The read works on a copy of p_hBefore, which stays at hand for the comparison after a
// failure.
template <class Record>
void CheckRecord(const QByteArray& p_hFile, const Record& p_hBefore)
{
    Record hRecord = p_hBefore;
    try {
        ZSettingsXml::Read(p_hFile, hRecord);
    } catch (const ZError&) {
        ZFUZZ_CHECK(hRecord == p_hBefore);
        // Comparing the written bytes as well would show a change in something that == does not
        // look at.
        ZFUZZ_CHECK(ZSettingsXml::Write(hRecord) == ZSettingsXml::Write(p_hBefore));
        return;
    }
    const QByteArray hWritten = ZSettingsXml::Write(hRecord);
    // Starts from the defaults, not from p_hBefore, so a value other than the default that Write
    // left out would show as a difference. The read below stands outside the try: a file that
    // Write produced has to be readable.
    Record hAgain;
    ZSettingsXml::Read(hWritten, hAgain);
    ZFUZZ_CHECK(hAgain == hRecord);
    ZFUZZ_CHECK(ZSettingsXml::Write(hAgain) == hWritten);
}

// A record that differs from the defaults, so that a read that touched it shows.
template <class Record>
Record Touched()
{
    Record hRecord;
    // Each requires tests at compile time whether Record has that member, and the first match
    // wins, so a type with both SetName and SetUser gets only its name changed. A type that
    // matches no branch still compiles but comes back with its defaults; a new record type
    // therefore needs a member listed here.
    if constexpr (requires { hRecord.SetName(QString()); })
        hRecord.SetName(QStringLiteral("before"));
    else if constexpr (requires { hRecord.SetUser(QString()); })
        hRecord.SetUser(QStringLiteral("before"));
    else if constexpr (requires { hRecord.SetSound(true); })
        hRecord.SetSound(true);
    else if constexpr (requires { hRecord.SetSecretPassword(QString()); })
        hRecord.SetSecretPassword(QStringLiteral("before"));
    else if constexpr (requires { hRecord.SetTraceLevel(0); })
        hRecord.SetTraceLevel(-5);
    else if constexpr (requires { hRecord.Addresses; })
        hRecord.Addresses.append(ZAddress());
    else if constexpr (requires { hRecord.Selects; })
        hRecord.Selects.append(QStringLiteral("before"));
    return hRecord;
}

void CheckPlainList(const QByteArray& p_hFile)
{
    QVariantList hList;
    try {
        hList = ZSettingsXml::ReadPlainList(p_hFile);
    } catch (const ZError&) {
        return;
    }
    const QByteArray hWritten = ZSettingsXml::WritePlainList(hList);
    // The bytes of the first and second writing are compared, not the lists: whatever form the
    // first writing gives the items, reading and writing again must keep it.
    ZFUZZ_CHECK(ZSettingsXml::WritePlainList(ZSettingsXml::ReadPlainList(hWritten)) == hWritten);
}

void CheckString(const QByteArray& p_hFile)
{
    QString sText;
    try {
        sText = ZSettingsXml::ReadString(p_hFile);
    } catch (const ZError&) {
        return;
    }
    const QByteArray hWritten = ZSettingsXml::WriteString(sText);
    const QString sAgain = ZSettingsXml::ReadString(hWritten);
    // QString's == takes a null and an empty text as equal, so isNull() is compared separately to
    // keep the two apart.
    ZFUZZ_CHECK(sAgain == sText && sAgain.isNull() == sText.isNull());
}

// The list of UIDLs already seen, read as the host reads it at every start.
void CheckPreviousUidl(const QByteArray& p_hFile)
{
    ZFuzz::WriteFile(ZPlatform::UserDataDirectory() + QStringLiteral("/Temporary/prevuidl.xml"), p_hFile);
    bool bReadable = true;
    qsizetype nItems = 0;
    // Reads the same bytes directly to learn what GetPreviousUIDL may answer: whether the file is
    // a list at all, and how many items it has at the top level.
    try {
        nItems = ZSettingsXml::ReadPlainList(p_hFile).size();
    } catch (const ZError&) {
        bReadable = false;
    }
    // Holds a value beforehand because a failure must clear it: unlike the records above, the
    // output does not keep its old content but ends up without a value.
    std::optional<QStringList> hUidls = QStringList{QStringLiteral("before")};
    const bool bOk = ZConfig::GetPreviousUIDL(hUidls);
    // This goes one way only. An unreadable file must be refused, but a readable list may be
    // refused too, and then just the cleared output is checked.
    if (!bReadable)
        ZFUZZ_CHECK(!bOk);
    if (bOk)
        ZFUZZ_CHECK(hUidls.has_value() && hUidls->size() == nItems);
    else
        ZFUZZ_CHECK(!hUidls.has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hFile = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    // The remainder lets any first byte choose a form: 23 gives 11, the UIDL list. The seeds below
    // use these case numbers, so both must change together.
    switch (p_pData[0] % 12) {
    case 0: CheckRecord(hFile, Touched<ZSystemProfile>()); break;
    case 1: CheckRecord(hFile, Touched<ZPrivateProfile>()); break;
    case 2: CheckRecord(hFile, Touched<ZPopSetting>()); break;
    case 3: CheckRecord(hFile, Touched<ZGMailSetting>()); break;
    case 4: CheckRecord(hFile, Touched<ZServerConfig>()); break;
    case 5: CheckRecord(hFile, Touched<ZSecretPassword>()); break;
    case 6: CheckRecord(hFile, Touched<ZAddress>()); break;
    case 7: CheckRecord(hFile, Touched<ZAddressCollection>()); break;
    case 8: CheckRecord(hFile, Touched<ZSelectedAddressCollection>()); break;
    case 9: CheckPlainList(hFile); break;
    case 10: CheckString(hFile); break;
    default: CheckPreviousUidl(hFile); break;
    }
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    // p_nKind is the case number in the switch above; being below 12, it passes the remainder
    // unchanged.
    auto add = [&](int p_nKind, const QByteArray& p_hFile) { p_hSeeds.Add(QByteArray(1, char(p_nKind)) + p_hFile); };
    add(0, ZSettingsXml::Write(ZSystemProfile()));
    ZPrivateProfile hProfile;
    hProfile.SetSmtpPassword(QStringLiteral("c2VjcmV0"));
    hProfile.SetSmtpServer(QStringLiteral("smtp.example.org"));
    hProfile.SetSmtpPortNumber(587);
    hProfile.SetSmtpAuth(true);
    // Holds characters that XML must escape, next to one outside ASCII.
    hProfile.SetName(QStringLiteral("赤 <red> & \"home\""));
    add(1, ZSettingsXml::Write(hProfile));
    ZPopSetting hPop;
    // A null password beside an empty user puts both kinds of missing text into one file.
    hPop.SetPassword(QString());
    hPop.SetUser(QStringLiteral(""));
    hPop.SetPollingTime(-1);
    add(2, ZSettingsXml::Write(hPop));
    add(3, ZSettingsXml::Write(Touched<ZGMailSetting>()));
    add(4, ZSettingsXml::Write(Touched<ZServerConfig>()));
    add(5, ZSettingsXml::Write(Touched<ZSecretPassword>()));
    ZAddress hAddress;
    hAddress.SetName(QStringLiteral("Blue"));
    hAddress.SetIPPrimary(QStringLiteral("192.168.1.10"));
    hAddress.SetPortPrimary(34344);
    hAddress.SetExistPanel(true);
    add(6, ZSettingsXml::Write(hAddress));
    ZAddressCollection hBook;
    hBook.Addresses = {hAddress, ZAddress()};
    add(7, ZSettingsXml::Write(hBook));
    ZSelectedAddressCollection hSelected;
    hSelected.Selects = {QStringLiteral("Blue"), QString(), QStringLiteral("")};
    add(8, ZSettingsXml::Write(hSelected));
    // Text, a null item and a list that itself ends in an empty list: three items at the top
    // level.
    const QVariantList hNested{QStringLiteral("a"), QVariant(), QVariantList{QStringLiteral("b"), QVariantList{}}};
    add(9, ZSettingsXml::WritePlainList(hNested));
    add(10, ZSettingsXml::WriteString(QStringLiteral("ZMPPombo.zpl")));
    add(10, ZSettingsXml::WriteString(QString()));
    add(11, ZSettingsXml::WritePlainList({QStringLiteral("uidl-2"), QStringLiteral("uidl-1")}));
    // The nested list again, now as a UIDL file whose items are not all texts. If it is accepted,
    // the answer must have three entries.
    add(11, ZSettingsXml::WritePlainList(hNested));
}
