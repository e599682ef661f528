/*
 * Converts an index entry to its fixed-size bytes and back through ZIndexField, the name first and
 * the order behind it.
 */
#include "plugin/ZCharaIndex.h"

#include "plugin/ZIndexField.h"

void ZCharaIndex::SetBytes(const QByteArray& p_hArrayByte, qint32 p_nOffset)
{
    // Must come first, since the readers below check no bounds themselves.
    ZIndexField::CheckRange(p_hArrayByte, p_nOffset, GetSize());
    m_sName = ZIndexField::ReadName(p_hArrayByte, p_nOffset);
    m_nOrder = ZIndexField::ReadInt32(p_hArrayByte, p_nOffset + ZIndexField::NameSize);
}

void ZCharaIndex::WriteBytes(QIODevice& p_hBinWriter) const
{
    QByteArray record;
    record.reserve(GetSize());
    ZIndexField::AppendName(record, m_sName);
    ZIndexField::AppendInt32(record, m_nOrder);
    ZIndexField::Write(p_hBinWriter, record);
}
