/*
 * Supplies the character's data and nothing else: the constructor hands the profile to
 * ZCharaTemplate, and no behaviour is overridden here.
 */
#include "ZMsgChara.h"

namespace ZMPBreezel {

namespace {

// Designated initialisers must follow the declaration order of ZCharaProfile; fields left out take
// their defaults. Frame 0 comes twice in each walk list, between the two strides.
const ZCharaProfile kProfile = {
    .sName = u"ブリーゼル",
    .nWidth = 32,
    .nHeight = 64,
    .sFromSuffix = u"さんからだし",
    .sToSuffix = u"さんへだし",
    .ptStandAppearMargin = {0, -32},
    .ptSecretMargin = {0, 0},
    .ptSecretMarginWalkRight = {0, 0},
    .ptSecretMarginWalkLeft = {0, 0},
    .ptGoalOffsetIn = {0, -32},
    .ptGoalOffsetOut = {0, -32},
    .hWalkRight = {"walkR0", "walkR1", "walkR0", "walkR2"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL0", "walkL2"},
    .nWalkTicks = 4,
    .hStand = {"base", "stand1"},
    .hTalk = {"base", "talk1"},
};

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

} // namespace ZMPBreezel
