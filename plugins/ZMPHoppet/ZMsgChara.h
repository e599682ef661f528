// ZMPHoppet: the smallest character; it hops all the way, and on the spot while it waits.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPHoppet {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());

    const ZCharaImage& MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY, bool& p_bEnd,
                                  ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY, bool& p_bEnd,
                                     ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin) override;

    // Height above the ground, in pixels, at phase p_nPhase (0 to 63) of a hop: 0 at the take-off,
    // 48 at the top.
    static int32_t HopHeight(int32_t p_nPhase);

private:
    // One tick of a hop towards the goal: the ground line closes in by at most 2 pixels, the body
    // rises and falls with the hop, and the walk ends on a landing at the goal.
    const ZCharaImage& HopTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY, bool& p_bEnd,
                                  ZMPPoint& p_ptSecretMargin);
    // One tick of hopping on the spot: the margin lifts the character by the hop's height.
    void HopInPlace(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin);

    int32_t m_nSequence = 1;        // hop phase
    bool m_bFirstDisapper = true;   // until the first step of the way back
};

} // namespace ZMPHoppet
