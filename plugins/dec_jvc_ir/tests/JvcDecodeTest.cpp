// Generated receiver output decoded by the plug-in as a host loads it: the frame's records, the
// timing windows at 1 MS/s, repeats, spikes, ranges and refusals.
#include "plugins/dec_jvc_ir/tests/JvcHostFixture.h"

#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The top nibble is a record's kind, the part OfKind compares: F for the leader, 4 for filler. In
// the codes expected below, 3 carries the first byte, 2 the second and 6 the repeat count, each in
// the low byte.
constexpr uint32_t kStart = 0xF0000000, kFiller = 0x40000000;

// One frame with its leader between two 20 ms idles. At 1 MS/s a sample is a microsecond, so the
// leader falls at sample 20000 and positions can be read straight from the timing.
PulseTrain frameTrain(uint8_t a, uint8_t c, const JvcTiming &t = {})
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendJvcFrame(train, a, c, true, t);
    train.Space(20000000);
    return train;
}

} // namespace

TEST_F(JvcHostTest, CleanFrameGivesTheRecordsInOrder)
{
    const std::vector<Record> records = Records(frameTrain(0xA5, 0x3C).ToCapture(0));
    const std::vector<uint32_t> expected = {kFiller, kFiller, kFiller, kFiller, kStart,
                                            0x300000A5, 0x2000003C, 0x60000000, kFiller};
    EXPECT_EQ(CodesOf(records), expected);
    ASSERT_EQ(records.size(), expected.size());
    // Gap filler closes at sample 1; leader fall, leader rise, the first data mark.
    EXPECT_EQ(records[1].second, 1);
    // The sums behind the positions: 20 ms of idle is 20000, plus the 8.4 ms mark 28400, plus the
    // 4.2 ms space 32600.
    EXPECT_EQ(records[2].second, 20000);
    EXPECT_EQ(records[3].second, 28400);
    EXPECT_EQ(records[4].second, 32600);
    // A record's second value is where it ends, so the start of the first record has to be read
    // from pPositions[0].
    EXPECT_EQ(host.Cfg().pPositions[0], 0);
    EXPECT_EQ(records.back().second, m_capture.End());
}

// Each case changes one leader time and keeps the rest nominal. 7559 and 9241 µs lie one sample
// outside 8400 µs plus or minus 10 % (7560 to 9240), and there the first byte goes as well as the
// Start. A space of 4700 µs costs only the Start record, while the bytes still decode.
TEST_F(JvcHostTest, TimingWindowsAtOneMegasample)
{
    struct Case {
        const char *what;
        JvcTiming timing;
        bool start;          // a "Start" record
        uint32_t firstByte;  // the first byte record, 0 for none
    };
    // The pointer to member picks the single field to change, and every other time stays at its
    // JvcTiming default.
    auto with = [](uint64_t JvcTiming::*field, uint64_t ns) {
        JvcTiming t;
        t.*field = ns;
        return t;
    };
    const Case cases[] = {
        {"leader 8400", with(&JvcTiming::leaderMarkNs, 8400000), true, 0x300000A5},
        {"leader 7559", with(&JvcTiming::leaderMarkNs, 7559000), false, 0},
        {"leader 9241", with(&JvcTiming::leaderMarkNs, 9241000), false, 0},
        {"leader space 4700", with(&JvcTiming::leaderSpaceNs, 4700000), false, 0x300000A5},
    };
    for (const Case &c : cases) {
        const std::vector<Record> records = Records(frameTrain(0xA5, 0x3C, c.timing).ToCapture(0));
        EXPECT_EQ(Has(records, kStart), c.start) << c.what;
        if (c.firstByte)
            EXPECT_TRUE(Has(records, c.firstByte)) << c.what;
        else
            EXPECT_FALSE(Has(records, 0x300000A5)) << c.what;
    }
}

TEST_F(JvcHostTest, BitPeriodsTellOneZeroOrNothing)
{
    struct Case {
        uint64_t periodNs;
        uint32_t firstByte;
    };
    // The first period, then 1, then 0s: 1900 a 1 (C0), 1000 a 0 (40), 900 nothing, so the byte
    // takes one more bit (80).
    for (const Case c : {Case{1900000, 0xC0}, Case{1000000, 0x40}, Case{900000, 0x80}}) {
        PulseTrain train(1000000, true);
        train.Space(20000000).Mark(8400000).Space(4200000);
        std::vector<uint64_t> periods{c.periodNs, 2100000};
        // Fourteen 0s fill the list up to the 16 periods of a frame. With 900 µs in front only 15
        // of them count as bits, so the test looks at the first byte alone: 1,0,0,0,0,0,0,0 is 80.
        periods.insert(periods.end(), 14, 1050000);
        AppendJvcBits(train, periods);
        train.Space(20000000);
        const std::vector<Record> records = Records(train.ToCapture(0));
        const std::vector<uint32_t> first = OfKind(records, 0x3);
        ASSERT_EQ(first.size(), 1u) << c.periodNs;
        EXPECT_EQ(first[0], 0x30000000 | c.firstByte) << c.periodNs;
    }
}

TEST_F(JvcHostTest, RepeatsCountFromTheLeader)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    // The returned time is the first data mark, not the leader's fall, so successive frames stand
    // exactly 40 ms apart from data start to data start. A frame of 12 34 lasts about 22.6 ms,
    // which leaves idle time for IdleUntil to add.
    uint64_t start = AppendJvcFrame(train, 0x12, 0x34, true);
    for (int r = 0; r < 256; ++r) {
        IdleUntil(train, start + 40000000);
        start = AppendJvcFrame(train, 0x12, 0x34, false);
    }
    train.Space(20000000);
    const std::vector<Record> records = Records(train.ToCapture(0));
    const std::vector<uint32_t> stops = OfKind(records, 0x6);
    // One stop for the first frame and one for each of the 256 repeats, so index n holds the n-th
    // repeat.
    ASSERT_EQ(stops.size(), 257u);
    EXPECT_EQ(stops[0], 0x60000000u);
    EXPECT_EQ(stops[1], 0x60000001u);
    EXPECT_EQ(stops[255], 0x600000FFu);
    EXPECT_EQ(stops[256], 0x60000000u); // the 256th repeat's count reads 0 in its low byte
    // Only the first frame was sent with a leader, hence a single Start against 257 first bytes.
    EXPECT_EQ(OfKind(records, 0xF).size(), 1u);
    EXPECT_EQ(OfKind(records, 0x3).size(), 257u);
    // The report's "Repeat" cell: empty for the first frame and again for the 256th repeat.
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 257u);
    // Cell 2 is the Repeat column, because the reader keeps the clock apart from the cells:
    // Address is 0 and Command 1.
    EXPECT_EQ(table.rows[0].cells[2], "");
    EXPECT_EQ(table.rows[1].cells[2], "1");
    EXPECT_EQ(table.rows[255].cells[2], "255");
    EXPECT_EQ(table.rows[256].cells[2], "");
}

TEST_F(JvcHostTest, SpikeBeforeAMarkIsSkipped)
{
    PulseTrain clean = frameTrain(0x5A, 0xC3);
    PulseTrain spiked = frameTrain(0x5A, 0xC3);
    // One sample low two samples before the first data mark falls (at 32,600).
    spiked.Glitch(32598000, 1);
    const std::vector<Record> expected = Records(clean.ToCapture(0));
    // The comparison takes in end positions as well as codes, so a spike that moved an edge by one
    // sample would fail here too.
    EXPECT_EQ(Records(spiked.ToCapture(0)), expected);
}

TEST_F(JvcHostTest, RangeChoicesSwapAndBound)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    uint64_t start = AppendJvcFrame(train, 0x01, 0x02, true);
    // The first frame's data runs from sample 32600 to 52026, so cursor A at 50000 cuts it. The
    // repeat starts at 32600 + 40000 = 72600, wholly after A.
    IdleUntil(train, start + 40000000);
    AppendJvcFrame(train, 0x01, 0x02, false);
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.i64Marks[2] = 50000; // cursor A
    cfg.i64Marks[3] = 10000; // cursor B
    // From A to B: the end precedes the start, the range is swapped.
    cfg.dwSettings[0] = 0x10000000 | 2u << 8 | 3u << 12;
    std::vector<Record> records = Records(capture);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(cfg.pPositions[0], 10000);
    // The last record is left out of this bound, so its end is not tested.
    for (size_t i = 0; i + 1 < records.size(); ++i)
        EXPECT_LE(records[i].second, 50000) << i;
    // From A to the capture end: nothing before A.
    cfg.dwSettings[0] = 0x10000000 | 2u << 8;
    // With the To bits at 0 the range runs to the end of the capture, so the swap no longer
    // applies and the decode starts at A itself.
    records = Records(capture);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(cfg.pPositions[0], 50000);
    for (const Record &r : records)
        EXPECT_GE(r.second, 50000);
    EXPECT_TRUE(Has(records, 0x30000001)); // the repeat after A
}

// Bit 0x10000000 of word 0 is the marker. Without it a decode overwrites the colour word with
// 0x8356, which is Start 8, Address 3, Command 5 and Stop 6. With it the word 0x1234 stays as the
// host set it.
TEST_F(JvcHostTest, FallbackColoursOnlyWithoutTheMarker)
{
    const Capture capture = frameTrain(1, 2).ToCapture(0);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[1] = 0x1234;
    Records(capture);
    EXPECT_EQ(cfg.dwSettings[1], 0x8356u);
    cfg.dwSettings[0] = 0x10000000;
    cfg.dwSettings[1] = 0x1234;
    Records(capture);
    EXPECT_EQ(cfg.dwSettings[1], 0x1234u);
}

TEST_F(JvcHostTest, RefusalsLeaveEmptyStores)
{
    const Capture capture = frameTrain(1, 2).ToCapture(0);
    // A good decode comes first, so the stores hold records and a refusal that merely left them
    // alone would show up as a count other than -1.
    ASSERT_GT(Run(capture, 1000000), 0);
    _PLUGINCFG &cfg = host.Cfg();
    // Any nonzero answer would do for a refusal here only if the plug-in reads it so; this test
    // uses 1. The lambda captures nothing, which lets it convert to the plain function pointer of
    // the block.
    auto refuse = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    const auto check = cfg.pfnDataCheck;
    cfg.pfnDataCheck = refuse;
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.pfnDataCheck = check;
    // The second refusal is a sample rate of 0, the third a channel number of 200. The working
    // value is put back after the data check and the channel, so each refusal has one cause.
    Run(capture, 0);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.iChannelMap[0] = 200;
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.iChannelMap[0] = 0;
    // The same block decodes again once the channel is restored, so a refusal leaves no lasting
    // state behind.
    EXPECT_GT(Run(capture, 1000000), 0);
}

TEST_F(JvcHostTest, NoReportFlagWritesNoReport)
{
    const Capture capture = frameTrain(1, 2).ToCapture(0);
    Run(capture, 1000000);
    // Shows that this capture does yield a report, without which the empty one below would prove
    // nothing.
    EXPECT_FALSE(host.Report().isEmpty());
    host.Cfg().dwFlags = kCfgNoReport;
    Run(capture, 1000000);
    EXPECT_TRUE(host.Report().isEmpty());
}

// Every train is decoded twice, by the plug-in and by a separate Python script that gets only the
// edges. The two lists must agree line by line, in codes and end positions.
TEST_F(JvcHostTest, RecordsEqualAPythonModelOfTheThresholds)
{
    std::vector<std::pair<const char *, PulseTrain>> trains;
    trains.emplace_back("clean", frameTrain(0xA5, 0x3C));
    JvcTiming longSpace;
    longSpace.leaderSpaceNs = 4700000;
    trains.emplace_back("leader space 4700", frameTrain(0x01, 0x80, longSpace));
    PulseTrain repeats(1000000, true);
    repeats.Space(20000000);
    uint64_t start = AppendJvcFrame(repeats, 0x12, 0x34, true);
    for (int r = 0; r < 3; ++r) {
        IdleUntil(repeats, start + 40000000);
        start = AppendJvcFrame(repeats, 0x12, 0x34, false);
    }
    // A pause past the repeat window, then a frame without its leader.
    IdleUntil(repeats, start + 120000000);
    AppendJvcFrame(repeats, 0x55, 0xAA, false);
    // The one-sample glitch at 30000 falls in the leader space (28400 to 32600). The two-sample
    // glitch at 40000 falls in the mark of the first byte's seventh bit (39950 to 40476).
    repeats.Space(20000000).Glitch(30000000, 1).Glitch(40000000, 2);
    trains.emplace_back("repeats and glitches", repeats);
    PulseTrain cut(1000000, true);
    cut.Space(3000000);
    AppendJvcBits(cut, std::vector<uint64_t>(11, 2100000)); // a capture that starts inside a frame
    cut.Space(20000000);
    trains.emplace_back("cut", cut);

    for (const auto &[what, train] : trains) {
        const Capture capture = train.ToCapture(0);
        const std::vector<Record> records = Records(capture);
        QTemporaryDir dir;
        QFile edges(dir.filePath("edges.txt"));
        ASSERT_TRUE(edges.open(QIODevice::WriteOnly));
        // The first line holds the sample rate, the capture end and a 0; each further line holds
        // one edge as its sample and the new level.
        edges.write(QByteArray::number(1000000) + " " + QByteArray::number(qint64(capture.End())) + " 0\n");
        for (const PulseTrain::Edge &e : train.Edges())
            edges.write(QByteArray::number(qint64(e.sample)) + " " + (e.level ? "1" : "0") + "\n");
        // Closing flushes the buffered text, which must be on disk before the script opens the
        // file.
        edges.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("plugins/dec_jvc_ir/tests/jvc_model.py", {edges.fileName()});
        ASSERT_TRUE(run.ok()) << run;
        QStringList expected;
        // Matches the script's lines: the code as eight upper-case hex digits, then the end in
        // decimal, such as "F0000000 32600" for the clean frame's Start.
        for (const Record &r : records)
            expected << QString("%1 %2").arg(r.first, 8, 16, QLatin1Char('0')).toUpper().arg(r.second);
        EXPECT_EQ(QString::fromLatin1(run.out).trimmed().split('\n'), expected) << what;
    }
}

// Only the codes are compared, since positions scale with the rate. At 50 kS/s a sample lasts 20
// µs and the 526 µs mark is about 26 samples; at 500 MS/s it is 263000.
TEST_F(JvcHostTest, OtherSampleRatesDecodeTheSameFrame)
{
    for (uint64_t rate : {uint64_t(50000), uint64_t(100000), uint64_t(10000000), uint64_t(500000000)}) {
        PulseTrain train(rate, true);
        train.Space(20000000);
        AppendJvcFrame(train, 0xA5, 0x3C, true);
        train.Space(20000000);
        const std::vector<Record> records = Records(train.ToCapture(0), rate);
        EXPECT_TRUE(Has(records, kStart)) << rate;
        EXPECT_TRUE(Has(records, 0x300000A5)) << rate;
        EXPECT_TRUE(Has(records, 0x2000003C)) << rate;
        EXPECT_TRUE(Has(records, 0x60000000)) << rate;
    }
}
