/*
 * Draws uniform numbers for one character and makes its clock seed.
 */
#include "ZCharaRandom.h"

#include <chrono>

uint32_t ZCharaRandom::ClockSeed(const void* p_pObject)
{
    const uint64_t nTicks = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const uint64_t nAddress = uint64_t(reinterpret_cast<uintptr_t>(p_pObject));
    const uint64_t nMixed = (nTicks ^ (nTicks >> 32)) * 0x9E3779B97F4A7C15ull ^ nAddress;
    // Folds the upper half into the lower, so all 64 bits affect the seed.
    return uint32_t(nMixed ^ (nMixed >> 32));
}

int32_t ZCharaRandom::Next(int32_t p_nCount)
{
    // Both bounds are inclusive: a count of 6 gives 0 to 5.
    std::uniform_int_distribution<int32_t> hRange(0, p_nCount - 1);
    return hRange(m_hEngine);
}
