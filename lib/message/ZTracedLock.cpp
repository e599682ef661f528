/*
 * Surrounds a named lock with trace lines and releases it on destruction, telling a timeout
 * (false) from an abandoned lock (exception).
 */
#include "message/ZTracedLock.h"

#include "config/ZTrace.h"
#include "platform/ZError.h"

ZTracedLock::~ZTracedLock()
{
    // m_hLock is empty if Acquire was never called, as when the caller failed earlier; then
    // nothing is released or traced.
    if (m_hLock && m_hLock->IsHeld()) {
        m_hLock->Release();
        ZTrace::TraceInformation(m_hTexts.sRelease);
    }
}

bool ZTracedLock::Acquire(const QString& p_sName, int p_nTimeoutMs)
{
    ZTrace::TraceInformation(m_hTexts.sBuild);
    m_hLock.emplace(p_sName);
    ZTrace::TraceInformation(m_hTexts.sWait);
    switch (m_hLock->Wait(p_nTimeoutMs)) {
    case ZNamedLock::ZLockResult_Acquired:
        return true;
    case ZNamedLock::ZLockResult_TimedOut:
        ZTrace::TraceError(0, m_hTexts.sTimeout);
        return false;
    case ZNamedLock::ZLockResult_Abandoned:
        break;
    }
    throw ZError(QStringLiteral("The lock %1 was abandoned: its holder (process %2) ended without releasing it.")
                     .arg(p_sName)
                     .arg(m_hLock->AbandonedHolder()));
}
