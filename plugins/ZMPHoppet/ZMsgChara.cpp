#include "ZMsgChara.h"

namespace ZMPHoppet {

namespace {

const ZCharaProfile kProfile = {
    .sName = u"ホペット",
    .nWidth = 16,
    .nHeight = 16,
    .sFromSuffix = u" DE 脱獄！！",
    .sToSuffix = u" AT HEAVEN！！",
    .ptStandAppearMargin = {8, 16},
    .ptSecretMargin = {-8, -8},
    .ptSecretMarginWalkRight = {-8, -8},
    .ptSecretMarginWalkLeft = {-8, -8},
    .ptGoalOffsetIn = {8, 16},
    .ptGoalOffsetOut = {8, 16},
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1"},
    .nWalkTicks = 2,
    .hStand = {"base"},
    .hTalk = {"base", "talk1"},
};

constexpr int32_t kHopTicks = 16;        // a hop on the way
constexpr int32_t kHopInPlaceTicks = 32; // a hop on the spot
constexpr int32_t kStandCycle = 32;
constexpr int32_t kGroundStep = 2;       // the ground line closes in by this much a tick

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

int32_t ZMsgChara::HopHeight(int32_t p_nPhase)
{
    return ((64 - p_nPhase) * p_nPhase * 3) / 64;
}

const ZCharaImage& ZMsgChara::MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY,
                                         bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return HopTowards(p_x, p_y, p_nStandX + m_stProfile.ptGoalOffsetIn.x, p_nStandY + m_stProfile.ptGoalOffsetIn.y,
                      p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZMsgChara::MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY,
                                            bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    // The hops on the spot left the phase anywhere; the way back starts with a fresh hop.
    if (m_bFirstDisapper) {
        m_bFirstDisapper = false;
        m_nSequence = 1;
    }
    return HopTowards(p_x, p_y, p_nDoorX + m_stProfile.ptGoalOffsetOut.x, p_nDoorY + m_stProfile.ptGoalOffsetOut.y,
                      p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZMsgChara::Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    HopInPlace(p_ptMargin, p_ptSecretMargin);
    return NextTalkSlot();
}

const ZCharaImage& ZMsgChara::Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    HopInPlace(p_ptMargin, p_ptSecretMargin);
    return SlotAt(m_hArrayImageCharStand, 0, "stand");
}

const ZCharaImage& ZMsgChara::HopTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY,
                                         bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    const ZCharaImage& hImage = WalkSideways(p_x, p_nGoalX, p_ptSecretMargin);

    // The ground under the body is p_y plus the last phase's height; it closes in on the goal's,
    // and the body is lifted off it by the current phase's height.
    const int32_t s = m_nSequence;
    const int32_t p = s - 1 < 0 ? kHopTicks - 1 : s - 1;
    int32_t nGround = p_y + HopHeight((4 * p) % 64);
    Approach(nGround, p_nGoalY, kGroundStep);
    p_y = nGround - HopHeight((4 * s) % 64);
    p_bEnd = p_x == p_nGoalX && p_y == p_nGoalY;
    if (++m_nSequence >= kHopTicks)
        m_nSequence = 0;
    return hImage;
}

void ZMsgChara::HopInPlace(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    if (++m_nStandSequence >= kStandCycle)
        m_nStandSequence = 0;
    if (++m_nSequence >= kHopInPlaceTicks)
        m_nSequence = 0;
    p_ptMargin = {0, -HopHeight((2 * m_nSequence) % 64)};
}

} // namespace ZMPHoppet
