/*
 * Gives ZCharaTemplate the profile of one character and replaces the walk back to the door with a
 * timed exit upwards. Initialize fills the image list that MoveDisappear indexes, so it has to run
 * first. A tick counter in the object selects the phase of the exit.
 */
#include "ZMsgChara.h"

namespace ZMPOinkel {

namespace {

const ZCharaProfile kProfile = {
    .sName = u"オインケル",
    .nWidth = 32,
    .nHeight = 32,
    .sFromSuffix = u"さんからだぶ～",
    .sToSuffix = u"さんへだぶ～",
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"base", "stand1", "base", "stand2"},
    .hTalk = {"base", "talk1"},
};

// MoveDisappear picks by index: the thirteen ascension images must stay first, with the departed
// pair at 13 and 14.
const std::vector<const char*> kAngelSlots = {
    "angel0", "angel1", "angel2", "angel3", "angel4", "angel5", "angel6", "angel7", "angel8",
    "angel9", "angel10", "angel11", "angel12", "departed0", "departed1"};
constexpr int32_t kLieTicks = 40;        // lies still first
constexpr int32_t kAscensionSlots = 13;  // then plays the ascension,
constexpr int32_t kTicksPerAscension = 4; // four ticks an image,
constexpr int32_t kRestTicks = 40;       // rests on the first departed image,
constexpr int32_t kRise = 4;             // and rises this many pixels a tick
constexpr int32_t kGoneAbove = -64;      // until it is this far out of the top of the screen.
constexpr int32_t kDeparted = 13;

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

int32_t ZMsgChara::Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight)
{
    const int32_t nDoorY = ZCharaTemplate::Initialize(p_nStartX, p_nEndX, p_nWidth, p_nHeight);
    m_hArrayImageAngel = Slots(kAngelSlots);
    return nDoorY;
}

const ZCharaImage& ZMsgChara::MoveDisappear(int32_t&, int32_t& p_y, int32_t, int32_t, bool& p_bEnd,
                                            ZMPPoint& p_ptSecretMargin)
{
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    const int32_t s = m_nShibouSequence;
    const int32_t nAscending = s - kLieTicks;
    int32_t nSlot = 0;
    if (s < kLieTicks) {
        nSlot = 0;
    } else if (nAscending < kAscensionSlots * kTicksPerAscension) {
        // Integer division holds each image for four ticks: s = 47 gives 7 / 4 = slot 1, and the
        // last such tick, s = 91, gives 51 / 4 = slot 12.
        nSlot = nAscending / kTicksPerAscension;
    } else if (nAscending < kAscensionSlots * kTicksPerAscension + kRestTicks) {
        nSlot = kDeparted;
    } else {
        // Reached from s = 132 on (40 + 52 + 40); the two departed images then alternate every
        // tick.
        p_y -= kRise;
        nSlot = s % 2 == 1 ? kDeparted : kDeparted + 1;
    }
    m_nShibouSequence = s + 1;
    // At exactly -64 the exit goes on; from y = 100 the 42nd rise gives -68 and ends it.
    p_bEnd = p_y < kGoneAbove;
    return SlotAt(m_hArrayImageAngel, nSlot, "ascension");
}

} // namespace ZMPOinkel
