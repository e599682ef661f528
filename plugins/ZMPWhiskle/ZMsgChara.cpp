/*
 * Supplies one character's constants to ZCharaTemplate, which does all the work.
 */
#include "ZMsgChara.h"

namespace ZMPWhiskle {

namespace {

// The base class keeps a reference to this profile, hence static storage. Eight stand slots at the
// default 8 ticks make a 64-tick cycle.
const ZCharaProfile kProfile = {
    .sName = u"ウィスクル",
    .nWidth = 32,
    .nHeight = 32,
    .sFromSuffix = u"からだよ",
    .sToSuffix = u"へだよ",
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR0"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"base", "stand2", "base", "stand3", "base", "stand1", "base", "stand1"},
    .hTalk = {"base", "talk1"},
};

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

} // namespace ZMPWhiskle
