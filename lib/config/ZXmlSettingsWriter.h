#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// Writes one settings file in the system's XML form: UTF-8 without byte-order mark, the
// declaration with encoding "utf-8", CR LF line ends, two blanks of indent per level, and empty
// elements closed as "<Name />". Elements are written in the order of the calls.
class ZXmlSettingsWriter
{
public:
    ZXmlSettingsWriter();
    ZXmlSettingsWriter(const ZXmlSettingsWriter&) = delete;
    ZXmlSettingsWriter& operator=(const ZXmlSettingsWriter&) = delete;

    static inline const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    static inline const QString XsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

    // The root element, with the xsi and xsd namespace declarations.
    void StartRoot(const QString& p_sName);
    // The root element holding nothing but xsi:nil="true" (with the xsi declaration it needs).
    void WriteNilRoot(const QString& p_sName);

    void StartElement(const QString& p_sName);
    void EndElement();
    // An attribute of the element just started, in the xsi namespace.
    void WriteXsiAttribute(const QString& p_sName, const QString& p_sValue);
    // The text content of the element just started.
    void WriteCharacters(const QString& p_sText);

    // <Name>text</Name>; an absent (null) text writes nothing, an empty one "<Name />".
    void WriteText(const QString& p_sName, const QString& p_sText);
    void WriteInteger(const QString& p_sName, qint64 p_nValue);
    void WriteFlag(const QString& p_sName, bool p_bValue);

    // Closes what is open and returns the file's bytes. Throws ZError when a text held a
    // character that XML cannot carry.
    QByteArray Finish();

private:
    QByteArray m_hArrayBytes;
    QBuffer m_hBuffer;
    QXmlStreamWriter m_hWriter;
};
