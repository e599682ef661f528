// A small character module for tests: fixed sizes, fixed margins and frames that say what they
// are, built from nothing but the module contract and the C++ runtime.
//
// Class ZMPTest.ZMsgChara (display name "テストキャラ"):
//   Width 48, Height 64, MsgPos 0, Opacity yellow, FromSuffix "さんから", ToSuffix "さんへ",
//   CharaIcon 16 x 16 opaque blue (0xFF0000FF), DoorSound a 44-byte-header RIFF WAVE of 800
//   bytes of 8 kHz 8-bit mono silence. Initialize returns p_nHeight - 96.
//   Every image is filled with 0xFF000000 | member << 16 | frame << 8 | 0x80, except its top-left
//   pixel, which is the yellow key colour:
//     member  image                                 size     margin     secret margin
//     1       DoorImage                             64 x 32  (0, -32)   -
//     2       BackgroundDoorImage                   32 x 32  (16, -32)  -
//     3       OpenDoorImage / CloseDoorImage        64 x 32  (0, -32)   -
//     4       StandAppear                           48 x 64  (0, -64)   (8, -16)
//     5       MoveAppear                            48 x 64  -          (8, -16)
//     6       MoveDisappear                         48 x 64  -          (8, -16)
//     7       Talk                                  48 x 64  (0, -2)    (8, -18)
//     8       Stand                                 48 x 64  untouched  untouched
//   Frames: OpenDoorImage returns door frames 0 to 7 and CloseDoorImage 7 to 0 from one counter
//   (a ninth opening starts again at 0); the other members have frame 0 except Talk, Stand and
//   the walks, which alternate 0 and 1 on every call. The same image is returned for the same
//   member and frame. MoveAppear and MoveDisappear move the window 8 pixels a tick along each axis
//   towards their goal and set p_bEnd on the tick they reach it.
//
// Variants, chosen with compile definitions:
//   ZTC_ABSTRACT                 ZMPTest.ZMsgChara is declared abstract
//   ZTC_NOT_PUBLIC               ZMPTest.ZMsgChara is declared not public
//   ZTC_INTERFACE="<name>"       the interface it claims (default ZMP_INTERFACE_CHARA)
//   ZTC_TWO_CLASSES              adds a second character class, ZMPTest.ZMsgCharaSecond, named
//                                "二番目のキャラ", after the first
//   ZTC_NO_ENTRY                 exports no entry point
//   ZTC_ABI_MAJOR=<n>            claims another major contract version
//   ZTC_ABI_MINOR=<n>            claims another minor contract version
//   ZTC_STRUCT_SIZE=<n>          claims a descriptor of another size
//   ZTC_NO_MARGINS               no member writes p_ptMargin or p_ptSecretMargin
//   ZTC_FAILING_MEMBER="<name>"  that member (or "create", the constructor) fails with code 42 and
//                                the message "テスト用の失敗: <name>"
//   ZTC_ABSENT_IMAGE="<name>"    that member returns an absent image
// Besides the character classes the module declares the interface itself and a public helper
// class that implements nothing, so the library has to pass over both.

#include "plugin/ZMPluginAbi.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(ZTC_ABSTRACT)
#define ZTC_CHARA_FLAGS (ZMP_CLASS_PUBLIC | ZMP_CLASS_ABSTRACT)
#elif defined(ZTC_NOT_PUBLIC)
#define ZTC_CHARA_FLAGS 0u
#else
#define ZTC_CHARA_FLAGS ZMP_CLASS_PUBLIC
#endif
#ifndef ZTC_INTERFACE
#define ZTC_INTERFACE ZMP_INTERFACE_CHARA
#endif
#ifndef ZTC_ABI_MAJOR
#define ZTC_ABI_MAJOR ZMP_ABI_VERSION_MAJOR
#endif
#ifndef ZTC_ABI_MINOR
#define ZTC_ABI_MINOR ZMP_ABI_VERSION_MINOR
#endif
#ifndef ZTC_STRUCT_SIZE
#define ZTC_STRUCT_SIZE sizeof(ZMPModule)
#endif
#ifndef ZTC_FAILING_MEMBER
#define ZTC_FAILING_MEMBER ""
#endif
#ifndef ZTC_ABSENT_IMAGE
#define ZTC_ABSENT_IMAGE ""
#endif

namespace {

constexpr int32_t s_nWidth = 48;
constexpr int32_t s_nHeight = 64;
constexpr ZMPPoint s_ptSecret = {8, -16};

void Fail(ZMPError* p_hError, int32_t p_nCode, std::string_view p_sMessage)
{
    p_hError->code = p_nCode;
    const size_t nSize = std::min(p_sMessage.size(), size_t(ZMP_ERROR_MESSAGE_SIZE - 1));
    p_sMessage.copy(p_hError->message, nSize);
    p_hError->message[nSize] = '\0';
}

void SetMargin(ZMPValue& p_hArg, ZMPPoint p_ptValue)
{
#ifndef ZTC_NO_MARGINS
    p_hArg.as.point = p_ptValue;
#else
    (void)p_hArg;
    (void)p_ptValue;
#endif
}

int32_t StepTowards(int32_t p_nFrom, int32_t p_nTo)
{
    if (p_nTo > p_nFrom)
        return p_nTo - p_nFrom <= 8 ? p_nTo : p_nFrom + 8;
    return p_nFrom - p_nTo <= 8 ? p_nTo : p_nFrom - 8;
}

class TestChara
{
public:
    explicit TestChara(std::u16string p_sName) : m_sName(std::move(p_sName)) {}

    const char* m_szMember = "";
    std::u16string m_sName;
    std::u16string m_sText;
    std::vector<uint8_t> m_hSound;
    std::vector<uint32_t> m_hIcon;
    std::map<std::pair<int, int>, std::vector<uint32_t>> m_hImages;
    int m_nDoor = 0;
    int m_nWalk = 0;
    int m_nTalk = 0;
    int m_nStand = 0;

    void Text(ZMPValue& p_hResult, std::u16string p_sText)
    {
        m_sText = std::move(p_sText);
        p_hResult.as.text = {reinterpret_cast<const uint16_t*>(m_sText.data()), int32_t(m_sText.size())};
    }

    void Image(ZMPValue& p_hResult, int p_nMember, int p_nFrame, int32_t p_nWidth, int32_t p_nHeight)
    {
        if (std::string_view(ZTC_ABSENT_IMAGE) == m_szMember)
            return;
        auto& hPixels = m_hImages[{p_nMember, p_nFrame}];
        if (hPixels.empty()) {
            hPixels.assign(size_t(p_nWidth) * size_t(p_nHeight), 0xFF000000u | uint32_t(p_nMember) << 16 | uint32_t(p_nFrame) << 8 | 0x80u);
            hPixels[0] = ZMP_KEY_COLOR;
        }
        p_hResult.as.image = {hPixels.data(), p_nWidth, p_nHeight, p_nWidth * 4};
    }

    void Walk(ZMPValue* p_hArgs, ZMPValue& p_hResult, int p_nMember)
    {
        p_hArgs[0].as.int32 = StepTowards(p_hArgs[0].as.int32, p_hArgs[2].as.int32);
        p_hArgs[1].as.int32 = StepTowards(p_hArgs[1].as.int32, p_hArgs[3].as.int32);
        if (p_hArgs[0].as.int32 == p_hArgs[2].as.int32 && p_hArgs[1].as.int32 == p_hArgs[3].as.int32)
            p_hArgs[4].as.boolean = 1;
        SetMargin(p_hArgs[5], s_ptSecret);
        Image(p_hResult, p_nMember, m_nWalk++ % 2, s_nWidth, s_nHeight);
    }
};

// Runs one member body inside the module's error boundary.
template <typename Body>
ZMPStatus Guard(const char* p_szMember, void* p_hObject, ZMPError* p_hError, Body p_fnBody)
{
    if (std::string_view(ZTC_FAILING_MEMBER) == p_szMember) {
        Fail(p_hError, 42, std::string("テスト用の失敗: ") + p_szMember);
        return 42;
    }
    try {
        auto& hChara = *static_cast<TestChara*>(p_hObject);
        hChara.m_szMember = p_szMember;
        p_fnBody(hChara);
        return ZMP_OK;
    } catch (const std::bad_alloc&) {
        Fail(p_hError, ZMP_ERROR_NO_MEMORY, "out of memory");
        return ZMP_ERROR_NO_MEMORY;
    } catch (const std::exception& e) {
        Fail(p_hError, ZMP_ERROR_FAILED, e.what());
        return ZMP_ERROR_FAILED;
    }
}

// One member's call function: the body sees the object c, the arguments a and the result r.
#define ZTC_CALL(member, ...)                                                                   \
    [](void* o, ZMPValue* a, ZMPValue* r, ZMPError* e) -> ZMPStatus {                           \
        (void)a;                                                                                \
        return Guard(member, o, e, [&](TestChara& c) { (void)c; __VA_ARGS__; });                \
    }

constexpr ZMPArgument s_hInitializeArgs[] = {
    {"p_nStartX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nEndX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nWidth", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nHeight", ZMP_VALUE_INT32, ZMP_ARG_IN},
};
constexpr ZMPArgument s_hMarginArgs[] = {{"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT}};
constexpr ZMPArgument s_hMarginsArgs[] = {
    {"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
constexpr ZMPArgument s_hAppearArgs[] = {
    {"p_x", ZMP_VALUE_INT32, ZMP_ARG_INOUT},       {"p_y", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_nStandX", ZMP_VALUE_INT32, ZMP_ARG_IN},    {"p_nStandY", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_bEnd", ZMP_VALUE_BOOL, ZMP_ARG_INOUT},     {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
constexpr ZMPArgument s_hDisappearArgs[] = {
    {"p_x", ZMP_VALUE_INT32, ZMP_ARG_INOUT},       {"p_y", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_nDoorX", ZMP_VALUE_INT32, ZMP_ARG_IN},     {"p_nDoorY", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_bEnd", ZMP_VALUE_BOOL, ZMP_ARG_INOUT},     {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};

std::vector<uint8_t> SilentWave()
{
    const uint32_t nData = 800;
    std::vector<uint8_t> hWave;
    auto text = [&](const char* s) { hWave.insert(hWave.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) hWave.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { hWave.push_back(uint8_t(v)); hWave.push_back(uint8_t(v >> 8)); };
    text("RIFF"); u32(36 + nData); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
    text("data"); u32(nData);
    hWave.insert(hWave.end(), nData, 0x80);
    return hWave;
}

const ZMPMember s_hMembers[] = {
    {"Name", ZMP_MEMBER_PROPERTY, ZMP_VALUE_TEXT, 0, nullptr, ZTC_CALL("Name", c.Text(*r, c.m_sName))},
    {"Width", ZMP_MEMBER_PROPERTY, ZMP_VALUE_INT32, 0, nullptr, ZTC_CALL("Width", r->as.int32 = s_nWidth)},
    {"Height", ZMP_MEMBER_PROPERTY, ZMP_VALUE_INT32, 0, nullptr, ZTC_CALL("Height", r->as.int32 = s_nHeight)},
    {"MsgPos", ZMP_MEMBER_PROPERTY, ZMP_VALUE_INT32, 0, nullptr, ZTC_CALL("MsgPos", r->as.int32 = 0)},
    {"Opacity", ZMP_MEMBER_PROPERTY, ZMP_VALUE_COLOR, 0, nullptr, ZTC_CALL("Opacity", r->as.color = ZMP_KEY_COLOR)},
    {"CharaIcon", ZMP_MEMBER_PROPERTY, ZMP_VALUE_ICON, 0, nullptr, ZTC_CALL("CharaIcon", {
         c.m_hIcon.assign(16 * 16, 0xFF0000FFu);
         r->as.image = {c.m_hIcon.data(), 16, 16, 64};
     })},
    {"FromSuffix", ZMP_MEMBER_PROPERTY, ZMP_VALUE_TEXT, 0, nullptr, ZTC_CALL("FromSuffix", c.Text(*r, u"さんから"))},
    {"ToSuffix", ZMP_MEMBER_PROPERTY, ZMP_VALUE_TEXT, 0, nullptr, ZTC_CALL("ToSuffix", c.Text(*r, u"さんへ"))},
    {"DoorSound", ZMP_MEMBER_PROPERTY, ZMP_VALUE_BYTES, 0, nullptr, ZTC_CALL("DoorSound", {
         c.m_hSound = SilentWave();
         r->as.bytes = {c.m_hSound.data(), int32_t(c.m_hSound.size())};
     })},
    {"Initialize", ZMP_MEMBER_OPERATION, ZMP_VALUE_INT32, 4, s_hInitializeArgs,
     ZTC_CALL("Initialize", r->as.int32 = a[3].as.int32 - 96)},
    {"DoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 1, s_hMarginArgs, ZTC_CALL("DoorImage", {
         SetMargin(a[0], {0, -32});
         c.Image(*r, 1, 0, 64, 32);
     })},
    {"BackgroundDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 1, s_hMarginArgs, ZTC_CALL("BackgroundDoorImage", {
         SetMargin(a[0], {16, -32});
         c.Image(*r, 2, 0, 32, 32);
     })},
    {"OpenDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 1, s_hMarginArgs, ZTC_CALL("OpenDoorImage", {
         if (c.m_nDoor >= 8)
             c.m_nDoor = 0;
         SetMargin(a[0], {0, -32});
         c.Image(*r, 3, c.m_nDoor++, 64, 32);
     })},
    {"CloseDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 1, s_hMarginArgs, ZTC_CALL("CloseDoorImage", {
         if (c.m_nDoor <= 0)
             c.m_nDoor = 8;
         SetMargin(a[0], {0, -32});
         c.Image(*r, 3, --c.m_nDoor, 64, 32);
     })},
    {"StandAppear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 2, s_hMarginsArgs, ZTC_CALL("StandAppear", {
         SetMargin(a[0], {0, -64});
         SetMargin(a[1], s_ptSecret);
         c.Image(*r, 4, 0, s_nWidth, s_nHeight);
     })},
    {"MoveAppear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 6, s_hAppearArgs, ZTC_CALL("MoveAppear", c.Walk(a, *r, 5))},
    {"MoveDisappear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 6, s_hDisappearArgs,
     ZTC_CALL("MoveDisappear", c.Walk(a, *r, 6))},
    {"Talk", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 2, s_hMarginsArgs, ZTC_CALL("Talk", {
         SetMargin(a[0], {0, -2});
         SetMargin(a[1], {8, -18});
         c.Image(*r, 7, c.m_nTalk++ % 2, s_nWidth, s_nHeight);
     })},
    {"Stand", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, 2, s_hMarginsArgs,
     ZTC_CALL("Stand", c.Image(*r, 8, c.m_nStand++ % 2, s_nWidth, s_nHeight))},
};

template <const char16_t* Name>
void* CreateChara(ZMPError* p_hError)
{
    if (std::string_view(ZTC_FAILING_MEMBER) == "create") {
        Fail(p_hError, 42, "テスト用の失敗: create");
        return nullptr;
    }
    try {
        return new TestChara(Name);
    } catch (...) {
        Fail(p_hError, ZMP_ERROR_NO_MEMORY, "out of memory");
        return nullptr;
    }
}

void DestroyChara(void* p_hObject) { delete static_cast<TestChara*>(p_hObject); }

void* CreateHelper(ZMPError*) { return new int(0); }
void DestroyHelper(void* p_hObject) { delete static_cast<int*>(p_hObject); }

constexpr char16_t s_szFirstName[] = u"テストキャラ";
constexpr char16_t s_szSecondName[] = u"二番目のキャラ";
const char* const s_hCharaInterfaces[] = {"System.IDisposable", ZTC_INTERFACE};
const char* const s_hSecondInterfaces[] = {ZMP_INTERFACE_CHARA};
constexpr uint32_t s_nMemberCount = sizeof(s_hMembers) / sizeof(s_hMembers[0]);

const ZMPClass s_hClasses[] = {
    {ZMP_INTERFACE_CHARA, ZMP_CLASS_PUBLIC | ZMP_CLASS_INTERFACE | ZMP_CLASS_ABSTRACT, 0, nullptr, nullptr, nullptr,
     s_nMemberCount, s_hMembers},
    {"ZMPTest.ZHelper", ZMP_CLASS_PUBLIC, 0, nullptr, &CreateHelper, &DestroyHelper, 0, nullptr},
    {"ZMPTest.ZMsgChara", ZTC_CHARA_FLAGS, 2, s_hCharaInterfaces, &CreateChara<s_szFirstName>, &DestroyChara,
     s_nMemberCount, s_hMembers},
#ifdef ZTC_TWO_CLASSES
    {"ZMPTest.ZMsgCharaSecond", ZMP_CLASS_PUBLIC, 1, s_hSecondInterfaces, &CreateChara<s_szSecondName>,
     &DestroyChara, s_nMemberCount, s_hMembers},
#endif
};

const ZMPModule s_hModule = {ZTC_ABI_MAJOR, ZTC_ABI_MINOR, ZTC_STRUCT_SIZE, sizeof(s_hClasses) / sizeof(s_hClasses[0]),
                             s_hClasses};

} // namespace

#ifndef ZTC_NO_ENTRY
ZMP_EXPORT const ZMPModule* ZMPGetModule(void) { return &s_hModule; }
#else
// Exported under another name, so the module loads but offers no entry point.
ZMP_EXPORT const ZMPModule* ZMPGetModuleMissing(void) { return &s_hModule; }
#endif
