#include "plugin/ZPluginModule.h"

#include "platform/ZError.h"

#include <QFile>

#include <cstring>
#include <dlfcn.h>

const ZMPModule* ZPluginModule::Load(const QString& p_sPath)
{
    // RTLD_LOCAL keeps each module's symbols to itself: every module carries its own copy of the
    // same contract and template code.
    void* hHandle = dlopen(QFile::encodeName(p_sPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!hHandle)
        throw ZError(QString::fromLocal8Bit(dlerror()));

    const auto fnGetModule = reinterpret_cast<ZMPGetModuleFunction>(dlsym(hHandle, ZMP_ENTRY_POINT_NAME));
    if (!fnGetModule)
        throw ZError(QStringLiteral("The file '%1' is not a character module: it has no entry point %2.")
                         .arg(p_sPath, QLatin1String(ZMP_ENTRY_POINT_NAME)));

    const ZMPModule* hModule = fnGetModule();
    if (!hModule)
        throw ZError(QStringLiteral("The character module '%1' did not describe itself.").arg(p_sPath));
    if (hModule->abi_version != ZMP_ABI_VERSION)
        throw ZError(QStringLiteral("The character module '%1' was built for contract version %2; this library uses version %3.")
                         .arg(p_sPath).arg(hModule->abi_version).arg(ZMP_ABI_VERSION));
    return hModule;
}

namespace {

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

} // namespace

const ZMPClass* ZPluginModule::FindCharaClass(const ZMPModule& p_hModule)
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
