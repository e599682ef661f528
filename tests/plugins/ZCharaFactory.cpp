#include "ZCharaFactory.h"

#include "ZMPBreezel/ZMsgChara.h"
#include "ZMPFennip/ZMsgChara.h"
#include "ZMPGobbin/ZMsgChara.h"
#include "ZMPHoppet/ZMsgChara.h"
#include "ZMPKwirl/ZMsgChara.h"
#include "ZMPLumora/ZMsgChara.h"
#include "ZMPOinkel/ZMsgChara.h"
#include "ZMPPombo/ZMsgChara.h"
#include "ZMPRufin/ZMsgChara.h"
#include "ZMPSkulkin/ZMsgChara.h"
#include "ZMPTrundlo/ZMsgChara.h"
#include "ZMPWhiskle/ZMsgChara.h"

#include <functional>
#include <map>
#include <stdexcept>

// Defined by each module's generated artwork sources.
const ZResourceSet& ZMPPomboResourceSet();
const ZResourceSet& ZMPKwirlResourceSet();
const ZResourceSet& ZMPFennipResourceSet();
const ZResourceSet& ZMPTrundloResourceSet();
const ZResourceSet& ZMPSkulkinResourceSet();
const ZResourceSet& ZMPBreezelResourceSet();
const ZResourceSet& ZMPLumoraResourceSet();
const ZResourceSet& ZMPOinkelResourceSet();
const ZResourceSet& ZMPGobbinResourceSet();
const ZResourceSet& ZMPWhiskleResourceSet();
const ZResourceSet& ZMPHoppetResourceSet();
const ZResourceSet& ZMPRufinResourceSet();

namespace {

struct ZEntry {
    const ZResourceSet& (*pResources)();
    std::function<std::unique_ptr<ZCharaTemplate>()> fnCreate;
};

template <class Chara>
ZEntry Entry(const ZResourceSet& (*p_pResources)())
{
    return {p_pResources, [p_pResources] { return std::make_unique<Chara>(p_pResources()); }};
}

const std::map<std::string, ZEntry>& Entries()
{
    static const std::map<std::string, ZEntry> hEntries = {
        {"ZMPPombo", Entry<ZMPPombo::ZMsgChara>(&ZMPPomboResourceSet)},
        {"ZMPKwirl", Entry<ZMPKwirl::ZMsgChara>(&ZMPKwirlResourceSet)},
        {"ZMPFennip", Entry<ZMPFennip::ZMsgChara>(&ZMPFennipResourceSet)},
        {"ZMPTrundlo", Entry<ZMPTrundlo::ZMsgChara>(&ZMPTrundloResourceSet)},
        {"ZMPSkulkin", Entry<ZMPSkulkin::ZMsgChara>(&ZMPSkulkinResourceSet)},
        {"ZMPBreezel", Entry<ZMPBreezel::ZMsgChara>(&ZMPBreezelResourceSet)},
        {"ZMPLumora", Entry<ZMPLumora::ZMsgChara>(&ZMPLumoraResourceSet)},
        {"ZMPOinkel", Entry<ZMPOinkel::ZMsgChara>(&ZMPOinkelResourceSet)},
        {"ZMPGobbin", Entry<ZMPGobbin::ZMsgChara>(&ZMPGobbinResourceSet)},
        {"ZMPWhiskle", Entry<ZMPWhiskle::ZMsgChara>(&ZMPWhiskleResourceSet)},
        {"ZMPHoppet", Entry<ZMPHoppet::ZMsgChara>(&ZMPHoppetResourceSet)},
        {"ZMPRufin", Entry<ZMPRufin::ZMsgChara>(&ZMPRufinResourceSet)},
    };
    return hEntries;
}

const ZEntry& Find(const std::string& p_sModule)
{
    const auto it = Entries().find(p_sModule);
    if (it == Entries().end())
        throw std::invalid_argument("no character module " + p_sModule);
    return it->second;
}

} // namespace

const std::vector<std::string>& ZCharaFactory::Modules()
{
    static const std::vector<std::string> hModules = {
        "ZMPPombo", "ZMPKwirl", "ZMPFennip", "ZMPTrundlo", "ZMPSkulkin", "ZMPBreezel",
        "ZMPLumora", "ZMPOinkel", "ZMPGobbin", "ZMPWhiskle", "ZMPHoppet", "ZMPRufin"};
    return hModules;
}

std::unique_ptr<ZCharaTemplate> ZCharaFactory::Create(const std::string& p_sModule) { return Find(p_sModule).fnCreate(); }

std::unique_ptr<ZCharaTemplate> ZCharaFactory::Initialized(const std::string& p_sModule, uint32_t p_nSeed)
{
    std::unique_ptr<ZCharaTemplate> hChara = Create(p_sModule);
    hChara->SetRandomSeed(p_nSeed);
    hChara->Initialize(32, 512, 1024, 768);
    return hChara;
}

const ZResourceSet& ZCharaFactory::Resources(const std::string& p_sModule) { return Find(p_sModule).pResources(); }
