// The SMBus test's settings-only configuration: the repair of speed mode and class, the default
// limits of a mode, the levels of a class, the record list, the trigger program (against a Python
// layout of its parts) and the decoder entries.
#include "libs/scopeapi/ev/serial/smbus/SmbusEvConfig.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>

namespace {

// Checks free functions on byte blocks and records that each test builds by hand, with no state
// shared between tests. At reads a little-endian field at a byte offset, whatever its alignment,
// so the caller must leave room for the whole type. The functions under test build on each other:
// normalising a bus block gives the mode and class, these choose the default limits, and the class
// gives the levels that the record list and the decoder entries take. Buffers are filled with
// known patterns beforehand, so a byte written by mistake shows up as well as a wrong value.
template <typename T>
T At(const uint8_t *p, int offset)
{
    return qFromLittleEndian<T>(p + offset);
}

// One input and its expected outcome. The input mode and class are stored as single bytes, so they
// must stay within 0 to 255.
struct NormaliseCase
{
    int mode;
    bool tag;
    int specClass;
    int wantMode;
    int wantClass;
    uint64_t wantRate, wantClock; // 1 and 2: the block's own values, untouched
};

TEST(SmbusEvConfig, NormalisesModeAndClass)
{
    // The class is settled before the mode: mode 2 with class 0 but no tag becomes class 3 and
    // keeps mode 2, whereas a tagged class 0 forces it to mode 0. Rate and clock are rewritten
    // only when the mode changes; a changed class alone leaves them as they were.
    const NormaliseCase cases[] = {
        // class 3 with its tag: modes 0 to 4, 3 becomes 2, 7 becomes 0
        {0, true, 3, 0, 3, 1, 2},
        {1, true, 3, 1, 3, 1, 2},
        {2, true, 3, 2, 3, 1, 2},
        {3, true, 3, 2, 3, 250000000, 1000000},
        {4, true, 3, 4, 3, 1, 2},
        {7, true, 3, 0, 3, 50000000, 100000},
        {5, true, 1, 0, 1, 50000000, 100000},
        // class 0 allows only modes 0 and 4
        {0, true, 0, 0, 0, 1, 2},
        {1, true, 0, 0, 0, 50000000, 100000},
        {2, true, 0, 0, 0, 50000000, 100000},
        {3, true, 0, 0, 0, 50000000, 100000},
        {4, true, 0, 4, 0, 1, 2},
        // classes 1 and 2 keep their modes
        {1, true, 1, 1, 1, 1, 2},
        {2, true, 2, 2, 2, 1, 2},
        // without the tag, or with a class byte of 4 or more, the class is 3
        {1, false, 1, 1, 3, 1, 2},
        {2, false, 0, 2, 3, 1, 2},
        {0, false, 2, 0, 3, 1, 2},
        {2, true, 4, 2, 3, 1, 2},
        {1, true, 200, 1, 3, 1, 2},
    };
    for (const NormaliseCase &c : cases) {
        uint8_t block[1024] = {};
        // Rate 1 and clock 2 match none of the values a repair writes, so finding them afterwards
        // proves that the fields were left alone.
        qToLittleEndian<uint64_t>(1, block + smbus_block::kSampleRate);
        qToLittleEndian<uint64_t>(3300000, block + smbus_block::kSupply);
        qToLittleEndian<uint64_t>(2, block + smbus_block::kBusClock);
        block[smbus_block::kSpeedMode] = uint8_t(c.mode);
        block[smbus_block::kSpecClass] = uint8_t(c.specClass);
        block[smbus_block::kClassTag] = c.tag ? 'S' : 0;
        const SmbusMode m = NormaliseSmbusBusBlock(block);
        const std::string what = "mode " + std::to_string(c.mode) + " tag " + std::to_string(c.tag) + " class " +
                                 std::to_string(c.specClass);
        EXPECT_EQ(m.mode, c.wantMode) << what;
        EXPECT_EQ(m.specClass, c.wantClass) << what;
        EXPECT_EQ(block[smbus_block::kSpeedMode], c.wantMode) << what;
        EXPECT_EQ(block[smbus_block::kSpecClass], c.wantClass) << what;
        // The tag is present afterwards even where the input had none, so a second pass would
        // accept the repaired class instead of replacing it.
        EXPECT_EQ(block[smbus_block::kClassTag], 'S') << what;
        EXPECT_EQ(At<uint64_t>(block, smbus_block::kSampleRate), c.wantRate) << what;
        EXPECT_EQ(At<uint64_t>(block, smbus_block::kBusClock), c.wantClock) << what;
        EXPECT_EQ(At<uint64_t>(block, smbus_block::kSupply), 3300000u) << what;
    }
}

TEST(SmbusEvConfig, LevelsFollowTheClass)
{
    struct Row
    {
        // All in millivolts: the two timing points, the two edge levels, then the highest accepted
        // low and the lowest accepted high.
        int c, lo, hi, e, f, vil, vih;
    };
    // Only class 2 puts its timing points on the edge levels, 650 and 1500. In the other classes
    // the edges lie 150 mV outside them, for class 0 at 800 - 150 = 650 and 2100 + 150 = 2250.
    const Row rows[] = {{0, 800, 2100, 650, 2250, 800, 2100},
                        {1, 800, 1350, 650, 1500, 800, 1350},
                        {2, 650, 1500, 650, 1500, 800, 1350},
                        {3, 800, 1350, 650, 1500, 800, 1350}};
    for (const Row &r : rows) {
        const SmbusLevels l = SmbusLevelsOfClass(r.c);
        EXPECT_EQ(l.timingLow, r.lo) << r.c;
        EXPECT_EQ(l.timingHigh, r.hi) << r.c;
        EXPECT_EQ(l.edgeLow, r.e) << r.c;
        EXPECT_EQ(l.edgeHigh, r.f) << r.c;
        EXPECT_EQ(l.vilMax, r.vil) << r.c;
        EXPECT_EQ(l.vihMin, r.vih) << r.c;
    }
}

// The default limits of each mode, written only with the defaults flag 0 and modes 0 to 2.
TEST(SmbusEvConfig, DefaultLimitsOfEachMode)
{
    using namespace smbus_limits;
    const int64_t fMax[3] = {100000, 400000, 1000000};
    // Minimum times in picoseconds, a row per mode and a column per parameter, so 4000000 is 4 us.
    // The -7 in column 2 is a placeholder that is never compared, because that minimum depends on
    // the class and not on the mode.
    const int64_t tMin[3][12] = {
        {4000000, 4700000, -7, 250000, 4000000, 4700000, 4000000, 0, 0, 0, 0, 4700000},
        {600000, 600000, -7, 100000, 600000, 1300000, 600000, 0, 0, 0, 0, 1300000},
        {260000, 260000, -7, 50000, 260000, 500000, 260000, 0, 0, 0, 0, 500000},
    };
    const int64_t rise[3] = {1000000, 300000, 120000}, fall[3] = {300000, 300000, 120000};
    for (int mode = 0; mode < 3; ++mode) {
        for (int specClass : {0, 3}) {
            uint8_t bus[1024] = {};
            qToLittleEndian<uint64_t>(3100000, bus + smbus_block::kSupply);
            uint8_t L[4096];
            // The pattern makes untouched fields recognisable. The flag has to be cleared after
            // this fill, since any value but 0 there keeps the defaults from being written.
            std::memset(L, 0x5A, sizeof L);
            L[kDefaultsFlag] = 0;
            // Both bytes start with bit 0 set, so the test sees that bit being cleared and the
            // higher bits surviving.
            L[kFreqMinOff] = 0xFF;
            L[kFreqMaxOff] = 0xF1;
            WriteSmbusDefaultLimits(L, bus, SmbusMode{mode, specClass});
            const std::string what = "mode " + std::to_string(mode) + " class " + std::to_string(specClass);
            EXPECT_EQ(L[kFreqEnabled], 1) << what;
            EXPECT_EQ(At<int64_t>(L, kFreqMin), 10000) << what;
            EXPECT_EQ(At<int64_t>(L, kFreqMax), fMax[mode]) << what;
            EXPECT_EQ(L[kFreqMinOff], 0xFE) << what; // only bit 0 cleared
            EXPECT_EQ(L[kFreqMaxOff], 0xF0) << what;
            // One enable bit for each of the parameters 0 to 11; bits 12 to 15 stay clear because
            // nothing measures those.
            EXPECT_EQ(At<uint16_t>(L, kTimeEnabled), 0x0FFF) << what;
            for (int p = 0; p < 12; ++p) {
                const int64_t want = p == 2 ? (specClass == 0 ? 300000 : 0) : tMin[mode][p];
                // Limits lie 16 bytes apart per parameter. Parameter 2 gets 300000 ps, or 300 ns,
                // in class 0 and zero in class 3.
                EXPECT_EQ(At<int64_t>(L, kTimeMin + 16 * p), want) << what << " p " << p;
            }
            EXPECT_EQ(At<int64_t>(L, kTimeMax + 16 * 6), 50000000) << what;
            EXPECT_EQ(At<int64_t>(L, kTimeMax + 16 * 7), rise[mode]) << what;
            EXPECT_EQ(At<int64_t>(L, kTimeMax + 16 * 8), fall[mode]) << what;
            EXPECT_EQ(At<int64_t>(L, kTimeMax + 16 * 9), rise[mode]) << what;
            EXPECT_EQ(At<int64_t>(L, kTimeMax + 16 * 10), fall[mode]) << what;
            // Maxima the defaults do not name stay as they were.
            EXPECT_EQ(At<uint64_t>(L, kTimeMax + 16 * 0), 0x5A5A5A5A5A5A5A5Au) << what;
            // A set bit switches a limit off. 0xF780 has bits 7 to 10 and 12 to 15 set, which
            // leaves minima for parameters 0 to 6 and 11.
            EXPECT_EQ(At<uint16_t>(L, kTimeMinOff), 0xF780) << what;
            // The counterpart for maxima: 0xF83F leaves only bits 6 to 10 clear, the parameters
            // whose maxima are checked above.
            EXPECT_EQ(At<uint16_t>(L, kTimeMaxOff), 0xF83F) << what;
            EXPECT_EQ(L[kVoltEnabled], 3) << what;
            EXPECT_EQ(At<int64_t>(L, kVoltMax), 800000) << what;
            EXPECT_EQ(At<int64_t>(L, kVoltMin + 16), specClass == 0 ? 2100000 : 1350000) << what;
            // The high level's maximum is the supply taken from the bus block, in microvolts, not
            // a constant of the mode. The odd 3.1 V shows that it is really read.
            EXPECT_EQ(At<int64_t>(L, kVoltMax + 16), 3100000) << what;
            // Bit 0 set and bit 1 clear: the low level has no minimum, the high level has one.
            // Both have a maximum, hence 0xFC on the next line.
            EXPECT_EQ(L[kVoltMinOff], 0xFD) << what;
            EXPECT_EQ(L[kVoltMaxOff], 0xFC) << what;
        }
    }
}

TEST(SmbusEvConfig, FilledBlocksAndModeFourKeepTheirLimits)
{
    using namespace smbus_limits;
    // Either condition alone holds the defaults back: a flag other than 0 (1 or 7 here) even in
    // modes 0 and 2, or mode 4 even with the flag at 0.
    for (const auto &[flag, mode] : {std::pair<int, int>{1, 0}, {0, 4}, {7, 2}}) {
        uint8_t bus[1024] = {};
        uint8_t L[4096];
        std::memset(L, 0xFF, sizeof L);
        L[kDefaultsFlag] = uint8_t(flag);
        WriteSmbusDefaultLimits(L, bus, SmbusMode{mode, 3});
        uint8_t want[4096];
        std::memset(want, 0xFF, sizeof want);
        want[kDefaultsFlag] = uint8_t(flag);
        // Only the enable bits of the parameters no evaluation measures go.
        want[kVoltEnabled] = 0xF3;
        want[kTimeEnabled] = 0xFF;
        want[kTimeEnabled + 1] = 0x0F;
        // Comparing the whole block also catches a stray write to a field this test does not name.
        EXPECT_EQ(std::memcmp(L, want, sizeof L), 0) << flag << " " << mode;
    }
}

TEST(SmbusEvConfig, LimitLookupReadsMasksAndRefusesUnmeasuredParameters)
{
    using namespace smbus_limits;
    uint8_t L[4096] = {};
    qToLittleEndian<int64_t>(111, L + kTimeMin + 16 * 3);
    qToLittleEndian<int64_t>(222, L + kTimeMax + 16 * 3);
    qToLittleEndian<uint16_t>(0x0008, L + kTimeMaxOff);
    // Bits 12 to 15 are set on purpose: times 12 and 15 must be refused below although their
    // enable bits are on. Bit 3 enables the parameter read first.
    qToLittleEndian<uint16_t>(0xF008, L + kTimeEnabled);
    EV_MEASURE_DEF r;
    EXPECT_TRUE(ReadSmbusLimit(L, 1, 3, r));
    EXPECT_EQ(r.minEnabled, 1);
    EXPECT_EQ(r.minLimit, 111);
    EXPECT_EQ(r.maxEnabled, 0);
    // A limit that is switched off reads as -1, not as the 222 stored in the block.
    EXPECT_EQ(r.maxLimit, -1);
    // A disabled parameter still gets its limit fields.
    EV_MEASURE_DEF d;
    EXPECT_FALSE(ReadSmbusLimit(L, 1, 4, d));
    // The limits' own flags come from the off masks, which are clear for parameter 4, so they read
    // 1 although the parameter itself is disabled and the call returns false.
    EXPECT_EQ(d.minEnabled, 1);
    EXPECT_EQ(d.maxEnabled, 1);
    EXPECT_EQ(d.minLimit, 0);
    // Time 12 to 15 and voltage 2 and 3: refused, the record untouched.
    for (const auto &[g, p] : {std::pair<int, int>{1, 12}, {1, 15}, {2, 2}, {2, 3}}) {
        // Marker values that no lookup in this block would give, to tell a refusal, which writes
        // nothing, from a disabled parameter, whose fields are filled.
        EV_MEASURE_DEF u;
        u.minEnabled = 7;
        u.minLimit = 9;
        EXPECT_FALSE(ReadSmbusLimit(L, g, p, u)) << g << " " << p;
        EXPECT_EQ(u.minEnabled, 7);
        EXPECT_EQ(u.minLimit, 9);
    }
}

TEST(SmbusEvConfig, RecordListInOrder)
{
    // Channels 4 and 6 come back in the records as SCL and SDA. Class 2 has 650 and 1500 for both
    // its timing points and its edge levels, so those are the thresholds expected below.
    const QList<EV_MEASURE_DEF> t = SmbusRecordTemplates(4, 6, SmbusLevelsOfClass(2));
    // Rows of one record per state (48 + 24) and the two turn-round passes (5 + 7).
    ASSERT_EQ(t.size(), 84);
    // Row 1: f_SMB in IDLE, SCL falling through Lo at both points.
    EXPECT_EQ(t[0].group, 0);
    EXPECT_EQ(t[0].stateCount, 1);
    EXPECT_EQ(t[0].states[0], SMBUS_IDLE);
    EXPECT_EQ(t[0].nominalTransitions, 2);
    EXPECT_EQ(t[0].edgeAChannel, 4);
    EXPECT_EQ(t[0].edgeAThreshold, 650);
    EXPECT_EQ(t[0].edgeBDir, 0);
    // Row 5: t_HD,STA, three records.
    EXPECT_EQ(t[5].group, 1);
    EXPECT_EQ(t[5].index, 0);
    EXPECT_EQ(t[5].states[0], SMBUS_START);
    EXPECT_EQ(t[6].states[0], SMBUS_IDLE);
    EXPECT_EQ(t[7].states[0], SMBUS_RESTART);
    // The hold time of a START runs from the SDA edge to the SCL edge, so the two points lie on
    // different channels.
    EXPECT_EQ(t[7].edgeAChannel, 6);
    EXPECT_EQ(t[7].edgeBChannel, 4);
    EXPECT_EQ(t[7].edgeBThreshold, 1500);
    EXPECT_EQ(t[7].firstTransition, 3);
    // Row 24: t_BUF, one record of the sequence STOP, IDLE, START.
    const EV_MEASURE_DEF &buf = t[47];
    EXPECT_EQ(buf.index, 11);
    EXPECT_EQ(buf.stateCount, 3);
    EXPECT_EQ(buf.states[0], SMBUS_STOP);
    EXPECT_EQ(buf.states[1], SMBUS_IDLE);
    EXPECT_EQ(buf.states[2], SMBUS_START);
    EXPECT_EQ(buf.minTransitions, 1);
    // Rise and fall records between the hysteresis levels E and F.
    EXPECT_EQ(t[25].index, 7);
    EXPECT_EQ(t[25].states[0], SMBUS_ADDRESS);
    EXPECT_EQ(t[25].edgeAThreshold, 650);
    EXPECT_EQ(t[25].edgeBThreshold, 1500);
    EXPECT_EQ(t[30].index, 8);
    EXPECT_EQ(t[30].states[0], SMBUS_IDLE);
    // A fall runs the other way from a rise: it starts at the upper level, 1500, and ends at the
    // lower, 650.
    EXPECT_EQ(t[30].edgeAThreshold, 1500);
    EXPECT_EQ(t[30].edgeBThreshold, 650);
    // Row 31: the read/write pass first (b to f), then the acknowledge pass (a to g).
    EXPECT_EQ(t[72].group, 1);
    EXPECT_EQ(t[72].index, 2);
    EXPECT_EQ(t[72].states[0], SMBUS_RDWR);
    EXPECT_EQ(t[76].index, 5);
    EXPECT_EQ(t[76].minTransitions, 0);
    EXPECT_EQ(t[77].group, 0);
    EXPECT_EQ(t[77].states[0], SMBUS_ACK);
    EXPECT_EQ(t[83].index, 6);
    EXPECT_EQ(t[83].states[0], SMBUS_ACK);
    for (int i = 72; i < 84; ++i) {
        EXPECT_EQ(t[i].firstTransition, 0) << i;
        EXPECT_EQ(t[i].nominalTransitions, 2) << i;
    }
    // The bytes of the bus part the list does not name are zero.
    for (const EV_MEASURE_DEF &d : t) {
        for (uint8_t b : d.zero24)
            EXPECT_EQ(b, 0);
        for (uint8_t b : d.zero56)
            EXPECT_EQ(b, 0);
    }
}

TEST(SmbusEvConfig, StatesOfDecoderCodes)
{
    // The top four bits of a code choose the state and the low bits are payload, as in 0x6000001F.
    // The exception is 0xE, where the lowest bit separates a START from a repeated one.
    const struct
    {
        uint32_t code;
        SMBusBusState state;
    } cases[] = {{0x50000000, SMBUS_ADDRESS}, {0x6000001F, SMBUS_ADDRESS}, {0x70000000, SMBUS_ADDRESS},
                 {0xD0000000, SMBUS_ADDRESS}, {0xC0000001, SMBUS_RDWR},    {0xE0000000, SMBUS_START},
                 {0xE0000001, SMBUS_RESTART}, {0xF0000000, SMBUS_IDLE},    {0xB0000000, SMBUS_ACK},
                 {0x80000000, SMBUS_STOP},    {0x90000022, SMBUS_DATA},    {0xA0000000, SMBUS_DATA},
                 {0x00000000, SMBUS_UNKNOWN}, {0x40000000, SMBUS_UNKNOWN}};
    for (const auto &c : cases)
        EXPECT_EQ(SmbusStateOfCode(c.code), c.state) << std::hex << c.code;
    EXPECT_STREQ(SmbusStateName(0), "IDLE");
    EXPECT_STREQ(SmbusStateName(2), "RESTART");
    EXPECT_STREQ(SmbusStateName(8), "STOP");
    // A number past the last name gives a null pointer, so callers have to check before making a
    // string of it.
    EXPECT_EQ(SmbusStateName(9), nullptr);
}

TEST(SmbusEvConfig, TriggerProgramMatchesItsLayout)
{
    const QByteArray program = SmbusTriggerProgram();
    // The script receives the program as a file and prints its size and the count of differences
    // from its own layout, which the checks below search for in the output.
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        "libs/scopeapi/ev/serial/smbus/tests/smbus_trigger_program.py", {{"program.bin", program}});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_NE(run.out.indexOf("size=307"), -1) << run.out.constData();
    EXPECT_NE(run.out.indexOf("mismatches=0"), -1) << run.out.constData() << run.err.constData();
}

TEST(SmbusEvConfig, DecoderEntries)
{
    for (int specClass : {0, 3}) {
        for (bool i2c : {false, true}) {
            const _BUS_DECODE_CFG cfg = SmbusDecodeEntry(i2c, 2, 3, SmbusLevelsOfClass(specClass));
            // The entry is compared as raw bytes because its offsets are what matters here; a
            // moved field fails even if its value is right.
            const uint8_t *raw = reinterpret_cast<const uint8_t *>(&cfg);
            const char *name = i2c ? "I2C" : "SMBus";
            EXPECT_STREQ(reinterpret_cast<const char *>(raw), name);
            EXPECT_STREQ(reinterpret_cast<const char *>(raw + 1232), name);
            EXPECT_EQ(At<uint32_t>(raw, 64), 0x00020001u);
            EXPECT_EQ(At<uint64_t>(raw, 72), 0u);
            EXPECT_EQ(At<uint32_t>(raw, 80), 0x80000E00u);
            EXPECT_EQ(At<uint32_t>(raw, 84), 0xAB8CF645u);
            EXPECT_EQ(At<uint32_t>(raw, 88), 17u);
            EXPECT_EQ(At<int32_t>(raw, 208), 2);
            EXPECT_EQ(At<int32_t>(raw, 212), 3);
            EXPECT_EQ(raw[1264], 255);
            EXPECT_EQ(raw[1265], 0);
            // Apart from the name, this is the only checked value that depends on which of the two
            // decoders is asked for.
            EXPECT_EQ(raw[1266], i2c ? 16 : 0);
            EXPECT_EQ(raw[1267], 0);
            // Every one of the 16 thresholds is the midpoint of the class's timing levels: (800 +
            // 2100) / 2 = 1450 for class 0 and (800 + 1350) / 2 = 1075 for class 3.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(At<int32_t>(raw, 1268 + 4 * i), specClass == 0 ? 1450 : 1075);
            // Everything else is zero.
            int nonZero = 0;
            // Skips the ranges of the fields checked above and counts whatever else is set, so a
            // stray value gives one failure per entry. The first six bytes cover the longer name,
            // SMBus, with its closing zero.
            for (int i = 0; i < 1336; ++i)
                if (raw[i] && !(i < 6 || (i >= 64 && i < 92) || (i >= 208 && i < 216) || (i >= 1232 && i < 1238) ||
                                i == 1264 || i == 1266 || i >= 1268))
                    ++nonZero;
            EXPECT_EQ(nonZero, 0);
        }
    }
}

} // namespace
