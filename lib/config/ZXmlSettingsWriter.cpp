#include "config/ZXmlSettingsWriter.h"

#include "platform/ZError.h"

ZXmlSettingsWriter::ZXmlSettingsWriter()
    : m_hBuffer(&m_hArrayBytes)
{
    m_hBuffer.open(QIODevice::WriteOnly);
    // The declaration is written by hand: the stream writer would spell the encoding "UTF-8".
    m_hBuffer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    m_hWriter.setDevice(&m_hBuffer);
    m_hWriter.setAutoFormatting(true);
    m_hWriter.setAutoFormattingIndent(2);
}

void ZXmlSettingsWriter::StartRoot(const QString& p_sName)
{
    m_hWriter.writeStartElement(p_sName);
    m_hWriter.writeNamespace(XsiNamespace, QStringLiteral("xsi"));
    m_hWriter.writeNamespace(XsdNamespace, QStringLiteral("xsd"));
}

void ZXmlSettingsWriter::WriteNilRoot(const QString& p_sName)
{
    m_hWriter.writeStartElement(p_sName);
    m_hWriter.writeNamespace(XsiNamespace, QStringLiteral("xsi"));
    WriteXsiAttribute(QStringLiteral("nil"), QStringLiteral("true"));
    m_hWriter.writeEndElement();
}

void ZXmlSettingsWriter::StartElement(const QString& p_sName)
{
    m_hWriter.writeStartElement(p_sName);
}

void ZXmlSettingsWriter::EndElement()
{
    m_hWriter.writeEndElement();
}

void ZXmlSettingsWriter::WriteXsiAttribute(const QString& p_sName, const QString& p_sValue)
{
    m_hWriter.writeAttribute(XsiNamespace, p_sName, p_sValue);
}

void ZXmlSettingsWriter::WriteCharacters(const QString& p_sText)
{
    if (p_sText.isEmpty())
        return; // so that the element stays empty: "<Name />"
    // A carriage return is written as a character reference: a reader would turn a raw one
    // into a line feed, and the text would not come back as it was.
    qsizetype nFrom = 0;
    for (qsizetype nAt = p_sText.indexOf(QLatin1Char('\r')); nAt >= 0; nAt = p_sText.indexOf(QLatin1Char('\r'), nFrom)) {
        m_hWriter.writeCharacters(p_sText.mid(nFrom, nAt - nFrom));
        m_hWriter.writeEntityReference(QStringLiteral("#xD"));
        nFrom = nAt + 1;
    }
    m_hWriter.writeCharacters(p_sText.mid(nFrom));
}

void ZXmlSettingsWriter::WriteText(const QString& p_sName, const QString& p_sText)
{
    if (p_sText.isNull())
        return;
    m_hWriter.writeStartElement(p_sName);
    WriteCharacters(p_sText);
    m_hWriter.writeEndElement();
}

void ZXmlSettingsWriter::WriteInteger(const QString& p_sName, qint64 p_nValue)
{
    WriteText(p_sName, QString::number(p_nValue));
}

void ZXmlSettingsWriter::WriteFlag(const QString& p_sName, bool p_bValue)
{
    WriteText(p_sName, p_bValue ? QStringLiteral("true") : QStringLiteral("false"));
}

QByteArray ZXmlSettingsWriter::Finish()
{
    m_hWriter.writeEndDocument();
    if (m_hWriter.hasError())
        throw ZError(QStringLiteral("The settings hold a character that cannot be written to an XML file."));
    m_hBuffer.close();

    // The stream writer breaks lines with LF and closes empty elements with "/>". Content never
    // holds either sequence raw (text line feeds read back the same either way, and ">" is
    // always escaped), so both are rewritten in the bytes.
    QByteArray hArrayBytes = m_hArrayBytes;
    if (hArrayBytes.endsWith('\n'))
        hArrayBytes.chop(1);
    hArrayBytes.replace("/>", " />");
    hArrayBytes.replace("\n", "\r\n");
    return hArrayBytes;
}
