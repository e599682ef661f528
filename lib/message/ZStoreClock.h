#pragma once

#include "ZMessageLibExport.h"

#include <QDate>

// The local date under which the message store files what it writes: the month and day folders
// of the message, attachment and mail logs and of the index lists. Tests fix it, so that nothing
// they check can fall on either side of midnight or of a month's end.
class ZM_EXPORT ZStoreClock
{
public:
    // Today's local date, or the fixed date while a Fixed guard lives.
    static QDate Today();

    // Fixes the store's date for its lifetime (one guard at a time; any thread may read the date).
    class ZM_EXPORT Fixed
    {
    public:
        explicit Fixed(QDate p_dtDate);
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;
    };
};
