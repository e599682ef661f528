/*
 * Hands ZCharaTemplate a profile of texts, sizes, offsets and image slots, and leaves all
 * behaviour to it.
 */
#include "ZMsgChara.h"

namespace ZMPPombo {

namespace {

// The secret margin's x is 8 at rest, 16 walking right and 0 walking left, a shift of 8 pixels to
// either side.
const ZCharaProfile kProfile = {
    .sName = u"ポンボ",
    .nWidth = 48,
    .nHeight = 48,
    .sFromSuffix = u"神拳奥儀",
    .sToSuffix = u" IN THE HEAVEN！！",
    .ptStandAppearMargin = {-16, -16},
    .ptSecretMargin = {8, 8},
    .ptSecretMarginWalkRight = {16, 8},
    .ptSecretMarginWalkLeft = {0, 8},
    .ptGoalOffsetIn = {-16, -16},
    .ptGoalOffsetOut = {-16, -16},
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"base", "stand1", "base", "stand2"},
    .hTalk = {"base", "talk1"},
};

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

} // namespace ZMPPombo
