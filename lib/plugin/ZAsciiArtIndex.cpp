/*
 * Converts a record of two names to bytes and back through ZIndexField, with one range check
 * covering both names.
 */
#include "plugin/ZAsciiArtIndex.h"

#include "plugin/ZIndexField.h"

void ZAsciiArtIndex::SetBytes(const QByteArray& p_hArrayByte, qint32 p_nOffset)
{
    ZIndexField::CheckRange(p_hArrayByte, p_nOffset, GetSize());
    m_sName = ZIndexField::ReadName(p_hArrayByte, p_nOffset);
    // The second name starts 68 bytes in, behind the first one's length and padded field.
    m_sFileName = ZIndexField::ReadName(p_hArrayByte, p_nOffset + ZIndexField::NameSize);
}

void ZAsciiArtIndex::WriteBytes(QIODevice& p_hBinWriter) const
{
    QByteArray record;
    record.reserve(GetSize());
    ZIndexField::AppendName(record, m_sName);
    ZIndexField::AppendName(record, m_sFileName);
    ZIndexField::Write(p_hBinWriter, record);
}
