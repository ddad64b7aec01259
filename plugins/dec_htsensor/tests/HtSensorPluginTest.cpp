// The humidity and temperature sensor plug-in's exports as a host sees them: what GetPluginInfo,
// the names and the quick-set record describe, DefaultSettings, labels through DataConv with the
// conversions of every unit and calculation type, the report as testing/report's reader reads
// it, the refused decode, and DecodeProc/ReportProc over host streams.
#include "HtSensorBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <string>
#include <vector>

using namespace HtSensorBus;

namespace {

constexpr uint64_t kPluginRate = 1000000;

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

class HtSensorPluginTest : public PluginHostFixture
{
protected:
    HtSensorPluginTest() : PluginHostFixture("dec_htsensor", kPluginRate) {}
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    QByteArray LabelBytes(uint32_t code, bool valueOnly = false)
    {
        return host.Label(code, valueOnly).text.toLatin1();
    }
    Capture m_capture;
};

TEST_F(HtSensorPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "HTSensor");
    EXPECT_EQ(host.DisplayName(), "HTSensor");
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 DATA");
    EXPECT_EQ(host.ChannelName(5), "3 DATA");
    EXPECT_EQ(host.ReportColumns(), "Clock,Humidity(RH),Temperature,Checksum");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1000u);
    EXPECT_EQ(quick.u64SampleRate, 500000u);

    // DefaultSettings answers success and leaves the block as it was.
    for (int w = 0; w < 10; ++w)
        host.Cfg().dwSettings[w] = 0x11111111u * uint32_t(w);
    ASSERT_TRUE(host.DefaultSettings());
    for (int w = 0; w < 10; ++w)
        EXPECT_EQ(host.Cfg().dwSettings[w], 0x11111111u * uint32_t(w));
}

TEST_F(HtSensorPluginTest, LabelsThroughDataConv)
{
    struct Case {
        uint32_t word1; // unit and calculation type (confirmed)
        uint32_t code;
        const char *text;
        bool valueOnly;
    } const cases[] = {
        {0, 0xD0008065, "Temperature: -10.10 (\xC2\xB0" "C)", false},
        {2, 0xD0008065, "Temperature: 263.05 (\xC2\xB0" "K)", false},
        {1, 0xD0008065, "Temperature: 13.82 (\xC2\xB0" "F)", false},
        {4, 0xD0008A19, "Temperature: -10.25 (\xC2\xB0" "C)", false}, // High . Low: 10 + 25/100
        {3, 0xD0008065, "Temperature: 32869 (8065h)", false},       // no unit: the raw word
        {4, 0xC0000207, "Humidity: 2.07%", false},
        {0, 0xC0000292, "Humidity: 65.80%", false},
        {0, 0xC0000292, "65.80%", true},
        {0, 0xD0008065, "-10.10 (\xC2\xB0" "C)", true},
        {0, 0xA0000000, "Start", false},
        {0, 0x80000000, "Echo", false},
        {0, 0x90000000, "End", false},
        {0, 0xE000005A, "OK", false},
        {0, 0xF000005A, "Error", false},
        {0, 0x70000000, "Time Range Error", false},
        {0, 0x70001200, "Time Range Error", false},
    };
    host.Cfg().dwSettings[0] = 0x00D90B15;
    for (const Case &c : cases) {
        host.Cfg().dwSettings[1] = kConfirmed | c.word1;
        const DecodeLabel label = host.Label(c.code, c.valueOnly);
        EXPECT_EQ(label.text.toLatin1(), QByteArray(c.text)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u) << c.text;
    }
    const DecodeLabel stretch = host.Label(0xB0000000);
    EXPECT_FALSE(stretch.has);
    EXPECT_EQ(stretch.style, 0u);
    EXPECT_TRUE(stretch.text.isEmpty());

    // Colours: word 0's slots (humidity 5, temperature 1, OK 11, Start 0, Echo 9, End 13), the
    // errors in 14.
    host.Cfg().dwSettings[1] = kConfirmed;
    const uint32_t fills[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                                0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};
    const std::pair<uint32_t, int> colours[] = {{0xC0000001, 5}, {0xD0000001, 1}, {0xE0000000, 11}, {0xA0000000, 0},
                                                {0x80000000, 9}, {0x90000000, 13}, {0xF0000000, 14}, {0x70000000, 14}};
    for (const auto &c : colours)
        EXPECT_EQ(host.Label(c.first).fillColor, fills[c.second]) << std::hex << c.first;
    EXPECT_EQ(host.Label(0x70000000).textColor, 0xFFFFFFu);
    EXPECT_EQ(host.Label(0xA0000000).textColor, 0u);
}

// One reading per line stamped at its Start: humidity, temperature in the unit's words and the
// checksum; a failed Start shows "Time Range Error" in column 0 at its clock; a reading without
// End is written after the next Start, with that Start's clock.
TEST_F(HtSensorPluginTest, ReportLines)
{
    EXPECT_EQ(Widths()[0], 0);
    host.Cfg().dwSettings[0] = 0x00D90B15;
    host.Cfg().dwSettings[1] = kConfirmed;
    PulseTrain t(kPluginRate, true);
    t.Space(1000000);
    Writer(t, kPresetTimings[0]).Transaction({0x0292, 0x8065});
    Writer bad(t, kPresetTimings[0]);
    bad.Times().startLow = 300000;
    bad.Transaction({0x0100, 0x0100});
    Writer(t, kPresetTimings[0]).Transaction({0x0292, 0x00FA, 0x11});
    Writer noEnd(t, kPresetTimings[0]);
    noEnd.Times().endLow = 200000;
    noEnd.Transaction({0x01F4, 0x0064});
    Writer(t, kPresetTimings[0]).Transaction({0x0300, 0x0010});
    m_capture = t.ToCapture(0, 2000);
    const int n = Run(m_capture, kPluginRate);
    ASSERT_GT(n, 20);
    const std::vector<int32_t> widths(Widths(), Widths() + 9);
    EXPECT_EQ(widths, (std::vector<int32_t>{150, 200, 120, 150, 150, 100, 100, 100, 0}));
    std::vector<int64_t> starts, ranges;
    for (int i = 0; i < n; ++i) {
        if (host.Cfg().pCodes[i] == 0xA0000000)
            starts.push_back(host.Cfg().pPositions[i]);
        if (host.Cfg().pCodes[i] == 0x70000000)
            ranges.push_back(host.Cfg().pPositions[i]);
    }
    ASSERT_EQ(starts.size(), 4u);
    ASSERT_EQ(ranges.size(), 1u);
    // A group of records handed over as one: the label of its last record.
    EXPECT_EQ(host.GroupLabel(1, 3).text, "Echo");
    EXPECT_EQ(host.GroupLabel(0, 4).text, "Humidity: 65.80%");

    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Humidity(RH)", "Temperature", "Checksum"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].clock, starts[0]);
    EXPECT_EQ(table.rows[0].cells, (QStringList{"65.80% (0292h)", "-10.10 Celsius degree (8065h)", "OK: (79h)"}));
    EXPECT_EQ(table.rows[1].clock, ranges[0]);
    EXPECT_EQ(table.rows[1].cells, (QStringList{"Time Range Error", " ", " "}));
    EXPECT_NE(table.rows[1].Code(0), table.rows[0].Code(0));
    EXPECT_EQ(table.rows[2].clock, starts[1]);
    EXPECT_EQ(table.rows[2].cells, (QStringList{"65.80% (0292h)", "25.00 Celsius degree (00FAh)", "Error: (11h)"}));
    // Without End: five records of its own and the next Start make six.
    EXPECT_EQ(table.rows[3].clock, starts[3]);
    EXPECT_EQ(table.rows[3].cells, (QStringList{"50.00% (01F4h)", "10.00 Celsius degree (0064h)", "OK: (59h)"}));

    // Fahrenheit and Kelvin texts, calculation type 1.
    host.Cfg().dwSettings[1] = kConfirmed | 1 | 4;
    Run(m_capture, kPluginRate);
    const ReportTable f = ReadReport(host.Report());
    ASSERT_TRUE(f.ok);
    ASSERT_FALSE(f.rows.empty());
    EXPECT_EQ(f.rows[0].cells[0], "3.46% (0292h)");
    EXPECT_EQ(f.rows[0].cells[1], "30.18 Fahrenheit degree (8065h)");
    host.Cfg().dwSettings[1] = kConfirmed | 2;
    Run(m_capture, kPluginRate);
    const ReportTable k = ReadReport(host.Report());
    ASSERT_TRUE(k.ok);
    ASSERT_FALSE(k.rows.empty());
    EXPECT_EQ(k.rows[0].cells[1], "263.05 Kelvin degree (8065h)");
}

// A refused data check: empty stores published, -1 reported, the header alone in the report.
TEST_F(HtSensorPluginTest, RefusedDecode)
{
    PulseTrain t(kPluginRate, true);
    t.Space(1000000);
    Writer(t, kPresetTimings[0]).Transaction({0x0292, 0x8065});
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    m_capture = t.ToCapture(0, 2000);
    Run(m_capture, kPluginRate);
    EXPECT_EQ(host.RawCount(), -1);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_TRUE(table.rows.empty());
}

// No edges: the leading record alone; the widths are set and the report holds its header.
TEST_F(HtSensorPluginTest, NoEdgesGiveTheHeaderOnly)
{
    PulseTrain quiet(kPluginRate, true);
    quiet.Space(3000000);
    m_capture = quiet.ToCapture(0, 1000);
    EXPECT_EQ(Run(m_capture, kPluginRate), 1);
    EXPECT_EQ(Widths()[0], 150);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.size(), 3);
    EXPECT_TRUE(table.rows.empty());
}

// DecodeProc gives Analysis's records and positions; ReportProc over them Analysis's report.
TEST_F(HtSensorPluginTest, StreamEntriesGiveAnalysisRecords)
{
    host.Cfg().dwSettings[0] = 0x00D90B15;
    host.Cfg().dwSettings[1] = kConfirmed;
    PulseTrain t(kPluginRate, true);
    t.Space(1000000);
    Writer(t, kPresetTimings[0]).Transaction({0x0292, 0x8065}).Transaction({0x01F4, 0x0064});
    m_capture = t.ToCapture(0, 2000);
    const int n = Run(m_capture, kPluginRate);
    std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    std::vector<int64_t> positions(host.Cfg().pPositions, host.Cfg().pPositions + n + 1);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    ASSERT_EQ(viaAnalysis.rows.size(), 2u);

    static const Capture *served = nullptr;
    served = &m_capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    const std::vector<uint32_t> streamed = streams.Codes();
    ASSERT_EQ(streamed.size(), codes.size() + 1); // and the closing record
    EXPECT_EQ(std::vector<uint32_t>(streamed.begin(), streamed.end() - 1), codes);
    EXPECT_EQ(streams.Positions(), positions);

    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
