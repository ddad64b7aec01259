// The quadrature encoder plug-in loaded as a host loads it, on generated encoder signals: the
// plain and index passes as table rows (the leading record without changes, the first period at
// the second change, 1-sample periods and periods of a tenth of the last, index counting with the
// count 0 inside later pulses, an idle-high index line, the range's end one sample before the
// capture's), the count Analysis returns, labels and the report with speeds and angles, 0 pulses
// a rotation, a refused decode, and the stream entries against Analysis.
#include "plugins/dec_qei/tests/QeiHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QeiGen;

namespace {

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(QeiHostTest, PlainAndIndexPassesAsRows)
{
    struct Row {
        const char *name;
        uint16_t options;
        std::function<Capture(std::vector<uint32_t> *, std::vector<int64_t> *)> build; // the expected stores
    };
    const Row rows[] = {
        {"plain, no change: the leading record alone", 0,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e;
             e.Idle(500);
             *c = {0xFFFFFFFFu};
             *p = {0};
             return e.ToCapture();
         }},
        {"plain: the first change starts the measurement, the second closes a period", 0,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e;
             e.WithoutIndex();
             e.Turn(4, 50);
             *c = {0xFFFFFFFFu, 50, 50, 50};
             *p = {0, e.Counts()[1], e.Counts()[2], e.Counts()[3]};
             return e.ToCapture();
         }},
        {"plain: a 1-sample period and one of a tenth of the last are dropped and restart the measurement", 0,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e;
             e.WithoutIndex();
             const int64_t gaps[] = {100, 100, 1, 100, 10, 100, 11};
             int k = 0;
             e.Turn(7, [&](int64_t) { return gaps[k++]; });
             const std::vector<int64_t> &t = e.Counts();
             *c = {0xFFFFFFFFu, 100, 100, 100, 11};
             *p = {0, t[1], t[3], t[5], t[6]};
             return e.ToCapture();
         }},
        {"index: nothing before the first pulse ends, record 0 over it, counts from 1, count 0 inside the next",
         kIndex,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e(2, Lines(), false, 3); // eight counts a rotation: pulses around counts 2 and 10
             e.Turn(12, 40);
             const std::vector<int64_t> &t = e.Counts();
             const auto pulse = e.Pulses();
             // Counts 0-1 come before the pulse; count 2 is inside it, before it has ended.
             *c = {0xFFFFFFFFu, 0};
             *p = {0, pulse[0].first, pulse[0].second, pulse[0].second};
             const auto count = [&](uint32_t n, uint32_t period, int k) {
                 c->push_back(kCount + n);
                 c->push_back(period);
                 p->push_back(t[size_t(k)]);
                 p->push_back(t[size_t(k)]);
             };
             // Count 3 closes the half gap after the pulse: count 1; then 2, 3, ...
             count(1, 20, 3);
             for (int k = 4; k < 10; ++k)
                 count(uint32_t(k - 2), 40, k);
             count(0, 40, 10); // inside the second pulse: count 0, its period from the last count
             count(1, 40, 11); // and from 1 again after it
             return e.ToCapture(60);
         }},
        {"index active low on a line idling high: the pulse from its falling to its rising edge",
         kIndex | kActiveLow,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e(2, Lines(), true, 1);
             e.Turn(4, 30);
             const std::vector<int64_t> &t = e.Counts();
             const auto pulse = e.Pulses();
             *c = {0xFFFFFFFFu, 0, kCount + 1, 15, kCount + 2, 30, kCount + 3, 30};
             *p = {0, pulse[0].first, pulse[0].second, pulse[0].second, t[1], t[1], t[2], t[2], t[3], t[3]};
             return e.ToCapture();
         }},
        {"the default range ends one sample before the capture's end", 0,
         [](std::vector<uint32_t> *c, std::vector<int64_t> *p) {
             Encoder e;
             e.WithoutIndex();
             e.Turn(3, 20);
             *c = {0xFFFFFFFFu, 20};
             *p = {0, e.Counts()[1]};
             return e.ToCapture(0); // the last count at the capture's last sample
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetOptions(row.options);
        std::vector<uint32_t> codes;
        std::vector<int64_t> positions;
        const Capture capture = row.build(&codes, &positions);
        const Stores s = Streams(capture);
        EXPECT_EQ(s.result, 1);
        EXPECT_EQ(s.codes, codes);
        EXPECT_EQ(s.positions, positions);
        // Analysis: every code it counts has the position where it ends.
        const int n = Run(capture, kRate);
        EXPECT_EQ(n, int(std::min(codes.size(), positions.size() - 1)));
    }
}

TEST_F(QeiHostTest, LabelsSpeedsAnglesAndColumns)
{
    host.Cfg().dwSettings[2] = 400;
    Encoder e(400);
    e.WithoutIndex();
    e.Turn(3, 2500);
    Run(e.ToCapture(), kRate);
    EXPECT_EQ(host.Label(0xFFFFFFFFu).has, false);
    EXPECT_EQ(host.Label(0xFFFFFFFFu).text, "");
    EXPECT_EQ(host.Label(0xFFFFFFFEu).has, false);
    const DecodeLabel zero = host.Label(0);
    EXPECT_EQ(zero.text, "0/0");
    EXPECT_TRUE(zero.has);
    const DecodeLabel speed = host.Label(2500);
    EXPECT_EQ(speed.text, "1500") << "60 / (2500 x 400 x 4 / 1e8)";
    EXPECT_EQ(speed.style, 24u);
    // A count record of 400 and its period: 90 degrees at 1500 RPM.
    SetOptions(kIndex);
    Run(e.ToCapture(), kRate);
    std::vector<int32_t> list = {2, int32_t(kCount + 400), 2500};
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwFlags |= kCfgRecordList;
    char text[128] = {};
    ASSERT_EQ(host.Bind().DataConv(&cfg, reinterpret_cast<uint64_t>(list.data()), text, int32_t(sizeof text)), 1);
    cfg.dwFlags &= ~uint32_t(kCfgRecordList);
    EXPECT_STREQ(text, "90.000/1500");
    EXPECT_EQ(host.ReportColumns(), "Clock,Angle(Degree),Speed(RPM)");
    SetOptions(0);
    EXPECT_EQ(host.ReportColumns(), "Clock,Speed(RPM)");
    // No pulses a rotation: no speed and no angle, nothing divided.
    cfg.dwSettings[2] = 0;
    EXPECT_EQ(host.Label(2500).text, "");
    cfg.dwFlags |= kCfgRecordList;
    ASSERT_EQ(host.Bind().DataConv(&cfg, reinterpret_cast<uint64_t>(list.data()), text, int32_t(sizeof text)), 1);
    cfg.dwFlags &= ~uint32_t(kCfgRecordList);
    EXPECT_STREQ(text, "");
    // The width table: three columns of 150.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 4), (std::vector<int32_t>{150, 150, 150, 0}));
}

TEST_F(QeiHostTest, ReportLinesOfBothModes)
{
    host.Cfg().dwSettings[2] = 2; // eight counts a rotation: 45 degrees a count
    SetOptions(kIndex);
    Encoder e(2, Lines(), false, 3);
    e.Turn(12, [](int64_t k) { return 1000 + 100 * k; });
    const Capture capture = e.ToCapture(2000);
    Run(capture, kRate);
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "Angle(Degree),Speed(RPM)");
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].clock, e.Pulses()[0].first) << "the first line at the start of the first pulse";
    EXPECT_EQ(t.rows[0].cells.join('|'), "0|0");
    EXPECT_EQ(t.rows[1].clock, e.Pulses()[0].second) << "stamped where its interval starts";
    EXPECT_EQ(t.rows[1].cells[0], "45.000");
    // Count 4's period is the half gap after the pulse: 700 samples.
    EXPECT_EQ(t.rows[1].cells[1], QString::number(int64_t(60.0 / (700.0 * 2 * 4 / 1e8))));
    EXPECT_EQ(t.rows[2].cells[0], "90.000");
    EXPECT_EQ(t.rows[2].cells[1], QString::number(int64_t(60.0 / (1400.0 * 2 * 4 / 1e8))));

    SetOptions(0);
    Run(capture, kRate);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "Speed(RPM)");
    ASSERT_EQ(t.rows.size(), 11u) << "a line per period";
    EXPECT_EQ(t.rows[0].clock, e.Counts()[1]);
    EXPECT_EQ(t.rows[0].cells[0], QString::number(int64_t(60.0 / (1100.0 * 8 / 1e8))));

    // 0 pulses a rotation: the speed cells stay empty.
    host.Cfg().dwSettings[2] = 0;
    Run(capture, kRate);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 11u);
    EXPECT_EQ(t.rows[0].cells[0], "");

}

TEST_F(QeiHostTest, ARefusedDecodeGivesNoRecordsAndNoReport)
{
    Encoder e;
    e.Turn(20, 100);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) { return uint32_t(1); };
    EXPECT_EQ(Run(e.ToCapture(), kRate), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_EQ(PluginLoadProgress(&host.Cfg()), 0) << "nothing completed";
}

TEST_F(QeiHostTest, StreamEntriesGiveTheRecordsAndReportOfAnalysis)
{
    SetOptions(kIndex);
    host.Cfg().dwSettings[2] = 8;
    Encoder e(8);
    e.Turn(200, [](int64_t k) { return 300 + (k % 17) * 20; });
    const Capture capture = e.ToCapture();
    const int n = Run(capture, kRate);
    ASSERT_GT(n, 100);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    const Stores s = Streams(capture);
    ASSERT_EQ(s.codes.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(s.codes[size_t(i)], host.Codes()[size_t(i)]) << i;
        EXPECT_EQ(s.positions[size_t(i)], host.Positions()[size_t(i)]) << i;
    }
    // The report from the outside host's streams.
    m_served = capture;
    s_capture = &m_served;
    _PLUGINCFG cfg = host.Cfg();
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return s_capture->Sample(index, word); };
    cfg.pfnDataCheck = nullptr;
    cfg.pfnReportLine = &collect;
    uint32_t stop = 0;
    cfg.pStopWord = &stop;
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    g_lines.clear();
    ASSERT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    s_capture = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
