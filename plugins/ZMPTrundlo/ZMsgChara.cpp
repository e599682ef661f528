/*
 * Configures ZCharaTemplate for a character with its own door frames and doorway image.
 */
#include "ZMsgChara.h"

namespace ZMPTrundlo {

namespace {

// The eight door frames match the eight opening ticks of a delivery. walkL0 also starts the stand
// and talk cycles.
const ZCharaProfile kProfile = {
    .sName = u"トランドロ",
    .nWidth = 48,
    .nHeight = 32,
    .sFromSuffix = u"さんからでちゅ～",
    .sToSuffix = u"さんへでちゅ～",
    .hDoorFrames = {"hatch0", "hatch1", "hatch2", "hatch3", "hatch4", "hatch5", "hatch6", "hatch7"},
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL3"},
    .hStand = {"walkL0", "stand1", "stand2", "stand1"},
    .hTalk = {"walkL0", "talk1", "talk2", "talk1"},
    .nTalkTicks = 3,
    .szDoorway = "doorway",
};

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

} // namespace ZMPTrundlo
