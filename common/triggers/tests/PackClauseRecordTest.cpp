/*
 * Packs clause programs into their 89-byte form and checks where fields land, how wide they are
 * kept and which bits are dropped. The tests fill a zeroed program and pass it through one helper,
 * which also checks the returned length and the bytes behind the output.
 */
#include "common/triggers/PackClauseRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

std::vector<uint8_t> Pack(const ClauseProgram &program)
{
    // Eight guard bytes follow the 89, so a write past the end changes an 0xEE.
    std::vector<uint8_t> out(89 + 8, 0xEE);
    EXPECT_EQ(PackClauseRecord(&program, out.data()), 89);
    for (size_t i = 89; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "written past the packed program at " << i;
    out.resize(89);
    return out;
}

} // namespace

TEST(ClausePacking, ZeroProgramPacksToZeros)
{
    ClauseProgram p{};
    EXPECT_EQ(Pack(p), std::vector<uint8_t>(89, 0));
}

TEST(ClausePacking, OneAndStateThatTriggers)
{
    ClauseProgram p{};
    p.start = 1;
    p.states[0].a.mask = 0x05;
    p.states[0].a.control = ctl::kAnd | ctl::kTrigger | ctl::kInUse;
    const auto out = Pack(p);
    EXPECT_EQ(out[3], 0x05);
    EXPECT_EQ(out[4], 0x00);
    EXPECT_EQ(out[19], 0x01);
    EXPECT_EQ(out[20], 0x01);
    EXPECT_EQ(out[31], 0x01);
    // Counting the non-zero bytes proves that the four checked above are the only ones set.
    int nonZero = 0;
    for (uint8_t b : out)
        nonZero += b != 0;
    EXPECT_EQ(nonZero, 4);
}

TEST(ClausePacking, CountersKeep15BitsAndTimers48)
{
    ClauseProgram p{};
    // Only the low 15 bits stay: 0x12345 & 0x7FFF = 0x2345, stored low byte first as 0x45, 0x23.
    p.counters[0] = 0x12345;
    p.counters[1] = 0xFFFFFFFF;
    // Bit 48 falls outside the six stored bytes, which leaves 5.
    p.timers[0] = 0x0001000000000005ull;
    p.timers[1] = 0xFFFFFFFFFFFFFFFFull;
    const auto out = Pack(p);
    EXPECT_EQ(out[45], 0x45);
    EXPECT_EQ(out[46], 0x23);
    EXPECT_EQ(out[47], 0xFF);
    EXPECT_EQ(out[48], 0x7F);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 49, out.begin() + 55),
              (std::vector<uint8_t>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 55, out.begin() + 61), std::vector<uint8_t>(6, 0xFF));
}

TEST(ClausePacking, UnpackedBitsDoNotReachTheFirmware)
{
    ClauseProgram p{};
    ClauseProgram q{};
    q.start = 0xF0;
    for (int k = 0; k < 8; ++k) {
        q.states[k].a.control = ctl::kInUse;
        q.states[k].b.control = ctl::kInUse;
        q.states[k].link = 0xF0;
    }
    q.counterStates[0].flags = 0x98;   // bits 3, 4, 7
    q.counterStates[1].flags = 0x98;
    EXPECT_EQ(Pack(p), Pack(q));
}
