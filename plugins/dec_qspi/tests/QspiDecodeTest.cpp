// The fixed modes of the loaded plug-in on generated QSPI traffic: the line decoder (CMD, DATA),
// the command/address/data decoder with its command layouts and its sync path, as one table of
// cases; the range, stop and no-data rules; the outside host's streams.
#include "plugins/dec_qspi/tests/QspiHostFixture.h"

#include "testing/decodehost/StreamHost.h"

#include <functional>
#include <string>

namespace fixed {

constexpr uint32_t F = 0xF0000000u; // the ends
constexpr uint32_t B(uint32_t v) { return 0xB0000000u | v; }
constexpr uint32_t C(uint32_t v) { return 0xC0000000u | v; }
constexpr uint32_t D(uint32_t v) { return 0xD0000000u | v; }
// The byte sits in bits 0 to 7 and its index in the 20 bits above, so E(0xC3, 1) is 0xE00001C3.
constexpr uint32_t E(uint32_t v, uint32_t index = 0) { return 0xE0000000u | index << 8 | v; }

// One row of the table: traffic drives the bus, options set the decoder, and the decoded codes
// must equal the expected ones in full and in order. The two wiring flags shape only the bus, so
// they have to agree with kCs and kCsHigh in options.
struct FixedCase {
    const char *name;
    uint32_t options;
    const char *imageFile; // "JxQSPI.txt" for the case; null: the default the decoder writes
    bool withoutCs;        // the bus has no chip select: CLK on channel 1, D0.. on 2..
    bool csHigh;
    std::function<void(QspiBus &)> traffic;
    std::vector<uint32_t> codes;
};

using namespace qopt;

// One whole transaction: the serial bytes go out on D0 alone, most significant bit first, then the
// groups on w lines. d0Highest affects the groups only.
void txn(QspiBus &b, std::initializer_list<uint8_t> serial, std::initializer_list<uint8_t> groups = {}, int w = 4,
         bool d0Highest = true)
{
    b.Select();
    for (uint8_t v : serial)
        b.Serial(v);
    for (uint8_t v : groups)
        b.Group(v, w, d0Highest);
    b.Release();
}

const char *const kSyncFile = "#VSYNC:11223344\n#HSYNC:55667788\n";

// The expected codes open with an F for the range start and close with one for its end. A change
// seen while chip select is inactive adds another, so three free clock edges give five in all.
// Release moves its lines at a single time and therefore adds just one.
const FixedCase kFixedCases[] = {
    {"QuietRangeGivesTheTwoEnds", kData | Width(4) | kCs, nullptr, false, false, [](QspiBus &b) { b.Wait(100); },
     {F, F}},
    {"FreeClockWithoutChipSelectAddsAnEndPerChange", kData | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) { b.FreeClock(3); }, {F, F, F, F, F}},
    {"DataFourLinesMsb", kData | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) { txn(b, {}, {0x5A, 0xC3}); }, {F, E(0x5A), E(0xC3, 1), F, F}},
    {"DataPartialByteIsDroppedAtTheTransactionEnd", kData | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) {
         b.Select();
         b.Group(0x5A, 4);
         // Half a byte: four of the eight bits arrive before the release, so no record may appear
         // for it.
         b.Transfer(0xF, 4);
         b.Release();
     },
     {F, E(0x5A), F, F}},
    {"DataTwoLines", kData | Width(2) | kCs, nullptr, false, false, [](QspiBus &b) { txn(b, {}, {0xA5, 0x3C}, 2); },
     {F, E(0xA5), E(0x3C, 1), F, F}},
    {"DataEightLines", kData | Width(8) | kCs, nullptr, false, false, [](QspiBus &b) { txn(b, {}, {0xA5, 0x3C}, 8); },
     {F, E(0xA5), E(0x3C, 1), F, F}},
    {"DataFourLinesLsbPutsD0LowestWithoutReversal", kData | Width(4) | kCs | kLsb, nullptr, false, false,
     [](QspiBus &b) { txn(b, {}, {0x5A}, 4, false); }, {F, E(0x5A), F, F}},
    {"CommandOneLine", kCmd | Width(1) | kCs, nullptr, false, false, [](QspiBus &b) { txn(b, {0x9F, 0x12}); },
     {F, D(0x9F), E(0x12, 1), F, F}},
    {"OneLineLsbReversesEveryByteCommandIncluded", kCmd | Width(1) | kCs | kLsb, nullptr, false, false,
     [](QspiBus &b) { txn(b, {0x9F, 0x12}); }, {F, D(0xF9), E(0x48, 1), F, F}},
    {"SerialLsbFirstCommand", kCmd | Width(4) | kCs | kSerialLsb, nullptr, false, false,
     [](QspiBus &b) {
         b.Select();
         // Only the command is sent least significant bit first. The group after it keeps D0
         // highest and still reads 0x12, so the serial setting must not touch bytes on four lines.
         b.Serial(0x9F, true);
         b.Group(0x12, 4);
         b.Release();
     },
     {F, D(0x9F), E(0x12, 1), F, F}},
    {"FallingEdgeLatch", kData | Width(4) | kCs | kFalling, nullptr, false, false,
     [](QspiBus &b) { txn(b, {}, {0x5A, 0xC3}); }, {F, E(0x5A), E(0xC3, 1), F, F}},
    {"BothEdgesSampleEveryTransition", kData | Width(4) | kCs | kBoth, nullptr, false, false,
     [](QspiBus &b) {
         // Set before the transaction so that each nibble gets a single edge. Three bytes make six
         // edges, rising and falling in turn, which a decoder sampling one edge kind would half
         // miss.
         b.SetDdr(true);
         txn(b, {}, {0x5A, 0xC3, 0x81});
     },
     {F, E(0x5A), E(0xC3, 1), E(0x81, 2), F, F}},
    {"ChipSelectActiveHigh", kData | Width(4) | kCs | kCsHigh, nullptr, false, true,
     [](QspiBus &b) { txn(b, {}, {0x5A}); }, {F, E(0x5A), F, F}},
    {"CommandWithoutChipSelectOnlyTheFirstByte", kCmd | Width(1), nullptr, true, false,
     [](QspiBus &b) {
         b.Serial(0x9F);
         b.Serial(0x01);
         // The pause does not begin a new command: 0x02 stays a data byte with index 2.
         b.Wait(100);
         b.Serial(0x02);
     },
     {F, D(0x9F), E(0x01, 1), E(0x02, 2), F}},
    {"Write02TakesAddressAndDataOnD0", kCmdAddr | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) { txn(b, {0x02, 0x00, 0x2C, 0x00, 0x41, 0x42}); },
     {F, D(0x02), C(0x00), C(0x2C), C(0x00), E(0x41), E(0x42), F, F}},
    {"Write32TakesTheAddressOnD0AndDataOnFourLines", kCmdAddr | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) { txn(b, {0x32, 0x01, 0x02, 0x03}, {0x41, 0x42}); },
     {F, D(0x32), C(0x01), C(0x02), C(0x03), E(0x41), E(0x42), F, F}},
    {"Write12TakesTheAddressOnFourLinesWithD0Lowest", kCmdAddr | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) {
         b.Select();
         b.Serial(0x12);
         // The address nibbles have D0 lowest while the data byte below has D0 highest, so one
         // transaction needs both line orders.
         for (uint8_t a : {0x12, 0x34, 0x56})
             b.Group(a, 4, false);
         b.Group(0x41, 4, true);
         b.Release();
     },
     {F, D(0x12), C(0x12), C(0x34), C(0x56), E(0x41), F, F}},
    {"Write12AddressIgnoresTheSignificantBitSetting", kCmdAddr | Width(4) | kCs | kLsb, nullptr, false, false,
     [](QspiBus &b) {
         b.Select();
         b.Serial(0x12);
         for (uint8_t a : {0x12, 0x34, 0x56})
             b.Group(a, 4, false);
         // With kLsb the data byte switches to D0 lowest, but the address above is sent exactly as
         // in the previous case and must read the same.
         b.Group(0x41, 4, false);
         b.Release();
     },
     {F, D(0x12), C(0x12), C(0x34), C(0x56), E(0x41), F, F}},
    {"OtherCommandsTakeTheAddressByTheGroupRule", kCmdAddr | Width(4) | kCs, nullptr, false, false,
     [](QspiBus &b) {
         b.Select();
         b.Serial(0xEB);
         // The counterpart of the 0x12 cases: after 0xEB the address has D0 highest, like the
         // data.
         for (uint8_t a : {0x12, 0x34, 0x56})
             b.Group(a, 4, true);
         b.Group(0x41, 4, true);
         b.Release();
     },
     {F, D(0xEB), C(0x12), C(0x34), C(0x56), E(0x41), F, F}},
    {"AddressByteCountFromTheImageSettings", kCmdAddr | Width(4) | kCs, "#ADDR_BYTE_COUNT:1\n", false, false,
     [](QspiBus &b) { txn(b, {0x02, 0x07, 0x41}); }, {F, D(0x02), C(0x07), E(0x41), F, F}},
    {"CmdAddrWithoutChipSelect", kCmdAddr | Width(1), nullptr, true, false,
     [](QspiBus &b) {
         for (uint8_t v : {0x02, 0x00, 0x10, 0x20, 0x41})
             b.Serial(v);
         // As in the command mode, idle time does not restart the sequence, so 0x03 comes out as
         // data rather than as a command.
         b.Wait(100);
         b.Serial(0x03);
     },
     {F, D(0x02), C(0x00), C(0x10), C(0x20), E(0x41), E(0x03), F}},
    {"SyncOnlyFourByteTransactionsAreCompared", kCmdAddr | Width(4) | kCs, kSyncFile, false, false,
     [](QspiBus &b) {
         // The first two transactions carry a fifth byte, which gives no record. The third is
         // exactly the four #VSYNC bytes, and only after it does the fourth transaction's extra
         // byte come out as data. 0x99 reads the same in either line order, because the nibble
         // 1001 is its own mirror.
         txn(b, {0x11, 0x22, 0x33, 0x44}, {0x55}, 4, false);
         txn(b, {0x11, 0x22, 0x33, 0x44}, {0x99}, 4, false);
         txn(b, {0x11, 0x22, 0x33, 0x44});
         txn(b, {0x55, 0x66, 0x77, 0x88}, {0x99}, 4, false);
     },
     {F, B(0x11), B(0x22), B(0x33), B(0x44), F, B(0x11), B(0x22), B(0x33), B(0x44), F, B(0x11), B(0x22), B(0x33),
      B(0x44), F, B(0x55), B(0x66), B(0x77), B(0x88), E(0x99), F, F}},
    {"SyncPathCompletesAPartialByteInTheNextTransaction", kCmdAddr | Width(4) | kCs, kSyncFile, false, false,
     [](QspiBus &b) {
         b.Select();
         b.Serial(0x11);
         b.Serial(0x22);
         b.Serial(0x33);
         // The bits 1010 end this transaction and 0101 open the next, together 10100101, or 0xA5.
         // Its record follows the release's F, since the byte is complete only in the second
         // transaction.
         for (uint32_t bit : {1u, 0u, 1u, 0u})
             b.Transfer(bit, 1);
         b.Release();
         b.Select();
         for (uint32_t bit : {0u, 1u, 0u, 1u})
             b.Transfer(bit, 1);
         b.Release();
     },
     {F, B(0x11), B(0x22), B(0x33), F, B(0xA5), F, F}},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside FixedCase.
// Without it a failure would show the case as raw bytes.
void PrintTo(const FixedCase &c, std::ostream *os) { *os << c.name; }

class QspiFixed : public QspiHostTest, public ::testing::WithParamInterface<FixedCase>
{
};

} // namespace fixed

using namespace fixed;

TEST_P(QspiFixed, Records)
{
    const FixedCase &c = GetParam();
    SetOptions(c.options);
    if (c.imageFile)
        WriteSideFile("JxQSPI.txt", c.imageFile);
    QspiBus::Lines lines;
    // The bus keeps CLK on channel 1 and the data from channel 2, but without chip select the
    // plug-in's slot 0 stands for CLK, so the channel map has to change along with the lines.
    if (c.withoutCs) {
        lines.cs = -1;
        PackedSlotsForBusWithoutCs();
    }
    QspiBus bus(lines, 5, c.csHigh);
    c.traffic(bus);
    const std::vector<Record> records = DecodeAll(bus.Finish());
    EXPECT_EQ(HexCodes(CodesOf(records)), HexCodes(c.codes));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, QspiFixed, ::testing::ValuesIn(kFixedCases),
                         [](const ::testing::TestParamInfo<FixedCase> &i) { return std::string(i.param.name); });

TEST_F(QspiHostTest, RecordsSitAtTheirBytesFirstChangeAndTheEndsAtTheRange)
{
    SetOptions(kData | Width(4) | kCs);
    QspiBus bus;
    bus.Select();
    bus.Group(0x5A, 4); // both nibbles change the lines
    bus.Group(0xA5, 4);
    bus.Release();
    // Release lets two half periods, 10 samples, pass after its line changes. Counted through, the
    // bytes are sampled first at 35 and 65, and the release is at 100.
    const int64_t release = bus.Now() - 10;
    const Capture capture = bus.Finish();
    const std::vector<Record> records = DecodeAll(capture);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].second, 0);
    // A byte sits at its first sampling edge, half a period after its lines were set.
    EXPECT_EQ(records[1].second, bus.TransferStarts()[0] + 5);
    // A byte on four lines takes two transfers, so the second byte starts at transfer 2.
    EXPECT_EQ(records[2].second, bus.TransferStarts()[2] + 5);
    EXPECT_EQ(records[3].second, release);
    EXPECT_EQ(records[4].second, capture.End());
    EXPECT_EQ(host.Cfg().dwInputCount, 6u); // CS, CLK and four lines
}

TEST_F(QspiHostTest, ARangeOfLengthZeroFailsAndAStopFailsWithoutTheFinalEnd)
{
    SetOptions(kData | Width(4) | kCs);
    QspiBus bus;
    txn(bus, {}, {0x5A});
    // The capture is kept in the fixture because the host is given its address and reads it in the
    // three analyses below.
    m_capture = bus.Finish();
    host.SetCapture(&m_capture, kRate);
    host.Cfg().i64Marks[1] = 40;
    host.Cfg().dwSettings[0] = 1u << 16 | 1u << 20 | 0x8000000u; // From T To T
    EXPECT_EQ(host.Analysis(), 0);
    // The same capture without the From and To choices must succeed, which ties the failure above
    // to the empty range and the one below to the stop.
    host.Cfg().dwSettings[0] = 0x8000000u;
    EXPECT_GT(host.Analysis(), 0);
    host.StopAfterSamples(3);
    EXPECT_EQ(host.Analysis(), 0);
}

TEST_F(QspiHostTest, ALongTransactionKeepsTheLargestByteIndex)
{
    // The index field holds 20 bits: the 2^20 + 1st byte and later ones keep 0xFFFFF.
    SetOptions(kData | Width(8) | kCs);
    // Half a period of one sample keeps the capture short: a transfer takes 3 samples, about 3.1
    // million in all.
    QspiBus bus(QspiBus::Lines(), 1);
    bus.Select();
    // Two bytes more than the field can number, so the last two have the indices 0x100000 and
    // 0x100001.
    const int n = (1 << 20) + 2;
    for (int i = 0; i < n; ++i)
        bus.Transfer(uint32_t(i & 0xFF), 8);
    bus.Release();
    const std::vector<Record> records = DecodeAll(bus.Finish());
    ASSERT_EQ(records.size(), size_t(n) + 3);
    // Record 0 is the range start, so byte i is record i + 1. An index let past 20 bits would
    // reach the kind: 0x100000 shifted by 8 sets bit 28 and turns 0xE into 0xF, an end.
    auto indexOf = [&](uint32_t byte) { return (records[1 + byte].first >> 8) & 0xFFFFF; };
    EXPECT_EQ(indexOf(0xFFFFE), 0xFFFFEu);
    EXPECT_EQ(indexOf(0xFFFFF), 0xFFFFFu);
    EXPECT_EQ(indexOf(0x100000), 0xFFFFFu);
    EXPECT_EQ(records[1 + 0x100001].first, E(0x80, 0xFFFFF)); // the kind stays a data byte (D0 is bit 7)
}

TEST_F(QspiHostTest, OutsideHostStreamsHoldTheRecordsOfAnalysis)
{
    SetOptions(kCmdAddr | Width(4) | kCs);
    QspiBus bus;
    txn(bus, {0x02, 0x00, 0x2C, 0x00, 0x41, 0x42});
    // This decode gives the reference that the streams are compared with below, codes first and
    // then positions.
    const std::vector<Record> records = DecodeAll(bus.Finish());
    StreamHost streams;
    ASSERT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    ServeCaptureAsOutsideHost();
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    // Equal lengths are required before the loop, which indexes both lists.
    ASSERT_EQ(streams.Positions().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(streams.Positions()[i], records[i].second);
}
