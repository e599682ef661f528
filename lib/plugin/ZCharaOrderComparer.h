#pragma once

#include "plugin/ZCharaIndex.h"

// Orders character index entries by their display order.
class ZCharaOrderComparer
{
public:
    // Negative, zero or positive as x.m_nOrder is smaller than, equal to or greater than
    // y.m_nOrder, for the whole range of orders.
    int Compare(const ZCharaIndex& x, const ZCharaIndex& y) const
    {
        return (x.m_nOrder > y.m_nOrder) - (x.m_nOrder < y.m_nOrder);
    }
    // The same order as a "less than", for the standard algorithms.
    bool operator()(const ZCharaIndex& x, const ZCharaIndex& y) const { return Compare(x, y) < 0; }
};
