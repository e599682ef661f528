// The module descriptor of a character module: one public class implementing
// "ZMPlugin.IZMChara", whose members call the class's ZCharaTemplate operations.
//
// Every call is guarded: an exception never leaves the module but comes back as a status code
// and a message. A frame operation whose image is missing from the resource set fails with
// ZMP_ERROR_RESOURCE and names the image, so a delivery ends with a message that says what is
// wrong with the module.
#pragma once

#include "ZCharaTemplate.h"
#include "ZMPluginAbi.h"

#include <string>

class ZCharaModule
{
public:
    // p_sClassName is the class's full name, "<Namespace>.ZMsgChara"; p_pCreate is
    // &ZCharaModule::Create<the class>.
    ZCharaModule(std::string p_sClassName, ZMPCreateFunction p_pCreate);
    ZCharaModule(const ZCharaModule&) = delete;
    ZCharaModule& operator=(const ZCharaModule&) = delete;

    // Valid and unchanged while the module is loaded.
    const ZMPModule* Descriptor() const { return &m_stModule; }

    // The class's create function: a new Chara with its parameterless constructor, or null
    // after an error.
    template <class Chara>
    static void* Create(ZMPError* p_pError)
    {
        return Guarded(p_pError, [] { return static_cast<ZCharaTemplate*>(new Chara()); });
    }

private:
    using ZNewFunction = ZCharaTemplate* (*)();
    // Runs p_pNew, turning whatever it throws into null and the library's error record.
    static void* Guarded(ZMPError* p_pError, ZNewFunction p_pNew);
    static void Destroy(void* p_pObject);

    std::string m_sClassName;
    ZMPClass m_stClass{};
    ZMPModule m_stModule{};
};
