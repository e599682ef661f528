#pragma once

#include "ZMessageLibExport.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <atomic>

// The daily trace log of the process.
//
// Two process-wide settings, a level and a directory, decide what is written where. Each call
// that passes the level test appends one line to <directory>/ZM<yyyyMMdd>.log in code page 932:
//     yyyy/MM/dd hh:mm:ss,TAG,nnnnnnnn,description CR LF
// with the hour on the 12-hour clock (01 to 12, no AM/PM), TAG one of ERR, WRN, INF, DBG (---
// for any other level) and the number as eight lower-case hex digits. The file is opened and
// closed for every line, so the log is complete up to the last line at any moment. Nothing that
// goes wrong while tracing reaches the caller: the line is dropped.
//
// Threads: every operation may be called from any thread. Lines of one process are serialised,
// so none is lost under contention; across processes each line is written with one append.
class ZM_EXPORT ZTrace
{
public:
    // Sets the process-wide level to 1 and the directory to "./Trace", relative to the current
    // directory of the process. The object itself holds nothing.
    ZTrace();

    static void TraceDebug(const QString& p_sDescription, const QVariantList& p_hArrayArg = {});
    static void TraceInformation(const QString& p_sDescription, const QVariantList& p_hArrayArg = {});
    static void TraceWarning(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg = {});
    static void TraceError(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg = {});

    // Sets the directory to p_pszDir joined to the library directory ("\" is read as "/"); an
    // absolute p_pszDir replaces the library directory. Throws ZArgumentError for an absent (null)
    // text and keeps the old setting. The directory is created by the first line written.
    static void SetTraceDirectory(const QString& p_pszDir, const QVariantList& p_hArrayArg = {});
    // Sets the highest level written; 0 or less writes nothing. Any value is accepted.
    static void SetTraceLogLevel(qint32 p_nLevel);

    // The current settings, for the host and for tests.
    static QString TraceDirectory();
    static qint32 TraceLogLevel();

    // Replaces the clock the lines are stamped with (nullptr restores the local clock). For tests.
    using Clock = QDateTime (*)();
    static void SetClock(Clock p_fnClock);

protected:
    // Writes one line without a level test.
    static void Trace(qint32 p_nLevel, qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg);

private:
    // The level test comes before anything else and is inlined into the caller, so a suppressed
    // line costs one relaxed load and one comparison.
    static bool IsEnabled(qint32 p_nLevel) { return s_nTraceLevel.load(std::memory_order_relaxed) >= p_nLevel; }

    static inline std::atomic<qint32> s_nTraceLevel{0};
};

inline void ZTrace::TraceDebug(const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(4))
        Trace(4, 0, p_sDescription, p_hArrayArg);
}

inline void ZTrace::TraceInformation(const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(3))
        Trace(3, 0, p_sDescription, p_hArrayArg);
}

inline void ZTrace::TraceWarning(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(2))
        Trace(2, p_nNumber, p_sDescription, p_hArrayArg);
}

inline void ZTrace::TraceError(qint32 p_nNumber, const QString& p_sDescription, const QVariantList& p_hArrayArg)
{
    if (IsEnabled(1))
        Trace(1, p_nNumber, p_sDescription, p_hArrayArg);
}

inline qint32 ZTrace::TraceLogLevel()
{
    return s_nTraceLevel.load(std::memory_order_relaxed);
}
