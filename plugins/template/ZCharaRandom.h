// The random generator of one character object: uniform draws from 0 to n - 1.
//
// Seeded from the clock unless a seed was set, so that a test can replay one delivery's events.
#pragma once

#include <cstdint>
#include <random>

class ZCharaRandom
{
public:
    void Seed(uint32_t p_nSeed) { m_hEngine.seed(p_nSeed); }
    // A seed from the clock, mixed with the object's address so that characters created in the
    // same instant still draw differently.
    static uint32_t ClockSeed(const void* p_pObject);
    // A uniformly distributed integer from 0 to p_nCount - 1; p_nCount must be above 0.
    int32_t Next(int32_t p_nCount);

private:
    std::mt19937 m_hEngine;
};
