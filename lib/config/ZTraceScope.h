#pragma once

#include "config/ZTrace.h"

// Writes "<name> start" at debug level when constructed and "<name> end" when destroyed, so an
// operation traces its end on every way out, returns and exceptions alike:
//     ZTraceScope scope("ZConfig::GetSystemProfile");
class ZTraceScope
{
public:
    explicit ZTraceScope(const char* p_szName) : m_szName(p_szName)
    {
        if (ZTrace::TraceLogLevel() >= 4)
            ZTrace::TraceDebug(QLatin1String(m_szName) + QLatin1String(" start"));
    }
    ~ZTraceScope()
    {
        if (ZTrace::TraceLogLevel() >= 4)
            ZTrace::TraceDebug(QLatin1String(m_szName) + QLatin1String(" end"));
    }
    ZTraceScope(const ZTraceScope&) = delete;
    ZTraceScope& operator=(const ZTraceScope&) = delete;

private:
    const char* m_szName;
};
