// ZMPSkulkin: the character a delivery falls back on.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPSkulkin {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPSkulkin
