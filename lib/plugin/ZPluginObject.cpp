/*
 * Reaches a module's object through its class's member table. Create builds the object and pairs
 * it with its class; Read and Call both end in Invoke, which finds the table entry through
 * CachedMember, runs it on a copy of the arguments and turns a bad status or an escaped exception
 * into a ZPluginError. FindMember runs only when the cache has no entry, and a member missing
 * there is a plain ZError. The class is held by reference, so its descriptor must outlive the
 * object.
 */
#include "plugin/ZPluginObject.h"

#include "plugin/ZPluginError.h"

#include <cstring>
#include <vector>

namespace {

ZPluginError ModuleError(ZMPStatus p_nStatus, const ZMPError& p_hError)
{
    // The read is bounded because a text that fills the whole buffer may have no terminating zero.
    const QString sMessage = QString::fromUtf8(p_hError.message, qsizetype(strnlen(p_hError.message, ZMP_ERROR_MESSAGE_SIZE)));
    if (sMessage.isEmpty())
        return ZPluginError(p_nStatus, QStringLiteral("The character module failed with code %1.").arg(p_nStatus));
    return ZPluginError(p_nStatus, sMessage);
}

// A C++ exception thrown through the module boundary is the module's fault; it must not unwind
// into the caller as something it can't recognise.
ZPluginError EscapedException()
{
    return ZPluginError(ZMP_ERROR_FAILED, QStringLiteral("The character module let an exception escape."));
}

// Kinds and flags must match position by position, so an argument declared in/out on one side only
// is a mismatch. Two empty lists match even when the member's argument pointer is null.
bool SameSignature(const ZMPMember& p_hMember, std::span<const ZMPArgument> p_hSignature)
{
    if (p_hMember.argument_count != p_hSignature.size())
        return false;
    if (p_hMember.argument_count > 0 && !p_hMember.arguments)
        return false;
    for (size_t i = 0; i < p_hSignature.size(); ++i) {
        if (p_hMember.arguments[i].kind != p_hSignature[i].kind || p_hMember.arguments[i].flags != p_hSignature[i].flags)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<ZPluginObject> ZPluginObject::Create(const ZMPClass& p_hClass)
{
    // Checked before create runs, so no object comes into being that the destructor couldn't
    // destroy.
    if (!p_hClass.create || !p_hClass.destroy)
        throw ZError(QStringLiteral("No parameterless constructor defined for type '%1'.").arg(QString::fromUtf8(p_hClass.full_name)));

    ZMPError hError{};
    void* hObject = nullptr;
    try {
        hObject = p_hClass.create(&hError);
    } catch (...) {
        throw EscapedException();
    }
    // A null object is the only sign of failure here. If the module left the code at ZMP_OK,
    // ZMP_ERROR_FAILED replaces it, so the exception never carries a success code.
    if (!hObject)
        throw ModuleError(hError.code != ZMP_OK ? hError.code : ZMP_ERROR_FAILED, hError);
    return std::unique_ptr<ZPluginObject>(new ZPluginObject(p_hClass, hObject));
}

ZPluginObject::ZPluginObject(const ZMPClass& p_hClass, void* p_hObject) : m_hClass(p_hClass), m_hObject(p_hObject) {}

ZPluginObject::~ZPluginObject()
{
    try {
        m_hClass.destroy(m_hObject);
    } catch (...) {
        // Destroying never fails by contract; a module that throws anyway must not end the process.
    }
}

ZMPValue ZPluginObject::Read(const char* p_szName, ZMPValueKind p_nResultKind)
{
    return Invoke(p_szName, ZMP_MEMBER_PROPERTY, p_nResultKind, {}, {});
}

ZMPValue ZPluginObject::Call(const char* p_szName, ZMPValueKind p_nResultKind, std::span<const ZMPArgument> p_hSignature,
                             std::span<ZMPValue> p_hArgs)
{
    return Invoke(p_szName, ZMP_MEMBER_OPERATION, p_nResultKind, p_hSignature, p_hArgs);
}

ZMPValue ZPluginObject::Invoke(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                               std::span<const ZMPArgument> p_hSignature, std::span<ZMPValue> p_hArgs)
{
    // Resolved before the module is entered: a missing or differently declared member throws
    // without any module code having run.
    const ZMPMember& hMember = CachedMember(p_szName, p_nKind, p_nResultKind, p_hSignature);

    // The module works on a copy, so a failed call leaves the caller's arguments as they were.
    std::vector<ZMPValue> hArgs(p_hArgs.begin(), p_hArgs.end());
    ZMPValue hResult{};
    hResult.kind = p_nResultKind;
    ZMPError hError{};
    ZMPStatus nStatus = ZMP_OK;
    try {
        nStatus = hMember.call(m_hObject, hArgs.empty() ? nullptr : hArgs.data(), &hResult, &hError);
    } catch (...) {
        throw EscapedException();
    }
    if (nStatus != ZMP_OK)
        throw ModuleError(nStatus, hError);

    // Copies back only the value, not the kind, and only for in/out arguments. The index runs over
    // the signature, so p_hArgs must hold at least as many values as p_hSignature.
    for (size_t i = 0; i < p_hSignature.size(); ++i) {
        if (p_hSignature[i].flags & ZMP_ARG_INOUT)
            p_hArgs[i].as = hArgs[i].as;
    }
    // Set again because the module could write to the whole result; the caller gets the kind it
    // asked for.
    hResult.kind = p_nResultKind;
    return hResult;
}

const ZMPMember& ZPluginObject::CachedMember(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                                             std::span<const ZMPArgument> p_hSignature)
{
    // Compares addresses, not text. Equal names at two addresses merely make two entries, but a
    // buffer reused for another name would find the old member, so names and signatures must stay
    // unchanged while the object lives.
    for (const ZFoundMember& st : m_hFound) {
        if (st.szName == p_szName && st.pSignature == p_hSignature.data() && st.nArguments == p_hSignature.size()
            && st.nKind == p_nKind && st.nResultKind == p_nResultKind)
            return *st.pMember;
    }
    const ZMPMember& hMember = FindMember(p_szName, p_nKind, p_nResultKind, p_hSignature);
    // Reached only after a successful search, since FindMember throws otherwise; a failed lookup
    // is repeated next time. The entry points into the class's table, so growth of m_hFound leaves
    // returned references valid.
    m_hFound.push_back({p_szName, p_hSignature.data(), p_hSignature.size(), p_nKind, p_nResultKind, &hMember});
    return hMember;
}

const ZMPMember& ZPluginObject::FindMember(const char* p_szName, ZMPMemberKind p_nKind, ZMPValueKind p_nResultKind,
                                           std::span<const ZMPArgument> p_hSignature) const
{
    if (m_hClass.member_count > 0 && m_hClass.members) {
        for (uint32_t i = 0; i < m_hClass.member_count; ++i) {
            const ZMPMember& hMember = m_hClass.members[i];
            if (!hMember.name || std::strcmp(hMember.name, p_szName) != 0)
                continue;
            if (hMember.kind == p_nKind && hMember.result_kind == p_nResultKind && hMember.call
                && SameSignature(hMember, p_hSignature))
                return hMember;
            // The first entry with the name decides. If it has another kind, result or signature,
            // a later entry of the same name isn't tried and the error below is thrown.
            break;
        }
    }
    const QString sKind = p_nKind == ZMP_MEMBER_PROPERTY ? QStringLiteral("Property") : QStringLiteral("Method");
    throw ZError(QStringLiteral("%1 '%2.%3' not found.").arg(sKind, QString::fromUtf8(m_hClass.full_name), QLatin1String(p_szName)));
}
