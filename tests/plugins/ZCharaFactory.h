#pragma once

#include "ZCharaTemplate.h"

#include <memory>
#include <string>
#include <vector>

// The twelve characters without their modules: each module's ZMsgChara on the module's own
// embedded resource set, so a test can drive it directly and see which resource fills a slot.
class ZCharaFactory
{
public:
    // The module names, in display order.
    static const std::vector<std::string>& Modules();
    // A new character of p_sModule, not yet initialised; throws for an unknown module.
    static std::unique_ptr<ZCharaTemplate> Create(const std::string& p_sModule);
    // A new character of p_sModule, initialised for a 1024 x 768 screen with p_nSeed as the seed
    // of its random events.
    static std::unique_ptr<ZCharaTemplate> Initialized(const std::string& p_sModule, uint32_t p_nSeed = 1);
    // The resource set of p_sModule.
    static const ZResourceSet& Resources(const std::string& p_sModule);
};
