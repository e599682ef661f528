#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

// Reads one settings file element by element. Every failure (a document that is not XML, a
// wrong root, a value that does not convert) throws ZError with a message naming the place.
//     reader.ReadRoot("ZPopSetting");
//     while (reader.NextChild()) { if (reader.Name() == ...) ...; else reader.Skip(); }
class ZXmlSettingsReader
{
public:
    explicit ZXmlSettingsReader(const QByteArray& p_hArrayBytes);
    ZXmlSettingsReader(const ZXmlSettingsReader&) = delete;
    ZXmlSettingsReader& operator=(const ZXmlSettingsReader&) = delete;

    // Moves to the root element; throws unless it has the given name (and no namespace).
    void ReadRoot(const QString& p_sName);
    // Moves to the next child element of the current one; false after its last child.
    bool NextChild();

    // The current element's name; empty for an element in a namespace, which no record knows.
    QString Name() const;
    // Whether the current element carries xsi:nil="true".
    bool IsNil() const;
    // The xsi:type of the current element without its prefix ("xsd:string" gives "string").
    QString XsiTypeName() const;

    // The current element's content, which must be text: absent (null) for a nil element,
    // empty (not null) for an empty one. Moves past the element.
    QString ReadText();
    qint32 ReadInt32();
    quint16 ReadUInt16();
    // An XML Schema boolean: "true", "false", "1" or "0".
    bool ReadFlag();
    // Moves past the current element and everything in it.
    void Skip();

private:
    qint64 ReadInteger(qint64 p_nMin, qint64 p_nMax);
    [[noreturn]] void Fail(const QString& p_sMessage) const;
    void ThrowOnError() const;

    QXmlStreamReader m_hReader;
};
