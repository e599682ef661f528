/*
 * Walks a settings document forward with one QXmlStreamReader, whose current token is the state
 * the methods share. ReadRoot comes first. NextChild then stops on a child's start tag, where
 * Name, IsNil and XsiTypeName look without moving, and a typed read or Skip consumes the child up
 * to its end tag. A child left unconsumed makes the next NextChild descend into it instead of
 * moving to its sibling.
 */
#include "config/ZXmlSettingsReader.h"

#include "config/ZXmlSettingsWriter.h"
#include "platform/ZError.h"

#include <limits>

ZXmlSettingsReader::ZXmlSettingsReader(const QByteArray& p_hArrayBytes)
    : m_hReader(p_hArrayBytes)
{
}

void ZXmlSettingsReader::ReadRoot(const QString& p_sName)
{
    if (!m_hReader.readNextStartElement()) {
        ThrowOnError();
        Fail(QStringLiteral("The file holds no element."));
    }
    if (m_hReader.name() != p_sName || !m_hReader.namespaceUri().isEmpty())
        Fail(QStringLiteral("The root element is <%1>, not <%2>.").arg(m_hReader.qualifiedName(), p_sName));
}

bool ZXmlSettingsReader::NextChild()
{
    if (m_hReader.readNextStartElement())
        return true;
    // The stream reader answers false both at the parent's end tag and on a parse error. Without
    // this check a file cut off in the middle would look like one whose children had ended.
    ThrowOnError();
    return false;
}

QString ZXmlSettingsReader::Name() const
{
    return m_hReader.namespaceUri().isEmpty() ? m_hReader.name().toString() : QString();
}

bool ZXmlSettingsReader::IsNil() const
{
    const QStringView sNil = m_hReader.attributes().value(ZXmlSettingsWriter::XsiNamespace, QStringLiteral("nil"));
    return sNil.trimmed() == QLatin1String("true") || sNil.trimmed() == QLatin1String("1");
}

QString ZXmlSettingsReader::XsiTypeName() const
{
    const QStringView sType = m_hReader.attributes().value(ZXmlSettingsWriter::XsiNamespace, QStringLiteral("type"));
    // Without a colon the index is -1, so mid(0) keeps the whole text.
    const qsizetype nColon = sType.indexOf(QLatin1Char(':'));
    return sType.mid(nColon + 1).trimmed().toString();
}

QString ZXmlSettingsReader::ReadText()
{
    if (IsNil()) {
        Skip();
        return QString();
    }
    QString sText = m_hReader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    ThrowOnError();
    // A null text stands for a nil element here, so an empty element must not return one.
    return sText.isNull() ? QStringLiteral("") : sText;
}

qint64 ZXmlSettingsReader::ReadInteger(qint64 p_nMin, qint64 p_nMax)
{
    const QString sName = m_hReader.name().toString();
    const QString sText = ReadText().trimmed();
    bool bOk = false;
    const qint64 nValue = sText.toLongLong(&bOk, 10);
    // A nil or empty element fails here too, as its text does not convert. Checking the range in
    // 64 bits refuses 70000 for a quint16 instead of cutting it to 4464.
    if (!bOk || nValue < p_nMin || nValue > p_nMax)
        Fail(QStringLiteral("The value \"%1\" of <%2> is not an integer from %3 to %4.")
                 .arg(sText, sName).arg(p_nMin).arg(p_nMax));
    return nValue;
}

qint32 ZXmlSettingsReader::ReadInt32()
{
    return static_cast<qint32>(ReadInteger(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

quint16 ZXmlSettingsReader::ReadUInt16()
{
    return static_cast<quint16>(ReadInteger(0, std::numeric_limits<quint16>::max()));
}

bool ZXmlSettingsReader::ReadFlag()
{
    const QString sName = m_hReader.name().toString();
    const QString sText = ReadText().trimmed();
    if (sText == QLatin1String("true") || sText == QLatin1String("1"))
        return true;
    if (sText == QLatin1String("false") || sText == QLatin1String("0"))
        return false;
    Fail(QStringLiteral("The value \"%1\" of <%2> is not a flag (true or false).").arg(sText, sName));
}

void ZXmlSettingsReader::Skip()
{
    m_hReader.skipCurrentElement();
    ThrowOnError();
}

void ZXmlSettingsReader::Fail(const QString& p_sMessage) const
{
    throw ZError(QStringLiteral("%1 (line %2, column %3)")
                     .arg(p_sMessage).arg(m_hReader.lineNumber()).arg(m_hReader.columnNumber()));
}

void ZXmlSettingsReader::ThrowOnError() const
{
    if (m_hReader.hasError())
        Fail(QStringLiteral("The file is not well-formed XML: %1.").arg(m_hReader.errorString()));
}
