#pragma once

#include <QString>
#include <QtEndian>

// One allocation that holds many short texts, each handed out as a QString that refers into it.
// The block stays alive while any of its texts does; a text that is changed copies itself out
// first, like any shared QString. Decoding a long list of records through one block costs one
// allocation per block instead of one per text.
//
// The block is made for a known number of texts and units, counted beforehand; it takes one
// reference for each text up front, so handing a text out costs no atomic operation. Each text
// is followed by a terminating 0, as QString keeps for utf16().
//
// Threads: one thread fills a block; the texts it hands out are ordinary QStrings.
class ZTextBlock
{
public:
    // Room for p_nTexts texts of p_nUnits UTF-16 units in all, not counting their terminators.
    ZTextBlock(qsizetype p_nTexts, qsizetype p_nUnits);
    ~ZTextBlock();
    ZTextBlock(const ZTextBlock&) = delete;
    ZTextBlock& operator=(const ZTextBlock&) = delete;

    // The p_nUnits UTF-16LE code units at p_pUtf16Le, copied into the block. Throws
    // std::logic_error when the block has no room left for them.
    QString Take(const char* p_pUtf16Le, qsizetype p_nUnits)
    {
        if (m_nTextsLeft == 0 || p_nUnits < 0 || p_nUnits + 1 > m_nUnitsLeft)
            Overrun();
        char16_t* pText = m_pNext;
        qFromLittleEndian<quint16>(p_pUtf16Le, p_nUnits, pText);
        pText[p_nUnits] = u'\0';
        m_pNext += p_nUnits + 1;
        m_nUnitsLeft -= p_nUnits + 1;
        --m_nTextsLeft;
        return QString(QString::DataPointer(m_pHeader, pText, p_nUnits));
    }

private:
    [[noreturn]] static void Overrun();

    QTypedArrayData<char16_t>* m_pHeader = nullptr;
    char16_t* m_pNext = nullptr;
    qsizetype m_nUnitsLeft = 0;
    qsizetype m_nTextsLeft = 0; // references taken up front and not yet handed out
};
