// What the characters do beyond walking, standing and talking, and the walk's own corner cases.
#include "ZCharaFactory.h"
#include "ZCharaTestSupport.h"

#include "ZMPHoppet/ZMsgChara.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Plays characters tick by tick and compares positions, image names and end flags with sequences
// worked out by hand. ZCharaFactory supplies ready characters, with a seed where chance is
// involved, and Step turns one walking call into a Tick. The position lives in the test's own x
// and y, which each Step moves on, while phases and random draws live in the character. For that
// reason the tests start with a new character, and the number and order of calls decide what is
// expected.
struct Tick {
    int32_t x;
    int32_t y;
    bool bEnd;
    std::string sImage;
    ZMPPoint ptSecret;
};

// One MoveAppear (or MoveDisappear) tick from (p_x, p_y), as the library makes it.
Tick Step(ZCharaTemplate& p_hChara, int32_t& p_x, int32_t& p_y, int32_t p_nGoalX, int32_t p_nGoalY, bool p_bOut = false)
{
    // Fresh for each tick, so a Tick shows what this call wrote and nothing from the one before.
    bool bEnd = false;
    ZMPPoint ptSecret{0, -8};
    const ZCharaImage& hImage = p_bOut ? p_hChara.MoveDisappear(p_x, p_y, p_nGoalX, p_nGoalY, bEnd, ptSecret)
                                       : p_hChara.MoveAppear(p_x, p_y, p_nGoalX, p_nGoalY, bEnd, ptSecret);
    // Read after the call, so p_x and p_y are already the moved position. The name is copied
    // because hImage is only a reference.
    return {p_x, p_y, bEnd, hImage.Name(), ptSecret};
}

TEST(CharaWalk, PomboClosesInByFourThenTheRest)
{
    auto hChara = ZCharaFactory::Initialized("ZMPPombo");
    // Standing point (126, 640): the goal, 16 up and to the left, is (110, 624).
    int32_t x = 100, y = 624;
    std::vector<int32_t> hX;
    std::vector<bool> hEnd;
    for (int i = 0; i < 3; ++i) {
        const Tick t = Step(*hChara, x, y, 126, 640);
        hX.push_back(t.x);
        hEnd.push_back(t.bEnd);
        EXPECT_EQ(t.y, 624);
        // The first five letters give the direction; the frame number after them is left open.
        EXPECT_EQ(t.sImage.substr(0, 5), "walkR");
        EXPECT_EQ(t.ptSecret, (ZMPPoint{16, 8}));
    }
    // Two full steps leave 2 pixels, which the third covers exactly instead of overshooting to
    // 112. That same tick already reports the end.
    EXPECT_EQ(hX, (std::vector<int32_t>{104, 108, 110}));
    EXPECT_EQ(hEnd, (std::vector<bool>{false, false, true}));
}

TEST(CharaWalk, NoSidewaysMoveFacesLeft)
{
    auto hChara = ZCharaFactory::Initialized("ZMPPombo");
    // x is already at its goal, so only y moves: 20 pixels up in five steps of 4. The secret's
    // place changes with the facing, from (16, 8) on the right to (0, 8) on the left.
    int32_t x = 110, y = 644;
    for (int32_t nY : {640, 636, 632, 628, 624}) {
        const Tick t = Step(*hChara, x, y, 126, 640);
        EXPECT_EQ(t.x, 110);
        EXPECT_EQ(t.y, nY);
        EXPECT_EQ(t.sImage.substr(0, 5), "walkL");
        EXPECT_EQ(t.ptSecret, (ZMPPoint{0, 8}));
        EXPECT_EQ(t.bEnd, nY == 624);
    }
}

// The ticks on which a Kwirl with p_nSeed, walking right from x = 0, first shows itself fallen.
int FirstFallenTick(uint32_t p_nSeed)
{
    auto hChara = ZCharaFactory::Initialized("ZMPKwirl", p_nSeed);
    int32_t x = 0, y = 600;
    // The goal is too far to be reached in these ticks, so arrival cannot interfere with the trip.
    // 0 means that no fall was seen.
    for (int nTick = 1; nTick < 100000; ++nTick)
        if (Step(*hChara, x, y, 1000000, 600).sImage == "fallenR")
            return nTick;
    return 0;
}

TEST(CharaKwirl, LiesThirtyTicksAfterTheTripWhereverItIs)
{
    for (uint32_t nSeed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(nSeed);
        const int nFallen = FirstFallenTick(nSeed);
        // Rules out both 0, no fall at all, and 1, which would leave no walking tick before the
        // fall.
        ASSERT_GT(nFallen, 1);

        // The same draws, on a walk that lands on its goal on the tick of the trip.
        auto hChara = ZCharaFactory::Initialized("ZMPKwirl", nSeed);
        const int32_t nGoalX = 500;
        // With nFallen = 10 the start is 500 - 36 = 464; nine steps of 4 reach 500 on tick 9, and
        // tick 10 is the first to show it lying.
        int32_t x = nGoalX - 4 * (nFallen - 1), y = 600;
        for (int nTick = 1; nTick < nFallen; ++nTick) {
            const Tick t = Step(*hChara, x, y, nGoalX, 600);
            ASSERT_EQ(t.sImage.substr(0, 4), "walk") << nTick;
            ASSERT_EQ(t.bEnd, nTick == nFallen - 1) << nTick;
            EXPECT_EQ(t.ptSecret, (ZMPPoint{0, -8}));
        }
        // While it lies, the position stands still and the end is held back although the goal has
        // been reached. It walked to the right, yet fallenL is expected, because on the goal there
        // is no sideways move left and that counts as facing left.
        for (int nTick = 0; nTick < 30; ++nTick) {
            const Tick t = Step(*hChara, x, y, nGoalX, 600);
            EXPECT_EQ(t.sImage, "fallenL") << nTick;
            EXPECT_EQ(t.ptSecret, (ZMPPoint{-4, 4}));
            EXPECT_FALSE(t.bEnd);
            EXPECT_EQ(t.x, nGoalX);
            EXPECT_EQ(t.y, 600);
        }
        // Tick 31 after the fall reports the arrival again, without a further move.
        EXPECT_TRUE(Step(*hChara, x, y, nGoalX, 600).bEnd);
    }
}

TEST(CharaKwirl, FallsFacingTheWayItWalks)
{
    auto hChara = ZCharaFactory::Initialized("ZMPKwirl", 7);
    int32_t x = 0, y = 600;
    Tick t{};
    // Seed 7 is one of those whose fall the previous test confirms, so the loop comes to an end.
    while (t.sImage != "fallenR")
        t = Step(*hChara, x, y, 1000000, 600);
    EXPECT_EQ(t.ptSecret, (ZMPPoint{4, 4}));
}

TEST(CharaFennip, BobIsTruncatedTowardZero)
{
    struct Case { int nPhase; int32_t nY; };
    // 12 and 88 mirror each other as 6 and -6. Rounding down instead would take a fractional
    // negative bob one pixel further from zero.
    for (const Case c : {Case{25, 9}, Case{75, -9}, Case{50, 0}, Case{100, 0}, Case{12, 6}, Case{88, -6}}) {
        // Two characters, so that each phase counts only its own calls and c.nPhase calls reach
        // exactly that phase.
        auto hStand = ZCharaFactory::Initialized("ZMPFennip");
        auto hTalk = ZCharaFactory::Initialized("ZMPFennip");
        ZMPPoint ptStand{}, ptTalk{}, ptSecret{};
        for (int i = 0; i < c.nPhase; ++i) {
            ptStand = ptTalk = {0, 0};
            hStand->Stand(ptStand, ptSecret);
            hTalk->Talk(ptTalk, ptSecret);
        }
        EXPECT_EQ(ptStand, (ZMPPoint{0, c.nY})) << "phase " << c.nPhase;
        EXPECT_EQ(ptTalk, (ZMPPoint{0, c.nY})) << "phase " << c.nPhase;
    }
}

// The bob of the phase (0 for phases 1 to 3, then 1) is added before the 2-pixel approach, and
// the approach snaps onto the goal from 2 pixels or less.
TEST(CharaFennip, FloatsDownWithTheBobBeforeTheApproach)
{
    auto hChara = ZCharaFactory::Initialized("ZMPFennip");
    int32_t x = 240, y = 630;
    std::vector<int32_t> hY;
    std::vector<bool> hEnd;
    for (int i = 0; i < 5; ++i) {
        const Tick t = Step(*hChara, x, y, 240, 640);
        hY.push_back(t.y);
        hEnd.push_back(t.bEnd);
        EXPECT_EQ(t.sImage, "walkL0");
        EXPECT_EQ(t.ptSecret, (ZMPPoint{16, 24}));
    }
    // From 630, three steps of 2 reach 636. On the fourth tick the bob makes it 637 and the
    // approach 639; on the fifth the bob alone reaches 640, and the end is reported.
    EXPECT_EQ(hY, (std::vector<int32_t>{632, 634, 636, 639, 640}));
    EXPECT_EQ(hEnd, (std::vector<bool>{false, false, false, false, true}));
}

TEST(CharaFennip, HoverStartsLevelAfterLanding)
{
    auto hChara = ZCharaFactory::Initialized("ZMPFennip");
    int32_t x = 80, y = 0;
    // The flight leaves the phase wherever its length happens to put it; the hover below must not
    // inherit that.
    while (!Step(*hChara, x, y, 240, 640).bEnd) {
    }
    ZMPPoint ptMargin{}, ptSecret{};
    std::vector<int32_t> hBob;
    for (int i = 0; i < 25; ++i) {
        hChara->Stand(ptMargin, ptSecret);
        hBob.push_back(ptMargin.y);
    }
    // 0 on the first tick and 9 on the twenty-fifth are the values of a phase counted anew from
    // the landing.
    EXPECT_EQ(hBob.front(), 0);
    EXPECT_EQ(hBob.back(), 9);
}

TEST(CharaLumora, WinksTenTicksAndRestsAHundred)
{
    for (uint32_t nSeed : {1u, 5u, 99u, 12345u}) {
        SCOPED_TRACE(nSeed);
        auto hChara = ZCharaFactory::Initialized("ZMPLumora", nSeed);
        ZMPPoint ptMargin{}, ptSecret{};
        std::vector<int> hStarts, hLengths;
        int nRun = 0;
        for (int nTick = 0; nTick < 20000; ++nTick) {
            // rfind with position 0 tests for the prefix, so wink0, wink1 and wink2 are treated
            // alike.
            const bool bWink = hChara->Stand(ptMargin, ptSecret).Name().rfind("wink", 0) == 0;
            if (bWink && nRun == 0)
                hStarts.push_back(nTick);
            nRun = bWink ? nRun + 1 : 0;
            // The first tick without a wink closes the open one: begun on tick 50 and over on tick
            // 60, it lasted 10. Comparing the sizes records each wink once, and one still running
            // at the end of the loop gets no length.
            if (!bWink && !hStarts.empty() && hLengths.size() < hStarts.size())
                hLengths.push_back(nTick - hStarts.back());
        }
        ASSERT_FALSE(hLengths.empty()) << "never winked";
        for (int nLength : hLengths)
            EXPECT_EQ(nLength, 10);
        // From start to start there are the 10 ticks of the wink and at least 100 of rest. The
        // pause may be longer, so only the lower limit is tested.
        for (size_t i = 1; i < hStarts.size(); ++i)
            EXPECT_GE(hStarts[i] - hStarts[i - 1], 10 + 100) << "wink " << i;
    }
}

TEST(CharaLumora, SeedReplaysTheWinks)
{
    auto hOne = ZCharaFactory::Initialized("ZMPLumora", 42);
    auto hTwo = ZCharaFactory::Initialized("ZMPLumora", 42);
    ZMPPoint ptMargin{}, ptSecret{};
    // Both advance in step, so the first tick on which their draws part is the one reported.
    for (int nTick = 0; nTick < 5000; ++nTick)
        ASSERT_EQ(hOne->Stand(ptMargin, ptSecret).Name(), hTwo->Stand(ptMargin, ptSecret).Name()) << nTick;
}

TEST(CharaOinkel, LiesAscendsRestsThenRisesOutOfTheScreen)
{
    auto hChara = ZCharaFactory::Initialized("ZMPOinkel");
    int32_t x = 300, y = 400;
    std::vector<std::string> hImages;
    int nEnd = 0;
    // Stops on the first end flag; the limit of 400 keeps the test finite if none comes.
    for (int nTick = 1; nTick <= 400 && nEnd == 0; ++nTick) {
        const Tick t = Step(*hChara, x, y, 96, 640, true);
        EXPECT_EQ(t.x, 300);
        EXPECT_EQ(t.ptSecret, (ZMPPoint{0, -8}));
        // The first 132 ticks are 40 lying, 13 * 4 = 52 ascending and 40 resting. After that it
        // rises 4 a tick, so tick 133 is at 396. The goal passed in has no influence: x stays at
        // 300.
        EXPECT_EQ(t.y, nTick <= 132 ? 400 : 400 - 4 * (nTick - 132)) << nTick;
        hImages.push_back(t.sImage);
        if (t.bEnd)
            nEnd = nTick;
    }
    EXPECT_EQ(nEnd, 132 + 117);
    // 117 rising ticks make 468 pixels, and 400 - 468 = -68.
    EXPECT_EQ(y, -68);

    std::vector<std::string> hExpected(40, "angel0");
    // angel0 opens this part too, so it shows for 44 ticks in a row.
    for (int i = 0; i < 13; ++i)
        hExpected.insert(hExpected.end(), 4, "angel" + std::to_string(i));
    hExpected.insert(hExpected.end(), 40, "departed0");
    // s counts from 0, one less than the tick; 132 is even, so the rise begins with departed1.
    for (int s = 132; s < nEnd; ++s)
        hExpected.push_back(s % 2 ? "departed0" : "departed1");
    EXPECT_EQ(hImages, hExpected);
}

TEST(CharaHoppet, HopHeights)
{
    std::vector<int32_t> hHeights;
    // The arc spans arguments 0 to 64, with its peak of 48 at 32 and the same heights on the way
    // down as on the way up.
    for (int32_t s = 0; s < 16; ++s)
        hHeights.push_back(ZMPHoppet::ZMsgChara::HopHeight(4 * s));
    EXPECT_EQ(hHeights, (std::vector<int32_t>{0, 11, 21, 29, 36, 41, 45, 47, 48, 47, 45, 41, 36, 29, 21, 11}));
}

TEST(CharaHoppet, HopsAlongTheGroundOfItsGoal)
{
    auto hChara = ZCharaFactory::Initialized("ZMPHoppet");
    // Standing point (200, 624): the goal is (208, 640); the ground is already there.
    int32_t x = 0, y = 640;
    std::vector<int32_t> hLift;
    for (int i = 0; i < 32; ++i) {
        const Tick t = Step(*hChara, x, y, 200, 624);
        // y grows downwards, so the height above the ground at 640 is the difference taken this
        // way round.
        hLift.push_back(640 - t.y);
        EXPECT_FALSE(t.bEnd);
    }
    // Starts at 11, not 0, because the phase moves on before the height is taken. The sixteenth
    // tick is the landing, and the second hop repeats the first exactly.
    const std::vector<int32_t> hHop = {11, 21, 29, 36, 41, 45, 47, 48, 47, 45, 41, 36, 29, 21, 11, 0};
    EXPECT_EQ(std::vector<int32_t>(hLift.begin(), hLift.begin() + 16), hHop);
    EXPECT_EQ(std::vector<int32_t>(hLift.begin() + 16, hLift.end()), hHop);
}

TEST(CharaHoppet, ArrivesOnlyOnALanding)
{
    auto hChara = ZCharaFactory::Initialized("ZMPHoppet");
    int32_t x = 190, y = 600;
    int nTicks = 0;
    Tick t{};
    do {
        t = Step(*hChara, x, y, 200, 624);
        ++nTicks;
    } while (!t.bEnd && nTicks < 1000);
    // Tells a real arrival from the loop merely running out at 1000 ticks.
    EXPECT_TRUE(t.bEnd);
    EXPECT_EQ(t.y, 640);
    // A hop takes 16 ticks, so even a character already over its goal has to finish the hop before
    // it may report the end.
    EXPECT_EQ(nTicks % 16, 0) << "lands on every sixteenth tick";
}

TEST(CharaHoppet, WayBackStartsWithAFreshHop)
{
    auto hChara = ZCharaFactory::Initialized("ZMPHoppet");
    ZMPPoint ptMargin{}, ptSecret{};
    // Moves the phase away from its start, so that a way back that merely carried on would show
    // other heights.
    for (int i = 0; i < 5; ++i)
        hChara->Stand(ptMargin, ptSecret);
    // Door (96, 624): the goal's ground is 640, where the character already stands.
    int32_t x = 300, y = 640;
    // 11 and 21 are the first two heights of a new hop.
    EXPECT_EQ(Step(*hChara, x, y, 96, 624, true).y, 640 - 11);
    EXPECT_EQ(Step(*hChara, x, y, 96, 624, true).y, 640 - 21);
}

TEST(CharaHoppet, HopsOnTheSpotOnceEveryThirtyTwoTicks)
{
    auto hChara = ZCharaFactory::Initialized("ZMPHoppet");
    ZMPPoint ptMargin{}, ptSecret{};
    std::vector<int32_t> hStand, hTalk;
    // 64 ticks cover two hops, so the repeat is tested as well.
    for (int i = 0; i < 64; ++i) {
        hChara->Stand(ptMargin, ptSecret);
        hStand.push_back(-ptMargin.y);
        EXPECT_EQ(ptSecret, (ZMPPoint{-8, -8}));
    }
    // A character of its own, because the one above has already moved its phase on by 64 ticks of
    // standing.
    auto hTalker = ZCharaFactory::Initialized("ZMPHoppet");
    for (int i = 0; i < 64; ++i) {
        hTalker->Talk(ptMargin, ptSecret);
        hTalk.push_back(-ptMargin.y);
    }
    // The phase starts at 1 and moves on before the lift is taken.
    std::vector<int32_t> hExpected;
    // For i = 1 the phase is 2 and the height HopHeight(4) = 11; for i = 15 it is 16, giving
    // HopHeight(32) = 48, the peak; for i = 31 it wraps to 0, the landing. The argument grows by 2
    // a tick, half the pace of the walk, so a hop takes 32 ticks instead of 16.
    for (int i = 1; i <= 64; ++i)
        hExpected.push_back(ZMPHoppet::ZMsgChara::HopHeight((2 * ((1 + i) % 32)) % 64));
    EXPECT_EQ(hStand, hExpected);
    EXPECT_EQ(hTalk, hExpected);
    EXPECT_EQ(*std::max_element(hStand.begin(), hStand.end()), 48);
}

} // namespace
