// The external-oscilloscope driver's process-wide handles: one set for the whole process, empty
// until the driver loads its libraries, and a lock that does not let its holder in twice.

#include "apps/mixscope/tables/ExternalScopeLibraries.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QMutex>

TEST(ExternalScopeLibraries, OneEmptySetAndANonRecursiveLock)
{
    jx::ExternalScopeLibraries &a = jx::ExternalScopeLibrariesInstance();
    jx::ExternalScopeLibraries &b = jx::ExternalScopeLibrariesInstance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.visa, &b.visa);
    EXPECT_NE(&a.visa, &a.visaAlt);
    EXPECT_TRUE(a.visa.fileName().isEmpty());
    EXPECT_FALSE(a.visa.isLoaded());
    EXPECT_FALSE(a.visaAlt.isLoaded());
    ASSERT_TRUE(a.lock.tryLock());
    EXPECT_FALSE(b.lock.tryLock()); // a recursive lock would let the holder in again
    a.lock.unlock();
}
