#pragma once
// What a test needs from the machine (a tool, a pack, the recorded captures, a locale). On a
// person's machine a case without it is skipped; under CI=true the set-up installs or builds all
// of it, so a missing piece is a broken install and the case fails instead of going green.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace jx_testing {

// True when the run is CI's (CI=true in the environment).
inline bool MissingIsFailure()
{
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace jx_testing

// Skips (or, under CI=true, fails) the current test unless cond holds; why is streamed into the
// message: JX_REQUIRE_OR_SKIP(QFile::exists(path), "no recording " << path.toStdString()).
// Like GTEST_SKIP it returns from the function it is used in.
#define JX_REQUIRE_OR_SKIP(cond, why)                                                                 \
    do {                                                                                              \
        if (!(cond)) {                                                                                \
            if (::jx_testing::MissingIsFailure()) {                                                   \
                FAIL() << "required under CI=true: " << why;                                          \
            } else {                                                                                  \
                GTEST_SKIP() << why;                                                                  \
            }                                                                                         \
        }                                                                                             \
    } while (0)
