// Trigger settings objects into the live register image, and the pattern-duration block,
// against field values worked out by hand from the trigger register map.
#include "libs/scopehw/core/PatternDurationBlock.h"
#include "libs/scopehw/core/ZD5T_HW.h"

#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"

#include <gtest/gtest.h>

#include <cstring>

using scopehw::RegisterImage;
using scopehw::ZD5T_HW;
namespace reg = scopehw::reg;

namespace {

// The time limits are 36 bits wide but are read as 64-bit words, so this mask drops the bits above
// them. It is also the largest limit, which the runt test expects for a zero time.
constexpr uint64_t kAll36 = (uint64_t(1) << 36) - 1;

// A back end with a null binding, so settings end in the live register image and can be read back
// there. The four channels start at probe factor 1 and 1 V/div, which the hand-worked level codes
// rely on. Tests take a fresh one where bits left by an earlier trigger would blur the result.
struct Trig
{
    Trig()
    {
        for (int ch = 0; ch < 4; ++ch) {
            double probe = 1.0;
            int32_t vd = 1000000;
            // A channel's parameter id is the base id plus 0x10000 per channel: channel 2's probe
            // factor is 3006 + 0x20000.
            hw.SetParam(3006 + 0x10000 * ch, &probe);
            hw.SetParam(3003 + 0x10000 * ch, &vd);
        }
    }
    void resolution(int bits) { hw.SetParam(1005, &bits); }
    void apply(const TrigParam &t) { hw.SetParam(2000, &t); }
    const RegisterImage &img() const { return hw.liveImage(); }
    uint32_t tw() const { return img().u32(reg::TypeWord); }
    // Takes n bits of the type word starting at the given bit, so field(24, 2) is bits 24 and 25.
    // n must stay below 32, because shifting a 32-bit one by 32 is undefined.
    uint32_t field(int bit, int n) const { return (tw() >> bit) & ((1u << n) - 1); }
    uint64_t limit1() const { return img().u64(reg::TimeLimit1) & kAll36; }
    uint64_t limit2() const { return img().u64(reg::TimeLimit2) & kAll36; }
    // Source slots are packed three bits each from bit 0 up, so slot 1 is bits 3 to 5. The value 4
    // turns up where no plain channel number is held, as for a stack slave.
    uint32_t source(int slot) const { return (img().u32(reg::TriggerMode) >> (3 * slot)) & 7u; }
    uint16_t level(int slot) const { return img().u16(reg::LevelCodes + 2 * size_t(slot)); }
    uint8_t modeByte() const { return img().bytes[34]; }
    // Copied with memcpy because the byte offset need not be aligned for the type. There is no
    // bounds check: the trigger just applied must have filled the extra block at least up to the
    // end of the value.
    uint32_t tableU32(size_t at) const { uint32_t v; std::memcpy(&v, img().extra.data() + at, 4); return v; }
    uint64_t tableU64(size_t at) const { uint64_t v; std::memcpy(&v, img().extra.data() + at, 8); return v; }
    uint16_t tableU16(size_t at) const { uint16_t v; std::memcpy(&v, img().extra.data() + at, 2); return v; }
    ZD5T_HW hw{nullptr, 0, QString()};
};

// Unit code 1 is microseconds: us(100) becomes 100000 ticks at 8 bit, where a tick is 1 ns.
TrigTime us(double v)
{
    return TrigTime{v, 1};
}

} // namespace

// The slope field holds the setting plus one, so that 0 can mean no edge, as the width trigger
// leaves it.
TEST(TriggerConversion, EdgeSlopesAndLevel)
{
    const std::pair<int, uint32_t> slopes[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const auto &s : slopes) {
        Trig t;
        TrigParam_Edge e;
        e.iSource = 2;
        e.iSlope = s.first;
        e.i64Level = 1600000;
        t.apply(e);
        EXPECT_EQ(t.field(0, 2), s.second) << s.first;
        EXPECT_EQ(t.field(2, 2), 0u);
        EXPECT_EQ(t.modeByte(), 0);
        EXPECT_EQ(t.source(0), 2u);
        EXPECT_TRUE(t.img().bit(reg::TriggerMode, 29));
        EXPECT_EQ(t.img().u32(reg::PatternValue) & 0xFFFFFFu, 0xFFFFFFu);
        // 8 bit, 1 V/div, all four on: gain 0.0415 x (1 + 24 x 0.001) at 25 degrees; 1.6 div -> 128 + 37.65.
        EXPECT_EQ(t.level(0), 165 * 256);
    }
}

// Conditions 0 and 1 put the plain time in both limits. Conditions 2 and 3 widen it by 5 percent
// each way: 100 us gives 95000 and 105000. Conditions 4 and 5 use both times, the first less 5
// percent and the second plus 5 percent, so 200 us gives 210000; they share the field values of 2
// and 3.
TEST(TriggerConversion, WidthConditionsGiveTheirLimits)
{
    struct Case
    {
        int bits;
        int32_t condition;
        uint32_t field;
        uint64_t l1, l2;
    };
    const Case cases[] = {
        {8, 2, 2, 95000, 105000}, {8, 0, 0, 100000, 100000}, {8, 1, 1, 100000, 100000}, {8, 3, 3, 95000, 105000},
        {8, 4, 2, 95000, 210000}, {8, 5, 3, 95000, 210000}, {12, 2, 2, 47500, 52500},   {14, 0, 0, 10000, 10000},
    };
    for (const Case &c : cases) {
        Trig t;
        // The limits are counted in ticks that depend on the resolution: 1 ns at 8 bit, 2 ns at 12
        // bit and 10 ns at 14 bit. The same 100 us is therefore 100000, 50000 or 10000 ticks
        // before any tolerance.
        t.resolution(c.bits);
        TrigParam_Width w;
        w.iCondition = 1;
        w.iMode = c.condition;
        w.tTime[0] = us(100);
        w.tTime[1] = us(200);
        t.apply(w);
        EXPECT_EQ(t.field(24, 2), c.field) << c.condition;
        EXPECT_EQ(t.limit1(), c.l1) << c.bits << "/" << c.condition;
        EXPECT_EQ(t.limit2(), c.l2) << c.bits << "/" << c.condition;
        EXPECT_EQ(t.field(6, 2), 2u);   // falling
        EXPECT_EQ(t.field(0, 2), 0u);
    }
}

// The settings give the lower level first, while slot 0 must receive the higher one. With no time
// set, both limits become all ones instead of zero.
TEST(TriggerConversion, RuntSwapsItsLevelsAndTakesAllOnesForZero)
{
    Trig t;
    TrigParam_Runt r;
    r.i64Level[0] = 500000;
    r.i64Level[1] = 2000000;
    r.iCondition = 0;
    r.iMode = 1;
    t.apply(r);
    EXPECT_GT(t.level(0), t.level(1));
    EXPECT_EQ(t.limit1(), kAll36);
    EXPECT_EQ(t.limit2(), kAll36);
    EXPECT_EQ(t.field(10, 2), 1u);
    EXPECT_EQ(t.field(24, 2), 1u);
    // Applied to the same image on purpose: the new limits, 2000 ticks less and plus 5 percent,
    // must replace the all-ones ones.
    r.tTime[0] = us(2);
    r.iMode = 3;
    t.apply(r);
    EXPECT_EQ(t.limit1(), 1900u);
    EXPECT_EQ(t.limit2(), 2100u);
}

TEST(TriggerConversion, VideoWord)
{
    Trig t;
    TrigParam_Video v;
    v.iSource = 3;
    v.iTrigOn = 2;
    v.iLine = 625;
    t.apply(v);
    EXPECT_EQ(t.modeByte(), 1);
    // The line number starts at bit 16, so the whole word is 0x0271005F.
    EXPECT_EQ(t.img().u32(reg::Video), 1u | 3u << 1 | 1u << 3 | 1u << 4 | 2u << 5 | 625u << 16);
    // Slot 0 holds 4 here and not the source number 3 from the settings.
    EXPECT_EQ(t.source(0), 4u);
    EXPECT_EQ(t.field(0, 3), 1u);
}

TEST(TriggerConversion, TypesSixToEleven)
{
    {
        Trig t;
        TrigParam_Timeout o;
        o.iCondition = 2;
        o.tTime[0] = us(3);
        t.apply(o);
        EXPECT_EQ(t.field(8, 2), 3u);
        EXPECT_EQ(t.field(24, 2), 1u);
        // A timeout has no lower bound: its time goes into the second limit, without a tolerance.
        EXPECT_EQ(t.limit1(), 0u);
        EXPECT_EQ(t.limit2(), 3000u);
    }
    {
        Trig t;
        TrigParam_Transition x;
        x.iCondition[0] = 1;
        x.iCondition[1] = 2;
        x.tTime[0] = TrigTime{40, 0};
        x.i64Level[0] = 100000;
        x.i64Level[1] = 900000;
        t.apply(x);
        EXPECT_EQ(t.field(12, 2), 2u);
        EXPECT_EQ(t.field(24, 2), 2u);
        // 40 ns is 40 ticks, and the 5 percent tolerance moves each limit by 2.
        EXPECT_EQ(t.limit1(), 38u);
        EXPECT_EQ(t.limit2(), 42u);
        EXPECT_GT(t.level(0), t.level(1));
    }
    {
        Trig t;
        t.resolution(12);
        TrigParam_SetupHold s;
        s.iCondition[0] = 0;
        s.iCondition[1] = 2;
        s.tTime[0] = TrigTime{30, 2};   // no unit factor: the value over the tick
        s.tTime[1] = TrigTime{50, 0};
        t.apply(s);
        EXPECT_EQ(t.field(14, 2), 1u);
        EXPECT_EQ(t.field(16, 2), 3u);
        // At 12 bit a tick is 2 ns, so 30 and 50 become 15 and 25. Setup and hold times get no
        // tolerance, unlike width times.
        EXPECT_EQ(t.limit1(), 15u);
        EXPECT_EQ(t.limit2(), 25u);
    }
    {
        Trig t;
        TrigParam_B_Trig b;
        b.iSource1 = 1;
        b.iSource2 = 3;
        b.iCondition[0] = 2;
        b.tTime[0] = us(1);
        t.apply(b);
        EXPECT_EQ(t.field(4, 2), 1u);
        EXPECT_EQ(t.img().u32(reg::Qualifier) & 0xFu, 1u);
        // Slot 0 carries the exclusive or of the two sources, 1 ^ 3 = 2, and slot 1 stays 0.
        EXPECT_EQ(t.source(0), 1u ^ 3u);
        EXPECT_EQ(t.source(1), 0u);
        EXPECT_EQ(t.limit2(), 1000u);
    }
    {
        Trig t;
        TrigParam_B_Event b;
        b.iCondition[0] = 1;
        b.iCondition[1] = 0x12345678;
        t.apply(b);
        EXPECT_EQ(t.field(20, 2), 2u);
        EXPECT_EQ(t.img().u32(reg::Qualifier) & 0xFu, 0u);
        // The count shares the 24-bit pattern field, so the top byte of 0x12345678 is cut off.
        EXPECT_EQ(t.img().u32(reg::PatternValue) & 0xFFFFFFu, 0x345678u);
    }
    {
        Trig t;
        TrigParam_Window w;
        w.iCondition[0] = 0;
        w.i64Level[0] = 100000;
        w.i64Level[1] = 2000000;
        t.apply(w);
        // Condition 0 sets bit 22 together with both edge bits. Applying condition 1 to the same
        // image must clear those edge bits again.
        EXPECT_EQ(t.field(22, 1), 1u);
        EXPECT_EQ(t.field(0, 2), 3u);
        EXPECT_GT(t.level(0), t.level(1));
        w.iCondition[0] = 1;
        t.apply(w);
        EXPECT_EQ(t.field(0, 2), 0u);
    }
}

// Pattern triggers fill an extra block of 412 bytes beside the registers. Its last part is four
// tables of sixteen 32-bit words, at 156, 220, 284 and 348, and channel k is bit k in them. The
// first two conditions select between mode bytes 2, 31 and 16, and the mode decides whether the
// time goes into the table, the limit registers or both.
TEST(TriggerConversion, PatternModes)
{
    auto pattern = [](int32_t M, int32_t C, int32_t q) {
        TrigParam_Pattern p;
        // One input per state code, so a single pattern exercises codes 0, 1, 3 and 5 on channels
        // 0 to 3.
        const int32_t states[4] = {0, 1, 3, 5};
        std::copy(states, states + 4, p.iInputState);
        p.iCondition[0] = M;
        p.iCondition[1] = C;
        p.iCondition[2] = q;
        p.tTime[0] = us(5);
        p.tTime[1] = us(7);
        return p;
    };
    {
        Trig t;
        t.apply(pattern(1, 1, 0));
        ASSERT_EQ(t.img().extra.size(), 412u);
        EXPECT_TRUE(t.hw.patternTable());
        EXPECT_EQ(t.modeByte(), 2);
        // The top three bits of this 64-bit word are a code stored above the time, so they are
        // shifted down to be compared alone.
        EXPECT_EQ(t.tableU64(32) >> 61, 4u);
        EXPECT_EQ(t.tableU32(48), 1u);
        EXPECT_EQ(t.tableU16(146), 1);
        EXPECT_EQ(t.tableU16(150), 1);
        EXPECT_EQ(t.tableU32(156), 0u);        // A: channel 0 (code 0), flipped to 0 by condition 1
        EXPECT_EQ(t.tableU32(220), 1u);        // B: code 0 only (code 1 sets nothing in mode 1)
        EXPECT_EQ(t.tableU32(284), 4u | 8u);   // C: codes 3 and 5
        EXPECT_EQ(t.tableU32(348), 8u);        // D: code 5
        EXPECT_EQ(t.tableU64(80), ~uint64_t(0));
        EXPECT_EQ(t.field(3, 1), 1u);
    }
    {
        Trig t;
        t.apply(pattern(0, 5, 0));
        EXPECT_EQ(t.modeByte(), 2);
        // Read as 16-bit values, these two words are 1, 2, 4 and 8. Condition 5 gives each channel
        // a word of its own, so channel k's bit moves to word k of its table, 4 x k bytes in.
        EXPECT_EQ(t.tableU32(48), 0x00020001u);
        EXPECT_EQ(t.tableU32(52), 0x00080004u);
        EXPECT_EQ(t.tableU16(146), 15);
        EXPECT_EQ(t.tableU16(150), 15);
        EXPECT_EQ(t.tableU32(156), 1u);              // word 0: channel 0
        EXPECT_EQ(t.tableU32(220 + 4), 2u);          // B word 1: channel 1 (code 1)
        EXPECT_EQ(t.tableU32(284 + 8), 4u);          // C word 2
        EXPECT_EQ(t.tableU32(348 + 12), 8u);         // D word 3
    }
    {
        Trig t;
        t.apply(pattern(0, 4, 2));
        EXPECT_EQ(t.modeByte(), 31);
        EXPECT_EQ(t.field(24, 2), 2u);
        EXPECT_EQ(t.limit1(), 5000u);
        EXPECT_EQ(t.limit2(), 7000u);
        // The two times bound a range here, 5000 and 7000 ticks with no tolerance. They are stored
        // twice, in the limit registers and in the table, where the lower one also carries the
        // code in its top bits.
        EXPECT_EQ(t.tableU64(32), 5000u | uint64_t(2) << 61);
        EXPECT_EQ(t.tableU64(40), 7000u);
        EXPECT_EQ(t.tableU32(220), 3u);   // B: codes 0 and 1
    }
    {
        Trig t;
        t.apply(pattern(0, 0, 3));
        EXPECT_EQ(t.modeByte(), 31);
        EXPECT_EQ(t.field(24, 2), 0u);
        EXPECT_EQ(t.limit1(), 5000u);
        EXPECT_EQ(t.limit2(), 5000u);
        EXPECT_EQ(t.tableU64(32), 5000u);
        EXPECT_EQ(t.tableU64(40), 5000u);
    }
    {
        Trig t;
        t.apply(pattern(0, 2, 0));
        EXPECT_EQ(t.modeByte(), 31);
        // The first limit register is 0 while the table still holds 5000, so the two copies of the
        // time are not interchangeable.
        EXPECT_EQ(t.limit1(), 0u);
        EXPECT_EQ(t.tableU64(32), 5000u | uint64_t(1) << 61);
        EXPECT_EQ(t.tableU64(40), 5000u);
    }
    {
        Trig t;
        t.apply(pattern(0, 1, 0));
        EXPECT_EQ(t.modeByte(), 2);
        EXPECT_EQ(t.tableU64(32), 5000u | uint64_t(1) << 61);
        EXPECT_EQ(t.tableU16(150), 0);
    }
    {
        Trig t;
        // Here the extra block is the one BuildPatternDurationBlock lays out, not the 412-byte
        // table. State 0 enters it as high and state 1 as low; states 3 and 5 take no slot, so
        // byte 59 has just two bits set.
        t.apply(pattern(2, 1, 1));   // a duration-qualified pattern
        EXPECT_EQ(t.modeByte(), 16);
        EXPECT_EQ(t.img().extra[8], 0);       // channel 0 and channel 1 carry levels
        EXPECT_EQ(t.img().extra[9], 1);
        EXPECT_EQ(t.img().extra[54], 1);      // channel 0 high
        EXPECT_EQ(t.img().extra[59], 3);
        // Zeroed first because a duration is 6 bytes long and the copy leaves the upper two bytes
        // of the variable untouched.
        uint64_t d = 0;
        std::memcpy(&d, t.img().extra.data() + 64, 6);
        EXPECT_EQ(d, 5000u);
    }
}

// One image goes through several protocol types in turn, so each step also starts from what the
// one before it left behind.
TEST(TriggerConversion, ProtocolTriggers)
{
    Trig t;
    TrigParam_Protocol p(4113);
    p.listChannel = {1, 2};
    p.i64Level[0] = 1000000;
    p.i64Level[1] = 1000000;
    p.aProgram = QByteArray(16, '\x11');
    t.apply(p);
    EXPECT_EQ(t.modeByte(), 3);
    EXPECT_TRUE(t.hw.protocolChanged());
    // The four slots simply name channels 0 to 3, which packs to 0x688. The channel list shows in
    // the levels instead: channels 1 and 2 get a code, 0 and 3 stay at 0.
    EXPECT_EQ(t.img().u32(reg::TriggerMode) & 0xFFFu, 0u | 1u << 3 | 2u << 6 | 3u << 9);
    EXPECT_EQ(t.level(0), 0);
    EXPECT_NE(t.level(1), 0);
    EXPECT_NE(t.level(2), 0);
    EXPECT_EQ(t.level(3), 0);
    EXPECT_EQ(t.img().u32(reg::PatternValue) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(t.img().bit(reg::TriggerMode, 29));
    ASSERT_EQ(t.img().extra.size(), 16u);
    // The program byte was 0x11, but it arrives as 1.
    EXPECT_EQ(t.img().extra[8], 1);   // 8-bit, no LA: no channel offset
    TrigParam_Protocol sw(4120);
    // With the flag set, type 4120 clears bit 29, which type 4113 had set just before.
    sw.SetProtocolFlag(true);
    t.apply(sw);
    EXPECT_EQ(t.modeByte(), 3);       // 4120 keeps the byte
    EXPECT_FALSE(t.img().bit(reg::TriggerMode, 29));
    const std::pair<int, int> codes[] = {{4097, 11}, {4101, 30}, {4116, 30}, {4121, 5}, {4129, 2}, {4130, 13}};
    for (const auto &c : codes) {
        TrigParam_Protocol q(c.first);
        t.apply(q);
        EXPECT_EQ(t.modeByte(), c.second) << c.first;
    }
}

// At stack position 1 the width trigger is reduced to its type number: no edge, condition, source
// or limits reach the registers. The position has to be set before the trigger is applied.
TEST(TriggerConversion, AStackSlaveKeepsOnlyTheTypeId)
{
    Trig t;
    t.hw.setStackPosition(1);
    TrigParam_Width w;
    w.iSource = 2;
    w.tTime[0] = us(100);
    t.apply(w);
    EXPECT_TRUE(t.hw.protocolChanged());
    EXPECT_EQ(t.tw(), 1u);
    EXPECT_EQ(t.modeByte(), 0);
    EXPECT_TRUE(t.img().bit(reg::Control, 10));
    EXPECT_EQ(t.source(0), 4u);
    // Mask 0xFF8 covers source slots 1 to 3, bits 3 to 11.
    EXPECT_EQ(t.img().u32(reg::TriggerMode) & 0xFF8u, 0u);
    EXPECT_EQ(t.limit1(), 0u);
}

// The type word's top bit flags source 9 as unusable, and slot 0 gets 4 instead of a cut-off
// channel number.
TEST(TriggerConversion, ASourcePastTheChannelsMarksTheTypeWord)
{
    Trig t;
    TrigParam_Edge e;
    e.iSource = 9;
    t.apply(e);
    EXPECT_EQ(t.field(31, 1), 1u);
    EXPECT_EQ(t.source(0), 4u);
}

TEST(PatternDurationBlock, SourcesLevelsAndDurations)
{
    // The size is a 64-byte head plus 40 durations of 6 bytes each. The 0xAB filling makes a byte
    // the builder did not write stand out.
    uint8_t block[304];
    std::memset(block, 0xAB, sizeof block);
    // The second word continues the numbering at 64, so its bit 6 is source 70.
    const uint64_t mask[2] = {1u << 3, 1u << 6};       // sources 3 and 70
    const uint64_t levels[2] = {0, 1u << 6};           // 70 high, 3 low
    ASSERT_TRUE(scopehw::BuildPatternDurationBlock(block, levels, mask, 1000, 100000000, 1, false));
    EXPECT_EQ(block[8], 3);
    EXPECT_EQ(block[9], 70);
    EXPECT_EQ(block[10], 0);
    // Option 1 gives 3 here and option 0 gives 1 further down, so the option is bit 1 and bit 0 is
    // set in both.
    EXPECT_EQ(block[48], 3);
    EXPECT_EQ(block[54], 0b10);
    EXPECT_EQ(block[59], 0b11);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(block[i], 0);
    // The duration is written to each of the 40 slots, although two sources are in use.
    for (int slot = 0; slot < 40; ++slot) {
        uint64_t d = 0;
        std::memcpy(&d, block + 64 + 6 * slot, 6);
        EXPECT_EQ(d, 100u) << slot;   // 1000 ns at a 10 ns period
    }
    // Keep the sources: only the durations and the option bit change.
    uint8_t before[64];
    std::memcpy(before, block, 64);
    ASSERT_TRUE(scopehw::BuildPatternDurationBlock(block, levels, mask, 777, 1000000000, 0, true));
    // Compared in two pieces, bytes 0 to 47 and 49 to 63, to step over the option byte at 48.
    EXPECT_EQ(std::memcmp(before, block, 48), 0);
    EXPECT_EQ(block[48], 1);
    EXPECT_EQ(std::memcmp(before + 49, block + 49, 15), 0);
    uint64_t d = 0;
    // Slot 39 is the last one and ends exactly at byte 304.
    std::memcpy(&d, block + 64 + 6 * 39, 6);
    EXPECT_EQ(d, 777u);   // period 1: count = duration
}

// A rate of zero, a rate above 1 GHz and a duration that does not fit 48 bits are refused before
// anything is written.
TEST(PatternDurationBlock, RefusedInputsLeaveTheBlock)
{
    uint8_t block[304], copy[304];
    std::memset(block, 0x5C, sizeof block);
    std::memcpy(copy, block, sizeof block);
    const uint64_t mask[2] = {1, 0}, levels[2] = {1, 0};
    EXPECT_FALSE(scopehw::BuildPatternDurationBlock(block, levels, mask, 10, 0, 0, false));
    EXPECT_FALSE(scopehw::BuildPatternDurationBlock(block, levels, mask, 10, 1000000001, 0, false));
    EXPECT_FALSE(scopehw::BuildPatternDurationBlock(block, levels, mask, uint64_t(1) << 48, 1000000000, 0, false));
    EXPECT_EQ(std::memcmp(block, copy, sizeof block), 0);
    // The largest count that fits 6 bytes is accepted, and this call does overwrite the block.
    EXPECT_TRUE(scopehw::BuildPatternDurationBlock(block, levels, mask, (uint64_t(1) << 48) - 1, 1000000000, 0, false));
    const uint64_t many[2] = {~uint64_t(0), 0};
    // 64 sources are asked for and there are 40 slots. This refusal comes while the slots are
    // being filled, so after it the block holds a partial list and its old contents are gone.
    EXPECT_FALSE(scopehw::BuildPatternDurationBlock(block, levels, many, 10, 1000000000, 0, false));
    EXPECT_EQ(block[8 + 39], 39);   // cleared and filled up to the failing source
}
