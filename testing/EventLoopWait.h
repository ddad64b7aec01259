#pragma once
// Waits in tests wait for the event they need; their bound only guards against a hang. A bound
// is stated for a quiet plain build and multiplied by the tree's time factor: the sanitizer trees
// run many programs at once, several times slower, on machines that may be loaded besides.

#include <QTest>

#include <climits>
#include <cstdlib>

#ifndef JX_TEST_TIME_FACTOR
#define JX_TEST_TIME_FACTOR 1
#endif

namespace jx::test {

// The tree's factor (set at configure time), or JX_TEST_TIME_FACTOR from the environment for one
// run on a machine slower still; at least 1.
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

} // namespace jx::test

// Runs the event loop until done() holds; false when the guard ran out first.
template <typename Done>
bool WaitUntil(Done done, int ms = jx::test::kHangGuardMs)
{
    return QTest::qWaitFor(done, jx::test::HangBound(ms));
}
