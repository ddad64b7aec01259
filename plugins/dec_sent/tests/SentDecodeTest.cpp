// SENT lines from the generator decoded by the plug-in as a host loads it: fast-channel frames
// as sent (CRC-4 of both variants from the Python model of SAE J2716), the sync pulse's
// tolerance and re-measured tick, nibble widths, status offsets, glitches, version 2008, pause
// pulses, short and enhanced serial messages (CRC-6 from the model), ranges.
#include "plugins/dec_sent/tests/SentHostFixture.h"

#include <random>

namespace {

// Draws n values from 0 to 15. The generator is passed by reference, so successive calls continue
// one sequence, and a fixed seed repeats the same data on each run.
std::vector<uint32_t> nibbles(std::mt19937 &random, int n)
{
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(random() & 0xF);
    return v;
}

} // namespace

// One line and the settings meant to decode it. The two have to agree by hand: the line's tick in
// µs with the setup's tick index, its idle level with the polarity, and a non-zero pause with the
// setup's pause switch.
struct LineCase {
    const char *name;
    SentLine line;
    SentSetup setup;
    uint32_t pause; // ticks, 0: none
};

TEST_F(SentHostTest, FastChannelFramesDecodeAsSent)
{
    SentSetup recommended;
    SentSetup legacyLow;
    legacyLow.crc = 0;
    legacyLow.polarity = 0;
    SentSetup pause4;
    pause4.pause = 1;
    pause4.nibbles = 4;
    pause4.tick = 5; // 7 µs
    SentSetup eight;
    eight.nibbles = 8;
    eight.tick = 2; // 4.5 µs
    const LineCase cases[] = {
        {"3 us, recommended", {10000000, 3.0, true}, recommended, 0},
        {"3 us idle low, legacy", {10000000, 3.0, false}, legacyLow, 0},
        {"7 us with pause, 4 nibbles", {10000000, 7.0, true}, pause4, 200},
        {"4.5 us, 8 nibbles", {20000000, 4.5, true}, eight, 0},
    };
    std::mt19937 random(3);
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.setup.nibbles);
        std::vector<std::vector<uint32_t>> data;
        for (int f = 0; f < 5; ++f)
            data.push_back(nibbles(random, n));
        // One call to the model covers all five frames and returns one CRC per frame, in order.
        // The size check guards the indexing by frame below.
        const std::vector<uint32_t> crcs = PythonSentCrc(data, false, c.setup.crc == 1);
        ASSERT_EQ(crcs.size(), data.size());
        SentSignal signal(c.line);
        signal.Idle(100);
        std::vector<uint32_t> status;
        for (size_t f = 0; f < data.size(); ++f) {
            status.push_back(random() & 0xF);
            signal.Frame(status.back(), data[f], int(crcs[f]), c.pause);
        }
        // The last nibble ends only at the next falling edge, which this closing sync pulse
        // supplies. That edge is also where the final record is expected.
        signal.Pulse(56).Idle(30);
        Set(c.setup);
        std::vector<Record> expected = {{0xFFFFFFFFu, 0}};
        // Falling edges per frame: sync, status and CRC make three, plus the data nibbles and the
        // pause if sent. Six nibbles without pause give 9, so frame 2 starts at edge 18; four
        // nibbles with pause give 8.
        const size_t perFrame = size_t(n) + 3 + (c.pause ? 1 : 0);
        for (size_t f = 0; f < data.size(); ++f)
            FrameRecords(expected, signal.Falls(), f * perFrame, status[f], data[f], int(crcs[f]), false, c.pause);
        expected.push_back({0xFFFFFFFFu, signal.Falls().back()});
        EXPECT_EQ(Decode(signal.ToCapture(), c.line.rate), expected);
    }
}

// A sync pulse's width in nominal ticks, and whether the default 20 % tolerance takes it.
struct SyncCase {
    const char *name;
    double syncTicks;
    bool accepted;
};

TEST_F(SentHostTest, SyncPulsesWithinTheToleranceReMeasureTheTick)
{
    // A sync pulse is 56 ticks and 20 % of that is 11.2, so the accepted widths run from 44.8 to
    // 67.2, both ends included. The cases 0.1 tick outside must fail.
    const SyncCase cases[] = {
        {"44.8 ticks at 20 %", 44.8, true}, {"44.7 ticks", 44.7, false}, {"67.2 ticks", 67.2, true},
        {"67.3 ticks", 67.3, false},        {"57.4 ticks", 57.4, true},
    };
    Set(SentSetup());
    for (const SyncCase &c : cases) {
        SCOPED_TRACE(c.name);
        // At 100 MHz a 3 µs tick is 300 samples, so the 0.1 tick between an accepted and a refused
        // width is 30 samples and does not vanish in rounding.
        SentSignal signal({100000000, 3.0, true});
        const std::vector<uint32_t> data = {1, 2, 3, 4, 5, 6};
        const uint32_t crc = PythonSentCrc({data}, false, true).at(0);
        // The rest of the frame is stretched by the same ratio as its sync pulse. At 44.8 ticks
        // the ratio is 0.8, so a 15-tick nibble lasts 12 nominal ticks and reads correctly only
        // with the tick measured from the sync.
        signal.Idle(20).Frame(0, data, int(crc), 0, c.syncTicks, c.syncTicks / 56.0).Pulse(56).Idle(10);
        const std::vector<Record> r = Decode(signal.ToCapture(), 100000000);
        if (!c.accepted) {
            // Without an accepted sync no pulse is recorded, leaving just the opening and the
            // closing record.
            EXPECT_EQ(r.size(), 2u);
            continue;
        }
        std::vector<Record> expected = {{0xFFFFFFFFu, 0}};
        FrameRecords(expected, signal.Falls(), 0, 0, data, int(crc));
        expected.push_back({0xFFFFFFFFu, signal.Falls().back()});
        EXPECT_EQ(r, expected);
    }
}

// Widths of the two pulses after the sync, and the codes expected for them. The top byte of a code
// tells status (02) from data (01); the low part is the width in whole ticks, or 2 for a refused
// width.
struct NibbleCase {
    const char *name;
    double statusTicks, dataTicks;
    std::vector<uint32_t> codes; // status and first data record
};

TEST_F(SentHostTest, NibbleWidthsAndTheStatusOffset)
{
    SentSetup s;
    s.nibbles = 1;
    s.version = 0; // no CRC nibble: the frame is sync, status, one data nibble
    Set(s);
    // 9.6 rounds to 10 (0x0A) and 32.4 to 32 (0x20), while exactly 9.5 and 32.5 are refused. After
    // a refused status the decoder still waits for one, so the following 20-tick pulse is coded
    // 0x02000014, as status and not as data.
    const NibbleCase cases[] = {
        {"9.6 and 32.4 ticks", 9.6, 32.4, {0x0200000A, 0x01000020}},
        {"9.5 ticks", 9.5, 20, {0x02000002, 0x02000014}},
        {"32.5 ticks", 32.5, 20, {0x02000002, 0x02000014}},
        {"12 and 30 ticks", 12, 30, {0x0200000C, 0x0100001E}},
    };
    for (const NibbleCase &c : cases) {
        SCOPED_TRACE(c.name);
        SentSignal signal({10000000, 3.0, true});
        signal.Idle(20).Pulse(56).Pulse(c.statusTicks).Pulse(c.dataTicks).Pulse(56).Idle(10);
        const std::vector<Record> r = Decode(signal.ToCapture());
        // Records 0 and 1 are the opening record and the sync, so the status is at 2 and the pulse
        // after it at 3.
        ASSERT_GE(r.size(), 4u);
        EXPECT_EQ(r[2].first, c.codes[0]);
        EXPECT_EQ(r[3].first, c.codes[1]);
    }
}

// A status pulse one tick below the nominal 12 shifts the zero point of the whole frame, the CRC
// nibble included.
TEST_F(SentHostTest, AnElevenTickStatusValuesTheFramesNibblesFromEleven)
{
    SentSetup s;
    s.nibbles = 2;
    Set(s);
    // Data 20 and 15 ticks read from 11: 9 and 4; the CRC over them from the model.
    const uint32_t crc = PythonSentCrc({{9, 4}}, false, true).at(0);
    SentSignal signal({10000000, 3.0, true});
    // The CRC pulse is built from 11 as well; sent as 12 + crc it would read one too high against
    // the shifted base.
    signal.Idle(20).Pulse(56).Pulse(11).Pulse(20).Pulse(15).Pulse(11 + crc).Pulse(56).Idle(10);
    const std::vector<Record> r = Decode(signal.ToCapture());
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[2].first, 0x0200000Bu);
    // The CRC record holds the received value in bits 4 to 7, and low bits of 0 mean that it
    // matched.
    EXPECT_EQ(r[5].first, 0x00800000u + (crc << 4));
}

// Refused data pulses do not use up a data place. With two data nibbles set, counting the 6- and
// 9-tick parts would make the 17-tick pulse the CRC, yet it is expected as data (0x11 is 17).
TEST_F(SentHostTest, AGlitchInsideANibbleSplitsIt)
{
    SentSetup s;
    s.nibbles = 2;
    Set(s);
    const uint32_t crc = PythonSentCrc({{3, 5}}, false, true).at(0);
    SentSignal signal({10000000, 3.0, true});
    // The first data nibble (15 ticks) cut by a falling edge 6 ticks in: 6 ticks too short, the
    // rest (9 ticks) too short as well; the next pulses move up one place.
    signal.Idle(20).Pulse(56).Pulse(12).Pulse(6).Pulse(9).Pulse(17).Pulse(12 + 5).Pulse(12 + crc).Pulse(56).Idle(10);
    const std::vector<uint32_t> codes = CodesOf(Decode(signal.ToCapture()));
    ASSERT_GE(codes.size(), 6u);
    EXPECT_EQ(codes[3], 0x01000002u);
    EXPECT_EQ(codes[4], 0x01000002u);
    EXPECT_EQ(codes[5], 0x01000011u);
}

TEST_F(SentHostTest, Version2008HasNoCrcNibble)
{
    SentSetup s;
    s.version = 0;
    Set(s);
    const std::vector<uint32_t> data = {1, 2, 3, 4, 5, 6};
    SentSignal signal({10000000, 3.0, true});
    // The frames still carry a CRC pulse of 12 + 7 = 19 ticks. With version 2008 the decoder
    // expects a sync there, so the pulse becomes the refused sync 0x04000001 and the real sync
    // after it is taken normally.
    signal.Idle(20).Frame(0, data, 7).Frame(1, data, 7).Pulse(56).Idle(10);
    const std::vector<uint32_t> codes = CodesOf(Decode(signal.ToCapture()));
    // An accepted sync carries its length in samples: 56 ticks of 30 samples at 10 MHz. Nibble
    // codes hold ticks, 12 plus the value, so status 1 and data 1 both end in 0x0D.
    const std::vector<uint32_t> expected = {0xFFFFFFFF, 0x04000000u + 56 * 30, 0x0200000C, 0x0100000D, 0x0100000E,
                                            0x0100000F, 0x01000010, 0x01000011, 0x01000012, 0x04000001,
                                            0x04000000u + 56 * 30, 0x0200000D, 0x0100000D, 0x0100000E, 0x0100000F,
                                            0x01000010, 0x01000011, 0x01000012, 0x04000001, 0xFFFFFFFF};
    EXPECT_EQ(codes, expected);
}

// An accepted pause is coded with its length in ticks, a refused one with 4.
TEST_F(SentHostTest, PausePulsesInAndOutOfRange)
{
    SentSetup s;
    s.pause = 1;
    s.nibbles = 1;
    Set(s);
    const uint32_t crc = PythonSentCrc({{4}}, false, true).at(0);
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20).Frame(0, {4}, int(crc), 300).Frame(0, {4}, int(crc), 5).Pulse(56).Idle(10);
    const std::vector<uint32_t> codes = CodesOf(Decode(signal.ToCapture()));
    // Each frame gives five records (sync, status, data, CRC, pause), and the opening and closing
    // ones make twelve. The pauses are therefore at 5 and 10: 300 ticks is 0x12C, and the 5-tick
    // pulse is refused.
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[5], 0x0040012Cu);
    EXPECT_EQ(codes[10], 0x00400004u);
}

TEST_F(SentHostTest, AFrameWithTheOtherCrcVariantIsAMismatch)
{
    const std::vector<uint32_t> data = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
    const uint32_t legacy = PythonSentCrc({data}, false, false).at(0);
    const uint32_t recommended = PythonSentCrc({data}, false, true).at(0);
    // If both variants gave the same CRC for this data, the frame would match and the test would
    // prove nothing.
    ASSERT_NE(legacy, recommended);
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20).Frame(0, data, int(legacy)).Pulse(56).Idle(10);
    Set(SentSetup());
    const std::vector<Record> r = Decode(signal.ToCapture());
    ASSERT_EQ(r.size(), 11u);
    // The record shows the CRC as received, here the legacy value, and 3 in the low bits marks the
    // mismatch.
    EXPECT_EQ(r[9].first, 0x00800003u + (legacy << 4));
}

namespace {

// The status nibbles of one serial message: bit 3 and bit 2 of each frame.
std::vector<uint32_t> statusOf(const std::vector<int> &bit3, const std::vector<int> &bit2)
{
    std::vector<uint32_t> s;
    for (size_t i = 0; i < bit3.size(); ++i)
        s.push_back(uint32_t(bit3[i] << 3 | bit2[i] << 2));
    return s;
}

// The lowest n bits of value, highest first, in the order the frames send them: bitsOf(5, 4) gives
// 0, 1, 0, 1.
std::vector<int> bitsOf(uint32_t value, int n)
{
    std::vector<int> b;
    for (int i = n - 1; i >= 0; --i)
        b.push_back(int((value >> i) & 1));
    return b;
}

} // namespace

// A short message spans 16 frames, one bit each in status bit 2: 4 bits of ID, 8 of data and 4 of
// CRC. Bit 3 is set in the first frame alone, which is how a start is recognised.
TEST_F(SentHostTest, ShortSerialMessagesFromAMidMessageStart)
{
    SentSetup s;
    s.mode = 1;
    s.nibbles = 1;
    Set(s);
    const uint32_t id = 1, data = 0x23;
    // The message CRC runs over three nibbles, the ID and the two halves of the data: 1, 2, 3.
    const uint32_t crc = PythonSentCrc({{id, data >> 4, data & 0xF}}, false, true).at(0);
    std::vector<int> bit3(16, 0);
    bit3[0] = 1;
    std::vector<int> bit2 = bitsOf(id << 12 | data << 4 | crc, 16);
    const std::vector<uint32_t> status = statusOf(bit3, bit2);
    const uint32_t nibbleCrc = PythonSentCrc({{7}}, false, true).at(0);
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20);
    // The last five frames of a message, then two whole messages.
    std::vector<int64_t> starts;
    // The first pass sends frames 11 to 15 only. They hold no start bit, so they must give no
    // message, and only the two whole messages enter their start in starts.
    for (int m = 0; m < 3; ++m)
        for (int f = m == 0 ? 11 : 0; f < 16; ++f) {
            if (f == 0)
                starts.push_back(signal.NextFall());
            signal.Frame(status[size_t(f)], {7}, int(nibbleCrc));
        }
    signal.Pulse(56).Idle(10);
    const std::vector<Record> r = Decode(signal.ToCapture());
    const std::vector<int64_t> &falls = signal.Falls();
    // A frame is 4 pulses; a message's position is the end of its first status nibble.
    const auto statusEnd = [&](int64_t syncAt) {
        // From the sync's edge, the next edge starts the status nibble and the one after that ends
        // it, hence i + 2.
        for (size_t i = 0; i < falls.size(); ++i)
            if (falls[i] == syncAt)
                return falls[i + 2];
        return int64_t(-1);
    };
    const uint32_t code = 0x20000000u | id << 12 | data << 4 | crc;
    // The opening record, two records for each message, and the closing one.
    ASSERT_EQ(r.size(), 6u);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(r[1], (Record{code, statusEnd(starts[0])}));
    EXPECT_EQ(r[3], (Record{code, statusEnd(starts[1])}));
    EXPECT_EQ(r[0].first, 0xFFFFFFFFu);
    EXPECT_EQ(r[2].first, 0xFFFFFFFFu);
    EXPECT_EQ(r[5], (Record{0xFFFFFFFFu, falls.back()}));
}

// An enhanced message spans 18 frames and uses both status bits: bit 2 carries six CRC bits and
// then twelve data bits, bit 3 the start pattern, the configuration bit, the ID and, in
// configuration 1, the top data nibble.
TEST_F(SentHostTest, EnhancedSerialMessagesOfBothConfigurations)
{
    for (int config : {1, 0}) {
        SCOPED_TRACE(config);
        SentSetup s;
        s.mode = 2;
        s.nibbles = 1;
        Set(s);
        // Configuration 1: 4-bit ID 0xA, 16-bit data 0xBCDE (top nibble in bit 3 of frames
        // 14-17); configuration 0: 8-bit ID 0x5B, 12-bit data 0xCDE.
        const uint32_t id = config ? 0xA : 0x5B, data = config ? 0xBCDE : 0xCDE;
        std::vector<int> bit3(18, 0), bit2(18, 0);
        // Six ones in bit 3 open the message. Indexes 6, 12 and 17 keep their zero.
        for (int f = 0; f < 6; ++f)
            bit3[size_t(f)] = 1;
        bit3[7] = config;
        // The two 4-bit groups in bit 3 depend on the configuration: 0xA and the data's top nibble
        // 0xB in configuration 1, the ID's halves 5 and 0xB in configuration 0.
        const uint32_t idHigh = config ? id : id >> 4, low = config ? data >> 12 : id & 0xF;
        for (int k = 0; k < 4; ++k) {
            bit3[size_t(8 + k)] = int((idHigh >> (3 - k)) & 1);
            bit3[size_t(13 + k)] = int((low >> (3 - k)) & 1);
        }
        for (int k = 0; k < 12; ++k)
            bit2[size_t(6 + k)] = int((data >> (11 - k)) & 1);
        // The CRC covers the last twelve frames, bit 2 before bit 3 in each: 24 bits, cut into
        // four 6-bit words. Both arrays must be filled from index 6 on before this loop; the CRC
        // itself goes into the first six places of bit 2 afterwards.
        uint32_t input = 0;
        for (int f = 6; f < 18; ++f)
            input = input << 2 | uint32_t(bit2[size_t(f)] << 1 | bit3[size_t(f)]);
        const uint32_t crc = PythonSentCrc({{input >> 18 & 0x3F, input >> 12 & 0x3F, input >> 6 & 0x3F, input & 0x3F}},
                                           true, true)
                                 .at(0);
        for (int k = 0; k < 6; ++k)
            bit2[size_t(k)] = int((crc >> (5 - k)) & 1);
        const std::vector<uint32_t> status = statusOf(bit3, bit2);
        const uint32_t nibbleCrc = PythonSentCrc({{7}}, false, true).at(0);
        SentSignal signal({10000000, 3.0, true});
        signal.Idle(20);
        for (uint32_t st : status)
            signal.Frame(st, {7}, int(nibbleCrc));
        signal.Pulse(56).Idle(10);
        const std::vector<Record> r = Decode(signal.ToCapture());
        ASSERT_EQ(r.size(), 4u);
        // Configuration 1 packs data from bit 10, ID from bit 6 and CRC from bit 0; configuration
        // 0 packs ID from bit 18, CRC from bit 12 and data from bit 0.
        const uint32_t expected = config ? 0x40000000u + (data << 10) + (id << 6) + crc
                                         : 0x80000000u + (id << 18) + (crc << 12) + data;
        EXPECT_EQ(r[1].first, expected);
        EXPECT_EQ(r[1].second, signal.Falls()[2]);
    }
}

TEST_F(SentHostTest, RangesWithoutSyncAndFromTheSyncsFallingEdge)
{
    const std::vector<uint32_t> data = {1, 2, 3, 4, 5, 6};
    const uint32_t crc = PythonSentCrc({data}, false, true).at(0);
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20).Pulse(20).Pulse(20).Frame(0, data, int(crc)).Pulse(56).Idle(10);
    const std::vector<int64_t> &falls = signal.Falls();
    SentSetup s;
    // From and To indexes 2 and 3 select i64Marks[2] and i64Marks[3], which each part below moves
    // without calling Set again.
    s.from = 2;
    s.to = 3;
    Set(s);
    // A range over the two short pulses alone: no sync, (0, idle) and the last falling edge.
    host.Cfg().i64Marks[2] = falls[0] - 5;
    host.Cfg().i64Marks[3] = falls[2] - 5;
    EXPECT_EQ(Decode(signal.ToCapture()), (std::vector<Record>{{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, falls[1]}}));
    // A range with no falling edge at all: its start.
    host.Cfg().i64Marks[2] = 3;
    host.Cfg().i64Marks[3] = falls[0] - 5;
    EXPECT_EQ(Decode(signal.ToCapture()), (std::vector<Record>{{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 3}}));
    // A range starting on the sync pulse's falling edge records the pulse there, whole.
    host.Cfg().i64Marks[2] = falls[2];
    host.Cfg().i64Marks[3] = signal.ToCapture().End();
    const std::vector<Record> r = Decode(signal.ToCapture());
    ASSERT_GE(r.size(), 2u);
    // The position is the edge itself and the length the full 1680 samples, so nothing is lost at
    // the range start.
    EXPECT_EQ(r[1], (Record{0x04000000u + uint32_t(falls[3] - falls[2]), falls[2]}));
}

TEST_F(SentHostTest, ARateOfZeroOrAChannelPastTheHostsRefusesTheDecode)
{
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20).Frame(0, {1, 2, 3, 4, 5, 6}, 3).Pulse(56).Idle(10);
    EXPECT_EQ(Run(signal.ToCapture(), 0), 0);
    // The rate is valid again in this second run, so only the channel can cause the refusal.
    host.Cfg().iChannelMap[0] = 16;
    EXPECT_EQ(Run(signal.ToCapture(), 10000000), 0);
}

TEST_F(SentHostTest, TickAndToleranceIndexesPastTheirTablesReadAsTheDefaults)
{
    const std::vector<uint32_t> data = {1, 2, 3, 4, 5, 6};
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20).Frame(0, data, int(PythonSentCrc({data}, false, true).at(0))).Pulse(56).Idle(10);
    Set(SentSetup());
    const std::vector<Record> nominal = Decode(signal.ToCapture());
    SentSetup odd;
    // Both values fit their bit fields (8 and 4 bits), so they reach the decoder unclipped; the
    // tables end at 26 and 9.
    odd.tick = 200;
    odd.tolerance = 15;
    Set(odd);
    EXPECT_EQ(Decode(signal.ToCapture()), nominal);
    // Two equally empty decodes would compare equal too; the count shows that a whole frame was
    // read.
    EXPECT_EQ(nominal.size(), 11u);
}
