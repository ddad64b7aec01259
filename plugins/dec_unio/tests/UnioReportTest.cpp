// The UNI/O plug-in's exports, labels and report as testing/report's Python reader reads it.
#include "plugins/dec_unio/tests/UnioHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SingleWireBus;
using namespace UnioTest;

namespace {

const std::vector<uint8_t> kTenBytes = {0xA0, 0x03, 0x01, 0x20, 0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x2C, 0x20, 0x22, 0x55, 0x22};

PulseTrain frame(const std::vector<uint8_t> &bytes)
{
    PulseTrain t(kRate, true);
    UnioWriter(t, 20000).Standby(700000).Header(10000).Frame(bytes).Idle(700000);
    t.Mark(10000).Space(1000000);
    return t;
}

QStringList titles(int data)
{
    QStringList t{"Device Address", "Command", "Word Address MSB", "Word Address LSB"};
    for (int d = 0; d < data; ++d)
        t << QString("D%1").arg(d);
    t << QString("ASCII(D0-D%1)").arg(data - 1);
    return t;
}

} // namespace

class UnioReportTest : public UnioHostTest
{
protected:
    ReportTable Report(const PulseTrain &t)
    {
        Run(t.ToCapture(0, 2000), kRate);
        return ReadReport(host.Report());
    }
    int64_t PositionOf(const PulseTrain &t, uint32_t kindMask, uint32_t kind, int nth)
    {
        for (const Record &r : Published(t))
            if ((r.first & kindMask) == kind && nth-- == 0)
                return r.second;
        return -1;
    }
};

TEST_F(UnioReportTest, ExportsAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "UNI/O");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    std::vector<int32_t> initial = {160, 80, 140, 140};
    initial.insert(initial.end(), 16, 40);
    initial.insert(initial.end(), {150, 40, 40, 0});
    EXPECT_EQ(std::vector<int32_t>(widths, widths + initial.size()), initial);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);

    EXPECT_EQ(host.Cfg().wDecoderFlags, 2u);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0xA835Cu);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x570D69Bu);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 SCIO");

    EXPECT_EQ(host.ReportColumns(), "Clock," + titles(8).join(','));
    host.Cfg().dwSettings[0] = 0x100;
    EXPECT_EQ(host.ReportColumns(), "Clock," + titles(16).join(','));
}

// Texts and colours by the defaults, in several radixes (fills as 0x00BBGGRR).
TEST_F(UnioReportTest, Labels)
{
    auto halves = [](uint8_t byte) {
        uint32_t h = 0;
        for (int bit = 7; bit >= 0; --bit)
            h = h << 2 | ((byte >> bit) & 1 ? 1u : 2u);
        return h;
    };
    struct Case {
        uint32_t code;
        uint16_t options;
        uint32_t radix;
        const char *text;
        uint32_t fill;
    } const cases[] = {
        {0x00010000 | halves(0xA0), 0, 0, "Family: A0  Device:00", 0x00FFFF},
        {0x00010000 | halves(0xA5), 1, 0, "  Device:A5", 0x00FFFF},
        {0x00400000 | halves(0xA5), 1, 1, "Family: 5", 0x00FFFF},
        {0x03, 0, 0, "03(READ)", 0x00FF00},
        {0x96, 0, 1, "150(WREN)", 0x00FF00},
        {0x00080000 | halves(0x41), 0, 0, "41", 0xFF99CC},
        {0x00080000 | halves(0x41), 0, 4, "'A'", 0xFF99CC},
        {0x80000000, 0, 0, "Start Header", 0xFFFF00},
        {0x02000000, 0, 0, "NMAK", 0xFFCC99},
        {0x08000000, 0, 0, "NSAK", 0xCCFFCC},
        {0x40000000, 0, 0, "Standby Pulse", 0x3099FF},
    };
    for (const Case &c : cases) {
        host.Cfg().wDecoderFlags = uint16_t(2 | c.options);
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, c.fill) << c.text;
        EXPECT_EQ(label.style, 24u) << c.text;
    }
}

// A READ of ten data bytes: in layout 0 two lines (the second clocked at the ninth byte), in
// layout 1 one; the widths follow the layout; a WREN frame is a line of its own.
TEST_F(UnioReportTest, ReadInBothLayoutsAndWren)
{
    const PulseTrain t = frame(kTenBytes);
    ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, titles(8));
    ASSERT_EQ(table.rows.size(), 2u);
    const ReportRow &first = table.rows[0], &second = table.rows[1];
    const int64_t commandClock = first.clock;
    EXPECT_EQ(commandClock, PositionOf(t, 0xFFFFFF00u, 0, 0)); // the command
    EXPECT_EQ(first.cells.mid(0, 4), (QStringList{"Family: A0  Device:00", "03(READ)", "01", "20"}));
    EXPECT_EQ(first.cells.mid(4, 9), (QStringList{"48", "65", "6C", "6C", "6F", "2C", "20", "22", "Hello, \""}));
    EXPECT_EQ(first.Code(0), "AB"); // pair 4
    EXPECT_EQ(first.Code(4), "GH"); // pair 7
    EXPECT_EQ(second.clock, PositionOf(t, 0xFFFF0000u, 0x00080000, 8));
    EXPECT_EQ(second.cells.mid(0, 4), (QStringList{" ", " ", " ", " "}));
    EXPECT_EQ(second.cells.mid(4, 3), (QStringList{"55", "22", " "}));
    EXPECT_EQ(second.cells.value(12), "U\"");
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    EXPECT_EQ(widths[12], 150);
    EXPECT_EQ(widths[13], 0);

    host.Cfg().dwSettings[0] = 0x100;
    table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, titles(16));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].clock, commandClock);
    EXPECT_EQ(table.rows[0].cells.mid(12, 2), (QStringList{"55", "22"}));
    EXPECT_EQ(table.rows[0].cells.value(14), " ");
    EXPECT_EQ(table.rows[0].cells.value(20), "Hello, \"U\"");
    EXPECT_EQ(widths[20], 150);

    host.Cfg().dwSettings[0] = 0;
    table = Report(frame({0xA0, 0x96}));
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells.mid(0, 3), (QStringList{"Family: A0  Device:00", "96(WREN)", " "}));
}

// Frames of fewer data bytes than a row: each frame a line of its own from D0, the last one left
// to the end of the report.
TEST_F(UnioReportTest, ShortFramesKeepTheirOwnLines)
{
    PulseTrain t(kRate, true);
    {
        UnioWriter u(t, 20000);
        u.Standby(700000).Header(10000).Frame({0xA0, 0x03, 0x00, 0x10, 0x31, 0x32, 0x33}).Idle(700000);
        u.Header(10000).Frame({0xA0, 0x05, 0x7E}).Idle(700000);
        u.Header(10000).Frame({0xA0, 0x03, 0x00, 0x20});
        u.Idle(700000);
    }
    t.Mark(10000).Space(1000000);
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].cells.mid(1, 7), (QStringList{"03(READ)", "00", "10", "31", "32", "33", " "}));
    EXPECT_EQ(table.rows[0].cells.value(12), "123");
    EXPECT_EQ(table.rows[1].cells.mid(1, 5), (QStringList{"05(RDSR)", " ", " ", "7E", " "}));
    EXPECT_EQ(table.rows[2].cells.mid(1, 4), (QStringList{"03(READ)", "00", "20", " "}));
    EXPECT_LT(table.rows[0].clock, table.rows[1].clock);
    EXPECT_LT(table.rows[1].clock, table.rows[2].clock);
}

// No edge at all: one position, 0 records, no report; no report wanted: none made.
TEST_F(UnioReportTest, QuietCaptureAndNoReport)
{
    PulseTrain quiet(kRate, true);
    quiet.Space(5000000);
    EXPECT_EQ(Run(quiet.ToCapture(0, 2000), kRate), 0);
    EXPECT_EQ(host.RawCount(), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    host.Cfg().dwFlags |= kCfgNoReport;
    Run(frame(kTenBytes).ToCapture(0, 2000), kRate);
    EXPECT_TRUE(host.Report().isEmpty());
}

// ReportProc over the streams DecodeProc filled gives the report Analysis gives.
TEST_F(UnioReportTest, StreamReportMatchesAnalysis)
{
    const PulseTrain t = frame(kTenBytes);
    const ReportTable viaAnalysis = Report(t);
    ASSERT_EQ(viaAnalysis.rows.size(), 2u);
    static QByteArray lines;
    lines.clear();
    Published(t);
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
