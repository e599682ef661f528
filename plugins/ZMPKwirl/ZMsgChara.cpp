#include "ZMsgChara.h"

namespace ZMPKwirl {

namespace {

const ZCharaProfile kProfile = {
    .sName = u"クワール",
    .nWidth = 32,
    .nHeight = 32,
    .sFromSuffix = u"さんからなのでした～",
    .sToSuffix = u"さんへなのでした～",
    .szDoorSound = "open2",
    .hWalkRight = {"walkR0", "walkR1", "walkR2", "walkR1", "walkR0", "walkR3", "walkR4", "walkR3"},
    .hWalkLeft = {"walkL0", "walkL1", "walkL2", "walkL1", "walkL0", "walkL3", "walkL4", "walkL3"},
    .hStand = {"stand1", "stand0", "stand1", "stand2"},
    .hTalk = {"base", "talk1"},
};

// One walking tick in this many trips ...
constexpr int32_t kTripOdds = 80;
// ... when the draw gives this value,
constexpr int32_t kTripDraw = 12;
// and the character then lies for this many ticks.
constexpr int32_t kFallenTicks = 30;

} // namespace

ZMsgChara::ZMsgChara(const ZResourceSet& p_hResources) : ZCharaTemplate(kProfile, p_hResources) {}

int32_t ZMsgChara::Initialize(int32_t p_nStartX, int32_t p_nEndX, int32_t p_nWidth, int32_t p_nHeight)
{
    const int32_t nDoorY = ZCharaTemplate::Initialize(p_nStartX, p_nEndX, p_nWidth, p_nHeight);
    m_hKorondam.Seed(RandomSeed());
    m_hImageKoronda = &Image("fallenL");
    m_hImageKorondaR = &Image("fallenR");
    return nDoorY;
}

const ZCharaImage& ZMsgChara::MoveAppear(int32_t& p_x, int32_t& p_y, int32_t p_nStandX, int32_t p_nStandY,
                                         bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return StumbleTowards(p_x, p_y, p_nStandX, p_nStandY, p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZMsgChara::MoveDisappear(int32_t& p_x, int32_t& p_y, int32_t p_nDoorX, int32_t p_nDoorY,
                                            bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    return StumbleTowards(p_x, p_y, p_nDoorX, p_nDoorY, p_bEnd, p_ptSecretMargin);
}

const ZCharaImage& ZMsgChara::StumbleTowards(int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY,
                                             bool& p_bEnd, ZMPPoint& p_ptSecretMargin)
{
    if (m_nKoronda > 0) {
        // Lying fallen: the walk neither advances nor ends.
        --m_nKoronda;
        if (p_x < p_nGoalX) {
            p_ptSecretMargin = {4, 4};
            return Loaded(m_hImageKorondaR, "fallen");
        }
        p_ptSecretMargin = {-4, 4};
        return Loaded(m_hImageKoronda, "fallen");
    }
    // A trip drawn now shows from the next tick on; this tick still walks.
    if (m_hKorondam.Next(kTripOdds) == kTripDraw)
        m_nKoronda = kFallenTicks;
    return WalkTowards(p_x, p_y, p_nGoalX, p_nGoalY, p_bEnd, p_ptSecretMargin);
}

} // namespace ZMPKwirl
