#pragma once

#include "ZMessageLibExport.h"

#include "config/ZAddress.h"

#include <QList>

// The address book ("Setting/address.xml"): the entries in the user's order.
// Positions are 0-based; a position outside the list throws ZArgumentError.
class ZM_EXPORT ZAddressCollection
{
public:
    ZAddressCollection() = default;

    // The entries themselves; the operations below are checked shortcuts to them.
    QList<ZAddress> Addresses;

    const ZAddress& Item(qsizetype p_nIndex) const;
    const ZAddress& operator[](qsizetype p_nIndex) const { return Item(p_nIndex); }
    qsizetype Length() const { return Addresses.size(); }

    void AddAddress(const ZAddress& p_hAddress);
    // Inserts before the position; Length() appends.
    void InsertAddress(qsizetype p_nIndex, const ZAddress& p_hAddress);
    void RemoveAddress(qsizetype p_nIndex);

    friend bool operator==(const ZAddressCollection&, const ZAddressCollection&) = default;
};
