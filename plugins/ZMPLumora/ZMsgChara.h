// ZMPLumora: winks now and then while it stands; its door is taller than the others.
#pragma once

#include "ZCharaRandom.h"
#include "ZCharaTemplate.h"

namespace ZMPLumora {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());

    int32_t Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight) override;
    const ZCharaImage& Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin) override;

private:
    std::vector<const ZCharaImage*> m_hArrayImageCharStandW; // wink slots
    int32_t m_nWink = 0;           // ticks of the current wink left
    int32_t m_nNotContinueWink = 0; // ticks before another wink may start
    ZCharaRandom m_hWinkdom;        // decides when it winks
};

} // namespace ZMPLumora
