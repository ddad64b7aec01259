// The boundary of every export: no exception leaves the library; a caught one gives the
// export's failure result and sets the library's last-error code.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

namespace acqlink {

enum LastError : int32_t {
    ErrNone = 0,
    ErrException = 1,    // an internal error was caught at the boundary
    ErrOutOfMemory = 2,
};

void setLastError(int32_t code);
int32_t lastError();

template <typename R, typename F>
R guarded(R failure, F &&f) noexcept
{
    try {
        return std::forward<F>(f)();
    } catch (const std::bad_alloc &) {
        setLastError(ErrOutOfMemory);
    } catch (...) {
        setLastError(ErrException);
    }
    return failure;
}

template <typename F>
void guardedVoid(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (const std::bad_alloc &) {
        setLastError(ErrOutOfMemory);
    } catch (...) {
        setLastError(ErrException);
    }
}

} // namespace acqlink
