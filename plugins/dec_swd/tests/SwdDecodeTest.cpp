// The SWD decoder on generated ADIv5 traffic: line resets, select sequences, requests, ACKs,
// data words in both bit orders, parity, SELECT tracking, pauses and a capture that ends inside
// a transaction; and the labels of the records.
#include "plugins/dec_swd/tests/SwdHostFixture.h"

namespace {

// A line reset, the JTAG-to-SWD sequence and a second line reset, then idle cycles: how a host
// opens the port. Returns the next cycle.
size_t OpenPort(SwdSignal &g)
{
    // The tests' positions rest on this order: 56 ones fill cycles 0 to 55, the 16 sequence bits
    // 56 to 71, and the second reset starts at 72. The sequence goes out low bit first and ends in
    // three 1 bits, yet the reset behind it is expected at 72, not at 69.
    g.LineReset();
    g.Sequence(0xE79E);
    g.LineReset();
    // The second reset ends before cycle 128, so a caller's first request bit lands in cycle 130.
    g.Idle(2);
    return g.Cycles();
}

} // namespace

// Checks a whole read cycle by cycle: request c to c+7, turnaround c+8, ACK c+9 to c+11, 32 data
// bits c+12 to c+43, parity c+44, turnaround c+45. Resets and sequences stand at rising clock
// edges, the fields of a transaction at falling ones.
TEST_F(SwdHostTest, IdcodeReadAfterPortOpenGivesEveryField)
{
    SwdSignal g;
    const size_t c = OpenPort(g);
    const uint32_t id = 0x2BA01477;
    // ACK 4 is OK: the first bit on the wire counts as the highest, so 1 0 0 reads as 4.
    g.Transaction({false, true, 0x0, 4, id});
    const std::vector<SwdRecord> records = Fields(Records(g.ToCapture()));
    // The word has fourteen 1 bits, so its parity bit is 0. The request parity expected below is
    // 1, because RnW is the only 1 among the four bits it covers.
    const uint32_t parity = __builtin_popcount(id) & 1;
    const std::vector<SwdRecord> expected = {
        {kLineResetK, 1, 0, g.Rising(0)},
        {kSequenceK, 1, 1, g.Rising(56)},
        {kLineResetK, 1, 0, g.Rising(72)},
        {kStartK, 1, 1, g.Falling(c)},
        {kSelectK, 1, 0, g.Falling(c + 1)},
        {kModeK, 1, 1, g.Falling(c + 2)},
        {kAddrK, 1, 0, g.Falling(c + 3)},
        {kParityK, 1, 1, g.Falling(c + 5)},
        {kStopK, 1, 0, g.Falling(c + 6)},
        {kParkK, 1, 1, g.Falling(c + 7)},
        {kAckK, 1, 4, g.Falling(c + 9)},
        {kDataK, id >> 16, id & 0xFFFF, g.Falling(c + 12)},
        {kDataParityK, 1, parity, g.Falling(c + 44)},
    };
    EXPECT_EQ(records, expected);
    // The transaction's turnarounds: after the request, and after the read's parity.
    const std::vector<SwdRecord> turns = OfKind(Records(g.ToCapture()), kTurnK);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].position, g.Falling(c + 8));
    EXPECT_EQ(turns[1].position, g.Falling(c + 45));
    // The closing code stands alone at the range end.
    EXPECT_EQ(host.Codes().back(), kIdleK);
    // Records are triples, so a remainder of 1 is that lone code. Records() drops it, which is why
    // the raw codes are read here.
    EXPECT_EQ(host.Codes().size() % 3, 1u);
}

// A write has a second turnaround at c+12, after the ACK, so its data and parity come one cycle
// later than in a read: c+13 and c+45 instead of c+12 and c+44.
TEST_F(SwdHostTest, WriteTakesHostBitsAfterTheWriteTurnaround)
{
    SwdSignal g;
    const size_t c = OpenPort(g);
    g.Transaction({false, false, 0x0, 4, 0x1E});
    const std::vector<SwdRecord> data = OfKind(Records(g.ToCapture()), kDataK);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0], (SwdRecord{kDataK, 0, 0x1E, g.Falling(c + 13)}));
    const std::vector<SwdRecord> parity = OfKind(Records(g.ToCapture()), kDataParityK);
    ASSERT_EQ(parity.size(), 1u);
    EXPECT_EQ(parity[0], (SwdRecord{kDataParityK, 1, 0, g.Falling(c + 45)}));
}

TEST_F(SwdHostTest, RequestParityDecidesWhetherItIsARequest)
{
    for (bool bad : {false, true}) {
        SwdSignal g;
        const size_t c = OpenPort(g);
        // 1 0 1 0 0 1 0 1: a DP read of 0x0 with parity 1; with parity 0 it is no request.
        SwdTransaction t{false, true, 0x0, 4, 0};
        t.badRequestParity = bad;
        g.Transaction(t);
        const std::vector<SwdRecord> starts = OfKind(Records(g.ToCapture()), kStartK);
        // Only a START at the request's own first cycle counts; one found further along the bit
        // stream would not make the rejected request pass as accepted.
        const bool found = !starts.empty() && starts[0].position == g.Falling(c);
        EXPECT_EQ(found, !bad) << bad;
    }
}

// After OK (4) come data and parity; after WAIT (2) and FAULT (1) the fields end at the ACK. With
// 7 even the request's fields are gone, and a single UNKNOWN at its first cycle stands for the
// whole transaction.
TEST_F(SwdHostTest, AcknowledgesAsATable)
{
    struct Row {
        uint32_t ack;
        std::vector<uint32_t> kinds; // of the transaction, without IDLE and TURN
    };
    const Row rows[] = {
        {4, {kStartK, kSelectK, kModeK, kAddrK, kParityK, kStopK, kParkK, kAckK, kDataK, kDataParityK}},
        {2, {kStartK, kSelectK, kModeK, kAddrK, kParityK, kStopK, kParkK, kAckK}},
        {1, {kStartK, kSelectK, kModeK, kAddrK, kParityK, kStopK, kParkK, kAckK}},
        {7, {kUnknownK}},
    };
    for (const Row &row : rows) {
        SwdSignal g;
        const size_t c = OpenPort(g);
        g.Transaction({false, true, 0x0, row.ack, 0x12345678});
        std::vector<uint32_t> kinds;
        int64_t first = -1;
        uint32_t ack = 0;
        for (const SwdRecord &r : Fields(Records(g.ToCapture()))) {
            // Skips the resets and the select sequence of OpenPort, so that kinds holds the
            // transaction alone.
            if (r.position < g.Falling(c))
                continue;
            if (first < 0)
                first = r.position;
            if (r.kind == kAckK)
                ack = r.second;
            kinds.push_back(r.kind);
        }
        EXPECT_EQ(kinds, row.kinds) << row.ack;
        EXPECT_EQ(first, g.Falling(c)) << row.ack;
        // With 7 there is no ACK record, so ack would still be its initial 0.
        if (row.ack != 7) {
            EXPECT_EQ(ack, row.ack);
        }
    }
}

// The 1 is the first data bit on the wire: bit 0 by default, but bit 31 with MSB first, giving
// 0x80000000 and so a high half of 0x8000. The parity record carries the bit itself when it
// matches and 2 when it does not.
TEST_F(SwdHostTest, DataWordByBitOrderAndParity)
{
    struct Row {
        bool msb;
        bool badParity;
        uint32_t high, low, parity;
    };
    // A read of 1 sent least significant bit first.
    const Row rows[] = {
        {false, false, 0x0000, 0x0001, 1},
        {true, false, 0x8000, 0x0000, 1},
        {false, true, 0x0000, 0x0001, 2},
    };
    for (const Row &row : rows) {
        SwdSignal g;
        OpenPort(g);
        SwdTransaction t{false, true, 0x0, 4, 1};
        t.badParity = row.badParity;
        g.Transaction(t);
        // Set for every row, since the host's settings outlive a run, and before Records(), which
        // runs the decoder.
        SetOptions(row.msb ? uint32_t(kMsb) : 0u);
        const std::vector<SwdRecord> records = Records(g.ToCapture());
        const std::vector<SwdRecord> data = OfKind(records, kDataK);
        const std::vector<SwdRecord> parity = OfKind(records, kDataParityK);
        ASSERT_EQ(data.size(), 1u);
        ASSERT_EQ(parity.size(), 1u);
        EXPECT_EQ(data[0].first, row.high);
        EXPECT_EQ(data[0].second, row.low);
        EXPECT_EQ(parity[0].second, row.parity);
    }
}

// The value 0xF1 written to SELECT carries bank 15 in bits 4-7 and CTRLSEL in bit 0. Later
// addresses are reported with the bank in the upper digit: AP 0xC becomes 0xFC and DP 0x4 becomes
// 0xF4.
TEST_F(SwdHostTest, SelectWriteNamesTheBankAndCtrlSel)
{
    SwdSignal g;
    OpenPort(g);
    g.Transaction({true, true, 0x0, 4, 0});    // before any SELECT: unknown
    g.Transaction({false, false, 0x8, 4, 0xF1});
    g.Transaction({true, true, 0xC, 4, 0});
    g.Transaction({false, true, 0x4, 4, 0});
    const std::vector<SwdRecord> addr = OfKind(Records(g.ToCapture()), kAddrK);
    ASSERT_EQ(addr.size(), 4u);
    // For an AP access, -1 means the bank is unknown and only the bare address follows; -2 below
    // means the second value includes the bank.
    EXPECT_EQ(int32_t(addr[0].first), -1);
    EXPECT_EQ(addr[0].second, 0x0u);
    EXPECT_EQ(addr[1].first, 0u); // a DP write: RnW
    EXPECT_EQ(addr[1].second, 0x8u);
    EXPECT_EQ(int32_t(addr[2].first), -2);
    EXPECT_EQ(addr[2].second, 0xFCu);
    EXPECT_EQ(addr[3].first, 1u); // CTRLSEL 1: WCR
    EXPECT_EQ(addr[3].second, 0xF4u);
}

TEST_F(SwdHostTest, StartupSelectIsForgottenAtALineReset)
{
    SwdSignal g;
    // OpenPort is not used here: its line resets would drop the configured start bank before the
    // first transaction. Bank 3 and address 0x4 therefore give 0x34 first, and -1 after the reset.
    g.Idle(2);
    g.Transaction({true, true, 0x4, 4, 0});
    g.LineReset();
    g.Idle(2);
    g.Transaction({true, true, 0x4, 4, 0});
    SetOptions(kKnown, 0, 3);
    const std::vector<SwdRecord> addr = OfKind(Records(g.ToCapture()), kAddrK);
    ASSERT_EQ(addr.size(), 2u);
    EXPECT_EQ(int32_t(addr[0].first), -2);
    EXPECT_EQ(addr[0].second, 0x34u);
    EXPECT_EQ(int32_t(addr[1].first), -1);
}

// Fifty ones in a row make a line reset and 49 do not; 80 still make just one.
TEST_F(SwdHostTest, LineResetAndSequencesAsATable)
{
    struct Row {
        int ones;
        int64_t pause;    // samples after the first 30 ones (0: none)
        int resets;
    };
    // Ten bit widths (40 samples here) of silence inside a run of ones restart the count.
    const Row rows[] = {{50, 0, 1}, {80, 0, 1}, {49, 0, 0}, {60, 200, 0}, {90, 200, 1}};
    for (const Row &row : rows) {
        SwdSignal g;
        if (row.pause) {
            g.LineReset(30);
            g.Pause(row.pause);
            // The pause splits the run: 60 ones become 30 and 30, neither long enough, while 90
            // become 30 and 60, and the second part is a reset by itself.
            g.LineReset(row.ones - 30);
        } else {
            g.LineReset(row.ones);
        }
        g.Idle(3);
        const std::vector<SwdRecord> records = Records(g.ToCapture());
        const std::vector<SwdRecord> resets = OfKind(records, kLineResetK);
        ASSERT_EQ(int(resets.size()), row.resets) << row.ones;
        // The position is checked only for unbroken runs, as after a pause the reset no longer
        // begins at cycle 0.
        if (row.resets && !row.pause) {
            EXPECT_EQ(resets[0].position, g.Rising(0));
            // The first 0 afterwards is idle.
            EXPECT_EQ(records.back().kind, kIdleK);
            // Cycles count from 0, so after 50 ones the first 0 is cycle 50.
            EXPECT_EQ(records.back().position, g.Rising(size_t(row.ones)));
        }
    }
    // The second value tells the direction: 1 for JTAG to SWD (0xE79E), 0 for SWD to JTAG
    // (0xE73C).
    for (const auto &[value, second] : {std::pair<uint16_t, uint32_t>{0xE79E, 1}, {0xE73C, 0}}) {
        SwdSignal g;
        g.LineReset();
        g.Sequence(value);
        g.Idle(2);
        const std::vector<SwdRecord> seq = OfKind(Records(g.ToCapture()), kSequenceK);
        ASSERT_EQ(seq.size(), 1u) << value;
        EXPECT_EQ(seq[0].second, second);
        EXPECT_EQ(seq[0].position, g.Rising(56)); // its first 0 bit
    }
    // Without a run of ones before it the sequence still sits at its first bit.
    SwdSignal g;
    // The sequence's first bit is a 0, level with the idle cycles before it. The expected cycle 4
    // is that 0, not the first 1 at cycle 5.
    g.Idle(4);
    g.Sequence(0xE79E);
    g.Idle(2);
    const std::vector<SwdRecord> seq = OfKind(Records(g.ToCapture()), kSequenceK);
    ASSERT_EQ(seq.size(), 1u);
    EXPECT_EQ(seq[0].position, g.Rising(4));
}

// The request and its OK are complete, but the capture stops before the write turnaround at c+12.
// One UNKNOWN at c then replaces all the fields, START included.
TEST_F(SwdHostTest, CaptureEndingAfterAWriteAckLeavesOneUnknown)
{
    SwdSignal g;
    const size_t c = OpenPort(g);
    const SwdTransaction t{false, false, 0x4, 4, 0};
    g.Request(t);
    g.Turnaround();
    g.Target("100");
    const std::vector<SwdRecord> records = Fields(Records(g.ToCapture()));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), (SwdRecord{kUnknownK, 1, 0, g.Falling(c)}));
    EXPECT_EQ(OfKind(records, kStartK).size(), 0u);
    EXPECT_EQ(OfKind(records, kUnknownK).size(), 1u);
}

// Unlike the cut-off write, a read that breaks off after five data bits keeps its request and ACK
// records; the UNKNOWN stands at c+12, where the data phase began.
TEST_F(SwdHostTest, CaptureEndingInsideReadDataLeavesUnknownAtThePhase)
{
    SwdSignal g;
    const size_t c = OpenPort(g);
    g.Request({false, true, 0x0, 4, 0});
    g.Turnaround();
    g.Target("100");
    g.Target("10101");
    const std::vector<SwdRecord> records = Fields(Records(g.ToCapture()));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), (SwdRecord{kUnknownK, 1, 0, g.Falling(c + 12)}));
    EXPECT_EQ(OfKind(records, kAckK).size(), 1u);
}

// The order of transactions matters, because each SELECT write sets the bank for the AP reads
// after it: 0xF0 puts 0x8 at BASE, and the later 0 puts 0x0 at CSW. In the label of the reserved
// one, register 2 is address 8 divided by 4.
TEST_F(SwdHostTest, LabelsNameFieldsAndRegisters)
{
    SwdSignal g;
    OpenPort(g);
    g.Transaction({false, true, 0x0, 4, 0x2BA01477});
    g.Transaction({false, false, 0x8, 4, 0xF0});
    g.Transaction({true, true, 0x8, 4, 0});  // bank 15: BASE
    g.Transaction({true, true, 0xC, 4, 0});  // bank 15, 0xC: no name at all
    g.Transaction({false, false, 0x8, 4, 0});
    g.Transaction({true, true, 0x0, 4, 0});  // CSW
    g.Transaction({true, true, 0x8, 4, 0});  // reserved in bank 0
    g.LineReset();
    g.Sequence(0xE73C);
    g.Idle(2);
    // Kind 0 is the MEM-AP; left out, the argument would be 2, the other kind.
    SetOptions(0, 0);
    host.Cfg().dwRadix = 4; // ASCII: data bytes stay hexadecimal
    Run(g.ToCapture(), 1000000);
    QStringList texts;
    for (const DecodeLabel &l : host.GroupedLabels())
        if (l.has)
            texts << l.text;
    // The list is searched for whole strings, so the bare "ADDR" needs a label of its own and is
    // not satisfied by a longer one.
    for (const char *expected : {"Line Reset", "JTAG to SWD", "START", "SELECT : DP", "SELECT : AP", "MODE : Read",
                                 "MODE : Write", "ADDR : IDCODE Register", "ADDR : SELECT Register",
                                 "ADDR : BASE Register", "ADDR", "ADDR : CSW Register",
                                 "ADDR : Bank 0 Register 2 (8)", "PARITY", "STOP", "PARK", "ACK",
                                 "DATA : 2B A0 14 77", "DATA PARITY", "TURN", "SWD to JTAG"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                   << texts.join('|').toStdString();
    // The closing code and IDLE records have no label.
    EXPECT_FALSE(host.Label(kIdleK).has);
}

TEST_F(SwdHostTest, ChannelNamesAndColumns)
{
    host.Cfg().iChannelMap[0] = 3;
    host.Cfg().iChannelMap[1] = 4;
    EXPECT_EQ(host.ChannelName(0), " CH 3 SWCLK");
    EXPECT_EQ(host.ChannelName(1), " CH 4 SWDIO");
    // The decoder has two inputs, so index 2 is past the last and gives an empty name.
    EXPECT_EQ(host.ChannelName(2), "");
    EXPECT_EQ(host.DisplayName(), "SWD(Serial Wire Debug)");
    EXPECT_TRUE(host.ReportColumns().endsWith("Select,RnW,Address (h),ACK,Data,Information,Error Message"))
        << host.ReportColumns().toStdString();
}

// Unfiltered, the extra pulse adds clock edges inside the request and the word must not come out;
// filtered, it must. The pass without the filter has to run first, because the flag is set and not
// cleared again.
TEST_F(SwdHostTest, GlitchFilterDropsOneSampleClockPulses)
{
    for (bool filter : {false, true}) {
        SwdSignal g;
        const size_t c = OpenPort(g);
        g.Transaction({false, true, 0x0, 4, 0x2BA01477});
        // A one-sample clock pulse in the low half of the request's third cycle.
        g.Spike(g.Falling(c + 2) + 2, 0, true);
        if (filter)
            host.Cfg().wDecoderFlags |= 0x2;
        const std::vector<SwdRecord> data = OfKind(Records(g.ToCapture()), kDataK);
        // The size check comes first, so data[0] is not touched when no data record was found.
        const bool decoded = data.size() == 1 && (data[0].first << 16 | data[0].second) == 0x2BA01477;
        EXPECT_EQ(decoded, filter);
    }
}
