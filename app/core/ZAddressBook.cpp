/*
 * Turns the configured address list into peers a message can be sent to, leaving out entries
 * without a usable address or port.
 */
#include "ZAddressBook.h"

#include "config/ZAddressCollection.h"
#include "config/ZConfig.h"

QList<ZAddressBook::Entry> ZAddressBook::Load()
{
    ZAddressCollection hBook;
    ZConfig::GetAddressList(hBook);
    QList<Entry> hEntries;
    for (qsizetype i = 0; i < hBook.Length(); ++i) {
        const ZAddress& hAddress = hBook[i];
        // The range is checked before the cast to quint16, where 65537 would wrap to port 1.
        if (hAddress.IPPrimary().isEmpty() || hAddress.PortPrimary() <= 0 || hAddress.PortPrimary() > 65535)
            continue;
        hEntries.append({hAddress.Name(), {hAddress.IPPrimary(), static_cast<quint16>(hAddress.PortPrimary())}});
    }
    return hEntries;
}
