/*
 * Keeps a position-sorted list of the breaks that are not CR LF, which Find searches by bisection.
 * For one edit Changed must run before Insert: Insert shifts nothing itself, and a later Changed
 * would drop or move the entries just recorded.
 */
#include "edit/ZLineEnds.h"

#include <algorithm>

bool ZLineEnds::IsBreak(QChar p_ch)
{
    return p_ch == u'\n' || p_ch == u'\r' || p_ch == QChar::ParagraphSeparator || p_ch == QChar(0xFDD0)
        || p_ch == QChar(0xFDD1);
}

std::vector<ZLineEnds::Break>::const_iterator ZLineEnds::Find(qint32 p_nPosition) const
{
    return std::lower_bound(m_hBreaks.begin(), m_hBreaks.end(), p_nPosition,
                            [](const Break& p_stBreak, qint32 p_n) { return p_stBreak.m_nPosition < p_n; });
}

// Inserting "a", CR LF, "b", LF, "c" at 0 records only the LF, at document position 3, because the
// CR LF before it fills one position.
void ZLineEnds::Insert(qint32 p_nPosition, const QString& p_sText)
{
    std::vector<Break> hNew;
    qint32 nDocument = p_nPosition;
    for (qsizetype i = 0; i < p_sText.size(); ++i, ++nDocument) {
        const QChar ch = p_sText.at(i);
        if (!IsBreak(ch))
            continue;
        // CR LF becomes one separator, like a single break character.
        if (ch == u'\r' && i + 1 < p_sText.size() && p_sText.at(i + 1) == u'\n') {
            ++i;
            continue;
        }
        hNew.push_back({nDocument, QString(ch)});
    }
    // New breaks go in as one block before the first entry at or behind p_nPosition, which keeps
    // the list sorted.
    const auto hAt = m_hBreaks.begin() + (Find(p_nPosition) - m_hBreaks.cbegin());
    m_hBreaks.insert(hAt, hNew.begin(), hNew.end());
}

void ZLineEnds::Changed(qint32 p_nPosition, qint32 p_nRemoved, qint32 p_nAdded)
{
    const qint32 nRemovedEnd = p_nPosition + p_nRemoved;
    std::erase_if(m_hBreaks, [&](const Break& p_stBreak) {
        return p_stBreak.m_nPosition >= p_nPosition && p_stBreak.m_nPosition < nRemovedEnd;
    });
    // Changed(5, 2, 3) drops a break at 6 and moves one at 7 to 8.
    for (Break& stBreak : m_hBreaks) {
        if (stBreak.m_nPosition >= nRemovedEnd)
            stBreak.m_nPosition += p_nAdded - p_nRemoved;
    }
}

QString ZLineEnds::EndAt(qint32 p_nPosition) const
{
    const auto hAt = Find(p_nPosition);
    return hAt != m_hBreaks.end() && hAt->m_nPosition == p_nPosition ? hAt->m_sEnd : DefaultEnd;
}

qint32 ZLineEnds::CountBefore(qint32 p_nPosition) const
{
    return qint32(Find(p_nPosition) - m_hBreaks.begin());
}
