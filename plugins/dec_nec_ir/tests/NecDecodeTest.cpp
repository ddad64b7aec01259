// Generated frames decoded by the plug-in as a host loads it: the windows at 1 MS/s, both
// polarities, extended mode, mismatching inverted fields, repeats, refusals, labels and report.
#include "plugins/dec_nec_ir/tests/NecHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

namespace {

// Record kinds as the host sees them. The tests write the others as literals: 0x80000000 is
// unknown, 0x40000000 idle, 0x20000000 a mismatch.
constexpr uint32_t kLeader = 0x08000000, kRepeat = 0x04000000, kStop = 0x02000000;

// Idle, a frame with the leader mark of `leaderNs`, idle; marks low (a receiver's output).
PulseTrain frameWithLeader(uint64_t leaderNs)
{
    PulseTrain train(1000000, true);
    train.Space(20000000).Mark(leaderNs).Space(4500000);
    // Bits 0, 3, 6 and so on are ones: 560 + 1690 gives a period of 2250 µs, against 560 + 565 =
    // 1125 µs for a zero.
    for (int b = 0; b < 32; ++b)
        train.Mark(560000).Space(b % 3 == 0 ? 1690000 : 565000);
    train.Mark(560000).Space(20000000);
    return train;
}

// Compares the whole code, so a field record matches only with its value and flags included.
bool has(const std::vector<Record> &records, uint32_t code)
{
    for (const Record &r : records)
        if (r.first == code)
            return true;
    return false;
}

} // namespace

// The accepted leader mark lies strictly between 5400 and 12600 µs, which is 9000 µs less or more
// 40 percent. At 1 MS/s one sample is 1 µs, so the cases sit directly on and beside each limit.
TEST_F(NecHostTest, LeaderMarkWindowAtOneMegasample)
{
    struct Case {
        uint64_t us;
        bool leader;
    };
    for (const Case c : {Case{5401, true}, Case{9000, true}, Case{12599, true}, Case{5400, false}, Case{12600, false}})
        EXPECT_EQ(has(Decode(frameWithLeader(c.us * 1000).ToCapture(0)), kLeader), c.leader) << c.us;
}

TEST_F(NecHostTest, BitPeriodsOneZeroOrNeither)
{
    struct Case {
        uint64_t periodUs;
        const char *what;
        uint32_t address; // 0: no address record
    };
    // The first bit's period, the other seven 0s: 1,400 a 1, 1,300 a 0, 3,200 neither (unknown).
    for (const Case c : {Case{1400, "one", 0x00800001}, Case{1300, "zero", 0x00800000}, Case{3200, "neither", 0}}) {
        PulseTrain train(1000000, true);
        train.Space(20000000).Mark(9000000).Space(4500000);
        // The period counts from mark to mark, so the space is what remains after the 560 µs mark:
        // 840 µs for a period of 1400.
        train.Mark(560000).Space((c.periodUs - 560) * 1000);
        // The inverted bytes are sent as zeros too and do not match their fields, which is why
        // only the first field is checked.
        for (int b = 1; b < 32; ++b)
            train.Mark(560000).Space(565000);
        train.Mark(560000).Space(20000000);
        const std::vector<Record> records = Decode(train.ToCapture(0));
        // The first bit received is the lowest, so a one there reads as address 0x01. A period
        // that is neither bit spoils the frame before its first field is complete, leaving an
        // unknown record and no fields.
        if (c.address) {
            ASSERT_FALSE(Fields(records).empty()) << c.what;
            EXPECT_EQ(Fields(records)[0].first, c.address) << c.what;
        } else {
            EXPECT_TRUE(Fields(records).empty()) << c.what;
            EXPECT_TRUE(has(records, 0x80000000)) << c.what;
        }
    }
}

TEST_F(NecHostTest, BothPolaritiesAndTheRecordSequence)
{
    // The idle level decides whether marks are low or high; the records must be the same for both.
    for (bool idle : {true, false}) {
        PulseTrain train(1000000, idle);
        train.Space(20000000);
        AppendNecFrame(train, 0x12, 0x34);
        train.Space(40000000);
        AppendNecRepeat(train);
        train.Space(20000000);
        const std::vector<Record> records = Decode(train.ToCapture(0));
        // From sample 0 there is no opening record; the last repeat has no burst after it to
        // close it, so it ends unknown.
        const std::vector<uint32_t> expected = {kLeader, 0x00800012, 0x004000ED, 0x00200034, 0x001000CB,
                                                kStop,   0x40000000, kRepeat,    0x80000000, 0x80000000};
        EXPECT_EQ(CodesOf(records), expected) << idle;
        ASSERT_GE(records.size(), 4u);
        // 20 ms of idle at 1 MS/s puts the leader at sample 20000.
        EXPECT_EQ(records[0].second, 20000) << idle; // the leader mark's start
        // 20000 + 9000 for the leader mark + 4500 for its space = 33500.
        EXPECT_EQ(records[1].second, 33500) << idle; // the first data mark
    }
}

TEST_F(NecHostTest, MismatchingInvertedAddressIsFlaggedRed)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    // The inverse of 0x00 would be 0xFF, so 0xFE is one bit off, while 0x10 and 0xEF match. Only
    // the address pair may be flagged.
    AppendNecFrame(train, 0x00, 0xFE, 0x10, 0xEF);
    train.Space(20000000);
    const std::vector<Record> fields = Fields(Decode(train.ToCapture(0)));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1].first, 0x20000000u | 0x004000FE);
    EXPECT_EQ(fields[3].first, 0x001000EFu);
    const DecodeLabel label = host.Label(fields[1].first);
    EXPECT_EQ(label.text, "/Address:FE");
    EXPECT_EQ(label.textColor, 225u);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 1u);
    // None of the four bytes falls in the range shown as characters, so each becomes a dot.
    EXPECT_EQ(table.rows[0].cells, QStringList({"Leader", "00", "FE", "10", "EF", "Y", "...."}));
    EXPECT_EQ(table.rows[0].Code(2), "GH"); // pair 7: red on the address colour
}

TEST_F(NecHostTest, ExtendedModeAndTheNoIdleOption)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendNecFrame(train, 0x41, 0x42, 0x43, 0x44);
    train.Space(20000000);
    // Replaces the default flags as a whole, which also clears the no-idle bit.
    host.Cfg().wDecoderFlags = 0x01 | 0x02; // extended, idle lines shown
    const std::vector<Record> fields = Fields(Decode(train.ToCapture(0)));
    ASSERT_EQ(fields.size(), 2u);
    // The byte sent first is the low one: 0x41 then 0x42 makes 0x4241, under the address bit
    // 0x00800000.
    EXPECT_EQ(fields[0].first, 0x00804241u);
    EXPECT_EQ(fields[1].first, 0x00204443u);
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address,Command,Stop,ASCII");
    ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // The frame and the idle after it (from sample 0 there is no idle record before the leader).
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells, QStringList({"Leader", "4241", "4443", "Y", "ABCD"}));
    EXPECT_EQ(table.rows[1].cells[0], "Idle");
    // With the no-idle bit added, the idle line goes but the frame's own line must still be
    // flushed.
    host.Cfg().wDecoderFlags = 0x01 | 0x02 | 0x04;
    Decode(train.ToCapture(0));
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(table.rows.size(), 1u);
    // Without the extended bit the inverted columns come back.
    host.Cfg().wDecoderFlags = 0x05;
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address,/Address,Command,/Command,Stop,ASCII");
}

TEST_F(NecHostTest, ExportsAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "NEC IR");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    const _PLUGINCFG &cfg = host.Cfg();
    // 5 is the stored bit 0x01 plus the no-idle bit 0x04.
    EXPECT_EQ(cfg.wDecoderFlags, 5);
    EXPECT_EQ(cfg.dwSettings[0], 0x08654321u);
    EXPECT_EQ(cfg.dwSettings[1], 0u);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 NEC IR");
    const DecodeLabel unknown = host.Label(0x80000000);
    EXPECT_EQ(unknown.text, "Unknown");
    EXPECT_EQ(unknown.fillColor, CColorPicker::GetColor(0));
    // An idle record gets no label, unlike an unknown one.
    EXPECT_FALSE(host.Label(0x40000000).has);
    EXPECT_EQ(host.Label(0x00200034).text, "Command:34");
}

// Each refusal follows a decode that succeeded, so a result left over from the earlier run would
// show. The settings are put back between the steps so that each one fails for its own reason.
TEST_F(NecHostTest, RefusalsAfterAGoodDecode)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendNecFrame(train, 0x12, 0x34);
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    ASSERT_GT(Run(capture, 1000000), 0);
    _PLUGINCFG &cfg = host.Cfg();
    const auto check = cfg.pfnDataCheck;
    // A lambda without captures converts to the plain function pointer the block holds. Its
    // nonzero answer makes the run end with a raw count of -1, unlike the 0 that a zero rate or a
    // channel of 200 gives.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.pfnDataCheck = check;
    EXPECT_EQ(Run(capture, 0), 0);
    cfg.iChannelMap[0] = 200;
    EXPECT_EQ(Run(capture, 1000000), 0);
    cfg.iChannelMap[0] = 0;
    // Mark 2 is cursor A. Sample 50000 falls among the data bits, which run from 33500 to 87500,
    // so the decode starts in the middle of a frame.
    cfg.i64Marks[2] = 50000;
    // The low nibble is the start choice, where 2 means cursor A; the end choice stays 0.
    cfg.dwSettings[1] = 2; // from cursor A
    const std::vector<Record> records = Decode(capture);
    ASSERT_FALSE(records.empty());
    for (const Record &r : records)
        EXPECT_GE(r.second, 50000);
}

namespace {

// The host callbacks are plain function pointers and cannot carry state, so the capture and the
// collected lines are globals. The capture is borrowed and must outlive the calls that read it.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
QByteArray g_lines;
// A call with null bytes adds nothing and still returns true.
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

// Decodes once through the analysis entry and then through the stream entries, and expects the
// same codes and report from both. The second round uses a host that takes the codes but serves no
// reads.
TEST_F(NecHostTest, StreamEntriesReportWhatTheHostHolds)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendNecFrame(train, 0x12, 0x34);
    train.Space(40000000);
    AppendNecRepeat(train);
    train.Space(40000000);
    AppendNecFrame(train, 0x56, 0x78);
    train.Space(20000000);
    host.Cfg().wDecoderFlags = 0x01; // idle lines too
    Decode(train.ToCapture(0));
    const ReportTable analysed = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(analysed.ok);
    // Ensures there are lines to compare; two empty reports would agree as well.
    ASSERT_GE(analysed.rows.size(), 3u);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    cfg.pfnReportLine = &collectLine;
    for (bool serveReads : {true, false}) {
        StreamHost streams(serveReads);
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
        EXPECT_EQ(streams.Codes(), host.Codes());
        // The buffer is shared by both rounds and has to start empty for each report.
        g_lines.clear();
        EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
        const ReportTable streamed = ReadReport(g_lines, ReportCells::Trimmed);
        ASSERT_TRUE(streamed.ok);
        EXPECT_EQ(streamed.columns, analysed.columns);
        // The report reads the records back through the streams, so without reads it has no lines
        // to write, though the decode still delivered its codes.
        if (!serveReads) {
            EXPECT_TRUE(streamed.rows.empty()) << "a host that serves no reads gets the header only";
            continue;
        }
        // The loop indexes both tables by the same row, so the sizes must agree first.
        ASSERT_EQ(streamed.rows.size(), analysed.rows.size());
        for (size_t i = 0; i < streamed.rows.size(); ++i) {
            EXPECT_EQ(streamed.rows[i].clock, analysed.rows[i].clock) << i;
            EXPECT_EQ(streamed.rows[i].cells, analysed.rows[i].cells) << i;
        }
    }
}
