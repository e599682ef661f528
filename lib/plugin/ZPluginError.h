#pragma once

#include "ZMessageLibExport.h"

#include "platform/ZError.h"

// A failure raised inside a character module, carried across the module boundary as a code and
// a message and raised again, unchanged, to whoever called the module through ZPluginManager.
class ZM_EXPORT ZPluginError : public ZError
{
public:
    ZPluginError(qint32 p_nCode, const QString& p_sMessage) : ZError(p_sMessage), m_nCode(p_nCode) {}

    // The module's own non-zero code (see ZMP_ERROR_* in ZMPluginAbi.h).
    qint32 Code() const noexcept { return m_nCode; }

private:
    qint32 m_nCode;
};
