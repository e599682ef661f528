// ZMPWhiskle: its right and left walks end on different steps; it idles in a long cycle.
#pragma once

#include "ZCharaTemplate.h"

namespace ZMPWhiskle {

class ZMsgChara : public ZCharaTemplate
{
public:
    explicit ZMsgChara(const ZResourceSet& p_hResources = ZModuleResourceSet());
};

} // namespace ZMPWhiskle
