// The module descriptor every character module exports: its members carry values in and out and
// turn every failure into a code and a message.
#include "ZCharaModule.h"
#include "ZCharaTestSupport.h"

#include "ZMPPombo/ZMsgChara.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Drives a Pombo character purely through the descriptor's tables, without calling its C++
// methods. A test builds a ZCharaModule around a creation function; the fixture's Create makes the
// object from the first class, and Call finds a member by name and invokes it with an array of
// tagged values. Create must come before Call, which uses the class and object it stored. The
// outcome arrives as a status, a result value, the changed argument array and m_stError.
const ZResourceSet& ZMPPomboResourceSet();

namespace {

// Holds no entries, but its name matters: the error messages must quote it.
const ZResourceSet kNoResources = {"ZMPNone.ZMPNone", nullptr, 0};

// The objects cross as ZCharaTemplate pointers, as ZCharaModule::Create makes them.
void* CreatePombo(ZMPError*) { return static_cast<ZCharaTemplate*>(new ZMPPombo::ZMsgChara(ZMPPomboResourceSet())); }
// Construction must succeed even with the empty set, so that the failures appear in the member
// calls.
void* CreateWithoutResources(ZMPError*) { return static_cast<ZCharaTemplate*>(new ZMPPombo::ZMsgChara(kNoResources)); }

class CharaAbi : public ::testing::Test
{
protected:
    // Creates an object of p_hModule's class; destroyed with the test.
    void Create(const ZCharaModule& p_hModule)
    {
        // Takes the first class only; DescribesOnePublicCharacterClass checks that there is
        // exactly one.
        m_pClass = &p_hModule.Descriptor()->classes[0];
        ZMPError stError{};
        m_pObject = m_pClass->create(&stError);
        ASSERT_NE(m_pObject, nullptr) << stError.message;
    }
    void TearDown() override
    {
        // Stays null in a test that never calls Create.
        if (m_pObject)
            m_pClass->destroy(m_pObject);
    }

    // Calls the member p_szName with p_pArgs, as the library does.
    ZMPStatus Call(const char* p_szName, ZMPValue* p_pArgs, ZMPValue& p_stResult)
    {
        for (uint32_t i = 0; i < m_pClass->member_count; ++i) {
            const ZMPMember& stMember = m_pClass->members[i];
            if (std::strcmp(stMember.name, p_szName) != 0)
                continue;
            // The result is emptied and tagged with the kind the member declares, and the error is
            // cleared, so nothing from an earlier call can pass for the outcome of this one.
            p_stResult = {};
            p_stResult.kind = stMember.result_kind;
            m_stError = {};
            return stMember.call(m_pObject, p_pArgs, &p_stResult, &m_stError);
        }
        // A mistyped name fails the test here instead of being silently skipped.
        ADD_FAILURE() << "no member " << p_szName;
        return -1;
    }

    // The tag and the field filled under as must agree, which these three helpers ensure.
    static ZMPValue Int(int32_t p_n) { ZMPValue v{}; v.kind = ZMP_VALUE_INT32; v.as.int32 = p_n; return v; }
    static ZMPValue Point(ZMPPoint p_pt) { ZMPValue v{}; v.kind = ZMP_VALUE_POINT; v.as.point = p_pt; return v; }
    static ZMPValue Flag(bool p_b) { ZMPValue v{}; v.kind = ZMP_VALUE_BOOL; v.as.boolean = p_b; return v; }

    const ZMPClass* m_pClass = nullptr;
    void* m_pObject = nullptr;
    ZMPError m_stError{};
};

TEST_F(CharaAbi, DescribesOnePublicCharacterClass)
{
    const ZCharaModule hModule("ZMPPombo.ZMsgChara", &CreatePombo);
    const ZMPModule* pModule = hModule.Descriptor();
    EXPECT_EQ(pModule->abi_major, ZMP_ABI_VERSION_MAJOR);
    EXPECT_EQ(pModule->abi_minor, ZMP_ABI_VERSION_MINOR);
    EXPECT_EQ(pModule->struct_size, sizeof(ZMPModule));
    ASSERT_EQ(pModule->class_count, 1u);
    const ZMPClass& stClass = pModule->classes[0];
    EXPECT_STREQ(stClass.full_name, "ZMPPombo.ZMsgChara");
    EXPECT_EQ(stClass.flags, ZMP_CLASS_PUBLIC);
    ASSERT_EQ(stClass.interface_count, 1u);
    EXPECT_STREQ(stClass.interfaces[0], "ZMPlugin.IZMChara");
}

TEST_F(CharaAbi, WalkCopiesItsInOutValuesBack)
{
    const ZCharaModule hModule("ZMPPombo.ZMsgChara", &CreatePombo);
    Create(hModule);
    ZMPValue hInit[] = {Int(32), Int(512), Int(1024), Int(768)};
    ZMPValue stResult{};
    ASSERT_EQ(Call("Initialize", hInit, stResult), ZMP_OK);
    EXPECT_EQ(stResult.as.int32, 640);

    // In order: x, y, the standing point's x and y, the end flag and the secret point. The member
    // writes back into this array. The goal's x is 126 - 16 = 110, so one step of 4 takes x from
    // 100 to 104.
    ZMPValue hWalk[] = {Int(100), Int(624), Int(126), Int(640), Flag(false), Point({0, -8})};
    ASSERT_EQ(Call("MoveAppear", hWalk, stResult), ZMP_OK);
    EXPECT_EQ(hWalk[0].as.int32, 104);
    EXPECT_EQ(hWalk[1].as.int32, 624);
    EXPECT_EQ(hWalk[4].as.boolean, 0);
    EXPECT_EQ(hWalk[5].as.point, (ZMPPoint{16, 8}));
    EXPECT_NE(stResult.as.image.pixels, nullptr);
    EXPECT_EQ(stResult.as.image.width, 48);
    // The stride is in bytes, here 192 for 48 pixels of 4 bytes.
    EXPECT_EQ(stResult.as.image.stride, 48 * 4);

    // The other slots keep what the first call wrote, so the walk goes on from 104 to 108 and then
    // 110, where the flag turns to 1.
    hWalk[4] = Flag(false);
    Call("MoveAppear", hWalk, stResult);
    Call("MoveAppear", hWalk, stResult);
    EXPECT_EQ(hWalk[0].as.int32, 110);
    EXPECT_EQ(hWalk[4].as.boolean, 1);
}

TEST_F(CharaAbi, MissingResourcesFailWithTheirNames)
{
    const ZCharaModule hModule("ZMPNone.ZMsgChara", &CreateWithoutResources);
    Create(hModule);
    ZMPValue hInit[] = {Int(32), Int(512), Int(1024), Int(768)};
    ZMPValue stResult{};
    // Initialize needs no images or sounds; a missing one shows only when it is asked for.
    ASSERT_EQ(Call("Initialize", hInit, stResult), ZMP_OK);

    struct Case { const char* szMember; const char* szResource; };
    // The quotation marks are part of the search, so the message must quote exactly this name and
    // not a longer one beginning with it.
    for (const Case c : {Case{"DoorImage", "\"door1\""}, Case{"StandAppear", "\"base\""},
                         Case{"DoorSound", "\"open\""}, Case{"CharaIcon", "\"icon\""}}) {
        ZMPValue hArgs[] = {Point({0, 0}), Point({0, -8})};
        EXPECT_EQ(Call(c.szMember, hArgs, stResult), ZMP_ERROR_RESOURCE) << c.szMember;
        // The code must be found both in the returned status and in the error record.
        EXPECT_EQ(m_stError.code, ZMP_ERROR_RESOURCE);
        const std::string sMessage = m_stError.message;
        EXPECT_NE(sMessage.find(c.szResource), std::string::npos) << sMessage;
        EXPECT_NE(sMessage.find("ZMPNone.ZMPNone"), std::string::npos) << sMessage;
    }
}

// The resources are complete here, so the missing Initialize is the only cause left. It must come
// back as a status with a message that names the forgotten call.
TEST_F(CharaAbi, AFrameBeforeInitializeFailsWithoutThrowing)
{
    const ZCharaModule hModule("ZMPPombo.ZMsgChara", &CreatePombo);
    Create(hModule);
    ZMPValue hArgs[] = {Point({0, 0}), Point({0, -8})};
    ZMPValue stResult{};
    EXPECT_EQ(Call("Stand", hArgs, stResult), ZMP_ERROR_FAILED);
    EXPECT_NE(std::string(m_stError.message).find("Initialize"), std::string::npos) << m_stError.message;
}

} // namespace
