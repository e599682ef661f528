// ZMPFennip: floats down from a door at the top of the screen and bobs while it waits.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPFennip {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());

    int32_t Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight) override;
    const ZCharaImage& MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY, bool& p_bEnd,
                                  ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY, bool& p_bEnd,
                                     ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin) override;
    const ZCharaImage& Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin) override;

private:
    // Where a float tick heads and what it does on landing.
    enum class ZFloat { Down, Up };

    // One tick of the float: the slot counters and the phase move on.
    void AdvanceFloat();
    // The bob at the current phase, p_dAmplitude pixels at most, truncated toward zero.
    int32_t FloatOffset(double p_dAmplitude) const;
    const ZCharaImage& FloatTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY, bool& p_bEnd,
                                    ZMPPoint& p_ptSecretMargin, ZFloat p_nWay);
    const ZCharaImage& Hover(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin);

    int32_t m_nSequence = 0; // ticks spent on the current slot, 0 to 9
    // m_nTalkSequence is the phase of the float, 0 to 99.
};

} // namespace ZMPFennip
