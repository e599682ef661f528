// ZMPPombo: walks out of the door, breathes while it stands and talks; the family's pattern.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPPombo {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPPombo
