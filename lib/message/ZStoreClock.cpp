#include "message/ZStoreClock.h"

#include <atomic>

namespace {

// The fixed date as a Julian day; 0 while the real clock counts.
std::atomic<qint64> s_nFixedDay{0};

} // namespace

QDate ZStoreClock::Today()
{
    const qint64 nDay = s_nFixedDay.load(std::memory_order_relaxed);
    return nDay != 0 ? QDate::fromJulianDay(nDay) : QDate::currentDate();
}

ZStoreClock::Fixed::Fixed(QDate p_dtDate) { s_nFixedDay.store(p_dtDate.toJulianDay(), std::memory_order_relaxed); }

ZStoreClock::Fixed::~Fixed() { s_nFixedDay.store(0, std::memory_order_relaxed); }
