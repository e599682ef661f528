// ZMPBreezel: a tall character with a slow, swaying walk.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPBreezel {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPBreezel
