#pragma once
// Bounds in tests guard against a hang; they never say how fast something must be. A bound is
// stated for a quiet plain build and multiplied by the tree's time factor: the sanitizer trees run
// many programs at once, several times slower, on machines that may be loaded besides. Without Qt,
// for stand-in libraries and simulators as well as test programs.

#include <chrono>
#include <climits>
#include <cstdlib>

#ifndef JX_TEST_TIME_FACTOR
#define JX_TEST_TIME_FACTOR 1
#endif

namespace jx::test {

// The tree's factor (set at configure time), or JX_TEST_TIME_FACTOR from the environment (which
// CTest sets, and a person may raise for one run on a slower machine); at least 1.
inline int TimeFactor()
{
    static const int factor = [] {
        const char *text = std::getenv("JX_TEST_TIME_FACTOR");
        const int value = text ? std::atoi(text) : JX_TEST_TIME_FACTOR;
        return value < 1 ? 1 : value;
    }();
    return factor;
}

// The default guard: two minutes on a quiet plain build.
constexpr int kHangGuardMs = 120000;

// `ms` scaled by the factor, kept within an int.
inline int HangBound(int ms = kHangGuardMs)
{
    const long long scaled = static_cast<long long>(ms) * TimeFactor();
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}

// The same bound as a duration, for waits on threads, futures and condition variables.
inline std::chrono::milliseconds HangGuard(int ms = kHangGuardMs)
{
    return std::chrono::milliseconds(HangBound(ms));
}

} // namespace jx::test
