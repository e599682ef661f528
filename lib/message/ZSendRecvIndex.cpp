/*
 * Converts index records to and from their fixed 472-byte image. Two tables of member pointers,
 * one for the text slots and one for the 32-bit numbers, drive the writer and both record readers,
 * so they agree on the layout; the 64-bit address follows the numbers. The single-record reader
 * shares texts by keeping what a field already holds. The run reader goes over the images twice:
 * first to mark repeated texts and measure the others, then to build the records from one text
 * block of that size.
 */
#include "message/ZSendRecvIndex.h"

#include "platform/ZError.h"
#include "platform/ZTextBlock.h"
#include "platform/ZUtf16Le.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int LengthBytes = 4;

// Writes one slot of LengthBytes + p_nMax bytes at p_pSlot; p_nMax is even.
void EncodeSlot(char* p_pSlot, int p_nMax, const QString& p_s)
{
    const qsizetype nBytes = ZUtf16Le::EncodeInto(p_pSlot + LengthBytes, p_nMax, p_s);
    qToLittleEndian<qint32>(qint32(nBytes), p_pSlot);
}

int SlotUnits(const char* p_pSlot, int p_nMax)
{
    // Clamping comes before halving, so a damaged length cannot lead outside the slot: in a
    // 32-byte slot -5 gives 0 units, 7 gives 3 and 1000 gives 16.
    return std::clamp(qFromLittleEndian<qint32>(p_pSlot), 0, p_nMax) / 2;
}

bool SlotHolds(const char* p_pText, int p_nUnits, const QString& p_s)
{
    if (p_s.size() != p_nUnits)
        return false;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // On a little-endian host the slot's UTF-16LE bytes match QString's memory, so they compare
    // directly; the size test above keeps memcmp inside both texts.
    return std::memcmp(p_pText, p_s.constData(), size_t(p_nUnits) * 2) == 0;
#else
    for (int i = 0; i < p_nUnits; ++i)
        if (qFromLittleEndian<char16_t>(p_pText + 2 * i) != p_s.at(i).unicode())
            return false;
    return true;
#endif
}

// Whether two slots of p_nMax text bytes hold the same text (their lengths read alike).
bool SlotsEqual(const char* p_pSlot, const char* p_pOther, int p_nMax)
{
    const int nUnits = SlotUnits(p_pSlot, p_nMax);
    if (SlotUnits(p_pOther, p_nMax) != nUnits)
        return false;
    const char* pText = p_pSlot + LengthBytes;
    const char* pOther = p_pOther + LengthBytes;
    // Texts of a list that differ mostly differ in their last unit (a number, a time); testing it
    // first spares the call to memcmp.
    const size_t nBytes = size_t(nUnits) * 2;
    // The test for 0 units must come first, since the last-unit test reads at nBytes - 2.
    return nUnits == 0
           || (pText[nBytes - 1] == pOther[nBytes - 1] && pText[nBytes - 2] == pOther[nBytes - 2]
               && std::memcmp(pText, pOther, nBytes) == 0);
}

void CheckRange(QByteArrayView p_hBytes, qsizetype p_nOffset, qsizetype p_nLength)
{
    // The length is subtracted from the size instead of added to the offset, which could overflow.
    // For 472 bytes out of 500, offset 28 passes and 29 throws; with fewer than 472 the right side
    // is negative and no offset passes.
    if (p_nOffset < 0 || p_nOffset > p_hBytes.size() - p_nLength)
        throw ZArgumentError(QStringLiteral("The %1 bytes at offset %2 do not lie inside the %3 bytes given.")
                                 .arg(p_nLength).arg(p_nOffset).arg(p_hBytes.size()));
}

// The slots in image order, so that writing and reading walk the same table.
struct Slot
{
    QString ZSendRecvIndex::*pField;
    int nMax;
};
// The order of the entries is the stored layout: moving one changes where its field lies in images
// already written.
constexpr Slot Slots[] = {
    {&ZSendRecvIndex::m_sMsgID, ZSendRecvIndex::MsgIDBytes},
    {&ZSendRecvIndex::m_sFrom, ZSendRecvIndex::FromBytes},
    {&ZSendRecvIndex::m_sTo, ZSendRecvIndex::ToBytes},
    {&ZSendRecvIndex::m_sDate, ZSendRecvIndex::DateBytes},
    {&ZSendRecvIndex::m_sFileName, ZSendRecvIndex::FileNameBytes},
    {&ZSendRecvIndex::m_sPluginName, ZSendRecvIndex::PluginNameBytes},
    {&ZSendRecvIndex::m_sAttachDir, ZSendRecvIndex::AttachDirBytes},
};
constexpr qint32 ZSendRecvIndex::*Numbers[] = {
    &ZSendRecvIndex::m_nBalloonWidth, &ZSendRecvIndex::m_nBalloonHeight, &ZSendRecvIndex::m_nSpeed,
    &ZSendRecvIndex::m_nCryptMode,    &ZSendRecvIndex::m_nFileOffset,    &ZSendRecvIndex::m_nFileSize,
    &ZSendRecvIndex::m_nBodyType,     &ZSendRecvIndex::m_nMsgType,       &ZSendRecvIndex::m_nSendRecv,
};

constexpr int ImageSize()
{
    int nSize = 0;
    for (const Slot& slot : Slots)
        nSize += LengthBytes + slot.nMax;
    // The slots take 428 bytes, the nine numbers 36 and the address 8, together 472.
    return nSize + 4 * static_cast<int>(std::size(Numbers)) + 8;
}
// Catches a changed width or count, but not two entries of equal width that trade places.
static_assert(ImageSize() == ZSendRecvIndex::GetSize());

} // namespace

void ZSendRecvIndex::WriteBytes(QByteArray& p_hWriter) const
{
    const qsizetype nStart = p_hWriter.size();
    p_hWriter.resize(nStart + GetSize()); // every byte is written below
    // The pointer is taken after the resize, which may move the array.
    char* p = p_hWriter.data() + nStart;
    for (const Slot& slot : Slots) {
        EncodeSlot(p, slot.nMax, this->*slot.pField);
        p += LengthBytes + slot.nMax;
    }
    for (qint32 ZSendRecvIndex::*pNumber : Numbers) {
        qToLittleEndian<qint32>(this->*pNumber, p);
        p += 4;
    }
    qToLittleEndian<qint64>(m_nAddress, p);
}

void ZSendRecvIndex::SetFromBytes(QByteArrayView p_hBytes, qsizetype p_nOffset)
{
    // Checked before any field is touched, so a throw leaves the record unchanged; this one check
    // covers every read below.
    CheckRange(p_hBytes, p_nOffset, GetSize());
    const char* p = p_hBytes.data() + p_nOffset;
    for (const Slot& slot : Slots) {
        // A field that already holds the slot's text keeps it (and goes on sharing it).
        QString& sField = this->*slot.pField;
        const int nUnits = SlotUnits(p, slot.nMax);
        if (!SlotHolds(p + LengthBytes, nUnits, sField))
            sField = ZUtf16Le::Decode(p + LengthBytes, qsizetype(nUnits) * 2);
        p += LengthBytes + slot.nMax;
    }
    SetNumbers(p);
}

void ZSendRecvIndex::SetNumbers(const char* p_pNumbers)
{
    const char* p = p_pNumbers;
    for (qint32 ZSendRecvIndex::*pNumber : Numbers) {
        this->*pNumber = qFromLittleEndian<qint32>(p);
        p += 4;
    }
    m_nAddress = qFromLittleEndian<qint64>(p);
}

void ZSendRecvIndex::AppendFromImages(QByteArrayView p_hImages, QList<ZSendRecvIndex>& p_hRecords)
{
    const qsizetype nImages = p_hImages.size() / GetSize();
    const qsizetype nFirst = p_hRecords.size();
    // A record's repeats are kept in one quint8, a bit per slot; a ninth slot would need a wider
    // type.
    static_assert(std::size(Slots) <= 8);

    // Which texts repeat the record before them (one bit per slot), and how much room the
    // others need, so that one block holds them all. Within the run the previous image's slot
    // is compared, for the first image the previous record's text.
    QVarLengthArray<quint8, 256> hRepeats(nImages);
    qsizetype nTexts = 0;
    qsizetype nUnits = 0;
    for (qsizetype i = 0; i < nImages; ++i) {
        const char* p = p_hImages.data() + i * GetSize();
        quint8 nRepeats = 0;
        for (size_t nSlot = 0; nSlot < std::size(Slots); ++nSlot) {
            const Slot& slot = Slots[nSlot];
            const int nSlotUnits = SlotUnits(p, slot.nMax);
            // From the second image on, p - GetSize() is the same slot one image earlier. The
            // first image has none before it and compares with the last record already in the
            // list, if there is one.
            const bool bRepeats =
                i == 0 ? nFirst > 0 && SlotHolds(p + LengthBytes, nSlotUnits, p_hRecords.at(nFirst - 1).*slot.pField)
                       : SlotsEqual(p - GetSize(), p, slot.nMax);
            if (bRepeats) {
                nRepeats |= quint8(1u << nSlot);
            } else if (nSlotUnits > 0) {
                ++nTexts;
                nUnits += nSlotUnits;
            }
            p += LengthBytes + slot.nMax;
        }
        hRepeats[i] = nRepeats;
    }

    // The second pass must take exactly the texts counted above, so its conditions mirror those of
    // the first.
    ZTextBlock hBlock(nTexts, nUnits);
    for (qsizetype i = 0; i < nImages; ++i) {
        const char* p = p_hImages.data() + i * GetSize();
        ZSendRecvIndex& hRecord = p_hRecords.emplaceBack();
        for (size_t nSlot = 0; nSlot < std::size(Slots); ++nSlot) {
            const Slot& slot = Slots[nSlot];
            const int nSlotUnits = SlotUnits(p, slot.nMax);
            // The new record is already last in the list, so the one before it is at size() - 2.
            // It is complete by then, so a text repeated over many records is handed on from one
            // to the next.
            if (hRepeats[i] & (1u << nSlot))
                hRecord.*slot.pField = p_hRecords.at(p_hRecords.size() - 2).*slot.pField;
            else if (nSlotUnits > 0)
                hRecord.*slot.pField = hBlock.Take(p + LengthBytes, nSlotUnits);
            p += LengthBytes + slot.nMax;
        }
        hRecord.SetNumbers(p);
    }
}

void ZSendRecvIndex::WriteBytesLen(QByteArray& p_hWriter, int p_nMax, const QString& p_s)
{
    // A slot holds whole 2-byte code units, so an odd capacity is refused here; the reading side
    // accepts one and drops the odd byte.
    if (p_nMax < 0 || p_nMax % 2 != 0)
        throw ZArgumentError(QStringLiteral("A text slot holds an even number of bytes, not %1.").arg(p_nMax));
    const qsizetype nStart = p_hWriter.size();
    p_hWriter.resize(nStart + LengthBytes + p_nMax);
    EncodeSlot(p_hWriter.data() + nStart, p_nMax, p_s);
}

QString ZSendRecvIndex::SetFromBytesLen(QByteArrayView p_hBytes, qsizetype p_nOffset, int p_nMax)
{
    if (p_nMax < 0)
        throw ZArgumentError(QStringLiteral("A text slot cannot hold %1 bytes.").arg(p_nMax));
    // Widened before the addition, so that a p_nMax near the int limit does not overflow.
    CheckRange(p_hBytes, p_nOffset, LengthBytes + qsizetype(p_nMax));
    const char* pSlot = p_hBytes.data() + p_nOffset;
    return ZUtf16Le::Decode(pSlot + LengthBytes, qsizetype(SlotUnits(pSlot, p_nMax)) * 2);
}
