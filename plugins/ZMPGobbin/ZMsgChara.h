// ZMPGobbin: a small character of the family.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPGobbin {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPGobbin
