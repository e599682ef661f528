// Where each character puts its door, its windows and its companion, and where its walks end.
#include "ZCharaFactory.h"
#include "ZCharaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

struct Size {
    int32_t w;
    int32_t h;
};

struct GeometryRow {
    const char* szModule;
    bool bDoorAtTop;         // the door point's y is 32 whatever the screen; else the height - 128
    ZMPPoint ptDoorMargin;   // of all four door operations
    ZMPPoint ptStandAppear;  // doorway image from the door point
    ZMPPoint ptSecret;       // companion in the doorway, standing and talking
    ZMPPoint ptSecretRight;  // companion on a walking tick that moves right
    ZMPPoint ptSecretLeft;   // ... and on any other walking tick
    ZMPPoint ptGoalIn;       // added to the standing point
    std::optional<ZMPPoint> ptGoalOut; // added to the door point; none: leaves in its own way
    int32_t nStep;           // pixels per tick along x, at most
    bool bSteadyY;           // y also moves by at most nStep a tick (no bob, no hop)
    Size stDoor;
    Size stBackDoor;
    Size stChara;
};

void PrintTo(const GeometryRow& p_stRow, std::ostream* p_pOut) { *p_pOut << p_stRow.szModule; }

constexpr ZMPPoint kNone{0, 0};
constexpr ZMPPoint kAbove{0, -8};
constexpr Size kDoor{64, 32};
constexpr Size kBack{32, 32};

const GeometryRow kGeometry[] = {
    {"ZMPPombo", false, kNone, {-16, -16}, {8, 8}, {16, 8}, {0, 8}, {-16, -16}, ZMPPoint{-16, -16}, 4, true, kDoor, kBack, {48, 48}},
    {"ZMPKwirl", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, kDoor, kBack, {32, 32}},
    {"ZMPFennip", true, kNone, {-16, -32}, {16, 24}, {16, 24}, {16, 24}, kNone, ZMPPoint{-16, -32}, 2, false, kDoor, kBack, {64, 64}},
    {"ZMPTrundlo", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, {32, 32}, kBack, {48, 33}},
    {"ZMPSkulkin", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, kDoor, kBack, {32, 32}},
    {"ZMPBreezel", false, kNone, {0, -32}, {0, 0}, {0, 0}, {0, 0}, {0, -32}, ZMPPoint{0, -32}, 4, true, kDoor, kBack, {32, 64}},
    {"ZMPLumora", false, {0, -16}, {0, -16}, {0, -4}, {0, -4}, {0, -4}, {0, -16}, ZMPPoint{0, -16}, 4, true, {64, 48}, {32, 48}, {32, 48}},
    {"ZMPOinkel", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, std::nullopt, 4, true, kDoor, kBack, {32, 32}},
    {"ZMPGobbin", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, kDoor, kBack, {32, 32}},
    {"ZMPWhiskle", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, kDoor, kBack, {32, 32}},
    {"ZMPHoppet", false, kNone, {8, 16}, {-8, -8}, {-8, -8}, {-8, -8}, {8, 16}, ZMPPoint{8, 16}, 4, false, kDoor, kBack, {16, 16}},
    {"ZMPRufin", false, kNone, kNone, kAbove, kAbove, kAbove, kNone, kNone, 4, true, kDoor, kBack, {32, 32}},
};

bool Fallen(const ZCharaImage& p_hImage) { return p_hImage.Name().rfind("fallen", 0) == 0; }

class CharaGeometry : public ::testing::TestWithParam<GeometryRow>
{
protected:
    void SetUp() override { m_hChara = ZCharaFactory::Initialized(GetParam().szModule); }

    using Walk = const ZCharaImage& (ZCharaTemplate::*)(int32_t&, int32_t&, int32_t, int32_t, bool&, ZMPPoint&);

    // Walks from p_ptFrom with p_pWalk towards p_ptTarget until the walk reports its end, checking
    // every tick; returns where it ended.
    ZMPPoint WalkUntilEnd(Walk p_pWalk, ZMPPoint p_ptFrom, ZMPPoint p_ptTarget, ZMPPoint p_ptGoal)
    {
        const GeometryRow& row = GetParam();
        int32_t x = p_ptFrom.x, y = p_ptFrom.y;
        for (int nTick = 1; nTick <= 5000; ++nTick) {
            const int32_t nLastX = x, nLastY = y;
            bool bEnd = false;
            ZMPPoint ptSecret{123, 456};
            const ZCharaImage& hImage = (m_hChara.get()->*p_pWalk)(x, y, p_ptTarget.x, p_ptTarget.y, bEnd, ptSecret);
            EXPECT_FALSE(hImage.IsNull()) << hImage.Name();
            EXPECT_LE(std::abs(x - nLastX), row.nStep) << "tick " << nTick;
            if (row.bSteadyY) {
                EXPECT_LE(std::abs(y - nLastY), row.nStep) << "tick " << nTick;
            }
            if (!Fallen(hImage)) {
                EXPECT_EQ(ptSecret, nLastX < p_ptGoal.x ? row.ptSecretRight : row.ptSecretLeft) << "tick " << nTick;
            }
            EXPECT_EQ(bEnd, x == p_ptGoal.x && y == p_ptGoal.y) << "tick " << nTick;
            if (bEnd)
                return {x, y};
        }
        ADD_FAILURE() << "the walk never ended";
        return {x, y};
    }

    std::unique_ptr<ZCharaTemplate> m_hChara;
};

TEST_P(CharaGeometry, DoorPointFollowsTheScreenHeight)
{
    for (int32_t nHeight : {480, 768, 1200}) {
        auto hChara = ZCharaFactory::Create(GetParam().szModule);
        EXPECT_EQ(hChara->Initialize(32, 512, 1024, nHeight), GetParam().bDoorAtTop ? 32 : nHeight - 128) << nHeight;
    }
}

TEST_P(CharaGeometry, MarginsAndCompanionOfEachFrame)
{
    const GeometryRow& row = GetParam();
    using Door = const ZCharaImage& (ZCharaTemplate::*)(ZMPPoint&);
    for (Door pDoor : {&ZCharaTemplate::DoorImage, &ZCharaTemplate::BackgroundDoorImage, &ZCharaTemplate::OpenDoorImage,
                       &ZCharaTemplate::CloseDoorImage}) {
        ZMPPoint ptMargin{0, 0};
        (m_hChara.get()->*pDoor)(ptMargin);
        EXPECT_EQ(ptMargin, row.ptDoorMargin);
    }

    ZMPPoint ptMargin{0, 0}, ptSecret{0, -8};
    m_hChara->StandAppear(ptMargin, ptSecret);
    EXPECT_EQ(ptMargin, row.ptStandAppear);
    EXPECT_EQ(ptSecret, row.ptSecret);

    // Standing and talking keep the character where it stopped, unless it bobs or hops there.
    using Figure = const ZCharaImage& (ZCharaTemplate::*)(ZMPPoint&, ZMPPoint&);
    for (Figure pFigure : {&ZCharaTemplate::Stand, &ZCharaTemplate::Talk}) {
        for (int i = 0; i < 40; ++i) {
            ptMargin = {0, 0};
            ptSecret = {123, 456};
            (m_hChara.get()->*pFigure)(ptMargin, ptSecret);
            EXPECT_EQ(ptSecret, row.ptSecret);
            EXPECT_EQ(ptMargin.x, 0);
            if (row.bSteadyY) {
                EXPECT_EQ(ptMargin.y, 0);
            }
        }
    }
}

// From the doorway to the standing point and back: each walk ends on the tick it lands exactly
// on its goal, the library's target plus the character's offset.
TEST_P(CharaGeometry, WalksEndExactlyOnTheirGoals)
{
    const GeometryRow& row = GetParam();
    const ZMPPoint ptDoor{96, m_hChara->Initialize(32, 512, 1024, 768)};
    const ZMPPoint ptStand{(512 - 32) / 2, 768 - 128};
    const ZMPPoint ptOut{ptDoor.x + row.ptStandAppear.x, ptDoor.y + row.ptStandAppear.y};
    const ZMPPoint ptGoalIn{ptStand.x + row.ptGoalIn.x, ptStand.y + row.ptGoalIn.y};

    const ZMPPoint ptStopped = WalkUntilEnd(&ZCharaTemplate::MoveAppear, ptOut, ptStand, ptGoalIn);
    EXPECT_EQ(ptStopped, ptGoalIn);
    if (!row.ptGoalOut)
        return;
    const ZMPPoint ptGoalOut{ptDoor.x + row.ptGoalOut->x, ptDoor.y + row.ptGoalOut->y};
    EXPECT_EQ(WalkUntilEnd(&ZCharaTemplate::MoveDisappear, ptStopped, ptDoor, ptGoalOut), ptGoalOut);
    // It leaves exactly where it came out.
    EXPECT_EQ(ptGoalOut, ptOut);
}

TEST_P(CharaGeometry, ImagesHaveTheSizesOfTheirWindows)
{
    const GeometryRow& row = GetParam();
    auto expectSize = [](const ZCharaImage& p_hImage, Size p_stSize) {
        EXPECT_FALSE(p_hImage.IsNull()) << p_hImage.Name();
        EXPECT_EQ(p_hImage.Width(), p_stSize.w) << p_hImage.Name();
        EXPECT_EQ(p_hImage.Height(), p_stSize.h) << p_hImage.Name();
    };
    ZMPPoint ptMargin{}, ptSecret{};
    expectSize(m_hChara->BackgroundDoorImage(ptMargin), row.stBackDoor);
    for (int i = 0; i < 8; ++i)
        expectSize(m_hChara->OpenDoorImage(ptMargin), row.stDoor);
    expectSize(m_hChara->StandAppear(ptMargin, ptSecret), row.stChara);
    for (int i = 0; i < 64; ++i) {
        expectSize(m_hChara->Stand(ptMargin, ptSecret), row.stChara);
        expectSize(m_hChara->Talk(ptMargin, ptSecret), row.stChara);
        int32_t x = i % 2 ? 0 : 1000, y = 500;
        bool bEnd = false;
        expectSize(m_hChara->MoveAppear(x, y, 500, 500, bEnd, ptSecret), row.stChara);
    }
}

INSTANTIATE_TEST_SUITE_P(Family, CharaGeometry, ::testing::ValuesIn(kGeometry), RowName<GeometryRow>);

} // namespace
