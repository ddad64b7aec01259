// Packs whose tables lie about their blocks: nothing is allocated for a block before it is
// known to lie inside the file.
#include "libs/fwstore/FwInfoCollect.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// The largest single allocation of this program since the last reset. A request beyond
// kRefused fails at once instead of being served: the test shows it without the machine
// zeroing gigabytes first.
std::atomic<size_t> g_largest{0};
constexpr size_t kRefused = size_t(1) << 30;

void *allocate(size_t size)
{
    size_t seen = g_largest.load();
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
    if (size > kRefused)
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

// Every replacement is exported by name: the tree builds with hidden visibility, and where
// <new> does not declare the sized forms (sized deallocation off) they would stay hidden, so
// that the Qt libraries' sized deletes reached the run time's own operator delete with memory
// that came from malloc here.
#define JX_REPLACED __attribute__((visibility("default")))
JX_REPLACED void *operator new(size_t size) { return allocate(size); }
JX_REPLACED void *operator new[](size_t size) { return allocate(size); }
JX_REPLACED void operator delete(void *p) noexcept { std::free(p); }
JX_REPLACED void operator delete[](void *p) noexcept { std::free(p); }
JX_REPLACED void operator delete(void *p, size_t) noexcept { std::free(p); }
JX_REPLACED void operator delete[](void *p, size_t) noexcept { std::free(p); }
#undef JX_REPLACED

TEST(HostilePack, Format2000BlockLengthsBeyondTheFileAllocateNothing)
{
    // 594 bytes: two entries; mode 0 claims image and demo blocks of 4,194,304,000 bytes.
    QTemporaryDir patches; // no patch list: the images come from the pack
    ASSERT_TRUE(patches.isValid());
    cFwInfoCollect store;
    store.SetPatchFolder(patches.path().toStdString() + "/");
    ASSERT_TRUE(store.Open(JX_SOURCE_DIR "/libs/fwstore/tests/fixtures/format2000-block-beyond-file.bin"));
    ASSERT_EQ(store.ModeCount(), 2);

    std::vector<uint8_t> buffer(100000);
    g_largest = 0;
    EXPECT_EQ(store.CodeSize(0), 0);
    EXPECT_EQ(store.Code(0, buffer.data()), 0);
    EXPECT_EQ(store.DemoSize(0), 0);
    EXPECT_EQ(store.Demo(0, buffer.data()), 0);
    EXPECT_LT(g_largest.load(), size_t(65536)) << "allocated for a block that is not in the file";

    // The whole mode beside it is still served.
    ASSERT_EQ(store.CodeSize(1), 5);
    ASSERT_EQ(store.Code(1, buffer.data()), 5);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "hello");
    EXPECT_EQ(store.Demo(1, buffer.data()), 5);
}
