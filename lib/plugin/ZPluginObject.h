#pragma once

#include "plugin/ZMPluginAbi.h"

#include <memory>
#include <span>
#include <vector>

// One object of a character class, owned: created with the class's create function and
// destroyed with its destroy function. Members are called by name; a call checks that the member
// has the form the caller expects, and a failure inside the module comes back as ZPluginError
// with the module's code and message. The member a name stands for is looked up once: the object
// remembers it by the address of the name the caller passes (a literal in practice), so later
// calls compare no strings.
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

    // One member found for one call shape. Keyed by addresses: the caller's name and signature.
    struct ZFoundMember {
        const char* szName;
        const ZMPArgument* pSignature;
        size_t nArguments;
        ZMPMemberKind nKind;
        ZMPValueKind nResultKind;
        const ZMPMember* pMember;
    };
    const ZMPMember& CachedMember(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                                  std::span<const ZMPArgument> p_hSignature);

    const ZMPClass& m_hClass;
    void* m_hObject;
    std::vector<ZFoundMember> m_hFound;
};
