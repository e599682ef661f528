/*
 * Gives checked access to the selection: with 3 entries, positions 0 to 2 pass, while -1 and 3
 * throw.
 */
#include "config/ZSelectedAddressCollection.h"

#include "platform/ZError.h"

const QString& ZSelectedAddressCollection::Item(qsizetype p_nIndex) const
{
    if (p_nIndex < 0 || p_nIndex >= Selects.size())
        throw ZArgumentError(QStringLiteral("The position %1 lies outside the selection of %2 entries.")
                                 .arg(p_nIndex).arg(Selects.size()));
    return Selects.at(p_nIndex);
}
