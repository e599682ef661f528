/*
 * ZMPluginAbi.h - the binary contract between ZMessageLib and a character module.
 *
 * A character module is a shared object (file extension ".zpl") in the plug-in directory. It
 * carries its own copy of this header, links against nothing of the library and no toolkit, and
 * exports exactly one C function, ZMPGetModule, which returns a description of the module: the
 * contract version it was built for (see ZMP_ABI_VERSION_MAJOR for the compatibility rule) and
 * its classes in declaration order. Each class description
 * names the class, says whether it is public and abstract, lists the full names of the
 * interfaces it implements, and carries a create and a destroy function and a table of its
 * members by name. The library finds the first public, concrete class implementing the
 * interface ZMP_INTERFACE_CHARA, creates one object of it per delivery and calls its members by
 * name, through the tables below. Nothing else crosses.
 *
 * The header is plain C99 and needs nothing but <stdint.h>. It may be compiled as C or C++.
 *
 * ---------------------------------------------------------------------------------------------
 * Conventions for every member
 * ---------------------------------------------------------------------------------------------
 *
 * Units: coordinates and sizes are 32-bit signed screen pixels of the primary screen, origin at
 * the top-left corner, x to the right, y downward. A margin is an offset that the library adds
 * to a reference position; it is never subtracted.
 *
 * Names: class, interface, member and argument names are NUL-terminated UTF-8 (ASCII in
 * practice), compared byte for byte, case-sensitively. Full names are "Namespace.Name".
 *
 * Errors: a C++ exception must never leave a module. Every function that can fail returns a
 * ZMPStatus: ZMP_OK (0) on success, any other value on failure, in which case it has written the
 * same non-zero code and a message into the ZMPError the library passed in. The library hands
 * the code and the message on to its caller unchanged. On failure the library ignores the
 * arguments and the result of the call: in/out arguments are not copied back.
 *
 * Threads: the library calls ZMPGetModule from any thread, possibly several times and
 * concurrently; it must return the same descriptor every time. One object is created, called
 * and destroyed on one thread at a time (the thread of the delivery that owns it), so an object
 * needs no locking of its own. Different objects of one module may be used on different threads
 * at the same time: anything shared between objects (a random generator, a cache of decoded
 * resources) must be safe for concurrent use.
 *
 * Lifetimes: the descriptor returned by ZMPGetModule and everything it points to stay valid and
 * unchanged while the module is loaded; the library never unloads a module it has accepted (one
 * it refuses is unloaded at once). Texts and byte
 * streams returned by a member stay valid until the next call on the same object or until the
 * object is destroyed, whichever comes first; the library copies them at once. Image pixels
 * stay valid, at the same address, until the object is destroyed (see ZMPImage).
 *
 * Cost: the library finds a member by comparing names once per object and member, the first
 * time it calls it; every later call goes straight through the member's call function. A tick
 * of a delivery is one or two calls.
 *
 * ---------------------------------------------------------------------------------------------
 * The interface ZMP_INTERFACE_CHARA ("ZMPlugin.IZMChara")
 * ---------------------------------------------------------------------------------------------
 *
 * A class that implements it lists ZMP_INTERFACE_CHARA among its interfaces, is creatable
 * without arguments (its create function), and has these members, with exactly these names,
 * member kinds, argument kinds, in/out flags and result kinds (arguments in this order):
 *
 *   Name                 property -> TEXT    display name, shown by the host in its lists
 *   Width                property -> INT32   width of the character window, pixels
 *   Height               property -> INT32   height of the character window, pixels
 *   MsgPos               property -> INT32   message position value; 0 unless the host uses it
 *   Opacity              property -> COLOR   background colour of the character window, also
 *                                            the transparent colour of the door frames while the
 *                                            door opens; yellow in every shipped character
 *   CharaIcon            property -> ICON    16 x 16 icon for the host's lists
 *   FromSuffix           property -> TEXT    written right after the sender's name
 *   ToSuffix             property -> TEXT    written right after the recipients' names
 *   DoorSound            property -> BYTES   a RIFF WAVE file (uncompressed PCM), fresh each read
 *   Initialize           operation (p_nStartX IN INT32, p_nEndX IN INT32, p_nWidth IN INT32,
 *                        p_nHeight IN INT32) -> INT32
 *                        prepares the object for its one delivery; p_nWidth and p_nHeight are
 *                        the primary screen's size; returns the y coordinate of the door point
 *   DoorImage            operation (p_ptMargin INOUT POINT) -> IMAGE    the closed door
 *   BackgroundDoorImage  operation (p_ptMargin INOUT POINT) -> IMAGE    the door background
 *   OpenDoorImage        operation (p_ptMargin INOUT POINT) -> IMAGE    next opening frame
 *   CloseDoorImage       operation (p_ptMargin INOUT POINT) -> IMAGE    next closing frame
 *   StandAppear          operation (p_ptMargin INOUT POINT, p_ptSecretMargin INOUT POINT)
 *                        -> IMAGE    the character standing in the doorway
 *   MoveAppear           operation (p_x INOUT INT32, p_y INOUT INT32, p_nStandX IN INT32,
 *                        p_nStandY IN INT32, p_bEnd INOUT BOOL, p_ptSecretMargin INOUT POINT)
 *                        -> IMAGE    one step of the walk from the door to the standing point
 *   MoveDisappear        operation (p_x INOUT INT32, p_y INOUT INT32, p_nDoorX IN INT32,
 *                        p_nDoorY IN INT32, p_bEnd INOUT BOOL, p_ptSecretMargin INOUT POINT)
 *                        -> IMAGE    one step of the walk back to the door
 *   Talk                 operation (p_ptMargin INOUT POINT, p_ptSecretMargin INOUT POINT)
 *                        -> IMAGE    next frame of the talking animation
 *   Stand                operation (p_ptMargin INOUT POINT, p_ptSecretMargin INOUT POINT)
 *                        -> IMAGE    next frame of the standing animation
 *
 * The in/out arguments:
 *   p_ptMargin        passed in as (0, 0); the value left in it places the window relative to
 *                     its reference position (the door point for the door frames and the first
 *                     StandAppear, the point where the character stopped for Talk and Stand).
 *                     A member that does not write it leaves the window at the reference.
 *   p_ptSecretMargin  offset of the companion window from the character window's top-left
 *                     corner. The library keeps one value per delivery, starting at (0, -8),
 *                     and passes it in on every call; a member that does not write it keeps the
 *                     previous value in force.
 *   p_x, p_y          on entry the character window's top-left corner; on return where the
 *                     library moves it for this tick.
 *   p_bEnd            passed in as false (0); set to true (1) on the tick the walk reaches its
 *                     goal. Left untouched, the walk goes on.
 *   p_nStandX/Y, p_nDoorX/Y  the goal of the walk, as the library computed it.
 *
 * Call order in one delivery: create; DoorSound (only when the door sound is switched on);
 * FromSuffix, ToSuffix; Initialize; BackgroundDoorImage, DoorImage, StandAppear; Width, Height,
 * Opacity; then per tick (about every 15 ms) OpenDoorImage eight times, MoveAppear until p_bEnd,
 * Stand or Talk while the character waits and speaks, MoveDisappear until p_bEnd, StandAppear
 * once, CloseDoorImage eight times; destroy. OpenDoorImage and CloseDoorImage share one frame
 * counter: the door is fully open after the eighth opening frame and fully shut after the
 * eighth closing frame. The library never reads Name, CharaIcon or MsgPos during a delivery.
 */

#ifndef ZMPLUGINABI_H
#define ZMPLUGINABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this contract, a major and a minor number, both written into the module's
 * descriptor (ZMPModule).
 *
 * Compatibility rule: the library accepts a module whose major version equals its own, whatever
 * either minor is; a module of another major version is refused like a file that can't be
 * loaded. A minor version only ever adds, so that modules and libraries of one major version
 * work together in both directions:
 *   - a new member of the character interface, which the library calls only on a module whose
 *     minor version says it has it (a member it does not find is never an error then);
 *   - a meaning for a field that earlier minor versions reserve (reserved fields are zero in
 *     every module built before that meaning was given, so zero always keeps the old behaviour);
 *   - a field appended to the end of ZMPModule, which the library reads only when the module's
 *     struct_size shows that the module's descriptor reaches that far.
 * Anything else (a changed layout, a changed meaning, a removed member) raises the major version.
 * Version 1 had no minor number and no size fields; its modules are refused by this library. */
#define ZMP_ABI_VERSION_MAJOR 2
#define ZMP_ABI_VERSION_MINOR 0

/* The full name of the character interface. */
#define ZMP_INTERFACE_CHARA "ZMPlugin.IZMChara"

/* The name of the one exported function, for dlsym. */
#define ZMP_ENTRY_POINT_NAME "ZMPGetModule"

/* Marks the entry point for export from a module built with hidden visibility. */
#if defined(__cplusplus)
#define ZMP_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZMP_EXPORT __attribute__((visibility("default")))
#endif

/* ------------------------------------------------------------------------------------------ */
/* Errors                                                                                      */
/* ------------------------------------------------------------------------------------------ */

/* Result of every function that can fail: ZMP_OK, or the non-zero code also written into the
 * ZMPError. The codes below are the ones the library gives a meaning to in its own messages;
 * a module may return any other non-zero value, which the library passes on as it is. */
typedef int32_t ZMPStatus;
#define ZMP_OK 0
#define ZMP_ERROR_FAILED 1        /* any failure without a more precise code */
#define ZMP_ERROR_ARGUMENT 2      /* an argument the member can't work with */
#define ZMP_ERROR_RESOURCE 3      /* an asset of the module is missing or can't be decoded */
#define ZMP_ERROR_NO_MEMORY 4     /* an allocation failed */

/* Size in bytes of ZMPError.message, terminating NUL included. */
#define ZMP_ERROR_MESSAGE_SIZE 1024

/* Owned by the library, which zero-fills it before every call that receives it.
 * On failure the module writes both fields; on success it leaves them alone. */
typedef struct ZMPError {
    /* out: the same non-zero code the function returns. */
    int32_t code;
    /* out: what went wrong, NUL-terminated UTF-8, cut to fit at a character boundary. The
     * library shows it to the user and writes it to the trace exactly as given. */
    char message[ZMP_ERROR_MESSAGE_SIZE];
} ZMPError;

/* ------------------------------------------------------------------------------------------ */
/* Values                                                                                      */
/* ------------------------------------------------------------------------------------------ */

/* The kind of an argument or of a result. */
typedef int32_t ZMPValueKind;
#define ZMP_VALUE_VOID 0   /* no value (result of nothing in this contract) */
#define ZMP_VALUE_INT32 1  /* ZMPValue.as.int32 */
#define ZMP_VALUE_BOOL 2   /* ZMPValue.as.boolean: 0 false, 1 true; read as "not 0" */
#define ZMP_VALUE_POINT 3  /* ZMPValue.as.point */
#define ZMP_VALUE_COLOR 4  /* ZMPValue.as.color */
#define ZMP_VALUE_TEXT 5   /* ZMPValue.as.text */
#define ZMP_VALUE_BYTES 6  /* ZMPValue.as.bytes */
#define ZMP_VALUE_IMAGE 7  /* ZMPValue.as.image, shown by the library without copying */
#define ZMP_VALUE_ICON 8   /* ZMPValue.as.image, 16 x 16, copied by the library */

/* A point or an offset, screen pixels. */
typedef struct ZMPPoint {
    int32_t x;
    int32_t y;
} ZMPPoint;

/* A colour as 0xAARRGGBB (alpha in the top byte; 0xFF is opaque). Yellow is 0xFFFFFF00. */
typedef uint32_t ZMPColor;

/* The transparent key colour of every image a module returns: opaque yellow. */
#define ZMP_KEY_COLOR ((ZMPColor)0xFFFFFF00u)

/* A text: UTF-16 code units in native byte order, not terminated. units == NULL (with
 * length 0) is an absent text; a non-NULL pointer with length 0 is an empty one. The library
 * copies the units at once. */
typedef struct ZMPText {
    const uint16_t* units;
    int32_t length; /* number of code units, >= 0 */
} ZMPText;

/* A byte stream (the door sound). data == NULL with size 0 is an absent stream. The library
 * copies the bytes at once. */
typedef struct ZMPBytes {
    const uint8_t* data;
    int32_t size; /* bytes, >= 0 */
} ZMPBytes;

/* An image: rows of 32-bit pixels 0xAARRGGBB in native byte order, not premultiplied, top row
 * first. pixels == NULL is an absent image (a missing resource); the library treats it as a
 * failure of the call.
 *
 * Images (ZMP_VALUE_IMAGE) belong to the object. The pixels must stay valid and at the same
 * address until the object is destroyed, and the module must not change them while the object
 * lives once they have been returned: the library shows them without copying, and a module may,
 * and should, return the same image again and again. The library turns the key colour
 * transparent in place: every pixel equal to ZMP_KEY_COLOR becomes 0x00FFFF00 (alpha 0). A
 * module that draws from an image it has already returned must therefore treat 0x00FFFF00 as
 * the key colour as well.
 *
 * The icon (ZMP_VALUE_ICON) is 16 x 16 with its own alpha (no key colour); the library copies
 * it at once, so its pixels need only live until the next call on the object. */
typedef struct ZMPImage {
    uint32_t* pixels;
    int32_t width;  /* pixels, > 0 */
    int32_t height; /* pixels, > 0 */
    int32_t stride; /* bytes from the start of one row to the next, a multiple of 4, >= 4 * width */
} ZMPImage;

/* One argument or result. The library sets kind (from the member table) and, for IN and INOUT
 * arguments, the payload; the module reads the payload and, for INOUT arguments and the result,
 * writes it. A module never changes kind. */
typedef struct ZMPValue {
    ZMPValueKind kind;
    union {
        int32_t int32;
        int32_t boolean;
        ZMPPoint point;
        ZMPColor color;
        ZMPText text;
        ZMPBytes bytes;
        ZMPImage image;
    } as;
} ZMPValue;

/* ------------------------------------------------------------------------------------------ */
/* Members                                                                                     */
/* ------------------------------------------------------------------------------------------ */

typedef int32_t ZMPMemberKind;
#define ZMP_MEMBER_PROPERTY 1  /* a read-only property: no arguments, one result */
#define ZMP_MEMBER_OPERATION 2 /* an operation: arguments as listed, one result */

/* Direction flags of an argument. */
#define ZMP_ARG_IN 0u    /* read by the module; whatever it writes there is ignored */
#define ZMP_ARG_INOUT 1u /* read by the module; the value it leaves is copied back to the caller */

typedef struct ZMPArgument {
    const char* name;  /* the argument's name, for messages ("p_ptMargin") */
    ZMPValueKind kind; /* ZMP_VALUE_INT32, _BOOL or _POINT in this contract */
    uint32_t flags;    /* ZMP_ARG_IN or ZMP_ARG_INOUT */
} ZMPArgument;

/* Calls one member on one object.
 *   object  in: an object created by the create function of the class that lists this member.
 *   args    in/out: argument_count values in the member's order, kinds already set by the
 *           library; NULL when argument_count is 0.
 *   result  out: kind already set to result_kind and the payload zero-filled; the module writes
 *           the payload.
 *   error   out: zero-filled by the library; written only on failure.
 * Returns ZMP_OK, or the non-zero code written into *error. Never throws.
 * Thread: the object's thread (see the conventions above). */
typedef ZMPStatus (*ZMPCallFunction)(void* object, ZMPValue* args, ZMPValue* result, ZMPError* error);

typedef struct ZMPMember {
    const char* name;            /* "Name", "Initialize", ... unique within the class */
    ZMPMemberKind kind;          /* ZMP_MEMBER_PROPERTY or ZMP_MEMBER_OPERATION */
    ZMPValueKind result_kind;    /* kind of the result */
    uint32_t argument_count;     /* 0 for a property */
    const ZMPArgument* arguments; /* argument_count entries in call order; may be NULL when 0 */
    ZMPCallFunction call;        /* never NULL */
    const void* reserved[2];     /* zero; given a meaning only by a later minor version */
} ZMPMember;

/* ------------------------------------------------------------------------------------------ */
/* Classes and the module                                                                      */
/* ------------------------------------------------------------------------------------------ */

/* Flags of a class description. */
#define ZMP_CLASS_PUBLIC 1u    /* visible to the library; only public classes are used */
#define ZMP_CLASS_ABSTRACT 2u  /* not creatable; create may be NULL */
#define ZMP_CLASS_INTERFACE 4u /* an interface declaration, not a class; never created */

/* Creates one object with the class's parameterless constructor.
 *   error  out: zero-filled by the library; written only on failure.
 * Returns the new object, or NULL after writing a non-zero code and a message into *error.
 * Thread: the thread that will call the object. */
typedef void* (*ZMPCreateFunction)(ZMPError* error);

/* Destroys an object made by the same class's create function and releases what it owns,
 * its images included. Never fails. Thread: the object's thread. */
typedef void (*ZMPDestroyFunction)(void* object);

typedef struct ZMPClass {
    const char* full_name;            /* "Namespace.ClassName" */
    uint32_t flags;                   /* ZMP_CLASS_* bits */
    uint32_t interface_count;
    const char* const* interfaces;    /* full names of the implemented interfaces, interface_count
                                         entries; may be NULL when 0 */
    ZMPCreateFunction create;         /* NULL for abstract classes and interfaces */
    ZMPDestroyFunction destroy;       /* NULL exactly when create is NULL */
    uint32_t member_count;
    const ZMPMember* members;         /* member_count entries, in declaration order */
    const void* reserved[2];          /* zero; given a meaning only by a later minor version */
} ZMPClass;

typedef struct ZMPModule {
    int32_t abi_major;                /* ZMP_ABI_VERSION_MAJOR of the header the module was built
                                         with; the first field in every version of the contract */
    int32_t abi_minor;                /* ZMP_ABI_VERSION_MINOR of that header */
    uint32_t struct_size;             /* sizeof(ZMPModule) as the module was built; the library
                                         reads no field that ends beyond it */
    uint32_t class_count;
    const ZMPClass* classes;          /* class_count entries, in declaration order */
} ZMPModule;

/* The module's one entry point, exported as ZMP_ENTRY_POINT_NAME:
 *     ZMP_EXPORT const ZMPModule* ZMPGetModule(void);
 * Returns the module's descriptor, or NULL when the module can't work at all (the library then
 * refuses it like a file that can't be loaded). Never throws. Thread: any; see above. */
typedef const ZMPModule* (*ZMPGetModuleFunction)(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZMPLUGINABI_H */
