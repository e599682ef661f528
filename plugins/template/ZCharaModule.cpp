/*
 * Bridges the library's calls through plain function pointers to a ZCharaTemplate object. A call
 * enters through an entry of kMembers and runs inside GuardedCall, where the arguments are
 * unpacked by position, the character is called and its answer is stored in the result. Whatever
 * is thrown on the way becomes a status, with the message written by Fail. Texts, bytes and pixels
 * are returned as borrowed pointers, so the character must outlive their use. ZCharaModule's
 * constructor ties the static tables into one descriptor, while Guarded and Destroy begin and end
 * an object's life.
 */
#include "ZCharaModule.h"

#include "ZCharaResourceError.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Writes p_nCode and p_szMessage into the library's error record, the message cut to fit
// without splitting a UTF-8 sequence.
ZMPStatus Fail(ZMPError* p_pError, ZMPStatus p_nCode, const char* p_szMessage)
{
    // Without an error record the caller still gets the status, just no message.
    if (p_pError) {
        p_pError->code = p_nCode;
        size_t nLength = std::strlen(p_szMessage);
        if (nLength >= ZMP_ERROR_MESSAGE_SIZE) {
            nLength = ZMP_ERROR_MESSAGE_SIZE - 1;
            // A continuation byte at the cut means a character straddles it, so step back to its
            // lead byte, which the terminator then overwrites. If a three-byte character starts
            // two bytes before the cut, the length shrinks by two and the whole character is
            // dropped.
            while (nLength > 0 && (static_cast<unsigned char>(p_szMessage[nLength]) & 0xC0) == 0x80)
                --nLength;
        }
        std::memcpy(p_pError->message, p_szMessage, nLength);
        p_pError->message[nLength] = '\0';
    }
    return p_nCode;
}

// Runs p_fnCall, turning whatever it throws into a status and a message.
template <class Call>
ZMPStatus GuardedCall(ZMPError* p_pError, Call&& p_fnCall)
{
    // The order of the handlers matters: ZCharaResourceError and std::bad_alloc both derive from
    // std::exception, so behind that handler they would lose their own status codes.
    try {
        p_fnCall();
        return ZMP_OK;
    } catch (const ZCharaResourceError& e) {
        return Fail(p_pError, ZMP_ERROR_RESOURCE, e.what());
    } catch (const std::bad_alloc&) {
        return Fail(p_pError, ZMP_ERROR_NO_MEMORY, "Out of memory.");
    } catch (const std::exception& e) {
        return Fail(p_pError, ZMP_ERROR_FAILED, e.what());
    } catch (...) {
        return Fail(p_pError, ZMP_ERROR_FAILED, "Unknown failure inside the character module.");
    }
}

// The pointer must have been a ZCharaTemplate* when it became void*. ZCharaModule::Create converts
// to the base before returning, so this cast back is exact for any derived class.
ZCharaTemplate& Chara(void* p_pObject) { return *static_cast<ZCharaTemplate*>(p_pObject); }

// Lends the characters without copying them. The length counts UTF-16 units, not bytes or
// characters.
ZMPText Text(std::u16string_view p_sText)
{
    return {reinterpret_cast<const uint16_t*>(p_sText.data()), int32_t(p_sText.size())};
}

// Turns an absent image into an exception that names it; GuardedCall reports that as
// ZMP_ERROR_RESOURCE. Image operations pass through here because the character itself returns
// absent images without complaint.
ZMPImage Returned(ZCharaTemplate& p_hChara, const ZCharaImage& p_hImage)
{
    if (p_hImage.IsNull())
        throw ZCharaResourceError("The image \"" + p_hImage.Name() + "\" is missing from the resource set "
                                  + p_hChara.ResourceSetName() + ".");
    return p_hImage.ToAbi();
}

// Any non-zero value counts as true.
bool Flag(const ZMPValue& p_stValue) { return p_stValue.as.boolean != 0; }

// One member: reads the arguments, calls the character, writes back in/out values and the result.
template <class Body>
constexpr ZMPCallFunction Member(Body)
{
    // Only the type of the body is used: it is constructed anew inside the call, so a body must
    // not capture anything. This lambda captures nothing either, which lets it convert to a plain
    // function pointer.
    return [](void* p_pObject, ZMPValue* p_pArgs, ZMPValue* p_pResult, ZMPError* p_pError) -> ZMPStatus {
        return GuardedCall(p_pError, [&] { Body{}(Chara(p_pObject), p_pArgs, *p_pResult); });
    };
}

// Calls a door operation: (p_ptMargin INOUT POINT) -> IMAGE.
template <const ZCharaImage& (ZCharaTemplate::*Operation)(ZMPPoint&)>
ZMPStatus DoorCall(void* p_pObject, ZMPValue* p_pArgs, ZMPValue* p_pResult, ZMPError* p_pError)
{
    // Operation is a pointer to a virtual member, so the call reaches a derived character's
    // override.
    return GuardedCall(p_pError, [&] {
        ZCharaTemplate& hChara = Chara(p_pObject);
        // The operation works on a copy, and the argument is written back only after the image
        // proved present. A failed call therefore leaves the caller's margin as it was.
        ZMPPoint ptMargin = p_pArgs[0].as.point;
        p_pResult->as.image = Returned(hChara, (hChara.*Operation)(ptMargin));
        p_pArgs[0].as.point = ptMargin;
    });
}

// Calls a figure operation: (p_ptMargin INOUT POINT, p_ptSecretMargin INOUT POINT) -> IMAGE.
template <const ZCharaImage& (ZCharaTemplate::*Operation)(ZMPPoint&, ZMPPoint&)>
ZMPStatus FigureCall(void* p_pObject, ZMPValue* p_pArgs, ZMPValue* p_pResult, ZMPError* p_pError)
{
    return GuardedCall(p_pError, [&] {
        ZCharaTemplate& hChara = Chara(p_pObject);
        // Both margins follow the same rule as in DoorCall: copied in, and written back together
        // once nothing can throw any more.
        ZMPPoint ptMargin = p_pArgs[0].as.point;
        ZMPPoint ptSecretMargin = p_pArgs[1].as.point;
        p_pResult->as.image = Returned(hChara, (hChara.*Operation)(ptMargin, ptSecretMargin));
        p_pArgs[0].as.point = ptMargin;
        p_pArgs[1].as.point = ptSecretMargin;
    });
}

// Calls a walk: (p_x INOUT, p_y INOUT, goal x IN, goal y IN, p_bEnd INOUT, p_ptSecretMargin INOUT)
// -> IMAGE.
template <const ZCharaImage& (ZCharaTemplate::*Operation)(int32_t&, int32_t&, int32_t, int32_t, bool&, ZMPPoint&)>
ZMPStatus WalkCall(void* p_pObject, ZMPValue* p_pArgs, ZMPValue* p_pResult, ZMPError* p_pError)
{
    return GuardedCall(p_pError, [&] {
        ZCharaTemplate& hChara = Chara(p_pObject);
        // Arguments 0, 1, 4 and 5 go in and out, while 2 and 3 are the goal and are only read. The
        // position must not change on failure, or a retried tick would start from a point the
        // character never showed.
        int32_t x = p_pArgs[0].as.int32;
        int32_t y = p_pArgs[1].as.int32;
        bool bEnd = Flag(p_pArgs[4]);
        ZMPPoint ptSecretMargin = p_pArgs[5].as.point;
        p_pResult->as.image =
            Returned(hChara, (hChara.*Operation)(x, y, p_pArgs[2].as.int32, p_pArgs[3].as.int32, bEnd, ptSecretMargin));
        p_pArgs[0].as.int32 = x;
        p_pArgs[1].as.int32 = y;
        // Normalises the flag to exactly 1 or 0, whatever non-zero value came in.
        p_pArgs[4].as.boolean = bEnd ? 1 : 0;
        p_pArgs[5].as.point = ptSecretMargin;
    });
}

// The order of the entries in these tables is the order in which the call bodies index p_pArgs, so
// a reordered entry needs the same change there.
constexpr ZMPArgument kInitializeArgs[] = {
    {"p_nStartX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nEndX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nWidth", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nHeight", ZMP_VALUE_INT32, ZMP_ARG_IN},
};
constexpr ZMPArgument kDoorArgs[] = {
    {"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
constexpr ZMPArgument kFigureArgs[] = {
    {"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
// MoveAppear and MoveDisappear share WalkCall, so both tables must keep the same kinds at the same
// positions; only the names of the goal arguments differ.
constexpr ZMPArgument kMoveAppearArgs[] = {
    {"p_x", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_y", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_nStandX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nStandY", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_bEnd", ZMP_VALUE_BOOL, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
constexpr ZMPArgument kMoveDisappearArgs[] = {
    {"p_x", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_y", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_nDoorX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nDoorY", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_bEnd", ZMP_VALUE_BOOL, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};

// Takes the count from the array type, so a table and its declared argument count cannot drift
// apart.
template <size_t N>
constexpr uint32_t Count(const ZMPArgument (&)[N])
{
    return uint32_t(N);
}

// A property: no arguments, the statements after the kind fill the result r from the character c.
#define ZM_PROPERTY(name, kind, ...)                                                                             \
    ZMPMember{name, ZMP_MEMBER_PROPERTY, kind, 0, nullptr,                                                       \
              Member([](ZCharaTemplate & c, ZMPValue*, ZMPValue & r) { __VA_ARGS__; }), {}}

// What the library can call, by name. Properties are built by the macro and take no arguments; the
// door, figure and walk operations use the shared call templates. The bytes of DoorSound and the
// pixels of CharaIcon point into buffers that the next read of the same property replaces.
const ZMPMember kMembers[] = {
    ZM_PROPERTY("Name", ZMP_VALUE_TEXT, r.as.text = Text(c.Name())),
    ZM_PROPERTY("Width", ZMP_VALUE_INT32, r.as.int32 = c.Width()),
    ZM_PROPERTY("Height", ZMP_VALUE_INT32, r.as.int32 = c.Height()),
    ZM_PROPERTY("MsgPos", ZMP_VALUE_INT32, r.as.int32 = c.MsgPos()),
    ZM_PROPERTY("Opacity", ZMP_VALUE_COLOR, r.as.color = c.Opacity()),
    ZM_PROPERTY("CharaIcon", ZMP_VALUE_ICON, r.as.image = Returned(c, c.CharaIcon())),
    ZM_PROPERTY("FromSuffix", ZMP_VALUE_TEXT, r.as.text = Text(c.FromSuffix())),
    ZM_PROPERTY("ToSuffix", ZMP_VALUE_TEXT, r.as.text = Text(c.ToSuffix())),
    ZM_PROPERTY("DoorSound", ZMP_VALUE_BYTES, {
        const std::vector<uint8_t>& hSound = c.DoorSound();
        r.as.bytes = {hSound.data(), int32_t(hSound.size())};
    }),
    {"Initialize", ZMP_MEMBER_OPERATION, ZMP_VALUE_INT32, Count(kInitializeArgs), kInitializeArgs,
     Member([](ZCharaTemplate& c, ZMPValue* a, ZMPValue& r) {
         // The result is the y of the door point, as Initialize returns it.
         r.as.int32 = c.Initialize(a[0].as.int32, a[1].as.int32, a[2].as.int32, a[3].as.int32);
     }),
     {}},
    {"DoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kDoorArgs), kDoorArgs,
     &DoorCall<&ZCharaTemplate::DoorImage>, {}},
    {"BackgroundDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kDoorArgs), kDoorArgs,
     &DoorCall<&ZCharaTemplate::BackgroundDoorImage>, {}},
    {"OpenDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kDoorArgs), kDoorArgs,
     &DoorCall<&ZCharaTemplate::OpenDoorImage>, {}},
    {"CloseDoorImage", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kDoorArgs), kDoorArgs,
     &DoorCall<&ZCharaTemplate::CloseDoorImage>, {}},
    {"StandAppear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kFigureArgs), kFigureArgs,
     &FigureCall<&ZCharaTemplate::StandAppear>, {}},
    {"MoveAppear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kMoveAppearArgs), kMoveAppearArgs,
     &WalkCall<&ZCharaTemplate::MoveAppear>, {}},
    {"MoveDisappear", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kMoveDisappearArgs), kMoveDisappearArgs,
     &WalkCall<&ZCharaTemplate::MoveDisappear>, {}},
    {"Talk", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kFigureArgs), kFigureArgs,
     &FigureCall<&ZCharaTemplate::Talk>, {}},
    {"Stand", ZMP_MEMBER_OPERATION, ZMP_VALUE_IMAGE, Count(kFigureArgs), kFigureArgs,
     &FigureCall<&ZCharaTemplate::Stand>, {}},
};

#undef ZM_PROPERTY

// Needs static storage, because the class descriptor keeps a pointer to it.
const char* const kInterfaces[] = {ZMP_INTERFACE_CHARA};

} // namespace

// The descriptor points into this object: full_name into m_sClassName, and classes at m_stClass.
// That is why the module object cannot be copied and must stay in place while the descriptor is in
// use.
ZCharaModule::ZCharaModule(std::string p_sClassName, ZMPCreateFunction p_pCreate)
    : m_sClassName(std::move(p_sClassName))
{
    // Must read the member, not the parameter, whose text has just been moved away.
    m_stClass.full_name = m_sClassName.c_str();
    m_stClass.flags = ZMP_CLASS_PUBLIC;
    m_stClass.interface_count = 1;
    m_stClass.interfaces = kInterfaces;
    m_stClass.create = p_pCreate;
    m_stClass.destroy = &ZCharaModule::Destroy;
    // Derived from the table, so a member added to kMembers is published without further change.
    m_stClass.member_count = uint32_t(std::size(kMembers));
    m_stClass.members = kMembers;
    m_stModule.abi_major = ZMP_ABI_VERSION_MAJOR;
    m_stModule.abi_minor = ZMP_ABI_VERSION_MINOR;
    // Tells the reader of the descriptor how large the structure was when this module was built.
    m_stModule.struct_size = sizeof(ZMPModule);
    m_stModule.class_count = 1;
    m_stModule.classes = &m_stClass;
}

void* ZCharaModule::Guarded(ZMPError* p_pError, ZNewFunction p_pNew)
{
    // Stays null if the constructor throws, and the error record then holds the reason. The result
    // leaves as a ZCharaTemplate* turned into void*, the form Chara and Destroy expect.
    ZCharaTemplate* pChara = nullptr;
    const ZMPStatus nStatus = GuardedCall(p_pError, [&] { pChara = p_pNew(); });
    return nStatus == ZMP_OK ? pChara : nullptr;
}

// Deletes through the base class, whose virtual destructor runs the derived one first.
void ZCharaModule::Destroy(void* p_pObject) { delete static_cast<ZCharaTemplate*>(p_pObject); }
