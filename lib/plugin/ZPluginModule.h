#pragma once

#include "plugin/ZMPluginAbi.h"

#include <QString>

// Loading a character module and finding its character class. A module the library accepts is
// never unloaded: its descriptor, and the code behind every object made from it, stay valid for
// the rest of the process, and loading the same file again hands back the same module. A module
// it refuses is unloaded at once.
class ZPluginModule
{
public:
    // Loads the module at p_sPath and returns its character class: the first class, in
    // declaration order, that is a public, concrete class implementing the character interface
    // (full name compared exactly). Null when the module holds no such class. Throws ZError when
    // the file can't be loaded, exports no entry point, yields no descriptor, was built for
    // another major version of the contract, or describes its classes in a malformed way.
    static const ZMPClass* LoadCharaClass(const QString& p_sPath);
};
