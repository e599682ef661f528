/*
 * Describes a character to ZCharaTemplate purely as data, with no behaviour of its own.
 */
#include "ZMsgChara.h"

namespace ZMPRufin {

namespace {

// Margins and goal offsets not named here keep the defaults of ZCharaProfile. Standing rests on
// stand0, talking on base.
const ZCharaProfile kProfile = {
    .sName = u"ルフィン",
    .nWidth = 32,
    .nHeight = 32,
    .sFromSuffix = u"さんからなりよ～",
    .sToSuffix = u"さんへなりよ～",
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"stand0", "stand1", "stand0", "stand2"},
    .hTalk = {"base", "talk1"},
};

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

} // namespace ZMPRufin
