#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// The machine-wide settings beside the library ("ZMessenger.zml"): the port of the host's
// connections and where and how much the trace log writes.
class ZM_EXPORT ZSystemProfile
{
public:
    ZSystemProfile() = default;

    quint16 PortNumber() const { return m_nPortNumber; }
    void SetPortNumber(quint16 p_nPortNumber) { m_nPortNumber = p_nPortNumber; }

    // The level handed to ZTrace::SetTraceLogLevel.
    qint32 TraceLevel() const { return m_nTraceLevel; }
    void SetTraceLevel(qint32 p_nTraceLevel) { m_nTraceLevel = p_nTraceLevel; }

    // The directory handed to ZTrace::SetTraceDirectory, relative to the library directory.
    QString TraceDirectory() const { return m_sTraceDirectory; }
    void SetTraceDirectory(const QString& p_sTraceDirectory) { m_sTraceDirectory = p_sTraceDirectory; }

    friend bool operator==(const ZSystemProfile&, const ZSystemProfile&) = default;

private:
    quint16 m_nPortNumber = 34344;
    qint32 m_nTraceLevel = 1;
    QString m_sTraceDirectory = QStringLiteral(".\\Trace");
};
