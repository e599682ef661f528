#pragma once

#include "plugin/ZMPluginAbi.h"

#include <memory>
#include <span>

// One object of a character class, owned: created with the class's create function and
// destroyed with its destroy function. Members are called by name; a call checks that the member
// has the form the caller expects, and a failure inside the module comes back as ZPluginError
// with the module's code and message.
class ZPluginObject
{
public:
    // Creates an object of p_hClass. Throws ZPluginError when the module's constructor fails and
    // ZError when the class can't be created at all.
    static std::unique_ptr<ZPluginObject> Create(const ZMPClass& p_hClass);
    ~ZPluginObject();
    ZPluginObject(const ZPluginObject&) = delete;
    ZPluginObject& operator=(const ZPluginObject&) = delete;

    // Reads the property p_szName, of result kind p_nResultKind.
    ZMPValue Read(const char* p_szName, ZMPValueKind p_nResultKind);
    // Calls the operation p_szName, whose arguments must be declared as p_hSignature. p_hArgs holds
    // one value per argument, kinds and in values set; after a successful call the in/out values in
    // it are the module's. Returns the result.
    ZMPValue Call(const char* p_szName, ZMPValueKind p_nResultKind, std::span<const ZMPArgument> p_hSignature,
                  std::span<ZMPValue> p_hArgs);

private:
    ZPluginObject(const ZMPClass& p_hClass, void* p_hObject);

    ZMPValue Invoke(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                    std::span<const ZMPArgument> p_hSignature, std::span<ZMPValue> p_hArgs);
    const ZMPMember& FindMember(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                                std::span<const ZMPArgument> p_hSignature) const;

    const ZMPClass& m_hClass;
    void* m_hObject;
};
