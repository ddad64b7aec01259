#pragma once
// Export marking and the guard every plug-in export runs its body in. Plug-ins are built with
// hidden visibility; only the contract's C names are exported. No exception leaves an export:
// the guard turns it into the export's failure result.

#include <exception>
#include <utility>

#define JX_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

template <typename Result, typename Body>
Result GuardedExport(Result failure, Body &&body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void GuardedExportVoid(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}
