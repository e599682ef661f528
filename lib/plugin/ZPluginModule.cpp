#include "plugin/ZPluginModule.h"

#include "platform/ZError.h"

#include <QFile>

#include <cstddef>
#include <cstring>

#include <dlfcn.h>

namespace {

// A module the library refuses is unloaded again; one it accepts stays loaded for good.
struct ZModuleHandle {
    explicit ZModuleHandle(void* p_hHandle) : hHandle(p_hHandle) {}
    ~ZModuleHandle()
    {
        if (hHandle)
            dlclose(hHandle);
    }
    ZModuleHandle(const ZModuleHandle&) = delete;
    ZModuleHandle& operator=(const ZModuleHandle&) = delete;
    void Keep() { hHandle = nullptr; }

    void* hHandle;
};

// The smallest descriptor of this major version: everything up to and including the class list.
constexpr uint32_t s_nMinimalDescriptorSize = offsetof(ZMPModule, classes) + sizeof(ZMPModule::classes);

bool Implements(const ZMPClass& p_hClass, const char* p_szInterface)
{
    if (p_hClass.interface_count > 0 && !p_hClass.interfaces)
        throw ZError(QStringLiteral("The class list of the character module is malformed."));
    for (uint32_t i = 0; i < p_hClass.interface_count; ++i) {
        const char* szName = p_hClass.interfaces[i];
        if (szName && std::strcmp(szName, p_szInterface) == 0)
            return true;
    }
    return false;
}

// The first class, in declaration order, that is a public, concrete class implementing the
// character interface (full name compared exactly); null when there is none.
const ZMPClass* FindCharaClass(const ZMPModule& p_hModule)
{
    if (p_hModule.class_count > 0 && !p_hModule.classes)
        throw ZError(QStringLiteral("The class list of the character module is malformed."));

    for (uint32_t i = 0; i < p_hModule.class_count; ++i) {
        const ZMPClass& hClass = p_hModule.classes[i];
        if (!hClass.full_name)
            throw ZError(QStringLiteral("The class list of the character module is malformed."));
        const bool bConcreteClass = !(hClass.flags & (ZMP_CLASS_ABSTRACT | ZMP_CLASS_INTERFACE));
        if ((hClass.flags & ZMP_CLASS_PUBLIC) && bConcreteClass && Implements(hClass, ZMP_INTERFACE_CHARA))
            return &hClass;
    }
    return nullptr;
}

} // namespace

const ZMPClass* ZPluginModule::LoadCharaClass(const QString& p_sPath)
{
    // RTLD_LOCAL keeps each module's symbols to itself: every module carries its own copy of the
    // same contract and template code.
    ZModuleHandle hHandle{dlopen(QFile::encodeName(p_sPath).constData(), RTLD_NOW | RTLD_LOCAL)};
    if (!hHandle.hHandle)
        throw ZError(QString::fromLocal8Bit(dlerror()));

    const auto fnGetModule = reinterpret_cast<ZMPGetModuleFunction>(dlsym(hHandle.hHandle, ZMP_ENTRY_POINT_NAME));
    if (!fnGetModule)
        throw ZError(QStringLiteral("The file '%1' is not a character module: it has no entry point %2.")
                         .arg(p_sPath, QLatin1String(ZMP_ENTRY_POINT_NAME)));

    const ZMPModule* hModule = fnGetModule();
    if (!hModule)
        throw ZError(QStringLiteral("The character module '%1' did not describe itself.").arg(p_sPath));
    // The major version is the first field in every version of the contract, so it can be read
    // before anything else is known about the descriptor.
    if (hModule->abi_major != ZMP_ABI_VERSION_MAJOR)
        throw ZError(QStringLiteral("The character module '%1' was built for contract version %2; this library uses version %3.")
                         .arg(p_sPath).arg(hModule->abi_major).arg(ZMP_ABI_VERSION_MAJOR));
    if (hModule->struct_size < s_nMinimalDescriptorSize)
        throw ZError(QStringLiteral("The character module '%1' describes itself in %2 bytes, fewer than contract version %3 needs.")
                         .arg(p_sPath).arg(hModule->struct_size).arg(ZMP_ABI_VERSION_MAJOR));
    const ZMPClass* hClass = FindCharaClass(*hModule);
    if (hClass)
        hHandle.Keep();
    return hClass;
}

