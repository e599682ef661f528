#include "ZMsgChara.h"

namespace ZMPLumora {

namespace {

const ZCharaProfile kProfile = {
    .sName = u"ルモーラ",
    .nWidth = 32,
    .nHeight = 48,
    .sFromSuffix = u"さんからですよん☆",
    .sToSuffix = u"さんへですよん☆",
    .ptDoorMargin = {0, -16},
    .ptStandAppearMargin = {0, -16},
    .ptSecretMargin = {0, -4},
    .ptSecretMarginWalkRight = {0, -4},
    .ptSecretMarginWalkLeft = {0, -4},
    .ptGoalOffsetIn = {0, -16},
    .ptGoalOffsetOut = {0, -16},
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"base", "stand1", "stand2", "stand1"},
    .hTalk = {"talk0", "talk1"},
};

// The wink plays its slots in the stand rhythm: K0 K1 K2 K1.
const std::vector<const char*> kWinkSlots = {"wink0", "wink1", "wink2", "wink1"};
// A standing tick starts a wink once in this many ...
constexpr int32_t kWinkOdds = 160;
// ... when the draw gives this value;
constexpr int32_t kWinkDraw = 12;
// the wink lasts this many ticks, and no other starts for the ticks after it.
constexpr int32_t kWinkTicks = 10;
constexpr int32_t kWinkRest = 100;

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

int32_t ZMsgChara::Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight)
{
    const int32_t nDoorY = ZCharaTemplate::Initialize(p_nStartX, p_nEndX, p_nWidth, p_nHeight);
    m_hWinkdom.Seed(RandomSeed());
    m_hArrayImageCharStandW = Slots(kWinkSlots);
    return nDoorY;
}

const ZCharaImage& ZMsgChara::Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptMargin = {0, 0};
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    const int32_t nSlot = AdvanceStandSequence();
    if (m_nWink > 0) {
        --m_nWink;
        return SlotAt(m_hArrayImageCharStandW, nSlot, "wink");
    }
    if (m_nNotContinueWink > 0)
        --m_nNotContinueWink;
    if (m_nNotContinueWink == 0 && m_hWinkdom.Next(kWinkOdds) == kWinkDraw) {
        m_nWink = kWinkTicks;
        m_nNotContinueWink = kWinkRest;
    }
    return SlotAt(m_hArrayImageCharStand, nSlot, "stand");
}

} // namespace ZMPLumora
