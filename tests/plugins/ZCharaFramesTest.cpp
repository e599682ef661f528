// Which image each frame operation of a fresh character shows, tick by tick, for all twelve.
#include "ZCharaFactory.h"
#include "ZCharaTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct AnimationRow {
    const char* szModule;
    const char* szWalkRight;
    const char* szWalkLeft;
    int nWalkTicks;
    const char* szStand;
    int nStandTicks;
    const char* szTalk;
    int nTalkTicks;
    const char* szDoorway;
    const char* szBase = "base";
    const char* szDoorFrames = "door1 door2 door3 door4 door5 door6 door7 door8";
    const char* szWink = nullptr; // shown instead of the stand slot of the same index while winking
    int nWalkLead = 0;            // walking ticks the slot counter moves on before the first image
};

void PrintTo(const AnimationRow& p_stRow, std::ostream* p_pOut) { *p_pOut << p_stRow.szModule; }

const char* const kPomboWalk = "0 1 2 1 0 3 4 3";

const AnimationRow kAnimation[] = {
    {"ZMPPombo", kPomboWalk, kPomboWalk, 1, "base S1 base S2", 8, "base T1", 6, "base"},
    {"ZMPKwirl", kPomboWalk, kPomboWalk, 1, "S1 S0 S1 S2", 8, "base T1", 6, "base"},
    // Floats: its counter steps before it picks a slot, and it stands and talks on its walk-left slots.
    {"ZMPFennip", "0 1 2 1", "0 1 2 1", 10, "0 1 2 1", 10, "0 1 2 1", 10, "walkL0", "base",
     "door1 door2 door3 door4 door5 door6 door7 door8", nullptr, 1},
    {"ZMPTrundlo", "0 1 2 3", "0 1 2 3", 1, "base S1 S2 S1", 8, "base T1 T2 T1", 3, "doorway", "walkL0",
     "hatch0 hatch1 hatch2 hatch3 hatch4 hatch5 hatch6 hatch7"},
    {"ZMPSkulkin", kPomboWalk, kPomboWalk, 1, "base S1 base S2", 8, "base T1", 6, "base"},
    {"ZMPBreezel", "0 1 0 2", "0 1 0 2", 4, "base S1", 8, "base T1", 6, "base"},
    {"ZMPLumora", kPomboWalk, kPomboWalk, 1, "base S1 S2 S1", 8, "T0 T1", 6, "base", "base",
     "door1 door2 door3 door4 door5 door6 door7 door8", "K0 K1 K2 K1"},
    {"ZMPOinkel", kPomboWalk, kPomboWalk, 1, "base S1 base S2", 8, "base T1", 6, "base"},
    {"ZMPGobbin", kPomboWalk, kPomboWalk, 1, "base S1 base S2", 8, "base T1", 6, "base"},
    {"ZMPWhiskle", "0 1 2 1 0 3 4 0", "0 1 2 1 0 3 4 3", 1, "base S2 base S3 base S1 base S1", 8, "base T1", 6, "base"},
    {"ZMPHoppet", "0 1 2 1", "0 1 2 1", 2, "base", 8, "base T1", 6, "base"},
    {"ZMPRufin", kPomboWalk, kPomboWalk, 1, "S0 S1 S0 S2", 8, "base T1", 6, "base"},
};

class CharaFrames : public ::testing::TestWithParam<AnimationRow>
{
protected:
    void SetUp() override { m_hChara = ZCharaFactory::Initialized(GetParam().szModule); }

    std::unique_ptr<ZCharaTemplate> m_hChara;
    ZMPPoint m_ptMargin{0, 0};
    ZMPPoint m_ptSecret{0, -8};
};

// A walk plays its slots one after the other, each for its ticks, and starts over. Ticks on
// which the character lies fallen do not move the walk on and are left out.
TEST_P(CharaFrames, WalkPlaysTheSlotsOfItsDirection)
{
    const AnimationRow& row = GetParam();
    struct Way { const char* szDirection; const char* szSlots; int32_t nFromX; int32_t nToX; };
    for (const Way& way : {Way{"R", row.szWalkRight, 0, 100000}, Way{"L", row.szWalkLeft, 100000, 0}}) {
        SCOPED_TRACE(way.szDirection);
        m_hChara = ZCharaFactory::Initialized(row.szModule);
        const std::vector<std::string> hSlots = SlotNames(way.szSlots, way.szDirection, row.szBase);
        std::vector<std::string> hExpected, hShown;
        int32_t x = way.nFromX, y = 600;
        for (int nTick = 0; hShown.size() < 3 * hSlots.size() * size_t(row.nWalkTicks); ++nTick) {
            bool bEnd = false;
            const std::string sName = m_hChara->MoveAppear(x, y, way.nToX, 600, bEnd, m_ptSecret).Name();
            if (sName.rfind("fallen", 0) == 0)
                continue;
            const size_t nTicks = hShown.size() + size_t(row.nWalkLead);
            hExpected.push_back(hSlots[(nTicks / size_t(row.nWalkTicks)) % hSlots.size()]);
            hShown.push_back(sName);
        }
        EXPECT_EQ(hShown, hExpected);
    }
}

// Stand call n (from 1) shows slot (n mod cycle) / ticks: the first slot one tick short.
TEST_P(CharaFrames, StandAndTalkCycleFromAFreshObject)
{
    const AnimationRow& row = GetParam();
    using Figure = const ZCharaImage& (ZCharaTemplate::*)(ZMPPoint&, ZMPPoint&);
    struct Cycle { Figure pFigure; const char* szSlots; int nTicks; const char* szWink; };
    for (const Cycle& cycle : {Cycle{&ZCharaTemplate::Stand, row.szStand, row.nStandTicks, row.szWink},
                               Cycle{&ZCharaTemplate::Talk, row.szTalk, row.nTalkTicks, nullptr}}) {
        SCOPED_TRACE(cycle.pFigure == &ZCharaTemplate::Stand ? "Stand" : "Talk");
        const std::vector<std::string> hSlots = SlotNames(cycle.szSlots, "L", row.szBase);
        const std::vector<std::string> hWink = cycle.szWink ? SlotNames(cycle.szWink) : std::vector<std::string>();
        const int nCycle = int(hSlots.size()) * cycle.nTicks;
        for (int nCall = 1; nCall <= 3 * nCycle; ++nCall) {
            const ZCharaImage& hImage = (m_hChara.get()->*cycle.pFigure)(m_ptMargin, m_ptSecret);
            const size_t nSlot = size_t((nCall % nCycle) / cycle.nTicks);
            if (!hWink.empty() && hImage.Name() == hWink[nSlot])
                continue;
            ASSERT_EQ(hImage.Name(), hSlots[nSlot]) << "call " << nCall;
        }
    }
}

// The door opens through frames 0 to 7 and closes back through 7 to 0 on one counter; a ninth
// opening frame starts over at 0.
TEST_P(CharaFrames, DoorOpensAndClosesOnOneCounter)
{
    const AnimationRow& row = GetParam();
    const std::vector<std::string> hFrames = SlotNames(row.szDoorFrames);
    EXPECT_EQ(m_hChara->DoorImage(m_ptMargin).Name(), hFrames[0]);
    EXPECT_EQ(m_hChara->BackgroundDoorImage(m_ptMargin).Name(), "backdoor");

    std::vector<std::string> hOpening, hClosing;
    for (int i = 0; i < 8; ++i)
        hOpening.push_back(m_hChara->OpenDoorImage(m_ptMargin).Name());
    for (int i = 0; i < 8; ++i)
        hClosing.push_back(m_hChara->CloseDoorImage(m_ptMargin).Name());
    EXPECT_EQ(hOpening, hFrames);
    EXPECT_EQ(hClosing, std::vector<std::string>(hFrames.rbegin(), hFrames.rend()));

    auto hOther = ZCharaFactory::Initialized(row.szModule);
    for (int i = 0; i < 8; ++i)
        hOther->OpenDoorImage(m_ptMargin);
    EXPECT_EQ(hOther->OpenDoorImage(m_ptMargin).Name(), hFrames[0]);
}

TEST_P(CharaFrames, DoorwayShowsItsOwnImage)
{
    EXPECT_EQ(m_hChara->StandAppear(m_ptMargin, m_ptSecret).Name(), GetParam().szDoorway);
    // Back at the door the same image shows again.
    EXPECT_EQ(m_hChara->StandAppear(m_ptMargin, m_ptSecret).Name(), GetParam().szDoorway);
}

// Every image a character plays exists in its module, and each is one object, returned again
// and again.
TEST_P(CharaFrames, EveryPlayedImageIsOneLoadedObject)
{
    std::map<std::string, const ZCharaImage*> hSeen;
    auto see = [&](const ZCharaImage& p_hImage) {
        ASSERT_FALSE(p_hImage.IsNull()) << p_hImage.Name();
        const auto [it, bNew] = hSeen.emplace(p_hImage.Name(), &p_hImage);
        ASSERT_EQ(it->second, &p_hImage) << p_hImage.Name();
    };
    int32_t x = 0, y = 0;
    for (int i = 0; i < 200; ++i) {
        bool bEnd = false;
        see(m_hChara->Stand(m_ptMargin, m_ptSecret));
        see(m_hChara->Talk(m_ptMargin, m_ptSecret));
        see(m_hChara->OpenDoorImage(m_ptMargin));
        see(m_hChara->MoveAppear(x, y, i % 2 ? 0 : 1000, 500, bEnd, m_ptSecret));
    }
}

INSTANTIATE_TEST_SUITE_P(Family, CharaFrames, ::testing::ValuesIn(kAnimation), RowName<AnimationRow>);

std::vector<std::string> Runs(std::initializer_list<std::pair<const char*, int>> p_hRuns)
{
    std::vector<std::string> hNames;
    for (const auto& [szName, nCount] : p_hRuns)
        hNames.insert(hNames.end(), size_t(nCount), szName);
    return hNames;
}

// Spelled out once for the family's pattern.
TEST(CharaFramesPombo, TalkAndStandFromAFreshObject)
{
    auto hChara = ZCharaFactory::Initialized("ZMPPombo");
    ZMPPoint ptMargin{}, ptSecret{};
    std::vector<std::string> hTalk, hStand;
    for (int i = 0; i < 23; ++i)
        hTalk.push_back(hChara->Talk(ptMargin, ptSecret).Name());
    for (int i = 0; i < 39; ++i)
        hStand.push_back(hChara->Stand(ptMargin, ptSecret).Name());
    EXPECT_EQ(hTalk, Runs({{"base", 5}, {"talk1", 6}, {"base", 6}, {"talk1", 6}}));
    EXPECT_EQ(hStand, Runs({{"base", 7}, {"stand1", 8}, {"base", 8}, {"stand2", 8}, {"base", 8}}));
}

} // namespace
