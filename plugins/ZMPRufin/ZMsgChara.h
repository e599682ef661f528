// ZMPRufin: a character of the family.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPRufin {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPRufin
