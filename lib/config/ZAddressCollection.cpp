/*
 * Implements the checked operations on the address list: each one that takes a position passes it
 * through the same range check first, so a bad position throws before the list is touched.
 */
#include "config/ZAddressCollection.h"

#include "platform/ZError.h"

namespace {

// The limit is inclusive: size() - 1 for reaching an entry, so an empty list (-1) refuses every
// position.
void CheckPosition(qsizetype p_nIndex, qsizetype p_nLimit)
{
    if (p_nIndex < 0 || p_nIndex > p_nLimit)
        throw ZArgumentError(QStringLiteral("The position %1 lies outside the address list of %2 entries.")
                                 .arg(p_nIndex).arg(p_nLimit));
}

} // namespace

const ZAddress& ZAddressCollection::Item(qsizetype p_nIndex) const
{
    CheckPosition(p_nIndex, Addresses.size() - 1);
    return Addresses.at(p_nIndex);
}

void ZAddressCollection::AddAddress(const ZAddress& p_hAddress)
{
    Addresses.append(p_hAddress);
}

void ZAddressCollection::InsertAddress(qsizetype p_nIndex, const ZAddress& p_hAddress)
{
    CheckPosition(p_nIndex, Addresses.size());
    Addresses.insert(p_nIndex, p_hAddress);
}

void ZAddressCollection::RemoveAddress(qsizetype p_nIndex)
{
    CheckPosition(p_nIndex, Addresses.size() - 1);
    Addresses.removeAt(p_nIndex);
}
