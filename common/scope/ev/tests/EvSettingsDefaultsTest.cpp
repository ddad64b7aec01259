// The EV settings record's defaults and the conversion of an untagged I2C limit block.
#include "common/scope/ev/EvSettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Runs the defaults over a zeroed record, then the limit-block conversion over patterned bytes in
// a 4096-byte buffer. Each test builds its own input and compares fields or raw offsets, so the
// numbers here pin a stored layout. The conversion works in place, which is why the tests keep a
// copy of the old bytes to compare with.
TEST(EvSettingsDefaults, AZeroRecordGetsTheDefaultsAndKeepsItsBlocks)
{
    auto s = std::make_unique<EV_SETTINGS>();
    std::memset(static_cast<void *>(s.get()), 0, sizeof *s);   // a zeroed image, as a reader gets it
    EXPECT_EQ(InitEVSettingsDefaults(s.get()), s.get());
    EXPECT_EQ(s->fDefault, 1);
    EXPECT_EQ(s->iBusType, 0u);
    EXPECT_EQ(s->iLineCount, 2u);
    const EV_SETTINGS_GENERAL &g = s->general;
    EXPECT_EQ(g.fDefaultClockCount, 1);
    EXPECT_EQ(g.iDefaultClockCount, 500u);
    EXPECT_EQ(g.iClockCount, 500u);
    EXPECT_EQ(g.i64ClockPeriod, 2000u);
    EXPECT_EQ(g.i64ReservedA, 100000u);
    EXPECT_EQ(g.i64SampleRate, 500000000u);
    EXPECT_EQ(g.iMinDivisions, 3u);
    EXPECT_EQ(g.iMaxDivisions, 7u);
    EXPECT_EQ(g.i64ReservedB, 1000u);
    EXPECT_EQ(g.dbVerticalPosition, 0.0);
    EXPECT_EQ(g.iTriggerPosition, -4);
    for (const EV_SETTINGS_LINE &l : s->lines) {
        EXPECT_EQ(l.sSource, -1);
        EXPECT_EQ(l.ucProbeKind, 0);
        EXPECT_EQ(l.ucProbeAtten, 10);
        EXPECT_EQ(l.ucReserved, 0);
        EXPECT_EQ(l.i64Threshold, 1600000);
        EXPECT_EQ(l.ucHysteresis, 50);
    }
    const std::vector<uint8_t> zero(sizeof s->limitBlock, 0);
    EXPECT_EQ(std::memcmp(s->limitBlock, zero.data(), sizeof s->limitBlock), 0);
    EXPECT_EQ(std::memcmp(s->busBlockA, zero.data(), sizeof s->busBlockA), 0);
    EXPECT_EQ(std::memcmp(s->busBlockB, zero.data(), sizeof s->busBlockB), 0);
    EXPECT_EQ(InitEVSettingsDefaults(nullptr), nullptr);
}

namespace {
// Copies the eight bytes out because the buffer promises no alignment for a 64-bit read; the value
// is in host byte order.
uint64_t u64(const std::vector<uint8_t> &b, size_t at)
{
    uint64_t v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}
} // namespace

TEST(I2CLimitBlock, ATaggedBlockIsRefusedUnchanged)
{
    std::vector<uint8_t> b(4096);
    // The non-constant pattern makes any write or shift show up in the whole-block comparison
    // below.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(i * 7);
    std::memcpy(b.data(), "I2CV", 4);
    const std::vector<uint8_t> before = b;
    EXPECT_FALSE(ConvertI2CLimitBlock(b.data()));
    EXPECT_EQ(b, before);
    EXPECT_FALSE(ConvertI2CLimitBlock(nullptr));
}

TEST(I2CLimitBlock, AnUntaggedBlockMovesToTheTaggedLayout)
{
    std::vector<uint8_t> o(4096, 0);
    for (size_t i = 0; i < 784; ++i)
        o[i] = uint8_t(i * 13 + 1);
    for (size_t i = 784; i < o.size(); ++i)
        o[i] = 0xEE;   // beyond the old layout: dropped
    std::vector<uint8_t> n = o;
    ASSERT_TRUE(ConvertI2CLimitBlock(n.data()));
    EXPECT_EQ(std::memcmp(n.data(), "I2CV", 4), 0);
    // The tag takes bytes 0-3, so the old first byte has to move to 4.
    EXPECT_EQ(n[4], o[0]);
    struct Move
    {
        size_t to, from, size;
    };
    // Up to 584 the offsets stay. From there data moves up by 64 (584 to 648, 696 to 760), and the
    // last eight bytes by 128 (776 to 904).
    const Move moves[] = {{8, 8, 16},     {24, 24, 3},    {32, 32, 352},  {384, 384, 6},  {392, 392, 192},
                          {648, 584, 3},  {656, 592, 96}, {752, 688, 3},  {760, 696, 64}, {904, 776, 8}};
    for (const Move &m : moves)
        EXPECT_EQ(std::memcmp(n.data() + m.to, o.data() + m.from, m.size), 0) << m.to;
    // These two words also move up by 128 and gain bits 4-7: a low byte of 0x99 becomes 0xF9.
    EXPECT_EQ(u64(n, 888), u64(o, 760) | 0xF0);
    EXPECT_EQ(u64(n, 896), u64(o, 768) | 0xF0);
    // The 22 time limits keep their offsets.
    EXPECT_EQ(std::memcmp(n.data() + 32, o.data() + 32, 22 * 16), 0);
    // Gaps and the tail held nonzero bytes before (byte 5 was 66), so zero proves they were
    // cleared.
    for (size_t i : {size_t(5), size_t(27), size_t(390), size_t(584), size_t(651), size_t(755), size_t(824),
                     size_t(912), size_t(4095)})
        EXPECT_EQ(n[i], 0) << i;
}
