// Status blocks found and cut from the protocol reader's data: whole in one read, split over two,
// beginning in a read's last word; the data closes up and only data bytes are counted.
#include "libs/acqlink/readqueue/StatusCutter.h"

#include "libs/acqlink/acqlink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using acqlink::StatusCutter;

namespace {

std::vector<uint8_t> statusBlock(uint8_t fill)
{
    std::vector<uint8_t> b(1024, fill);
    const uint32_t tag = ACQLINK_STATUS_TAG;
    std::memcpy(b.data(), &tag, 4);
    std::memcpy(b.data() + 4, &tag, 4);
    return b;
}

std::vector<uint8_t> data(size_t n, uint8_t first)
{
    std::vector<uint8_t> d(n);
    for (size_t i = 0; i < n; ++i)
        d[i] = static_cast<uint8_t>(first + i * 7);
    return d;
}

struct Case
{
    size_t before;   // data bytes before the status block in the stream
    size_t split;    // bytes of the stream in the first read
};

class Cutting : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(Cutting, LeavesExactlyTheData)
{
    const Case c = GetParam();
    std::vector<uint8_t> a = data(c.before, 1), b = data(1500, 99);
    std::vector<uint8_t> stream = a;
    const auto s = statusBlock(0x5A);
    stream.insert(stream.end(), s.begin(), s.end());
    stream.insert(stream.end(), b.begin(), b.end());
    std::vector<uint8_t> expect = a;
    expect.insert(expect.end(), b.begin(), b.end());

    StatusCutter cutter;
    std::vector<std::vector<uint8_t>> found;
    auto onFound = [&](const uint8_t *blk) { found.emplace_back(blk, blk + 1024); };
    std::vector<uint8_t> got;
    for (size_t at = 0; at < stream.size();) {
        const size_t n = std::min<size_t>(at == 0 ? c.split : 4096, stream.size() - at);
        std::vector<uint8_t> read(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n));
        const int32_t kept = cutter.cut(read.data(), static_cast<int32_t>(n), onFound);
        for (size_t i = static_cast<size_t>(kept); i < n; ++i)
            ASSERT_EQ(read[i], 0) << "freed end is zeroed";
        got.insert(got.end(), read.begin(), read.begin() + kept);
        at += n;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], s);
    EXPECT_EQ(got, expect);
}

INSTANTIATE_TEST_SUITE_P(Positions, Cutting,
                         ::testing::Values(Case{0, 1024}, Case{1020, 1024}, Case{1016, 1024}, Case{512, 1024},
                                           Case{100, 3000}, Case{4, 2048}));

TEST(StatusCutter, SingleMarkerInsideTheDataIsData)
{
    std::vector<uint8_t> d = data(64, 3);
    const uint32_t tag = ACQLINK_STATUS_TAG;
    std::memcpy(d.data() + 16, &tag, 4);
    const std::vector<uint8_t> copy = d;
    StatusCutter cutter;
    int found = 0;
    EXPECT_EQ(cutter.cut(d.data(), 64, [&](const uint8_t *) { ++found; }), 64);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(d, copy);
}
