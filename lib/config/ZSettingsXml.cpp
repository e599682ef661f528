/*
 * Turns settings records, address lists, nested lists and single texts into XML bytes and back.
 * Each record type has a table from FieldsOf() and an element name from RootName(); WriteFields()
 * and ReadFields() walk that table, so one pair of templates serves them all. The collections wrap
 * the same steps in an outer element, and plain lists carry a type on each item instead. Readers
 * build a fresh object and hand it over only at the end, so a throw midway leaves the caller's
 * object as it was.
 */
#include "config/ZSettingsXml.h"

#include "config/ZXmlSettingsReader.h"
#include "config/ZXmlSettingsWriter.h"
#include "platform/ZError.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One property of a record: its element name and how it is written and read. A record's
// table lists its properties in the order in which they are written.
template <class Record>
struct Field
{
    // Compared exactly, case included, with the names found in a file. Renaming an entry makes the
    // old element unknown, so its stored value is skipped.
    QString sName;
    std::function<void(ZXmlSettingsWriter&, const Record&)> fnWrite;
    // Called while the reader stands on the element that bears sName.
    std::function<void(ZXmlSettingsReader&, Record&)> fnRead;
};

template <class Record>
using Fields = std::vector<Field<Record>>;

// Builds a table entry from a getter and a setter. The lambdas capture by value because the entry
// outlives this call and its locals.
template <class Record>
Field<Record> Text(const char* p_szName, QString (Record::*p_fnGet)() const, void (Record::*p_fnSet)(const QString&))
{
    const QString sName = QLatin1String(p_szName);
    return {sName,
            [=](ZXmlSettingsWriter& w, const Record& r) { w.WriteText(sName, (r.*p_fnGet)()); },
            [=](ZXmlSettingsReader& rd, Record& r) { (r.*p_fnSet)(rd.ReadText()); }};
}

// The element name is given apart from the accessors because they differ: "IsAlert" is set through
// SetAlert().
template <class Record>
Field<Record> Flag(const char* p_szName, bool (Record::*p_fnGet)() const, void (Record::*p_fnSet)(bool))
{
    const QString sName = QLatin1String(p_szName);
    return {sName,
            [=](ZXmlSettingsWriter& w, const Record& r) { w.WriteFlag(sName, (r.*p_fnGet)()); },
            [=](ZXmlSettingsReader& rd, Record& r) { (r.*p_fnSet)(rd.ReadFlag()); }};
}

template <class Record>
Field<Record> Int32(const char* p_szName, qint32 (Record::*p_fnGet)() const, void (Record::*p_fnSet)(qint32))
{
    const QString sName = QLatin1String(p_szName);
    return {sName,
            [=](ZXmlSettingsWriter& w, const Record& r) { w.WriteInteger(sName, (r.*p_fnGet)()); },
            [=](ZXmlSettingsReader& rd, Record& r) { (r.*p_fnSet)(rd.ReadInt32()); }};
}

// Kept apart from Int32() so that the value is read as 16 bits wide from the start; narrowing a
// 32-bit value for the setter would silently turn 70000 into 4464.
template <class Record>
Field<Record> UInt16(const char* p_szName, quint16 (Record::*p_fnGet)() const, void (Record::*p_fnSet)(quint16))
{
    const QString sName = QLatin1String(p_szName);
    return {sName,
            [=](ZXmlSettingsWriter& w, const Record& r) { w.WriteInteger(sName, (r.*p_fnGet)()); },
            [=](ZXmlSettingsReader& rd, Record& r) { (r.*p_fnSet)(rd.ReadUInt16()); }};
}

// The pointer only selects the overload by its type and is not dereferenced, here and in the
// overloads below.
const Fields<ZSystemProfile>& FieldsOf(const ZSystemProfile*)
{
    using R = ZSystemProfile;
    // Built by the first call and shared from then on; C++ makes the initialisation of a local
    // static thread-safe.
    static const Fields<R> s_hFields = {
        UInt16("PortNumber", &R::PortNumber, &R::SetPortNumber),
        Int32("TraceLevel", &R::TraceLevel, &R::SetTraceLevel),
        Text("TraceDirectory", &R::TraceDirectory, &R::SetTraceDirectory),
    };
    return s_hFields;
}

// The password passes through as the record holds it: nothing here encrypts or decrypts, so that
// has to happen before Write() and after Read().
const Fields<ZPrivateProfile>& FieldsOf(const ZPrivateProfile*)
{
    using R = ZPrivateProfile;
    static const Fields<R> s_hFields = {
        Text("SmtpPassword", &R::SmtpPassword, &R::SetSmtpPassword),
        Text("SmtpUser", &R::SmtpUser, &R::SetSmtpUser),
        Flag("IsSmtpAuth", &R::IsSmtpAuth, &R::SetSmtpAuth),
        Flag("IsSmtpOverSSL", &R::IsSmtpOverSSL, &R::SetSmtpOverSSL),
        Int32("SmtpPortNumber", &R::SmtpPortNumber, &R::SetSmtpPortNumber),
        Text("SmtpServer", &R::SmtpServer, &R::SetSmtpServer),
        Flag("UseSmtp", &R::UseSmtp, &R::SetUseSmtp),
        Text("EmailAddress", &R::EmailAddress, &R::SetEmailAddress),
        Text("Name", &R::Name, &R::SetName),
    };
    return s_hFields;
}

// The order of entries fixes the order of elements in the file only; reading looks each element up
// by name and accepts any order.
const Fields<ZPopSetting>& FieldsOf(const ZPopSetting*)
{
    using R = ZPopSetting;
    static const Fields<R> s_hFields = {
        Flag("IsFromCheck", &R::IsFromCheck, &R::SetFromCheck),
        Flag("IsDeleteZMessage", &R::IsDeleteZMessage, &R::SetDeleteZMessage),
        Flag("IsAlert", &R::IsAlert, &R::SetAlert),
        Text("Password", &R::Password, &R::SetPassword),
        Text("User", &R::User, &R::SetUser),
        Int32("PollingTime", &R::PollingTime, &R::SetPollingTime),
        Flag("IsPopOverSSL", &R::IsPopOverSSL, &R::SetPopOverSSL),
        Int32("PortNumber", &R::PortNumber, &R::SetPortNumber),
        Text("PopServer", &R::PopServer, &R::SetPopServer),
        Flag("IsPopCheck", &R::IsPopCheck, &R::SetPopCheck),
    };
    return s_hFields;
}

const Fields<ZGMailSetting>& FieldsOf(const ZGMailSetting*)
{
    using R = ZGMailSetting;
    static const Fields<R> s_hFields = {
        Text("Password", &R::Password, &R::SetPassword),
        Text("User", &R::User, &R::SetUser),
        Int32("PollingTime", &R::PollingTime, &R::SetPollingTime),
        Flag("IsGMailCheck", &R::IsGMailCheck, &R::SetGMailCheck),
    };
    return s_hFields;
}

const Fields<ZServerConfig>& FieldsOf(const ZServerConfig*)
{
    using R = ZServerConfig;
    static const Fields<R> s_hFields = {
        Flag("Sound", &R::Sound, &R::SetSound),
    };
    return s_hFields;
}

const Fields<ZSecretPassword>& FieldsOf(const ZSecretPassword*)
{
    using R = ZSecretPassword;
    static const Fields<R> s_hFields = {
        Text("SecretPassword", &R::SecretPassword, &R::SetSecretPassword),
    };
    return s_hFields;
}

// Serves both a document holding a single address and each entry of a ZAddressCollection.
const Fields<ZAddress>& FieldsOf(const ZAddress*)
{
    using R = ZAddress;
    static const Fields<R> s_hFields = {
        Flag("IsExistPanel", &R::IsExistPanel, &R::SetExistPanel),
        Int32("SendDefault", &R::SendDefault, &R::SetSendDefault),
        Text("EmailAddress", &R::EmailAddress, &R::SetEmailAddress),
        Int32("PortSecondary", &R::PortSecondary, &R::SetPortSecondary),
        Int32("PortPrimary", &R::PortPrimary, &R::SetPortPrimary),
        Text("IPSecondary", &R::IPSecondary, &R::SetIPSecondary),
        Text("IPPrimary", &R::IPPrimary, &R::SetIPPrimary),
        Text("Name", &R::Name, &R::SetName),
    };
    return s_hFields;
}

// Writes the property elements only. The caller has to open the enclosing element first, which
// lets the same code fill a root and a nested address.
template <class Record>
void WriteFields(ZXmlSettingsWriter& p_hWriter, const Record& p_hRecord)
{
    for (const Field<Record>& hField : FieldsOf(&p_hRecord))
        hField.fnWrite(p_hWriter, p_hRecord);
}

// Reads the children of the current element into the record; the last of repeated elements wins.
template <class Record>
void ReadFields(ZXmlSettingsReader& p_hReader, Record& p_hRecord)
{
    const Fields<Record>& hFields = FieldsOf(&p_hRecord);
    // A property without an element keeps the value the record came with, which is its default,
    // since the callers pass a new record.
    while (p_hReader.NextChild()) {
        // Taken before fnRead or Skip() moves the reader on. Each child goes to one of the two
        // before the next is asked for.
        const QString sName = p_hReader.Name();
        const auto it = std::find_if(hFields.begin(), hFields.end(), [&](const Field<Record>& f) { return f.sName == sName; });
        if (it != hFields.end())
            it->fnRead(p_hReader, p_hRecord);
        else
            p_hReader.Skip();
    }
}

// These names are what a reader demands as the root, so they are part of the file format; the
// overloads are picked by pointer type as in FieldsOf().
QString RootName(const ZSystemProfile*) { return QStringLiteral("ZSystemProfile"); }
QString RootName(const ZPrivateProfile*) { return QStringLiteral("ZPrivateProfile"); }
QString RootName(const ZPopSetting*) { return QStringLiteral("ZPopSetting"); }
QString RootName(const ZGMailSetting*) { return QStringLiteral("ZGMailSetting"); }
QString RootName(const ZServerConfig*) { return QStringLiteral("ZServerConfig"); }
QString RootName(const ZSecretPassword*) { return QStringLiteral("ZSecretPassword"); }
// Also names each entry inside a ZAddressCollection.
QString RootName(const ZAddress*) { return QStringLiteral("ZAddress"); }

template <class Record>
QByteArray WriteRecord(const Record& p_hRecord)
{
    ZXmlSettingsWriter hWriter;
    hWriter.StartRoot(RootName(&p_hRecord));
    WriteFields(hWriter, p_hRecord);
    return hWriter.Finish();
}

// Fills a new record instead of the caller's, so an element missing from the file yields the
// default (30 for the PollingTime of ZPopSetting) and not a leftover of the caller's old value.
template <class Record>
void ReadRecord(const QByteArray& p_hArrayBytes, Record& p_hRecord)
{
    ZXmlSettingsReader hReader(p_hArrayBytes);
    Record hRecord;
    hReader.ReadRoot(RootName(&hRecord));
    ReadFields(hReader, hRecord);
    p_hRecord = std::move(hRecord);
}

// The element name of each list item. ArrayOfAnyType below serves twice, as the root of a plain
// list and as the type of a nested one.
const QString AnyType = QStringLiteral("anyType");
const QString ArrayOfAnyType = QStringLiteral("ArrayOfAnyType");
const QString StringName = QStringLiteral("string");

// p_nDepth counts the lists from the root's (1) to the one being written; the writer keeps the
// bound the reader keeps, so whatever is written can be read.
void WriteAnyTypeItems(ZXmlSettingsWriter& p_hWriter, const QVariantList& p_hList, int p_nDepth)
{
    // Checked on entry, before any item is written, so it also bounds this function's recursion.
    if (p_nDepth > ZSettingsXml::MaxListDepth)
        throw ZArgumentError(QStringLiteral("A list nested %1 levels deep cannot be stored; at most %2 can.")
                                 .arg(p_nDepth).arg(ZSettingsXml::MaxListDepth));
    for (const QVariant& hItem : p_hList) {
        p_hWriter.StartElement(AnyType);
        const int nType = hItem.typeId();
        // An invalid variant and a null text are stored alike, so both come back as a null text.
        // An empty text that isn't null takes the next branch and stays distinct.
        if (!hItem.isValid() || (nType == QMetaType::QString && hItem.toString().isNull())) {
            p_hWriter.WriteXsiAttribute(QStringLiteral("nil"), QStringLiteral("true"));
        } else if (nType == QMetaType::QString) {
            p_hWriter.WriteXsiAttribute(QStringLiteral("type"), QStringLiteral("xsd:string"));
            p_hWriter.WriteCharacters(hItem.toString());
        } else if (nType == QMetaType::QVariantList || nType == QMetaType::QStringList) {
            // A QStringList is stored like any other list and therefore comes back as a
            // QVariantList of texts.
            p_hWriter.WriteXsiAttribute(QStringLiteral("type"), ArrayOfAnyType);
            WriteAnyTypeItems(p_hWriter, hItem.toList(), p_nDepth + 1);
        } else {
            // Throwing here abandons the whole document; the caller gets no partial bytes.
            throw ZArgumentError(QStringLiteral("A list item of type %1 cannot be stored; only texts and lists can.")
                                     .arg(QLatin1String(hItem.typeName())));
        }
        p_hWriter.EndElement();
    }
}

// Reads the items of the current list element. The lists being read are kept on a stack of
// their own, outermost first, so a file's nesting never becomes the depth of the call stack.
QVariantList ReadAnyTypeItems(ZXmlSettingsReader& p_hReader)
{
    // Starts with the root's list, so last() is valid until that list is taken off and returned.
    // For ["a", ["b"]] the stack grows to 2 while "b" is read and shrinks to 1 when the inner list
    // ends.
    QList<QVariantList> hOpen{QVariantList()};
    for (;;) {
        // No further child means that the innermost open list has ended; it becomes an item of the
        // list around it, or the result if it was the root's.
        if (!p_hReader.NextChild()) {
            QVariantList hClosed = hOpen.takeLast();
            if (hOpen.isEmpty())
                return hClosed;
            // The explicit QVariant keeps the list as one item; appending the bare list would add
            // its items one by one and lose the nesting.
            hOpen.last().append(QVariant(hClosed));
            continue;
        }
        if (p_hReader.Name() != AnyType) {
            p_hReader.Skip();
            continue;
        }
        // Tested before the type, because the writer gives a nil item no type.
        if (p_hReader.IsNil()) {
            p_hReader.Skip();
            // fromValue() yields a variant that still has the text type, unlike a default-made
            // invalid one.
            hOpen.last().append(QVariant::fromValue(QString()));
            continue;
        }
        // The writer stores a text's type as "xsd:string"; the comparison here is with "string"
        // alone.
        const QString sType = p_hReader.XsiTypeName();
        if (sType == StringName) {
            hOpen.last().append(p_hReader.ReadText());
        } else if (sType == ArrayOfAnyType) {
            // The root's list counts as 1, so a size equal to MaxListDepth means that the new list
            // would lie one level too deep, just where the writer refuses as well.
            if (hOpen.size() >= ZSettingsXml::MaxListDepth)
                throw ZError(QStringLiteral("The lists nest deeper than %1 levels.").arg(ZSettingsXml::MaxListDepth));
            // The element is not skipped: the next NextChild() goes on with the items inside it.
            hOpen.append(QVariantList());
        } else {
            // An unknown element name is passed over, but an unknown type stops the read, as
            // dropping the item would shift those after it.
            throw ZError(QStringLiteral("A list item of type \"%1\" cannot be read; only texts and lists can.").arg(sType));
        }
    }
}

} // namespace

// A further record type needs its own FieldsOf() and RootName() overloads besides a Write() and
// Read() pair here.
QByteArray ZSettingsXml::Write(const ZSystemProfile& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZPrivateProfile& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZPopSetting& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZGMailSetting& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZServerConfig& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZSecretPassword& p_hRecord) { return WriteRecord(p_hRecord); }
QByteArray ZSettingsXml::Write(const ZAddress& p_hRecord) { return WriteRecord(p_hRecord); }

void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZSystemProfile& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZPrivateProfile& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZPopSetting& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZGMailSetting& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZServerConfig& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZSecretPassword& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }
void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZAddress& p_hRecord) { ReadRecord(p_hArrayBytes, p_hRecord); }

// Nests three levels: the root, one Addresses element, and a ZAddress element for each entry, in
// list order. An empty collection still gets its Addresses element.
QByteArray ZSettingsXml::Write(const ZAddressCollection& p_hRecord)
{
    ZXmlSettingsWriter hWriter;
    hWriter.StartRoot(QStringLiteral("ZAddressCollection"));
    hWriter.StartElement(QStringLiteral("Addresses"));
    for (const ZAddress& hAddress : p_hRecord.Addresses) {
        hWriter.StartElement(RootName(&hAddress));
        WriteFields(hWriter, hAddress);
        hWriter.EndElement();
    }
    hWriter.EndElement();
    return hWriter.Finish();
}

void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZAddressCollection& p_hRecord)
{
    ZXmlSettingsReader hReader(p_hArrayBytes);
    hReader.ReadRoot(QStringLiteral("ZAddressCollection"));
    ZAddressCollection hCollection;
    // Entries of repeated Addresses elements are gathered into one list, whereas a repeated
    // property of a record replaces the earlier value.
    while (hReader.NextChild()) {
        if (hReader.Name() != QLatin1String("Addresses")) {
            hReader.Skip();
            continue;
        }
        while (hReader.NextChild()) {
            // Made anew for each entry, so a property missing from one address isn't filled with
            // the previous address's value.
            ZAddress hAddress;
            if (hReader.Name() != RootName(&hAddress)) {
                hReader.Skip();
                continue;
            }
            ReadFields(hReader, hAddress);
            hCollection.Addresses.append(hAddress);
        }
    }
    p_hRecord = std::move(hCollection);
}

QByteArray ZSettingsXml::Write(const ZSelectedAddressCollection& p_hRecord)
{
    ZXmlSettingsWriter hWriter;
    hWriter.StartRoot(QStringLiteral("ZSelectedAddressCollection"));
    hWriter.StartElement(QStringLiteral("Selects"));
    for (const QString& sSelect : p_hRecord.Selects) {
        // A null entry still gets an element of its own, which keeps the positions of those after
        // it: "a", null, "b" gives three elements.
        if (sSelect.isNull()) {
            hWriter.StartElement(StringName);
            hWriter.WriteXsiAttribute(QStringLiteral("nil"), QStringLiteral("true"));
            hWriter.EndElement();
        } else {
            hWriter.WriteText(StringName, sSelect);
        }
    }
    hWriter.EndElement();
    return hWriter.Finish();
}

void ZSettingsXml::Read(const QByteArray& p_hArrayBytes, ZSelectedAddressCollection& p_hRecord)
{
    ZXmlSettingsReader hReader(p_hArrayBytes);
    hReader.ReadRoot(QStringLiteral("ZSelectedAddressCollection"));
    ZSelectedAddressCollection hCollection;
    while (hReader.NextChild()) {
        if (hReader.Name() != QLatin1String("Selects")) {
            hReader.Skip();
            continue;
        }
        // Runs until the current Selects element has no more children, then the outer loop goes on
        // with its next sibling.
        while (hReader.NextChild()) {
            if (hReader.Name() == StringName)
                hCollection.Selects.append(hReader.ReadText());
            else
                hReader.Skip();
        }
    }
    p_hRecord = std::move(hCollection);
}

QByteArray ZSettingsXml::WritePlainList(const QVariantList& p_hList)
{
    ZXmlSettingsWriter hWriter;
    hWriter.StartRoot(ArrayOfAnyType);
    // The root's list is level 1, matching the single list with which ReadAnyTypeItems() starts.
    WriteAnyTypeItems(hWriter, p_hList, 1);
    return hWriter.Finish();
}

QVariantList ZSettingsXml::ReadPlainList(const QByteArray& p_hArrayBytes)
{
    ZXmlSettingsReader hReader(p_hArrayBytes);
    hReader.ReadRoot(ArrayOfAnyType);
    return ReadAnyTypeItems(hReader);
}

QByteArray ZSettingsXml::WriteString(const QString& p_sText)
{
    ZXmlSettingsWriter hWriter;
    // Null and empty stay apart in the file: null becomes a root marked nil, while an empty text
    // becomes an ordinary element without characters.
    if (p_sText.isNull()) {
        hWriter.WriteNilRoot(StringName);
    } else {
        hWriter.StartElement(StringName);
        hWriter.WriteCharacters(p_sText);
        hWriter.EndElement();
    }
    return hWriter.Finish();
}

QString ZSettingsXml::ReadString(const QByteArray& p_hArrayBytes)
{
    ZXmlSettingsReader hReader(p_hArrayBytes);
    hReader.ReadRoot(StringName);
    // The text belongs to the root itself, so it is read without a call to NextChild().
    return hReader.ReadText();
}
