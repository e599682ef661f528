#pragma once

#include "ZPeerAddress.h"

#include <QList>
#include <QString>

// The address book (Setting/address.xml) as a messenger writes to it: the entries that name a
// primary address and port, with their names.
class ZAddressBook
{
public:
    struct Entry
    {
        QString m_sName;
        ZPeerAddress m_stAddress;
    };
    // The entries in book order; empty when there is no book.
    static QList<Entry> Load();
};
