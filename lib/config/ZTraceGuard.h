#pragma once

#include "config/ZTrace.h"
#include "platform/ZError.h"

#include <type_traits>
#include <utility>

// The frame of every operation that reports failure as a result: run the body; if it throws,
// write the operation's error line (a fixed text ending in "{0}", with the failure's message as
// the argument, number 0) and return false. A body returning bool passes its own answer on.
//     return ZTraceGuard(QStringLiteral("設定の読み込みに失敗しました。{0}"), [&] { ... });
template <typename Body>
bool ZTraceGuard(const QString& p_sErrorText, Body&& p_fnBody)
{
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body>, bool>) {
            return std::forward<Body>(p_fnBody)();
        } else {
            std::forward<Body>(p_fnBody)();
            return true;
        }
    } catch (const std::exception& e) {
        ZTrace::TraceError(0, p_sErrorText, {ZErrorMessage(e)});
    } catch (...) {
        ZTrace::TraceError(0, p_sErrorText, {QStringLiteral("Unknown error.")});
    }
    return false;
}
