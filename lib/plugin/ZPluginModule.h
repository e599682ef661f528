#pragma once

#include "plugin/ZMPluginAbi.h"

#include <QString>

// Loading a character module and finding its character class. Modules are never unloaded:
// their descriptors, and the code behind every object made from them, stay valid for the rest of
// the process, and loading the same file again hands back the same module.
class ZPluginModule
{
public:
    // Loads the module at p_sPath and returns its descriptor. Throws ZError when the file can't
    // be loaded, exports no entry point, yields no descriptor, or was built for another version
    // of the contract.
    static const ZMPModule* Load(const QString& p_sPath);

    // The first class, in declaration order, that is a public, concrete class implementing the
    // character interface (full name compared exactly); null when there is none. Throws ZError
    // when the descriptor's class list is malformed.
    static const ZMPClass* FindCharaClass(const ZMPModule& p_hModule);
};
