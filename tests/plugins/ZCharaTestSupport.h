#pragma once

#include "ZCharaTemplate.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// gtest output for the contract's points.
inline bool operator==(const ZMPPoint& a, const ZMPPoint& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& p_hOut, const ZMPPoint& p_pt)
{
    return p_hOut << "(" << p_pt.x << ", " << p_pt.y << ")";
}

// The resource names of an animation in short notation: "0 1 2 1" are walk
// images of p_szDirection ("R" or "L"), "base" the image at rest (p_szBase), "S1" stand image 1,
// "T1" talk image 1, "K1" wink image 1; any other word is a resource name as it stands.
inline std::vector<std::string> SlotNames(const char* p_szSlots, const char* p_szDirection = "L",
                                          const char* p_szBase = "base")
{
    std::vector<std::string> hNames;
    std::istringstream hWords(p_szSlots);
    std::string sWord;
    while (hWords >> sWord) {
        if (sWord == "base")
            hNames.push_back(p_szBase);
        else if (std::isdigit(static_cast<unsigned char>(sWord[0])))
            hNames.push_back(std::string("walk") + p_szDirection + sWord);
        else if (sWord.size() == 2 && (sWord[0] == 'S' || sWord[0] == 'T' || sWord[0] == 'K'))
            hNames.push_back((sWord[0] == 'S' ? "stand" : sWord[0] == 'T' ? "talk" : "wink") + sWord.substr(1));
        else
            hNames.push_back(sWord);
    }
    return hNames;
}

// Prints a module row's name as the test parameter's name.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& p_hInfo)
{
    return p_hInfo.param.szModule;
}
