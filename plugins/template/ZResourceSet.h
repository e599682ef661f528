// The resource set a character module carries inside itself: its images, its icon and its door
// sound, embedded at build time by the art generator (tools/artgen) and looked up by name.
//
// Plain C++ with no toolkit, so that a module links against nothing but the C++ runtime.
// Every module has exactly one set, named after the module and its namespace ("ZMPPombo.ZMPPombo"),
// reached through ZModuleResourceSet(). All data is read-only and lives as long as the module, so
// any thread may read it at any time.
//
// Resource names (the same in every module unless noted):
//   "backdoor"            door background (the doorway seen through the open door)
//   "door1" ... "door8"   door frames 0 to 7, shut to fully open (all but ZMPTrundlo)
//   "hatch0" ... "hatch7" ZMPTrundlo's own door frames 0 to 7, shut to fully open
//   "open"                door sound (ZMPKwirl: "open2")
//   "icon"                the 16 x 16 icon
//   "walkR0" ...          walk images moving right, numbered from 0
//   "walkL0" ...          walk images moving left, numbered from 0
//   "base"                the character at rest (not in ZMPFennip; ZMPTrundlo's base is "walkL0")
//   "stand0" ... "stand3" stand images S0 to S3, only those a module plays
//   "talk0" ... "talk2"   talk images T0 to T2, only those a module plays
//   "doorway"             ZMPTrundlo's own image of standing in the doorway
//   "fallenL", "fallenR"  ZMPKwirl lying fallen, facing left and right
//   "wink0" ... "wink2"   ZMPLumora's wink images K0 to K2
//   "angel0" ... "angel12", "departed0", "departed1"   ZMPOinkel's ascension and departed images
#pragma once

#include <cstddef>
#include <cstdint>

// What a resource's bytes hold.
enum ZResourceKind : uint32_t {
    ZResourceKind_Image = 0, // nWidth x nHeight pixels of 32 bits, 0xAARRGGBB in native uint32 order,
                             // rows top-down, no padding; alpha 255 everywhere, yellow (0xFFFFFF00)
                             // is the key colour the library makes transparent
    ZResourceKind_Bytes = 1, // an opaque byte stream; the door sound is a complete RIFF WAVE file
};

// One named resource. All members are fixed at build time.
struct ZResourceEntry {
    const char* szName;   // resource name, ASCII, NUL-terminated, unique within its set
    uint32_t nKind;       // a ZResourceKind
    int32_t nWidth;       // image width in pixels; 0 for bytes
    int32_t nHeight;      // image height in pixels; 0 for bytes
    const uint8_t* pData; // first byte; an image's pixels are 4-byte aligned and may be read as uint32_t
    uint32_t nSize;       // number of bytes at pData (4 x nWidth x nHeight for an image)
};

// All resources of one module.
struct ZResourceSet {
    const char* szSetName;          // "<module>.<namespace>", e.g. "ZMPPombo.ZMPPombo"
    const ZResourceEntry* pEntries; // nCount entries, in no particular order
    uint32_t nCount;
};

// The entry named szName in the set, or nullptr when the set has none (or szName is null).
inline const ZResourceEntry* ZFindResource(const ZResourceSet& set, const char* szName)
{
    if (szName == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < set.nCount; ++i) {
        const char* a = set.pEntries[i].szName;
        const char* b = szName;
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        if (*a == *b)
            return &set.pEntries[i];
    }
    return nullptr;
}

// The resource set of the module this code is linked into. Defined by the sources that
// zm_character_assets() (cmake/ZMCharacterAssets.cmake) generates for each module.
const ZResourceSet& ZModuleResourceSet();
