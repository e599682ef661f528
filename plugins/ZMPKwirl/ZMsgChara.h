// ZMPKwirl: trips now and then on its way and lies fallen for a while.
#pragma once

#include "ZCharaRandom.h"
#include "ZCharaTemplate.h"

namespace ZMPKwirl {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());

    int32_t Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight) override;
    const ZCharaImage& MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY, bool& p_bEnd,
                                  ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY, bool& p_bEnd,
                                     ZMPPoint& p_ptSecretMargin) override;

private:
    // One tick of a walk that may trip: either a fallen tick, which goes nowhere, or a step.
    const ZCharaImage& StumbleTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY, bool& p_bEnd,
                                      ZMPPoint& p_ptSecretMargin);

    int32_t m_nKoronda = 0;                        // ticks left to lie fallen
    ZCharaRandom m_hKorondam;                      // decides when it trips
    const ZCharaImage* m_hImageKoronda = nullptr;  // fallen, facing left
    const ZCharaImage* m_hImageKorondaR = nullptr; // fallen, facing right
};

} // namespace ZMPKwirl
