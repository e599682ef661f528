// ZMPTrundlo: comes out of a hatch of its own.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPTrundlo {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPTrundlo
