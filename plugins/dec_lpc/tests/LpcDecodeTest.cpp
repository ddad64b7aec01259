// The LPC plug-in as a host loads it, on generated LPC 1.1 cycles: each cycle's records field by
// field as a table, the markers of aborts and cut fields, and the I/O and memory cycles against
// an independent Python model of the bus's field order.
#include "plugins/dec_lpc/tests/LpcHostFixture.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <random>

namespace {

// Builds bus signals clock by clock with LpcSignal, runs them through the loaded plug-in and
// compares the records that come back, each with a kind, its values and the position where it
// begins. A table case writes its cycles into the generator and returns the records it expects;
// one parameterised test makes the capture and does the comparing. Separate tests cover a cut
// field, the sampling edge, the decoded range and a refused data check. The last test joins the
// records into whole cycles and holds them against what a Python script reads from the same
// capture.
constexpr uint32_t F = 0xF;

// One row of the table. The build function both changes the generator and gives the expectation,
// so it must run before the capture is made.
struct DecodeCase {
    const char *name;
    // Writes the cycles after two idle clocks and returns the records expected between the
    // opening and the closing IDLE.
    std::function<std::vector<LpcRecord>(LpcSignal &g)> build;
};

// Expected records of the one I/O read that several cases reuse, without the IDLE after it. The
// cycle takes 15 clocks: START, type, 4 address, 2 TAR, 3 SYNC, 2 data and 2 TAR. A following
// cycle or IDLE therefore begins at c + 15.
std::vector<LpcRecord> ioRead(LpcSignal &g, size_t c, uint32_t start)
{
    // c: the START clock. Address 0x0080, data 0x5A, two short waits.
    auto R = [&](size_t i) { return g.Rising(c + i); };
    // START holds the start nibble in its high half and the cycle kind in the low half, so start 4
    // gives 0x40000 for kind 0. Address nibbles come most significant first (0x0080 is 0, 0, 8,
    // 0), data nibbles least significant first (0x5A is A, 5). Every SYNC clock is a record of its
    // own, while the other fields make one record for all their clocks.
    return {{kStartK, {start << 16 | 0}, R(0)},    {kCycleTypeK, {0}, R(1)}, {kAddrK, {0, 0, 8, 0}, R(2)},
            {kTarK, {F, F}, R(6)},                 {kSyncK, {5}, R(8)},      {kSyncK, {5}, R(9)},
            {kSyncK, {0}, R(10)},                  {kDataK, {0xA, 5}, R(11)}, {kTarK, {F, F}, R(13)}};
}

// Positions are counted by hand from clock 2, the first clock after the two idle ones. A record's
// position is the rising edge of its field's first clock, so each entry's clock number is the
// previous one plus the length of the previous field.
const DecodeCase kCases[] = {
    {"IoReadRecordByRecord",
     [](LpcSignal &g) {
         g.IoRead(0x0080, 0x5A, 2);
         g.Idle(3);
         auto r = ioRead(g, 2, 0);
         // The read starts at clock 2 and takes 15 clocks, so the bus is idle from clock 17. Three
         // idle clocks still give a single IDLE record.
         r.push_back({kIdleK, {}, g.Rising(17)});
         return r;
     }},
    {"IoWrite",
     [](LpcSignal &g) {
         // A write has its data before the turnaround: address at 4 to 7, data at 8 and 9, TAR at
         // 10, SYNC at 12. Without waits there is one SYNC record, with value 0.
         g.IoWrite(0x03F8, 0x41);
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         // The cycle type record carries the type number in its high half and the cycle kind in
         // its low half. Both are 1 here, while START has kind 1 under a start nibble of 0.
         return std::vector<LpcRecord>{{kStartK, {1}, R(2)},          {kCycleTypeK, {1u << 16 | 1}, R(3)},
                                       {kAddrK, {0, 3, F, 8}, R(4)},  {kDataK, {1, 4}, R(8)},
                                       {kTarK, {F, F}, R(10)},        {kSyncK, {0}, R(12)},
                                       {kTarK, {F, F}, R(13)},        {kIdleK, {}, R(15)}};
     }},
    {"MemoryRead",
     [](LpcSignal &g) {
         // Memory cycles have eight address nibbles where I/O cycles have four, so the turnaround
         // begins at clock 12 instead of 8.
         g.MemoryRead(0xFFFF0010, 0xC3);
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {2}, R(2)},
                                       {kCycleTypeK, {2u << 16 | 2}, R(3)},
                                       {kAddrK, {F, F, F, F, 0, 0, 1, 0}, R(4)},
                                       {kTarK, {F, F}, R(12)},
                                       {kSyncK, {0}, R(14)},
                                       {kDataK, {3, 0xC}, R(15)},
                                       {kTarK, {F, F}, R(17)},
                                       {kIdleK, {}, R(19)}};
     }},
    {"MemoryWriteWithLongWaits",
     [](LpcSignal &g) {
         // The third argument is the number of wait clocks and the last the SYNC value they carry.
         // Two waits of 6 followed by the final 0 give three SYNC records at clocks 16, 17 and 18.
         g.MemoryWrite(0x000A0000, 0x7F, 2, 0x6);
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {3}, R(2)},
                                       {kCycleTypeK, {3u << 16 | 3}, R(3)},
                                       {kAddrK, {0, 0, 0, 0xA, 0, 0, 0, 0}, R(4)},
                                       {kDataK, {F, 7}, R(12)},
                                       {kTarK, {F, F}, R(14)},
                                       {kSyncK, {6}, R(16)},
                                       {kSyncK, {6}, R(17)},
                                       {kSyncK, {0}, R(18)},
                                       {kTarK, {F, F}, R(19)},
                                       {kIdleK, {}, R(21)}};
     }},
    {"DmaSize01GivesTwoDataRecords",
     [](LpcSignal &g) {
         // Size 1 moves two bytes, and each byte is a DATA record of two clocks. Both turnarounds
         // are four clocks long here, so the first runs from 10 to 13 and SYNC follows at 14.
         g.DmaRead(2, 1, {0x21, 0x43});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {4}, R(2)},       {kCycleTypeK, {4u << 16 | 4}, R(3)},
                                       {kChannelK, {2}, R(4)},     {kSizeK, {1}, R(5)},
                                       {kDataK, {1, 2}, R(6)},     {kDataK, {3, 4}, R(8)},
                                       {kTarK, {F, F, F, F}, R(10)}, {kSyncK, {0}, R(14)},
                                       {kTarK, {F, F, F, F}, R(15)}, {kIdleK, {}, R(19)}};
     }},
    {"DmaWrite8Bit",
     [](LpcSignal &g) {
         // The smallest DMA write: one byte, which comes after SYNC, and turnarounds of two
         // clocks.
         g.DmaWrite(1, 0, {0x7E});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {5}, R(2)},   {kCycleTypeK, {5u << 16 | 5}, R(3)},
                                       {kChannelK, {1}, R(4)}, {kSizeK, {0}, R(5)},
                                       {kTarK, {F, F}, R(6)},  {kSyncK, {0}, R(8)},
                                       {kDataK, {0xE, 7}, R(9)}, {kTarK, {F, F}, R(11)},
                                       {kIdleK, {}, R(13)}};
     }},
    {"DmaSize32Bit",
     [](LpcSignal &g) {
         // Size value 3 stands for 32 bits, so four DATA records follow at clocks 9, 11, 13 and
         // 15. The turnarounds stay at two clocks, unlike those of the two-byte DMA read.
         g.DmaWrite(3, 3, {0x10, 0x32, 0x54, 0x76});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {5}, R(2)},      {kCycleTypeK, {5u << 16 | 5}, R(3)},
                                       {kChannelK, {3}, R(4)},    {kSizeK, {3}, R(5)},
                                       {kTarK, {F, F}, R(6)},     {kSyncK, {0}, R(8)},
                                       {kDataK, {0, 1}, R(9)},    {kDataK, {2, 3}, R(11)},
                                       {kDataK, {4, 5}, R(13)},   {kDataK, {6, 7}, R(15)},
                                       {kTarK, {F, F}, R(17)},    {kIdleK, {}, R(19)}};
     }},
    {"BusMasterGrantTurnaround",
     [](LpcSignal &g) {
         // After a grant the bus turns round before the cycle type is sent, so TAR comes directly
         // after START. Its record holds the single value 0 although it lasts two clocks, 3 and 4,
         // and the type follows at 5.
         g.BusMaster(2, 0, 0x0060, 0, {0x99});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         // Kinds of bus-master cycles begin at 6: type 0 is kind 6. START already names that kind,
         // although the type field is only read three clocks later.
         return std::vector<LpcRecord>{{kStartK, {2u << 16 | 6}, R(2)}, {kTarK, {0}, R(3)},
                                       {kCycleTypeK, {6}, R(5)},        {kAddrK, {0, 0, 6, 0}, R(6)},
                                       {kSizeK, {0}, R(10)},            {kTarK, {F, F}, R(11)},
                                       {kSyncK, {0}, R(13)},            {kDataK, {9, 9}, R(14)},
                                       {kTarK, {F, F}, R(16)},          {kIdleK, {}, R(18)}};
     }},
    {"BusMasterMemoryWriteAfterGrant1",
     [](LpcSignal &g) {
         // Start nibble 3 and type 3 give kind 6 + 3 = 9. The size field stands after the eight
         // address nibbles, at clock 14, and the two bytes are written before the turnaround.
         g.BusMaster(3, 3, 0x12345678, 1, {0xAB, 0xCD});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {3u << 16 | 9}, R(2)},
                                       {kTarK, {0}, R(3)},
                                       {kCycleTypeK, {3u << 16 | 9}, R(5)},
                                       {kAddrK, {1, 2, 3, 4, 5, 6, 7, 8}, R(6)},
                                       {kSizeK, {1}, R(14)},
                                       {kDataK, {0xB, 0xA}, R(15)},
                                       {kDataK, {0xD, 0xC}, R(17)},
                                       {kTarK, {F, F}, R(19)},
                                       {kSyncK, {0}, R(21)},
                                       {kTarK, {F, F}, R(22)},
                                       {kIdleK, {}, R(24)}};
     }},
    {"FirmwareReadMsize2",
     [](LpcSignal &g) {
         // Firmware cycles have no type field: the start nibble alone sets the kind, 0xD for reads
         // (10) and 0xE for writes (11). IDSEL, seven address nibbles and MSIZE follow. MSIZE 2
         // means four bytes, so there are four DATA records.
         g.FirmwareRead(0x0, 0x0FFFFF0, 2, {1, 2, 3, 4});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {0xDu << 16 | 10}, R(2)}, {kIdselK, {0}, R(3)},
                                       {kMaddrK, {0, F, F, F, F, F, 0}, R(4)}, {kMsizeK, {2}, R(11)},
                                       {kTarK, {F, F}, R(12)},            {kSyncK, {0}, R(14)},
                                       {kDataK, {1, 0}, R(15)},           {kDataK, {2, 0}, R(17)},
                                       {kDataK, {3, 0}, R(19)},           {kDataK, {4, 0}, R(21)},
                                       {kTarK, {F, F}, R(23)},            {kIdleK, {}, R(25)}};
     }},
    {"FirmwareWriteMsize0",
     [](LpcSignal &g) {
         // MSIZE 0 is one byte. In a write it comes right after MSIZE, at clock 12, ahead of the
         // turnaround and SYNC.
         g.FirmwareWrite(0x3, 0x0000100, 0, {0xEF});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {0xEu << 16 | 11}, R(2)}, {kIdselK, {3}, R(3)},
                                       {kMaddrK, {0, 0, 0, 0, 1, 0, 0}, R(4)}, {kMsizeK, {0}, R(11)},
                                       {kDataK, {F, 0xE}, R(12)},         {kTarK, {F, F}, R(14)},
                                       {kSyncK, {0}, R(16)},              {kTarK, {F, F}, R(17)},
                                       {kIdleK, {}, R(19)}};
     }},
    {"FirmwareMsizeWithoutByteCountTakesTwoClocks",
     [](LpcSignal &g) {
         // MSIZE 9 has no byte count, and the data field is then taken as one byte. The closing
         // TAR therefore begins at clock 17, two clocks after the data.
         g.FirmwareRead(0x0, 0x0000010, 9, {0x55});
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         return std::vector<LpcRecord>{{kStartK, {0xDu << 16 | 10}, R(2)}, {kIdselK, {0}, R(3)},
                                       {kMaddrK, {0, 0, 0, 0, 0, 1, 0}, R(4)}, {kMsizeK, {9}, R(11)},
                                       {kTarK, {F, F}, R(12)},            {kSyncK, {0}, R(14)},
                                       {kDataK, {5, 5}, R(15)},           {kTarK, {F, F}, R(17)},
                                       {kIdleK, {}, R(19)}};
     }},
    {"AbortGivesStopThenIdle",
     [](LpcSignal &g) {
         // An I/O read cut after two address nibbles by LFRAME# low with 1111 for four clocks.
         g.Start(0x0);
         // This clock is the cycle type, 0000 for an I/O read. The two nibbles after it fill
         // clocks 4 and 5, and the abort holds clocks 6 to 9.
         g.Clock(false, 0x0);
         g.Nibbles(0x00, 2);
         g.Abort(4);
         g.Idle(2);
         g.IoRead(0x0080, 0x5A, 2);
         g.Idle(2);
         auto R = [&](size_t i) { return g.Rising(i); };
         // The unfinished address gives no ADDR record. An IDLE marks where it began, at clock 4.
         // STOP stands at the first abort clock, and the IDLE at 7 covers the rest of the abort
         // and the idle clocks after it.
         std::vector<LpcRecord> r = {{kStartK, {0}, R(2)}, {kCycleTypeK, {0}, R(3)}, {kIdleK, {}, R(4)},
                                     {kStopK, {}, R(6)},   {kIdleK, {}, R(7)}};
         // The next cycle starts at 2 + 4 + 4 + 2 = 12 and must decode in full, which shows that
         // nothing of the aborted one is carried over.
         for (const LpcRecord &x : ioRead(g, 12, 0))
             r.push_back(x);
         r.push_back({kIdleK, {}, R(27)});
         return r;
     }},
    {"SingleClockStartsBackToBackLeaveNoMarker",
     [](LpcSignal &g) {
         g.IoRead(0x0080, 0x5A, 2);
         // No idle clock lies between the cycles: the first fills clocks 2 to 16 and the second
         // starts at 17. The records must join without an IDLE between them.
         g.IoRead(0x0080, 0x5A, 2);
         g.Idle(2);
         std::vector<LpcRecord> r = ioRead(g, 2, 0);
         for (const LpcRecord &x : ioRead(g, 17, 0))
             r.push_back(x);
         r.push_back({kIdleK, {}, g.Rising(32)});
         return r;
     }},
    {"Start0001And0100To1100AreTakenAs0000",
     [](LpcSignal &g) {
         std::vector<LpcRecord> r;
         size_t c = 2;
         // Each of these start nibbles is decoded like 0000, but the START record keeps the nibble
         // that was on the bus.
         for (uint32_t start : {0x1u, 0x4u, 0x8u, 0xCu}) {
             g.IoRead(0x0080, 0x5A, 2, start);
             g.Idle(1);
             for (const LpcRecord &x : ioRead(g, c, start))
                 r.push_back(x);
             r.push_back({kIdleK, {}, g.Rising(c + 15)});
             // 15 clocks of the read and one idle clock, so the starts are at 2, 18, 34 and 50.
             c += 16;
         }
         return r;
     }},
    {"BusMasterReservedCycleTypesWriteNothing",
     [](LpcSignal &g) {
         // Types 6 and 7 after a grant have no cycle kind. Not even their START may show up, so
         // the expected list begins with the I/O read that follows them.
         g.BusMaster(2, 6, 0x0, 0, {0x00});
         g.Idle(1);
         g.BusMaster(3, 7, 0x0, 0, {0x00});
         g.Idle(1);
         // The number of clocks written so far is also the index of the next one, here the START
         // of the I/O read.
         const size_t c = g.Clocks();
         g.IoRead(0x0080, 0x5A, 2);
         g.Idle(2);
         std::vector<LpcRecord> r = ioRead(g, c, 0);
         r.push_back({kIdleK, {}, g.Rising(c + 15)});
         return r;
     }},
};

// Joins the fixture that loads the plug-in with the table parameter, so every case runs as a test
// with a host of its own.
class LpcDecodeTable : public LpcHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

} // namespace

// Checks one table row: the opening IDLE at 0, the closing IDLE at the end mark, and between them
// exactly the records of the case.
TEST_P(LpcDecodeTable, Records)
{
    LpcSignal g;
    // The cases count their clock numbers on from these two idle clocks.
    g.Idle(2);
    const std::vector<LpcRecord> expected = GetParam().build(g);
    const Capture capture = g.ToCapture();
    const std::vector<LpcRecord> records = Records(capture);
    // Stops here when a marker is missing, because the iterators below need a first and a last
    // record.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front(), Marker(kIdleK, 0));
    EXPECT_EQ(records.back(), Marker(kIdleK, host.Cfg().i64Marks[0]));
    EXPECT_EQ(std::vector<LpcRecord>(records.begin() + 1, records.end() - 1), expected);
    // Codes and positions are separate lists that belong together by index, so their lengths must
    // agree.
    EXPECT_EQ(host.Codes().size(), host.Positions().size());
}

// GoogleTest takes the case name into the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cycles, LpcDecodeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST_F(LpcHostTest, AFieldCutByTheRangeEndIsAnIdleMarkerBeforeTheClosingOne)
{
    LpcSignal g;
    g.Idle(2);
    g.Start(0x0);
    g.Clock(false, 0x0);
    // Only two of the four address nibbles, at clocks 4 and 5, before the capture ends.
    g.Nibbles(0x12, 2);
    const Capture capture = g.ToCapture();
    const std::vector<LpcRecord> records = Records(capture);
    EXPECT_EQ(records, (std::vector<LpcRecord>{Marker(kIdleK, 0), Field(kStartK, {0}, g.Rising(2)),
                                               Field(kCycleTypeK, {0}, g.Rising(3)), Marker(kIdleK, g.Rising(4)),
                                               Marker(kIdleK, capture.End())}));
}

TEST_F(LpcHostTest, FallingEdgeSetting)
{
    // Data edge Falling: the bus is sampled at LCLK's falling edges. The generator changes the
    // levels with the falling edge, so each falling edge already sees the clock's new levels.
    LpcSignal g;
    // Index 0 of the result is the opening IDLE, so the cycle's fields begin at index 1.
    g.Idle(2);
    g.IoRead(0x0080, 0x5A);
    g.Idle(2);
    // Bit 4 of the flags selects the falling edge; the other default flags stay.
    host.Cfg().wDecoderFlags |= 0x10;
    const std::vector<LpcRecord> records = Records(g.ToCapture());
    ASSERT_GE(records.size(), 4u);
    // In the generated clock the falling edge lies four samples before the rising edge of the same
    // clock, so every position moves back by 4 and the values stay the same.
    EXPECT_EQ(records[1], Field(kStartK, {0}, g.Rising(2) - 4));
    EXPECT_EQ(records[2], Field(kCycleTypeK, {0}, g.Rising(3) - 4));
    EXPECT_EQ(records[3], Field(kAddrK, {0, 0, 8, 0}, g.Rising(4) - 4));
}

TEST_F(LpcHostTest, CursorRangeOutsideTheCaptureAndAStartAfterTheEnd)
{
    LpcSignal g;
    g.Idle(2);
    g.IoRead(0x0080, 0x5A);
    g.Idle(2);
    const Capture capture = g.ToCapture();
    const std::vector<LpcRecord> whole = Records(capture);
    ASSERT_GT(whole.size(), 3u);
    // From cursor A to cursor B, both beyond the capture: its ends.
    _PLUGINCFG &cfg = host.Cfg();
    // The low nibble picks where the range starts and the next one where it ends: 2 is cursor A
    // and 3 is cursor B, together 0x32. The mask leaves the bits above them alone.
    cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    // Mark 2 is cursor A and mark 3 cursor B. The extreme values must be cut to the capture
    // instead of overflowing.
    cfg.i64Marks[2] = INT64_MIN;
    cfg.i64Marks[3] = INT64_MAX;
    std::vector<LpcRecord> records = Records(capture);
    EXPECT_EQ(std::vector<LpcRecord>(records.begin() + 1, records.end()),
              std::vector<LpcRecord>(whole.begin() + 1, whole.end()));
    // A start after the end is kept as it is: nothing between the two markers.
    cfg.i64Marks[2] = capture.End();
    cfg.i64Marks[3] = 0;
    records = Records(capture);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], Marker(kIdleK, 0));
    EXPECT_EQ(records[1].kind, kIdleK);
    // The test does not fix the place of the closing marker, only that it lies inside the capture.
    EXPECT_GE(records[1].position, 0);
    EXPECT_LE(records[1].position, capture.End());
}

TEST_F(LpcHostTest, RefusedDataCheckDecodesNothing)
{
    LpcSignal g;
    g.Idle(2);
    g.IoRead(0x0080, 0x5A);
    g.Idle(2);
    const Capture capture = g.ToCapture();
    // Shows first that this capture does give records, so that the 0 below can only come from the
    // data check.
    ASSERT_GT(Run(capture, 100000000), 0);
    // A nonzero answer from the host's data check refuses the capture.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Analysis(), 0);
}

TEST_F(LpcHostTest, IoAndMemoryCyclesAgreeWithAPythonModelOfTheBus)
{
    // Random I/O and memory cycles among DMA, bus-master and firmware cycles and aborts.
    std::mt19937 rng(93);
    // The seed is fixed, so each run tests the same signal. Every call takes at most one draw
    // inside its argument list, which keeps the sequence independent of the order in which a
    // compiler evaluates arguments.
    LpcSignal g;
    g.Idle(3);
    for (int i = 0; i < 300; ++i) {
        const uint32_t a = rng();
        const uint8_t d = uint8_t(rng());
        const int waits = int(rng() % 3);
        switch (rng() % 8) {
        case 0: g.IoRead(uint16_t(a), d, waits); break;
        case 1: g.IoWrite(uint16_t(a), d, waits); break;
        case 2: g.MemoryRead(a, d, waits); break;
        case 3: g.MemoryWrite(a, d, waits, rng() % 2 ? 0x5 : 0x6); break;
        case 4: g.DmaRead(a & 7, 1, {d, uint8_t(d + 1)}); break;
        // The address is cut to 28 bits, the seven nibbles of MADDR, and MSIZE 1 goes with two
        // bytes.
        case 5: g.FirmwareRead(a & 0xF, a & 0xFFFFFFF, 1, {d, d}); break;
        // The remainder keeps the type within 0 to 3, the types that have a cycle kind.
        case 6: g.BusMaster(2, int(a % 4), a, 0, {d}); break;
        // The abort follows a complete read, so its data has already been sent and the cycle still
        // counts in the comparison.
        default: g.IoRead(uint16_t(a), d, 0); g.Abort(2); break;
        }
        // With 0 idle clocks the next cycle starts directly after the last one.
        g.Idle(int(rng() % 3));
    }
    g.Idle(2);
    const Capture capture = g.ToCapture();
    const std::vector<LpcRecord> records = Records(capture);

    // The plug-in's cycles of kinds 0..3 as "kind address data".
    static const char *const names[4] = {"io-read", "io-write", "mem-read", "mem-write"};
    QStringList ours;
    int kind = -1;
    QString address;
    for (const LpcRecord &r : records) {
        if (r.kind == kStartK) {
            // The low half of the START value is the cycle kind; the high half, the start nibble,
            // is dropped.
            kind = int(r.values[0] & 0xFFFF);
            address.clear();
        } else if (r.kind == kAddrK && kind >= 0 && kind < 4) {
            for (uint32_t n : r.values)
                address += QString::number(n, 16);
        } else if (r.kind == kDataK && kind >= 0 && kind < 4 && !address.isEmpty()) {
            // The low nibble was sent first, so A, 5 becomes "5a". Clearing the address afterwards
            // allows one line per cycle at most.
            ours << QString("%1 %2 %3").arg(names[kind], address).arg(r.values[1] << 4 | r.values[0], 2, 16, QChar('0'));
            address.clear();
        } else if (r.kind == kStopK) {
            // After an abort, fields are ignored until the next START.
            kind = -1;
        }
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile raw(dir.filePath("lpc.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    // Closing writes out what is still buffered, so the script finds the complete file.
    raw.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_lpc/tests/lpc_model.py", {raw.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList model = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Keeps two empty lists from passing as equal. Five of the eight branches make compared
    // cycles, so around 188 lines are to be expected from 300 cycles.
    EXPECT_GT(model.size(), 100);
    EXPECT_EQ(ours, model);
}
