/*
 * Moves the character by floating instead of walking. MoveAppear and MoveDisappear go through
 * FloatTowards, which changes the caller's position, while Talk and Stand go through Hover, which
 * only reports a margin. Both paths call AdvanceFloat once a tick, so they share the image slot
 * and the bob phase, and the animation carries on from one to the other.
 */
#include "ZMsgChara.h"

#include <cmath>

namespace ZMPFennip {

namespace {

const ZCharaProfile kProfile = {
    .sName = u"フェニップ",
    .nWidth = 64,
    .nHeight = 64,
    .sFromSuffix = u"さんバーン！",
    .sToSuffix = u"さんバーン！",
    .ptStandAppearMargin = {-16, -32},
    .ptSecretMargin = {16, 24},
    .ptSecretMarginWalkRight = {16, 24},
    .ptSecretMarginWalkLeft = {16, 24},
    .ptGoalOffsetOut = {-16, -32},
    .nStep = 2,
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1"},
    .szDoorway = "walkL0",
};

// The door hangs at the top of the screen, whatever its height.
constexpr int32_t kDoorY = 32;
constexpr int32_t kTicksPerSlot = 10;
// Must match the four names in each walk list of the profile, since the slot indexes them
// directly.
constexpr int32_t kSlots = 4;
// FloatOffset divides by a literal 100.0, so a new period has to be changed there too.
constexpr int32_t kFloatPeriod = 100;
// Two pi as the bob has always been computed; not the exact value.
constexpr double kTurn = 6.2831852;
constexpr double kWalkBob = 5.0;
constexpr double kHoverBob = 10.0;

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

int32_t ZMsgChara::Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight)
{
    // Runs first, so that the start height set below is the one that stays.
    ZCharaTemplate::Initialize(p_nStartX, p_nEndX, p_nWidth, p_nHeight);
    m_nSequence = 0;
    m_nTalkSequence = 0;
    m_nStartY = kDoorY;
    return m_nStartY;
}

const ZCharaImage& ZMsgChara::MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY,
                                         bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return FloatTowards(p_x, p_y, p_nStandX + m_stProfile.ptGoalOffsetIn.x, p_nStandY + m_stProfile.ptGoalOffsetIn.y,
                        p_bEnd, p_ptSecretMargin, ZFloat::Down);
}

const ZCharaImage& ZMsgChara::MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY,
                                            bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return FloatTowards(p_x, p_y, p_nDoorX + m_stProfile.ptGoalOffsetOut.x, p_nDoorY + m_stProfile.ptGoalOffsetOut.y,
                        p_bEnd, p_ptSecretMargin, ZFloat::Up);
}

const ZCharaImage& ZMsgChara::Talk(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    return Hover(p_ptMargin, p_ptSecretMargin);
}

const ZCharaImage& ZMsgChara::Stand(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    return Hover(p_ptMargin, p_ptSecretMargin);
}

void ZMsgChara::AdvanceFloat()
{
    if (++m_nSequence == kTicksPerSlot) {
        if (++m_nCharaSequence == kSlots)
            m_nCharaSequence = 0;
        m_nSequence = 0;
    }
    if (++m_nTalkSequence == kFloatPeriod)
        m_nTalkSequence = 0;
}

int32_t ZMsgChara::FloatOffset(double p_dAmplitude) const
{
    // At phase 10 the sine is about 0.588, so an amplitude of 10 gives 5 and one of 5 gives 2;
    // phase 60 gives the same values negated.
    return static_cast<int32_t>(std::sin(m_nTalkSequence / 100.0 * kTurn) * p_dAmplitude);
}

const ZCharaImage& ZMsgChara::FloatTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY,
                                           bool& p_bEnd, ZMPPoint& p_ptSecretMargin, ZFloat p_nWay)
{
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    AdvanceFloat();
    // Compared before x moves; once x is on the goal, the left-facing images are used.
    const bool bRight = p_x < p_nGoalX;
    const ZCharaImage& hImage = SlotAt(bRight ? m_hArrayImageRChara : m_hArrayImageLChara, m_nCharaSequence, "float");
    Approach(p_x, p_nGoalX, m_stProfile.nStep);

    // The bob is added to the position itself and so accumulates from tick to tick; the step
    // towards the goal then pulls against it.
    p_y += p_nWay == ZFloat::Down ? FloatOffset(kWalkBob) : -FloatOffset(kWalkBob);
    Approach(p_y, p_nGoalY, m_stProfile.nStep);
    // Landed: the hover starts from a level phase.
    if (p_nWay == ZFloat::Down && p_x == p_nGoalX && p_y == p_nGoalY)
        m_nTalkSequence = 0;
    // A strong bob delays the end: on the goal height at phase 20, going down, y gains 4 and gets
    // back only 2, so the float goes on.
    p_bEnd = p_x == p_nGoalX && p_y == p_nGoalY;
    return hImage;
}

const ZCharaImage& ZMsgChara::Hover(ZMPPoint& p_ptMargin, ZMPPoint& p_ptSecretMargin)
{
    p_ptSecretMargin = m_stProfile.ptSecretMargin;
    AdvanceFloat();
    p_ptMargin = {0, FloatOffset(kHoverBob)};
    // The profile names no stand or talk images, so waiting and talking both use the left-facing
    // float images.
    return SlotAt(m_hArrayImageLChara, m_nCharaSequence, "float");
}

} // namespace ZMPFennip
