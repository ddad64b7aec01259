// Named shared memory between real processes (fork): keys that never meet however many are
// alive, the lock a dead holder leaves usable, and the name removed by the last process attached
// even when another ended without detaching.
#include "platform/os/SharedSegment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using jxos::SharedSegment;

namespace shared_segment_test {

std::string uniqueKey(const std::string &what)
{
    static int counter = 0;
    return "jxsegtest" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + what;
}

// Runs `child` in a forked process and returns its exit status (0..255, or -1 when it died).
template <typename F>
int inChild(F child)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedSegment, ManyKeysAliveAtOnceEachKeepTheirOwnBytes)
{
    // A thousand keys at once: ftok-based keys (16 bits of an inode) would meet here.
    std::vector<std::unique_ptr<SharedSegment>> segments;
    for (uint32_t i = 0; i < 1000; ++i) {
        segments.push_back(std::make_unique<SharedSegment>(uniqueKey("many")));
        ASSERT_TRUE(segments.back()->create(sizeof i)) << i;
        std::memcpy(segments.back()->data(), &i, sizeof i);
    }
    for (uint32_t i = 0; i < segments.size(); ++i) {
        SharedSegment again(segments[i]->key());
        ASSERT_TRUE(again.attach()) << i;
        uint32_t v = 0;
        std::memcpy(&v, again.data(), sizeof v);
        EXPECT_EQ(v, i);
    }
}

TEST(SharedSegment, ASecondCreateFindsTheFirstAndAnotherProcessSharesItsBytes)
{
    const std::string key = uniqueKey("share");
    SharedSegment first(key);
    ASSERT_TRUE(first.create(64));
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(static_cast<const char *>(first.data())[63], 0);

    SharedSegment second(key);
    EXPECT_FALSE(second.create(64));
    EXPECT_EQ(second.error(), SharedSegment::Error::AlreadyExists);

    const int rc = inChild([&] {
        SharedSegment child(key);
        if (!child.attach() || child.size() != 64)
            return 1;
        child.lock();
        std::strcpy(static_cast<char *>(child.data()), "from the child");
        child.unlock();
        child.detach();
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_STREQ(static_cast<const char *>(first.data()), "from the child");
}

TEST(SharedSegment, TheLastProcessToDetachRemovesTheName)
{
    const std::string key = uniqueKey("last");
    {
        SharedSegment made(key);
        ASSERT_TRUE(made.create(8));
        SharedSegment joined(key);
        ASSERT_TRUE(joined.attach());
        joined.detach();
        SharedSegment still(key);
        EXPECT_TRUE(still.attach()) << "one attachment remains";
    }
    SharedSegment gone(key);
    EXPECT_FALSE(gone.attach());
    EXPECT_EQ(gone.error(), SharedSegment::Error::NotFound);
    EXPECT_TRUE(gone.create(8)) << "the key can be made again";
}

TEST(SharedSegment, AProcessThatEndsWithoutDetachingNeitherKeepsTheNameNorTheLock)
{
    const std::string key = uniqueKey("dead");
    SharedSegment made(key);
    ASSERT_TRUE(made.create(8));
    // The child attaches, takes the lock and ends without letting go of either.
    const int rc = inChild([&] {
        auto *child = new SharedSegment(key);
        if (!child->attach() || !child->lock())
            return 1;
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(made.lock()) << "a dead holder's lock is usable";
    made.unlock();
    made.detach();
    SharedSegment gone(key);
    EXPECT_FALSE(gone.attach()) << "the dead process kept the name";
}

TEST(SharedSegment, NamesAreSafeAndKeepKeysApart)
{
    const std::string a = SharedSegment::PosixName("../../etc/passwd");
    EXPECT_EQ(a.find('/', 1), std::string::npos);
    EXPECT_EQ(a.rfind("/jx.", 0), 0u);
    EXPECT_NE(SharedSegment::PosixName("a/b"), SharedSegment::PosixName("a_b"));
    EXPECT_LE(SharedSegment::PosixName(std::string(1000, 'k')).size(), 255u);
}

} // namespace shared_segment_test
