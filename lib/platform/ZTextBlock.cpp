/*
 * Reserves one shared buffer with a reference counted in advance for each promised text, and on
 * destruction gives back the references that no text took.
 */
#include "platform/ZTextBlock.h"

#include <QtEndian>

#include <limits>
#include <stdexcept>

ZTextBlock::ZTextBlock(qsizetype p_nTexts, qsizetype p_nUnits)
{
    if (p_nTexts <= 0)
        return;
    if (p_nTexts > std::numeric_limits<int>::max())
        throw std::length_error("A text block holds at most INT_MAX texts.");
    auto [pHeader, pData] = QTypedArrayData<char16_t>::allocate(p_nUnits + p_nTexts);
    if (!pHeader)
        throw std::bad_alloc();
    // Nobody else sees the block yet, so its count can be set without an atomic operation.
    pHeader->ref_.storeRelaxed(int(p_nTexts));
    m_pHeader = pHeader;
    m_pNext = pData;
    m_nUnitsLeft = p_nUnits + p_nTexts;
    m_nTextsLeft = p_nTexts;
}

ZTextBlock::~ZTextBlock()
{
    // With 5 texts promised and 3 taken, 2 references go back; the buffer is freed here only if
    // the count was exactly 2, so that no text still refers to it.
    if (m_nTextsLeft > 0 && m_pHeader->ref_.fetchAndSubOrdered(int(m_nTextsLeft)) == m_nTextsLeft)
        QTypedArrayData<char16_t>::deallocate(m_pHeader);
}

void ZTextBlock::Overrun()
{
    throw std::logic_error("A text block was asked for more than it was made for.");
}
