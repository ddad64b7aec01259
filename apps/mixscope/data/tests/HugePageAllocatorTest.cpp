// The hint tables' allocator: blocks below 2 MiB from the heap, larger ones 2 MiB-aligned
// mappings, and a vector that grows and shrinks across that line keeps every value.
#include "core/data/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using jx::data::HugePageAllocator;
using jx::data::kHugePageBytes;

bool HugeAligned(const void *p)
{
    return (reinterpret_cast<uintptr_t>(p) & (kHugePageBytes - 1)) == 0;
}

TEST(HugePageAllocator, VectorKeepsItsValuesAcrossTheHugePageLine)
{
    std::vector<uint64_t, HugePageAllocator<uint64_t>> v;
    const uint64_t n = 3 * kHugePageBytes / sizeof(uint64_t) + 5; // ends in a part page
    for (uint64_t i = 0; i < n; ++i) {
        v.push_back(i * 0x9E3779B97F4A7C15ull);
        if (v.capacity() * sizeof(uint64_t) >= kHugePageBytes) {
            ASSERT_TRUE(HugeAligned(v.data())) << "at size " << v.size();
        }
    }
    v.shrink_to_fit();
    EXPECT_TRUE(HugeAligned(v.data()));
    for (uint64_t i = 0; i < n; ++i)
        ASSERT_EQ(v[i], i * 0x9E3779B97F4A7C15ull);
    v.resize(100); // back below the line: from the heap again
    v.shrink_to_fit();
    for (uint64_t i = 0; i < v.size(); ++i)
        ASSERT_EQ(v[i], i * 0x9E3779B97F4A7C15ull);
}

TEST(HugePageAllocator, EveryByteOfALargeBlockIsWritableUpToItsEnd)
{
    HugePageAllocator<uint32_t> a;
    for (size_t count : {kHugePageBytes / 4, kHugePageBytes / 4 + 1, 5 * kHugePageBytes / 4 - 1}) {
        uint32_t *p = a.allocate(count);
        ASSERT_TRUE(HugeAligned(p));
        for (size_t i = 0; i < count; ++i)
            p[i] = uint32_t(i);
        EXPECT_EQ(p[count - 1], uint32_t(count - 1));
        a.deallocate(p, count);
    }
    EXPECT_THROW(a.allocate(SIZE_MAX / 2), std::bad_array_new_length);
}

} // namespace
