// Generated ISELED lines decoded by the plug-in as a host loads it: run rounding, the four packet
// formats by burst length, the re-sync after a CRC packet, a Python model of the run and gap
// rules on the same edges, the report, labels, stream entries and refusals.
#include "plugins/dec_digitalled/tests/IseledLine.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QList>

#include <random>

namespace {

constexpr uint32_t kSep = 0x40000000, kDown = 0x0F000000, kUp = 0x0E000000, kFreq = 0x0D000000,
                   kEoc = 0x07000000;
constexpr uint64_t kRate = 100000000; // p = 50 samples

bool isKind(uint32_t code, uint32_t kind) { return (code & 0x8F000000u) == kind; }

// A burst of bits between gaps of 40 bit periods; a last rising edge closes the second gap.
IseledLine burst(const std::string &bits, uint64_t rate = kRate)
{
    IseledLine line(rate);
    line.Gap(40).Bits(bits).Gap(40).Bits("1");
    return line;
}

std::string filler(size_t n)
{
    std::string s;
    for (size_t k = 0; k < n; ++k)
        s += (k % 3 == 0) ? '1' : '0';
    return s;
}

} // namespace

class DigitalLedHostTest : public PluginHostFixture
{
protected:
    DigitalLedHostTest() : PluginHostFixture("dec_digitalled", kRate) {}

    // Every published position with its code, the closing separator included.
    std::vector<Record> All(const IseledLine &line, uint64_t rate = kRate)
    {
        const int n = Run(line.ToCapture(), rate);
        std::vector<Record> records;
        if (n <= 0)
            return records;
        for (int i = 0; i <= n; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        return records;
    }
    std::vector<Record> Model(const IseledLine &line)
    {
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("plugins/dec_digitalled/tests/iseled_model.py", {{"edges.txt", line.EdgeText()}});
        EXPECT_TRUE(run.ok()) << run.err.toStdString();
        std::vector<Record> records;
        for (const QByteArray &row : run.out.split('\n')) {
            const QList<QByteArray> f = row.split(' ');
            if (f.size() == 2)
                records.emplace_back(uint32_t(f[0].toULong(nullptr, 16)), f[1].toLongLong());
        }
        return records;
    }
};

TEST_F(DigitalLedHostTest, RunsRoundToWholeBitsHalfUp)
{
    // At 100 MS/s a bit is 50 samples: 74 samples are 1 bit, 75 are 2. With 47 bits more the
    // burst holds 50 bits, an upstream packet without CRC; 49 or 51 would be none or one with CRC.
    IseledLine line(kRate);
    EXPECT_EQ(line.BitSamples(), 50);
    line.Gap(40).Run(true, 74).Run(false, 75).Bits("1" + filler(46)).Gap(40);
    const std::vector<uint32_t> codes = CodesOf(All(line));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[2], kUp);
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](uint32_t c) { return isKind(c, 0x09000000); }), 0);
}

TEST_F(DigitalLedHostTest, BurstLengthChoosesTheFormat)
{
    struct Case {
        size_t bits;
        uint32_t packet;  // 0: only a separator
        uint32_t crcKind; // 0: no CRC record
        int endBit;       // the bit the EOC record sits at
    };
    const Case cases[] = {{50, kUp, 0, 50},          {55, kUp, 0x09000000, 56}, {70, kDown, 0, 70},
                          {80, kDown, 0x0A000000, 80}, {81, 0, 0, 0},            {49, 0, 0, 0}};
    for (const Case &c : cases) {
        const std::string bits = "1" + filler(c.bits - 2) + "1";
        const IseledLine line = burst(bits);
        const std::vector<Record> r = All(line);
        const int64_t start = 40 * 50, gapStart = start + int64_t(c.bits) * 50;
        if (!c.packet) {
            // The opening separator, the first gap's (at 0), the burst's, the capture end.
            const std::vector<uint32_t> expected = {kSep, kSep, kSep, kSep};
            EXPECT_EQ(CodesOf(r), expected) << c.bits;
            ASSERT_EQ(r.size(), 4u);
            EXPECT_EQ(r[2].second, gapStart) << c.bits;
            continue;
        }
        ASSERT_GE(r.size(), 4u) << c.bits;
        EXPECT_EQ(r[2], Record(c.packet, start)) << c.bits;
        EXPECT_EQ(r[3], Record(kFreq, start + 15 * 50)) << c.bits;
        const auto crc = std::find_if(r.begin(), r.end(), [](const Record &x) {
            return isKind(x.first, 0x09000000) || isKind(x.first, 0x0A000000);
        });
        EXPECT_EQ(crc != r.end() ? crc->first & 0x0F000000u : 0u, c.crcKind) << c.bits;
        const auto eoc = std::find_if(r.begin(), r.end(), [](const Record &x) { return x.first == kEoc; });
        ASSERT_NE(eoc, r.end()) << c.bits;
        EXPECT_EQ(eoc->second, start + c.endBit * 50) << c.bits;
        // The padded end: the separator after the EOC at the format's length.
        const int L = c.packet == kUp ? (c.crcKind ? 61 : 56) : (c.crcKind ? 86 : 76);
        EXPECT_EQ(*(eoc + 1), Record(kSep, start + L * 50)) << c.bits;
    }
}

TEST_F(DigitalLedHostTest, DownstreamWithCrcGivesEveryFieldAndOneReportLine)
{
    const IseledLine line = burst(DownstreamBits(0x15, 0x4321, 0x2BCDEF12, 10, 0x2A5));
    const std::vector<Record> r = All(line);
    const int64_t s = 2000;
    const std::vector<Record> expected = {{kSep, 0},
                                          {kSep, 0},
                                          {kDown, s},
                                          {kFreq, s + 15 * 50},
                                          {0x0C000015, s + 20 * 50},
                                          {0x0B004321, s + 25 * 50},
                                          {0x80000000 | 0x2BCDEF12, s + 40 * 50},
                                          {0x0A0002A5, s + 70 * 50},
                                          {kEoc, s + 80 * 50},
                                          {kSep, s + 86 * 50},
                                          {kSep, m_capture.End()}};
    EXPECT_EQ(r, expected);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"Stream", "Instr", "Addr", "Data", "CRC"}));
    ASSERT_EQ(table.rows.size(), 1u);
    const QStringList cells = {"Down", "15", "4321", "2BCDEF12", "2A5"};
    for (int c = 0; c < cells.size(); ++c)
        EXPECT_EQ(table.rows[0].cells[c], cells[c]) << c;
}

TEST_F(DigitalLedHostTest, UpstreamFieldsLabelsAndReport)
{
    const IseledLine line = burst(UpstreamBits(0x1234, 0x7ABC, 5, 0x13));
    const std::vector<uint32_t> codes = CodesOf(All(line));
    const std::vector<uint32_t> expected = {kSep, kSep, kUp, kFreq, 0x0B001234, 0x08007ABC, 0x09000013, kEoc, kSep,
                                            kSep};
    EXPECT_EQ(codes, expected);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells[0], "UP");
    EXPECT_EQ(table.rows[0].cells[1], "");
    EXPECT_EQ(table.rows[0].cells[2], "1234");
    EXPECT_EQ(table.rows[0].cells[3], "7ABC");
    EXPECT_EQ(table.rows[0].cells[4], "13");

    struct Label {
        uint32_t code;
        const char *text;
        bool coloured;
    };
    const Label labels[] = {{0x80000000 | 0x2BCDEF12, "D30: 2BCDEF12", true}, {kEoc, "EOC", true},
                            {0x08007ABC, "D15: 7ABC", true},                   {0x09000013, "CRC5: 13", true},
                            {0x0A0002A5, "CRC10: 2A5", true},                  {0x0B001234, "Addr: 1234", true},
                            {0x0C000015, "Instr: 15", true},                   {kFreq, "Freq", true},
                            {kUp, "Upstream", true},                           {kDown, "Downstream", true},
                            {kSep, "Idle", false}};
    for (const Label &l : labels) {
        const DecodeLabel got = host.Label(l.code);
        EXPECT_EQ(got.text, l.text) << l.text;
        EXPECT_EQ(got.style, l.coloured ? 24u : 0u) << l.text;
    }
    EXPECT_EQ(host.ReportColumns(), "Clock,Stream,Instr,Addr,Data,CRC");
    EXPECT_EQ(host.ChannelName(0), "0 DATA");
}

TEST_F(DigitalLedHostTest, LongRisingGapAfterACrcPacketStartsTheNextSync)
{
    // An 80-bit burst (a CRC10 packet), a gap of 40 bits (80 + 40 > 101) that rises: the next 35
    // bits are the rest of a packet whose sync is the 15 bit periods before that edge.
    IseledLine line(kRate);
    line.Gap(40).Bits(DownstreamBits(1, 2, 3, 10, 0x204));
    line.Gap(40);
    const int64_t rise = line.Now();
    line.Bits(UpstreamBits(0x0555, 0x6AAA).substr(15)).Gap(40);
    const std::vector<Record> r = All(line);
    const auto up = std::find_if(r.begin(), r.end(), [](const Record &x) { return x.first == kUp; });
    ASSERT_NE(up, r.end());
    EXPECT_EQ(up->second, rise - 15 * 50);
    EXPECT_EQ((up + 1)->second, rise);
    EXPECT_EQ(std::find(r.begin(), r.end(), Record(0x0B000555, rise + 5 * 50)) != r.end(), true);
    EXPECT_EQ(std::find(r.begin(), r.end(), Record(0x08006AAA, rise + 20 * 50)) != r.end(), true);
    EXPECT_EQ(r, Model(line));
}

TEST_F(DigitalLedHostTest, RecordsEqualThePythonModelOnMixedLines)
{
    std::mt19937 random(192);
    for (int round = 0; round < 4; ++round) {
        IseledLine line(round % 2 ? 20000000 : kRate);
        line.Gap(35);
        for (int b = 0; b < 30; ++b) {
            // Bursts of 40-95 bits, some ending in a long gap right after a CRC packet, some with
            // runs that overflow the buffer, and some off by a fraction of a bit.
            const int n = 40 + int(random() % 56);
            std::string bits = "1";
            for (int k = 1; k < n; ++k)
                bits += (random() % 3 == 0) ? '0' : '1';
            line.Bits(bits);
            if (random() % 4 == 0)
                line.Run(bool(random() % 2), line.BitSamples() * 3 / 2 + int64_t(random() % 7));
            line.Gap(31 + int(random() % 60));
        }
        EXPECT_EQ(All(line, round % 2 ? 20000000 : kRate), Model(line)) << round;
    }
}

TEST_F(DigitalLedHostTest, EndOfCaptureClosesAPendingBurst)
{
    IseledLine line(kRate);
    // The last run has no change after it and is not counted: the 51 bits before it are padded
    // from its start to a packet with CRC5.
    line.Gap(40).Bits(UpstreamBits(7, 0x4009) + "01");
    const std::vector<Record> r = All(line);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[2].first, kUp);
    EXPECT_EQ(r.back(), Record(kSep, m_capture.End()));
    // The padding (10 bits from the last change) would pass the capture's end 2 bits later.
    for (const Record &x : r)
        EXPECT_LE(x.second, m_capture.End()) << std::hex << x.first;
    EXPECT_EQ(r[r.size() - 2], Record(kSep, m_capture.End()));
    EXPECT_EQ(r, Model(line));
}

TEST_F(DigitalLedHostTest, RatesThatCannotTellABitAreRefused)
{
    // Below 2 MS/s 500 ns is no whole sample: nothing is published, the result is 0.
    IseledLine line(1000000);
    line.Gap(40).Bits("1010").Gap(40);
    EXPECT_EQ(Run(line.ToCapture(), 1000000), 0);
    EXPECT_EQ(Run(line.ToCapture(), 1999999), 0);
    // At 2 MS/s a bit is one sample.
    EXPECT_GT(Run(burst(UpstreamBits(1, 0x4002), 2000000).ToCapture(), 2000000), 0);
    EXPECT_EQ(host.Codes()[2], kUp);
}

TEST_F(DigitalLedHostTest, DefaultsAndPluginInfo)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x23701547u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(host.DisplayName(), "ISELED Digital RGB LED");
    _JXPLUGIN info;
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "Digital LED");
}

namespace {

const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
QByteArray g_lines;
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(DigitalLedHostTest, StreamEntriesDecodeAndReportWhatAnalysisDoes)
{
    IseledLine line(kRate);
    line.Gap(40).Bits(UpstreamBits(0x1234, 0x7ABC)).Gap(40).Bits(DownstreamBits(3, 4, 5, 10, 0x206)).Gap(40);
    const std::vector<Record> analysed = All(line);
    const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    cfg.pfnReportLine = &collectLine;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), analysed.size());
    ASSERT_EQ(streams.Positions().size(), analysed.size());
    for (size_t i = 0; i < analysed.size(); ++i)
        EXPECT_EQ(Record(streams.Codes()[i], streams.Positions()[i]), analysed[i]) << i;
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable streamed = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(streamed.ok && report.ok);
    ASSERT_EQ(streamed.rows.size(), 2u);
    for (size_t i = 0; i < streamed.rows.size(); ++i)
        EXPECT_EQ(streamed.rows[i].cells, report.rows[i].cells) << i;

    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    StreamHost refused;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, refused.Streams()), 0);
}

TEST_F(DigitalLedHostTest, CursorRangeEmptyStretchAndStop)
{
    IseledLine line(kRate);
    line.Gap(40).Bits(UpstreamBits(0x1111, 0x4001)).Gap(40);
    const int64_t second = line.Now();
    line.Bits(UpstreamBits(0x2222, 0x4002)).Gap(40).Bits("1");
    _PLUGINCFG &cfg = host.Cfg();
    // Cursor A to cursor B, given the other way round: the second packet only.
    cfg.dwSettings[0] = 3u << 8 | 2u << 12;
    cfg.i64Marks[2] = second - 500;
    cfg.i64Marks[3] = line.Now() + 50;
    const std::vector<uint32_t> codes = CodesOf(All(line));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kUp), 1);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 0x0B002222u), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 0x0B001111u), codes.end());

    // Both ends at one cursor: no change lies inside, so no packet; the opening and closing
    // separators only.
    cfg.i64Marks[3] = cfg.i64Marks[2];
    const std::vector<Record> none = All(line);
    EXPECT_EQ(none, std::vector<Record>({{kSep, 0}, {kSep, m_capture.End()}}));

    // A stop request likewise ends the pass without its end records.
    cfg.dwSettings[0] = 0;
    host.StopAfterSamples(1);
    Run(line.ToCapture(), kRate);
    EXPECT_EQ(host.RawCount(), 0);
}
