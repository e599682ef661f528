// The constants that make one character of the family: its identity and texts, where its door
// and windows sit, and which image fills which animation slot. Each module fills one profile;
// ZCharaTemplate plays it.
#pragma once

#include "ZMPluginAbi.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct ZCharaProfile {
    // The door frames "door1" to "door8", shut to fully open, that most characters share.
    static constexpr std::array<const char*, 8> StandardDoorFrames = {
        "door1", "door2", "door3", "door4", "door5", "door6", "door7", "door8"};

    // Identity and texts, exactly as shown by the host and in the balloon header.
    std::u16string_view sName;
    int32_t nWidth = 32;  // character window, pixels
    int32_t nHeight = 32;
    std::u16string_view sFromSuffix;
    std::u16string_view sToSuffix;
    const char* szDoorSound = "open"; // resource name of the RIFF WAVE door sound

    // The door point's y is the screen height minus this many pixels.
    int32_t nDoorAboveBottom = 128;
    // The door frames 0 to 7 and the door background, placed at the door point plus ptDoorMargin.
    std::array<const char*, 8> hDoorFrames = StandardDoorFrames;
    const char* szDoorBack = "backdoor";
    ZMPPoint ptDoorMargin = {0, 0};

    // The doorway image's offset from the door point.
    ZMPPoint ptStandAppearMargin = {0, 0};
    // The companion's offset from the character window in the doorway, standing and talking.
    ZMPPoint ptSecretMargin = {0, -8};
    // The companion's offset on a walking tick that moves right, and on any other walking tick.
    ZMPPoint ptSecretMarginWalkRight = {0, -8};
    ZMPPoint ptSecretMarginWalkLeft = {0, -8};
    // Added to the standing point on the way in and to the door point on the way out, so that the
    // character leaves exactly where it came out.
    ZMPPoint ptGoalOffsetIn = {0, 0};
    ZMPPoint ptGoalOffsetOut = {0, 0};
    // Pixels moved along each axis per walking tick, at most.
    int32_t nStep = 4;

    // Animation slots by resource name, in play order; one image may fill several slots. Each
    // slot lasts the given number of ticks, so a cycle lasts slots x ticks.
    std::vector<const char*> hWalkRight = {};
    std::vector<const char*> hWalkLeft = {}; // also used while not moving sideways
    int32_t nWalkTicks = 1;
    std::vector<const char*> hStand = {};
    int32_t nStandTicks = 8;
    std::vector<const char*> hTalk = {};
    int32_t nTalkTicks = 6;
    // The character standing in the doorway.
    const char* szDoorway = "base";
};
