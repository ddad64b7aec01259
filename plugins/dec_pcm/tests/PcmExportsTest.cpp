// What the PCM plug-in's exports describe: its identity and quick-set values, the column widths
// before and after a decode, channel names, labels in both forms, the report's column line and
// the defaults; and its report as testing/report's Python reader reads it.
#include "plugins/dec_pcm/tests/PcmHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

using namespace PcmBus;
using namespace exporttest;

namespace {

std::vector<Frame> framesOf(std::initializer_list<std::vector<uint32_t>> values, int gap = 0)
{
    std::vector<Frame> out;
    for (const auto &v : values) {
        Frame f;
        f.values = v;
        f.gapEdges = gap;
        out.push_back(f);
    }
    return out;
}

} // namespace

TEST_F(PcmHostFixture, IdentityQuickSetAndColumnWidths)
{
    ExpectIdentity(host.Info(), {"PCM", 0x4000009Cu, 3u, -1});
    EXPECT_EQ(host.DisplayName(), "PCM");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, true));
    EXPECT_EQ(quick.dwChannels, 3u);
    const int32_t *widths = ColumnWidths(host);
    EXPECT_EQ(widths[0], 0) << "before any decode";

    Format f;
    const Capture capture = Build(ModeA(framesOf({{1, 2}, {3, 4}}), f, true), f).capture;
    Configure(0, 1, 16);
    Run(capture, kPcmRate);
    ExpectColumnWidths(widths, 8, 70);
    EXPECT_EQ(widths[9], 0);
    EXPECT_EQ(host.ReportColumns(), "Clock,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,Information");
    Configure(0, 8, 16);
    Run(capture, kPcmRate);
    ExpectColumnWidths(widths, 16, 70);
    EXPECT_EQ(host.ReportColumns(),
              "Clock,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,D16,Information");
}

TEST_F(PcmHostFixture, DefaultSettingsWords)
{
    _PLUGINCFG &cfg = host.Cfg();
    std::memset(cfg.dwSettings, 0x55, sizeof cfg.dwSettings[0] * 3);
    cfg.wDecoderFlags = 0;
    cfg.iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    ExpectDefaultBlock(cfg, 3u, 3u, {0x100Fu, 0x1324509Du, 0u});
}

TEST_F(PcmHostFixture, ChannelNamesAndLabels)
{
    host.Cfg().iChannelMap[0] = 4;
    host.Cfg().iChannelMap[1] = 9;
    host.Cfg().iChannelMap[2] = 11;
    EXPECT_EQ(host.ChannelName(0), "4 SCK");
    EXPECT_EQ(host.ChannelName(1), "9 CS");
    EXPECT_EQ(host.ChannelName(2), "11 DATA");

    Configure(0, 3, 16);
    host.Cfg().dwSettings[1] = 0x1324509D; // channel 3's pair is 2
    struct Case {
        uint32_t code;
        uint32_t flags;
        const char *text;
        int pair;
    } cases[] = {
        {0x02000001, 0, "CH3:2000001h", 2},
        {0x02000001, 0x400, "2000001h", 2},
        {0x08000001, 0, "CH1:8000001h", 1},
        {0x10000001, 0, "None", 15},
        {0x10000000, 0, "None", 15},
    };
    for (const Case &c : cases) {
        host.Cfg().dwFlags = c.flags;
        const DecodeLabel l = host.Label(c.code);
        ASSERT_TRUE(l.has) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(c.pair)) << std::hex << c.code;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(c.pair)) << std::hex << c.code;
    }
    host.Cfg().dwFlags = 0;

    // The detailed form: the host's groups of a code and its value at one position.
    for (int i = 0; i < 3; ++i)
        host.Cfg().iChannelMap[i] = i;
    Format f;
    Configure(0, 1, 16);
    Run(Build(ModeA(framesOf({{0x1234, 0xBEEF}, {0x0A, 0xFFFF}}), f, true), f).capture, kPcmRate);
    std::vector<std::string> texts;
    for (const DecodeLabel &l : host.GroupedLabels())
        texts.push_back(l.text.toStdString());
    ASSERT_GE(texts.size(), 5u) << host.RawCount() << " " << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[1], "CH1:1234h");
    EXPECT_EQ(texts[2], "CH2:BEEFh");
    EXPECT_EQ(texts[3], "CH1: Ah");
    // Unlimited: zero-padded by the width, pairs 1 and 3 by slot.
    Configure(0, 8, 16);
    Run(Build(ModeA(framesOf({{0x0A, 0x0B, 0x0C}}), f, true), f).capture, kPcmRate);
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[1].text, "CH1:000Ah");
    EXPECT_EQ(labels[2].text, "CH2:000Bh");
    EXPECT_EQ(labels[2].fillColor, CColorPicker::GetColor(3));
    EXPECT_EQ(labels[3].fillColor, CColorPicker::GetColor(1));
}

// Two 16-bit channels: one line per frame with four hex digits a channel, stamped with the
// second sample's position; a gap's "Blank" carried to the next frame's line; a cut frame's
// padded sample on a line of its own.
TEST_F(PcmHostFixture, ReportLinesPerFrame)
{
    Format f;
    std::vector<Frame> frames = framesOf({{0x1234, 0x00AB}, {0xFFFF, 0x0001}, {0x7000, 0x8000}}, 3);
    frames[1].sentBits = 20;
    const Generated g = Build(ModeB(frames, f), f);
    Configure(1, 1, 16);
    const std::vector<Record> r = All(g.capture);
    const std::vector<PcmSample> s = Samples(r);
    ASSERT_EQ(s.size(), 6u);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 9);
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].clock, 0);
    EXPECT_TRUE(t.rows[0].cells[8].startsWith("Sample Rate: ")) << t.rows[0].cells[8].toStdString();
    EXPECT_EQ(t.rows[1].cells.mid(0, 2), QStringList({"1234", "00AB"}));
    EXPECT_EQ(t.rows[1].clock, s[1].position);
    EXPECT_EQ(t.rows[1].cells[8], "Blank") << "the start mark's";
    // Frame 1: its first sample waits, its padded second one flushes the line at once.
    EXPECT_EQ(t.rows[2].cells.mid(0, 2), QStringList({"FFFF", "0000"}));
    EXPECT_EQ(t.rows[2].cells[8], "Invalid PCM Data");
    EXPECT_EQ(t.rows[2].Code(8), PairCode(14));
    EXPECT_EQ(t.rows[2].clock, s[3].position);
    // The cut frame stayed open through its gap (mode B closes it at the next pulse): frame 2's
    // line has no blank, and its valid samples give the plain pair back.
    EXPECT_EQ(t.rows[3].cells.mid(0, 2), QStringList({"7000", "8000"}));
    EXPECT_EQ(t.rows[3].cells[8], "");
    EXPECT_EQ(t.rows[3].Code(8), PairCode(7));
    EXPECT_EQ(t.rows[4].cells[8], "Blank") << "the last gap and the end mark go out at the end";
}

TEST_F(PcmHostFixture, ReportUnlimitedSlotsSixteenALine)
{
    Format f;
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < 20; ++i)
        values.push_back(0x100 + i);
    Configure(0, 8, 16);
    Run(Build(ModeA(framesOf({values}), f, true), f).capture, kPcmRate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 17);
    // The start mark's "Blank" goes out alone at the first slot 0.
    ASSERT_GE(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[1].cells[16], "Blank");
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(t.rows[2].cells[c], QString::asprintf("%04X", 0x100 + c)) << c;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(t.rows[3].cells[c], QString::asprintf("%04X", 0x110 + c)) << c;
    EXPECT_EQ(t.rows[3].cells[4], "");
    EXPECT_EQ(t.rows[2].Code(0), PairCode(1));
    EXPECT_EQ(t.rows[2].Code(1), PairCode(3));
}

TEST_F(PcmHostFixture, ReportPositionsPastTwoToThe31)
{
    Format f;
    const Generated g = Build(ModeA(framesOf({{0x1111, 0x2222}, {0x3333, 0x4444}}), f, true), f,
                              (int64_t(1) << 31) + 1000);
    Configure(0, 1, 16);
    const std::vector<PcmSample> s = Samples(All(g.capture));
    ASSERT_EQ(s.size(), 4u);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[1].clock, s[1].position);
    EXPECT_GT(t.rows[1].clock, int64_t(1) << 31);
    EXPECT_EQ(t.rows[2].cells.mid(0, 2), QStringList({"3333", "4444"}));
}

// The outside host: DecodeProc fills its streams with the records Analysis publishes, and
// ReportProc writes the same rows from them (the fresh decoder measured no rate).
TEST_F(PcmHostFixture, OutsideHostStreamsAndReport)
{
    Format f;
    const Generated g = Build(ModeA(framesOf({{1, 2}, {3, 4}, {5, 6}}, 2), f, false), f);
    Configure(0, 1, 16);
    const std::vector<Record> records = All(g.capture);
    const ReportTable viaAnalysis = ReadReport(host.Report(), ReportCells::Trimmed);
    ServeCapture(host, g.capture);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), records.size());
    ExpectStreamsStartWith(streams, records);
    ReportTable viaStreams;
    {
        const ReportLines lines(host.Cfg());
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        viaStreams = ReadReport(lines.Bytes(), ReportCells::Trimmed);
    }
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    EXPECT_EQ(viaStreams.rows[0].cells[8], "Sample Rate: 0.00 Hz - 16 bit");
    ExpectSameRows(viaStreams, viaAnalysis, 1);
}
