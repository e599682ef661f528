/*
 * Reads and writes the fields that fixed-size index records are built from. The readers rely on a
 * range the caller has already checked. The append functions build a record in memory, which then
 * goes to the device in one write.
 */
#include "plugin/ZIndexField.h"

#include "platform/ZError.h"
#include "platform/ZUtf16Le.h"

#include <QIODevice>
#include <QtEndian>

namespace ZIndexField {

void CheckRange(const QByteArray& p_hBytes, qint32 p_nOffset, qint32 p_nSize)
{
    // The sum is formed in 64 bits, because an offset near the top of qint32 would overflow and
    // could slip past the comparison.
    if (p_nOffset < 0 || qint64(p_nOffset) + p_nSize > p_hBytes.size())
        throw ZArgumentError(QStringLiteral("Offset and length were out of bounds for the array."));
}

qint32 ReadInt32(const QByteArray& p_hBytes, qint32 p_nOffset)
{
    return qFromLittleEndian<qint32>(p_hBytes.constData() + p_nOffset);
}

QString ReadName(const QByteArray& p_hBytes, qint32 p_nOffset)
{
    const qint32 nLength = ReadInt32(p_hBytes, p_nOffset);
    const char* pField = p_hBytes.constData() + p_nOffset + 4;
    const qsizetype nMaxUnits = NameFieldSize / 2;

    // A length of 7 gives 3 units, dropping the odd byte. Lengths such as -5 or 200 are discarded
    // for the scan below, which stops after 32 units at the latest.
    qsizetype nUnits = nLength / 2;
    const bool bTrusted = nLength >= 0 && nLength <= NameFieldSize;
    if (!bTrusted) {
        // A damaged length: the writer zero pads, so the name ends where the padding begins.
        nUnits = 0;
        while (nUnits < nMaxUnits && qFromLittleEndian<quint16>(pField + 2 * nUnits) != 0)
            ++nUnits;
    }

    return ZUtf16Le::Decode(pField, nUnits * 2);
}

void AppendInt32(QByteArray& p_hBytes, qint32 p_nValue)
{
    char buffer[4];
    qToLittleEndian(p_nValue, buffer);
    p_hBytes.append(buffer, 4);
}

void AppendName(QByteArray& p_hBytes, const QString& p_sName)
{
    // A name of 40 units is cut to 32; if the last one kept is a high surrogate, 31 remain and the
    // stored length is 62.
    qsizetype nUnits = qMin<qsizetype>(p_sName.size(), NameFieldSize / 2);
    // A lone half of a surrogate pair would be a damaged character for every later reader.
    if (nUnits < p_sName.size() && nUnits > 0 && p_sName.at(nUnits - 1).isHighSurrogate())
        --nUnits;

    AppendInt32(p_hBytes, qint32(nUnits * 2));
    const qsizetype nField = p_hBytes.size();
    // The new bytes are not initialised; EncodeInto fills them all, text first and zeros behind.
    // The field is addressed by offset because resizing may move the storage.
    p_hBytes.resize(nField + NameFieldSize);
    ZUtf16Le::EncodeInto(p_hBytes.data() + nField, NameFieldSize, QStringView(p_sName).first(nUnits));
}

void Write(QIODevice& p_hDevice, const QByteArray& p_hRecord)
{
    if (p_hDevice.write(p_hRecord) != p_hRecord.size())
        throw ZError(QStringLiteral("The index record could not be written: ") + p_hDevice.errorString());
}

} // namespace ZIndexField
