#pragma once
// Failure paths that only a plain user meets (a file it cannot read, a folder it cannot write
// in): root passes every permission check, so as root the current test runs again in a child
// process of this test program with root's rights dropped (setpriv, as nobody), and the child's
// result is the test's.

#include <gtest/gtest.h>

namespace jx_testing {

// True when this process runs as root and the test has to be handed to a plain-user child.
bool NeedsPlainUserChild();

// Runs the current test in the child and records its outcome here (pass, failure with the
// child's output, or skip); without setpriv the test is skipped, or fails under CI=true.
void RunCurrentTestAsPlainUser();

} // namespace jx_testing

// At the top of a test body (after the fixture's SetUp): as root, the rest of the body runs in
// the plain-user child instead of here.
#define JX_RUN_AS_PLAIN_USER()                                                                        \
    do {                                                                                              \
        if (::jx_testing::NeedsPlainUserChild()) {                                                    \
            ::jx_testing::RunCurrentTestAsPlainUser();                                                \
            return;                                                                                   \
        }                                                                                             \
    } while (0)
