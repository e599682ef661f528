// ZMPOinkel: walks in, but leaves by rising out of the top of the screen as an angel.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPOinkel {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());

    int32_t Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight) override;
    // The exit: the door point is ignored and x never changes.
    const ZCharaImage& MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY, bool& p_bEnd,
                                     ZMPPoint& p_ptSecretMargin) override;

private:
    // Slots 0 to 12: the ascension in order; 13 and 14: the departed character.
    std::vector<const ZCharaImage*> m_hArrayImageAngel;
    int32_t m_nShibouSequence = 0; // ticks since the exit began
};

} // namespace ZMPOinkel
