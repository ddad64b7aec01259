// Generated DALI lines decoded by the plug-in as a host loads it: the frame sequences and their
// records as one table (a query and its answer, a 24-bit frame, a special command tagging its
// answer, the endings of a capture, a frame read like an answer, a runt), the timing bounds,
// refusals, a stopped decode and the stream entries.
#include "plugins/dec_dali/tests/DaliLine.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <random>
#include <string>

namespace {

constexpr uint64_t kRate = 1000000; // 833 samples a bit
constexpr uint32_t kIdle = 0x40000000, kStop1 = 0x60000000, kStop2 = 0x50000000, kRunt = 0x70000000;
constexpr double kT = DaliLine::kBitUs;

uint32_t kindOf(uint32_t code) { return code >> 28; }

} // namespace

class DaliHostTest : public PluginHostFixture
{
protected:
    DaliHostTest() : PluginHostFixture("dec_dali", kRate) {}

    // Every record the decode published, the closing idle included (Analysis reports one less).
    std::vector<Record> All(const Capture &capture, uint64_t rate = kRate)
    {
        const int n = Run(capture, rate);
        std::vector<Record> records;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i <= n && n > 0; ++i)
            records.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return records;
    }
    static std::vector<uint32_t> Kinds(const std::vector<Record> &records)
    {
        std::vector<uint32_t> kinds;
        for (const Record &r : records)
            kinds.push_back(kindOf(r.first));
        return kinds;
    }
    static void ExpectOrdered(const std::vector<Record> &records, const std::string &name)
    {
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_LE(records[i - 1].second, records[i].second) << name << " record " << i;
    }
};

TEST_F(DaliHostTest, FrameSequencesAsATable)
{
    struct Case {
        std::string name;
        DaliLine line;
        double tailUs;
        std::vector<uint32_t> codes; // every code, the closing idles included
    };
    std::vector<Case> cases;
    {
        // A broadcast QUERY STATUS and its answer: the answer carries the command code 90h.
        DaliLine l(kRate);
        l.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5});
        cases.push_back({"query status", l, 20000,
                         {kIdle, 0xF000FF90, 0x3000FF90, 0x2000FF90, kStop1, kStop2, kIdle, 0xF00000A5, 0xA00090A5,
                          kStop1, kStop2, kIdle, kIdle, kIdle}});
    }
    {
        // A 24-bit frame; the answer after it is tagged with its second byte (and marked as the
        // answer of a device command).
        DaliLine l(kRate);
        l.IdleUs(20000).Frame({0x01, 0x02, 0x0A}).IdleUs(5500).Frame({0x3C});
        cases.push_back({"24-bit", l, 20000,
                         {kIdle, 0xF001020A, 0x3001020A, 0x2001020A, 0x1001020A, kStop1, kStop2, kIdle, 0xF000003C,
                          0xA100023C, kStop1, kStop2, kIdle, kIdle, kIdle}});
    }
    {
        // DATA TRANSFER REGISTER (A3h): its answer is tagged with the special command's code 257.
        DaliLine l(kRate);
        l.IdleUs(20000).Frame({0xA3, 0x05}).IdleUs(5500).Frame({0x05});
        cases.push_back({"special", l, 20000,
                         {kIdle, 0xF000A305, 0x3000A305, 0x2000A305, kStop1, kStop2, kIdle, 0xF0000005, 0xA0010105,
                          kStop1, kStop2, kIdle, kIdle, kIdle}});
    }
    for (const uint8_t last : {uint8_t(0x90), uint8_t(0x91)}) {
        // The capture ends 0.6, 1.2 and 3.5 bits after a frame's last bit, 0 or 1.
        const std::string bit = (last & 1) ? " (last bit 1)" : " (last bit 0)";
        const uint32_t v = 0xFF00 | last;
        for (const auto &ending : std::vector<std::pair<double, std::vector<uint32_t>>>{
                 {0.6, {kIdle, 0xF0000000 | v, 0x30000000 | v, 0x20000000 | v, kIdle, kIdle}},
                 {1.2, {kIdle, 0xF0000000 | v, 0x30000000 | v, 0x20000000 | v, kStop1, kIdle, kIdle}},
                 {3.5, {kIdle, 0xF0000000 | v, 0x30000000 | v, 0x20000000 | v, kStop1, kStop2, kIdle, kIdle, kIdle}}}) {
            DaliLine l(kRate);
            l.IdleUs(20000).Frame({0xFF, last});
            cases.push_back({"ends " + std::to_string(ending.first) + bit, l, ending.first * kT, ending.second});
        }
    }
    {
        // Address byte 00h: 16-bit records whose value (at most 100h) the texts read as an answer.
        DaliLine l(kRate);
        l.IdleUs(20000).Frame({0x00, 0x55});
        cases.push_back({"value 55h", l, 20000,
                         {kIdle, 0xF0000055, 0x30000055, 0x20000055, kStop1, kStop2, kIdle, kIdle, kIdle}});
    }
    {
        // A frame of 5 data bits is dropped: one record of no bytes where it was.
        DaliLine l(kRate);
        l.IdleUs(20000).Bits(0x16, 5).IdleUs(20000).Frame({0x05, 0x00});
        cases.push_back({"runt", l, 20000,
                         {kIdle, kRunt, kIdle, 0xF0000500, 0x30000500, 0x20000500, kStop1, kStop2, kIdle, kIdle,
                          kIdle}});
    }
    for (const Case &c : cases) {
        const std::vector<Record> got = All(c.line.ToCapture(c.tailUs));
        std::vector<uint32_t> codes;
        for (const Record &r : got)
            codes.push_back(r.first);
        EXPECT_EQ(codes, c.codes) << c.name;
        ExpectOrdered(got, c.name);
        ASSERT_FALSE(got.empty()) << c.name;
        EXPECT_EQ(got.front().second, 0) << c.name;
        EXPECT_EQ(got.back().second, c.line.ToCapture(c.tailUs).End()) << c.name;
    }
}

TEST_F(DaliHostTest, RecordsBeginAtTheFrameEdgesAndBitBoundaries)
{
    DaliLine l(kRate);
    l.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5});
    const std::vector<Record> got = All(l.ToCapture(20000));
    ASSERT_EQ(got.size(), 14u);
    const auto &frames = l.Frames();
    const int64_t bit = l.BitSamples();
    // F at the first falling edge, the bytes at their first bits, the stop bits after the last.
    EXPECT_EQ(got[1].second, frames[0].firstEdge);
    EXPECT_NEAR(double(got[2].second), double(frames[0].byteStarts[0]), 2);
    EXPECT_NEAR(double(got[3].second), double(frames[0].byteStarts[1]), 2);
    EXPECT_NEAR(double(got[4].second), double(frames[0].end), 2);
    EXPECT_NEAR(double(got[5].second), double(frames[0].end + bit), 2);
    EXPECT_NEAR(double(got[6].second), double(frames[0].end + 2 * bit), 2);
    EXPECT_EQ(got[7].second, frames[1].firstEdge);
    EXPECT_NEAR(double(got[8].second), double(frames[1].byteStarts[0]), 2);
}

TEST_F(DaliHostTest, BitPeriodsFromNineTenthsToJustBelowElevenTenthsDecode)
{
    for (const double scale : {0.9, 0.95, 1.0, 1.05, 1.09}) {
        for (const std::vector<uint8_t> &bytes :
             {std::vector<uint8_t>{0x55, 0xAA}, {0x00, 0xFF}, {0xFF, 0x00}, {0x81, 0x7E}, {0x33, 0xCC, 0x0F}}) {
            DaliLine l(kRate);
            l.IdleUs(20000).Frame(bytes, scale).IdleUs(20000).Frame({0x96}, scale);
            const std::vector<Record> got = All(l.ToCapture(20000));
            uint32_t v = 0;
            for (uint8_t b : bytes)
                v = v << 8 | b;
            ASSERT_GE(got.size(), 3u) << scale;
            EXPECT_EQ(got[1].first, 0xF0000000 | v) << scale << " " << std::hex << v;
            bool answer = false;
            for (const Record &r : got)
                answer = answer || (kindOf(r.first) == 0xA && (r.first & 0xFF) == 0x96);
            EXPECT_TRUE(answer) << scale << " " << std::hex << v;
        }
    }
}

TEST_F(DaliHostTest, HalfBitsAtTheToleranceEdgeInWholeSamplesDecode)
{
    // Frames 10 % slow and 10 % fast whose half bits wander by up to 10 % more, each kept within
    // 10 % of the nominal half bit: boundaries come at 0.9 T and stretches of two half bits last
    // 1.1 T, give or take the sample the edges are rounded to.
    struct Case {
        uint64_t rate;
        double scale;
    };
    for (const Case c : {Case{250000, 0.9}, Case{250000, 1.1}, Case{1000000, 0.9}, Case{1000000, 1.1}}) {
        std::mt19937 random(uint32_t(c.rate / 1000 + uint64_t(c.scale * 10)));
        DaliLine l(c.rate);
        l.IdleUs(20000);
        std::vector<uint32_t> sent;
        for (int k = 0; k < 40; ++k) {
            const uint8_t a = uint8_t(random() & 0xFF);
            const uint8_t b = uint8_t(random() & 0xFF);
            l.Frame({a, b}, c.scale, &random, 0.10).IdleUs(12000);
            sent.push_back(0xF0000000u | uint32_t(a) << 8 | b);
        }
        std::vector<uint32_t> got;
        for (const Record &r : All(l.ToCapture(20000), c.rate))
            if (kindOf(r.first) == 0xF)
                got.push_back(r.first);
        EXPECT_EQ(got, sent) << c.rate << " " << c.scale;
    }
}

TEST_F(DaliHostTest, AnEdgeLongAfterTheLastDecisionMovesTheReferenceByOneBit)
{
    // A last bit 1 leaves no edge at its end: the next frame's first fall, long after, decides it,
    // and the byte's end lies one bit after the decision before it.
    DaliLine l(kRate);
    l.IdleUs(20000).Frame({0x01, 0x03}).IdleUs(9000).Frame({0x01, 0x02});
    const std::vector<Record> got = All(l.ToCapture(20000));
    ASSERT_GE(got.size(), 8u);
    EXPECT_EQ(got[1].first, 0xF0000103u);
    EXPECT_NEAR(double(got[4].second), double(l.Frames()[0].end), 2);
    EXPECT_EQ(got[7].first, 0xF0000102u);
}

TEST_F(DaliHostTest, RefusedDecodesReportMinusOne)
{
    DaliLine l(kRate);
    l.IdleUs(20000).Frame({0xFF, 0x90});
    const Capture capture = l.ToCapture(20000);
    // A rate at which 0.9 bit is less than a sample.
    EXPECT_EQ(Run(capture, 1000), 0);
    EXPECT_EQ(host.RawCount(), -1);
    // A channel the capture does not have.
    host.Cfg().dwMaxCh = 16;
    host.Cfg().iChannelMap[0] = 16;
    EXPECT_EQ(Run(capture, kRate), 0);
    EXPECT_EQ(host.RawCount(), -1);
    host.Cfg().iChannelMap[0] = 0;
    EXPECT_EQ(Run(capture, kRate), 8);
}

TEST_F(DaliHostTest, AStoppedDecodePublishesNothing)
{
    DaliLine l(kRate);
    for (int k = 0; k < 40; ++k)
        l.IdleUs(20000).Frame({uint8_t(k), 0x90});
    host.StopAfterSamples(10);
    EXPECT_EQ(Run(l.ToCapture(20000), kRate), 0);
}

TEST_F(DaliHostTest, TheRangeChoicesTakeTheCursors)
{
    DaliLine l(kRate);
    l.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(20000).Frame({0x03, 0x05}).IdleUs(20000).Frame({0x05, 0x06});
    const Capture capture = l.ToCapture(20000);
    // Cursor A after the first frame, cursor B before the third: the second frame alone. Given
    // the other way round, the two swap.
    for (const bool reversed : {false, true}) {
        host.Cfg().dwSettings[0] = reversed ? (3u << 8 | 2u << 12) : (2u << 8 | 3u << 12);
        m_capture = capture;
        host.SetCapture(&m_capture, kRate);
        host.Cfg().i64Marks[2] = l.Frames()[0].end + 10000;
        host.Cfg().i64Marks[3] = l.Frames()[2].firstEdge - 10000;
        const int n = host.Analysis();
        std::vector<uint32_t> starts;
        for (int i = 0; i < n; ++i)
            if (kindOf(host.Cfg().pCodes[i]) == 0xF)
                starts.push_back(host.Cfg().pCodes[i]);
        EXPECT_EQ(starts, std::vector<uint32_t>{0xF0000305u}) << reversed;
    }
}

namespace {

const Capture *g_daliCapture = nullptr;
int64_t serveDaliSample(int64_t index, uint8_t *word) { return g_daliCapture->Sample(index, word); }
QByteArray g_daliLines;
bool collectDaliLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_daliLines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(DaliHostTest, DecodeProcAndReportProcOverTheHostStreams)
{
    DaliLine l(kRate);
    l.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5});
    const std::vector<Record> analysed = All(l.ToCapture(20000));
    ASSERT_EQ(analysed.size(), 14u);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_daliCapture = &m_capture;
    cfg.pfnSample = &serveDaliSample;
    cfg.pfnReportLine = &collectDaliLine;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.At(0).elemSize, 8);
    EXPECT_EQ(streams.At(1).elemSize, 4);
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), analysed.size());
    ASSERT_EQ(streams.Positions().size(), analysed.size());
    for (size_t i = 0; i < analysed.size(); ++i)
        EXPECT_EQ(Record(streams.Codes()[i], streams.Positions()[i]), analysed[i]) << i;
    g_daliLines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable streamed = ReadReport(g_daliLines, ReportCells::Trimmed);
    ASSERT_TRUE(streamed.ok);
    ASSERT_EQ(streamed.rows.size(), 2u);
    EXPECT_EQ(streamed.rows[0].cells[0], "FF90");
    EXPECT_EQ(streamed.rows[1].cells[3], "(0xA5h)");
}
