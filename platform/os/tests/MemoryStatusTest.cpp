/*
 * Feeds made-up meminfo texts to the parser, so that the arithmetic can be checked by hand, then
 * compares a live reading with the sysinfo() call. The texts are in kB of 1024 bytes, while the
 * results are in bytes.
 */
#include "platform/os/MemoryStatus.h"

#include <gtest/gtest.h>

#include <sys/sysinfo.h>

TEST(MemoryStatus, ReadsTotalAndAvailableFromMeminfo)
{
    const MemoryStatus s = MemoryStatusFromMeminfo("MemTotal:       16000000 kB\n"
                                                   "MemFree:         1000000 kB\n"
                                                   "MemAvailable:    4000000 kB\n"
                                                   "Buffers:          200000 kB\n");
    EXPECT_EQ(s.totalPhysicalBytes, 16000000ull * 1024);
    EXPECT_EQ(s.availablePhysicalBytes, 4000000ull * 1024);
    // 12000000 of 16000000 kB are in use, which is 75 percent; MemFree would have given 93.
    EXPECT_EQ(s.memoryLoadPercent, 75u);
}

TEST(MemoryStatus, OlderKernelsCountFreeBuffersAndCache)
{
    const MemoryStatus s = MemoryStatusFromMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\n"
                                                   "Buffers: 50 kB\nCached: 250 kB\n");
    // Without MemAvailable the sum 100 + 50 + 250 = 400 kB stands in for it, so 600 of 1000 kB are
    // in use.
    EXPECT_EQ(s.availablePhysicalBytes, 400ull * 1024);
    EXPECT_EQ(s.memoryLoadPercent, 60u);
}

TEST(MemoryStatus, UnreadableTextGivesZeros)
{
    // MemFree is readable here, but without a total the available bytes are 0 too.
    const MemoryStatus s = MemoryStatusFromMeminfo("garbage\nMemFree: 10 kB\n");
    EXPECT_EQ(s.totalPhysicalBytes, 0u);
    EXPECT_EQ(s.availablePhysicalBytes, 0u);
    EXPECT_EQ(s.memoryLoadPercent, 0u);
}

TEST(MemoryStatus, LiveStatusMatchesTheKernel)
{
    const MemoryStatus s = QueryMemoryStatus();
    struct sysinfo info {};
    ASSERT_EQ(sysinfo(&info), 0);
    // totalram counts units of mem_unit bytes, so the product is needed to get bytes.
    EXPECT_EQ(s.totalPhysicalBytes, uint64_t(info.totalram) * info.mem_unit);
    EXPECT_GT(s.availablePhysicalBytes, 0u);
    EXPECT_LE(s.availablePhysicalBytes, s.totalPhysicalBytes);
    EXPECT_LE(s.memoryLoadPercent, 100u);
}
