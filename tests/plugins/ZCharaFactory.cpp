/*
 * Keeps one static table that ties each module name to the function returning its resource set and
 * to a creator for its character class, and answers every factory call from it. Creation and
 * resource lookups scan the table for an exact name match and throw std::invalid_argument when
 * there is none. The name list is copied from the same table, so its contents and order follow the
 * entries.
 */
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
    std::string sModule;
    const ZResourceSet& (*pResources)();
    std::function<std::unique_ptr<ZCharaTemplate>()> fnCreate;
};

template <class Chara>
ZEntry Entry(const char* p_szModule, const ZResourceSet& (*p_pResources)())
{
    // The creator captures the function pointer, not the resource set, so a module's resources are
    // first asked for when a character is created, not while the table is being built.
    return {p_szModule, p_pResources, [p_pResources] { return std::make_unique<Chara>(p_pResources()); }};
}

// In display order.
const std::vector<ZEntry>& Entries()
{
    // Built on the first call and constant afterwards, so the references that Find hands out stay
    // valid until static destruction.
    static const std::vector<ZEntry> hEntries = {
        Entry<ZMPPombo::ZMsgChara>("ZMPPombo", &ZMPPomboResourceSet),
        Entry<ZMPKwirl::ZMsgChara>("ZMPKwirl", &ZMPKwirlResourceSet),
        Entry<ZMPFennip::ZMsgChara>("ZMPFennip", &ZMPFennipResourceSet),
        Entry<ZMPTrundlo::ZMsgChara>("ZMPTrundlo", &ZMPTrundloResourceSet),
        Entry<ZMPSkulkin::ZMsgChara>("ZMPSkulkin", &ZMPSkulkinResourceSet),
        Entry<ZMPBreezel::ZMsgChara>("ZMPBreezel", &ZMPBreezelResourceSet),
        Entry<ZMPLumora::ZMsgChara>("ZMPLumora", &ZMPLumoraResourceSet),
        Entry<ZMPOinkel::ZMsgChara>("ZMPOinkel", &ZMPOinkelResourceSet),
        Entry<ZMPGobbin::ZMsgChara>("ZMPGobbin", &ZMPGobbinResourceSet),
        Entry<ZMPWhiskle::ZMsgChara>("ZMPWhiskle", &ZMPWhiskleResourceSet),
        Entry<ZMPHoppet::ZMsgChara>("ZMPHoppet", &ZMPHoppetResourceSet),
        Entry<ZMPRufin::ZMsgChara>("ZMPRufin", &ZMPRufinResourceSet),
    };
    return hEntries;
}

const ZEntry& Find(const std::string& p_sModule)
{
    for (const ZEntry& stEntry : Entries())
        if (stEntry.sModule == p_sModule)
            return stEntry;
    throw std::invalid_argument("no character module " + p_sModule);
}

} // namespace

const std::vector<std::string>& ZCharaFactory::Modules()
{
    static const std::vector<std::string> hModules = [] {
        std::vector<std::string> hNames;
        for (const ZEntry& stEntry : Entries())
            hNames.push_back(stEntry.sModule);
        return hNames;
    }();
    return hModules;
}

std::unique_ptr<ZCharaTemplate> ZCharaFactory::Create(const std::string& p_sModule) { return Find(p_sModule).fnCreate(); }

std::unique_ptr<ZCharaTemplate> ZCharaFactory::Initialized(const std::string& p_sModule, uint32_t p_nSeed)
{
    std::unique_ptr<ZCharaTemplate> hChara = Create(p_sModule);
    // The seed is set before Initialize, so it is already in place for anything that call does.
    hChara->SetRandomSeed(p_nSeed);
    // The door point's y that Initialize returns is dropped here; a test that needs it calls
    // Initialize itself, as the geometry test does.
    hChara->Initialize(32, 512, 1024, 768);
    return hChara;
}

const ZResourceSet& ZCharaFactory::Resources(const std::string& p_sModule) { return Find(p_sModule).pResources(); }
