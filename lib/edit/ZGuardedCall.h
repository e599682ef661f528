#pragma once

#include "config/ZTrace.h"
#include "platform/ZError.h"

#include <exception>

// Runs a call into an owner's handler (an event raised by a control) and ignores whatever it
// throws, so a failing handler can never stop the change that raised the event. The failure
// is written as a debug line, since the control itself has nothing to report.
template <typename Call>
void ZGuardedCall(Call&& p_fnCall)
{
    try {
        p_fnCall();
    } catch (const std::exception& e) {
        ZTrace::TraceDebug(QStringLiteral("An event handler failed: {0}"), {ZErrorMessage(e)});
    } catch (...) {
        ZTrace::TraceDebug(QStringLiteral("An event handler failed."));
    }
}
