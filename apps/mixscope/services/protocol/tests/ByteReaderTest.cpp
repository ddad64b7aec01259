// The byte reader under a stored record: reads in order, never swapping bytes, and refuses a
// read past its buffer.
#include "apps/mixscope/services/protocol/ByteReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each row makes its reads in turn on one 12-byte buffer and compares the final position, the
// failed flag and the bytes of the last read.
TEST(ByteReader, ReadsFieldAfterFieldAndRefusesTheEnd)
{
    const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct {
        const char *name;
        std::vector<uint32_t> reads;
        // Where the last successful read ended: after 8 bytes, 5 more would reach 13 of 12, so it
        // stays at 8.
        int32_t position;
        bool failed;
        std::vector<uint8_t> last;
    } cases[] = {
        {"count 0 reads nothing", {0}, 0, false, {}},
        {"8 then 1 bytes", {8, 1}, 9, false, {9}},
        {"the whole buffer", {12}, 12, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"one byte past the end", {8, 5}, 8, true, {0, 0, 0, 0, 0}},
        {"after a failure nothing more", {13, 1}, 0, true, {0}},
        {"two bytes where one is left", {11, 2}, 11, true, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader r;
        r.Init(bytes, 12);
        r.littleEndian = true; // the flag never makes the reader swap
        std::vector<uint8_t> out;
        for (uint32_t n : c.reads) {
            // The 0xEE filling shows that zeros after a refused read were written by Read itself.
            out.assign(n, 0xEE);
            r.Read(out.data(), n);
        }
        EXPECT_EQ(r.position, c.position);
        EXPECT_EQ(r.failed, c.failed);
        if (!c.last.empty()) {
            EXPECT_EQ(out, c.last);
        }
    }
}

// Init must clear an earlier failure, so that one reader can be used again, even on the same
// buffer.
TEST(ByteReader, InitStartsOver)
{
    const uint8_t bytes[4] = {0x12, 0x34, 0x56, 0x78};
    ByteReader r;
    r.Init(bytes, 4);
    uint8_t four[4];
    r.Read(four, 4);
    // Asks for a fifth byte of a four-byte buffer, to put the reader into the failed state.
    r.Read(four, 1);
    EXPECT_TRUE(r.failed);
    r.Init(bytes, 4);
    EXPECT_FALSE(r.failed);
    EXPECT_FALSE(r.littleEndian);
    EXPECT_EQ(r.position, 0);
    uint32_t word = 0;
    r.Read(&word, 4);
    EXPECT_EQ(std::memcmp(&word, bytes, 4), 0); // stored order, unswapped
    EXPECT_EQ(r.Remaining(), 0);
}

} // namespace
