// What the I2S plug-in's exports describe: its identity, the column widths before and after a
// decode, channel names, labels in the channels' colours, the report's column line, the
// defaults, and the report itself as testing/report's Python reader reads it.
#include "plugins/dec_i2s/tests/I2sHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace I2sBus;
using namespace exporttest;

namespace {

TEST_F(I2sHostFixture, IdentityAndColumnWidthsBeforeAndAfterADecode)
{
    ExpectIdentity(host.Info(), {"I2S", 0x4000009Cu, 3u, -1});
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    const int32_t *widths = ColumnWidths(host);
    ExpectNoColumnWidths(widths, 20);
    Configure(kI2s, 16);
    ASSERT_GT(Run(Generate(Alternating(kI2s, 16, 32, {1, 2, 3, 4})).capture, kI2sRate), 0);
    ExpectColumnWidths(widths, 8, 70);
    EXPECT_EQ(widths[9], 0);
    Configure(kI2s, 16, 0, 0x08);
    ASSERT_GT(Run(Generate(Alternating(kI2s, 16, 32, {1, 2, 3, 4})).capture, kI2sRate), 0);
    ExpectColumnWidths(widths, 16, 70);
    EXPECT_EQ(widths[17], 0);
    // A decode without records keeps the widths of the last one with records.
    Configure(kI2s, 0);
    EXPECT_EQ(Run(Generate(Alternating(kI2s, 16, 32, {1, 2})).capture, kI2sRate), 0);
    EXPECT_EQ(widths[16], 240);
}

TEST_F(I2sHostFixture, ChannelNamesAndReportColumns)
{
    host.Cfg().iChannelMap[0] = 4;
    host.Cfg().iChannelMap[1] = 5;
    host.Cfg().iChannelMap[2] = 6;
    EXPECT_EQ(host.ChannelName(0), "4 SCK");
    EXPECT_EQ(host.ChannelName(1), "5 WS");
    EXPECT_EQ(host.ChannelName(2), "6 SD");
    char text[64] = "kept";
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 3, text, sizeof text), 0);
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), -1, text, sizeof text), 0);
    EXPECT_EQ(host.ReportColumns(), "Clock,D0,D1,D2,D3,D4,D5,D6,D7,Information");
    host.Cfg().wDecoderFlags |= 0x08;
    EXPECT_EQ(host.ReportColumns(),
              "Clock,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information");
}

TEST_F(I2sHostFixture, LabelsInTheChannelsColours)
{
    struct Case {
        int bits;
        std::vector<uint32_t> codes; // one code, or a list
        int has;
        const char *text;
        int colour; // palette index, -1: colours untouched
    } cases[] = {
        {16, {0x02018000}, 1, "R:8000", 1},
        {16, {0x02000000 | 0x1A2B}, 1, "L:1A2B", 3},
        {16, {0x40000000}, 0, "", -1},
        {12, {0x02000ABC}, 1, "L:ABC", 3},
        {24, {0x06000000, 0x00123456}, 1, "L:123456", 3},
        {24, {0x06010000, 0x007FFFFF}, 1, "R:7FFFFF", 1},
        {32, {0x06000000, 0xFFFFFFFF}, 1, "L:FFFFFFFF", 3},
    };
    for (const Case &c : cases) {
        Configure(kI2s, c.bits);
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwLabelTextColor = 0x00FFFFFF;
        cfg.dwLabelFillColor = 0;
        char text[64] = {};
        cfg.dwFlags &= ~uint32_t(kCfgRecordList);
        EXPECT_EQ(DataConvOf(host, c.codes, text, sizeof text), c.has) << c.text;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(cfg.dwLabelStyle, 24u);
        if (c.colour >= 0) {
            EXPECT_EQ(cfg.dwLabelFillColor, CColorPicker::GetColor(c.colour)) << c.text;
            EXPECT_EQ(cfg.dwLabelTextColor, CColorPicker::GetTextColor(c.colour)) << c.text;
        } else {
            EXPECT_EQ(cfg.dwLabelTextColor, 0x00FFFFFFu);
            EXPECT_EQ(cfg.dwLabelFillColor, 0u);
        }
        cfg.dwFlags &= ~uint32_t(kCfgRecordList);
    }
}

TEST_F(I2sHostFixture, DefaultsOverwriteWhatTheBlockHeld)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = 0xFFFFFFFF;
    cfg.dwSettings[1] = 1;
    cfg.dwSettings[2] = 2;
    cfg.wDecoderFlags = 0xFF;
    cfg.iChannelMap[0] = cfg.iChannelMap[1] = cfg.iChannelMap[2] = 9;
    cfg.iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    ExpectDefaultBlock(cfg, 3u, 1, {0x310010u, 0x7000Fu, 15u});
}

TEST_F(I2sHostFixture, ReportLinesOfWordsAlternatingWithIdleLinesAndTheRate)
{
    // Left-justified, 16 bits: a phase without clock in the middle of the second line.
    Signal s = Alternating(kLeftJustified, 16, 32, {});
    for (uint32_t w = 0; w < 21; ++w)
        s.phases.push_back(Phase{0x100 + w, 32});
    s.phases[11].clocks = 0;
    Configure(kLeftJustified, 16);
    Generated g;
    const std::vector<Record> records = DecodeSignal(s, &g);
    ASSERT_EQ(records.size(), 21u);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "Information"}));
    ASSERT_GE(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].clock, 0);
    EXPECT_TRUE(table.rows[0].cells.back().startsWith("Sample Rate: ")) << table.rows[0].cells.back().toStdString();
    EXPECT_TRUE(table.rows[0].cells.back().endsWith(" - 16 bit"));
    // The idle record at 0.
    EXPECT_EQ(table.rows[1].cells.back(), "IDLE");
    EXPECT_EQ(table.rows[1].clock, 0);
    // Eight words: phases 1..8, L and R alternating (phase 1 is a right-channel phase).
    const ReportRow &line = table.rows[2];
    EXPECT_EQ(line.clock, g.phaseStarts[1]);
    for (int i = 0; i < 8; ++i) {
        const int phase = 1 + i;
        const QString expected = QString(g.right[size_t(phase)] ? "R:" : "L:") +
                                 QString::asprintf("%04X", 0x100 + phase);
        EXPECT_EQ(line.cells[i], expected) << i;
        // Right words in colour 1, left words in colour 3 (the defaults).
        EXPECT_EQ(line.Code(i), PairCode(g.right[size_t(phase)] ? 1 : 3)) << i;
    }
    // Phases 9 and 10, then the idle phase 11 flushes them and has its own line.
    EXPECT_EQ(table.rows[3].clock, g.phaseStarts[9]);
    EXPECT_EQ(table.rows[3].cells[0].right(4), "0109");
    EXPECT_EQ(table.rows[3].cells[1].right(4), "010A");
    EXPECT_TRUE(table.rows[3].cells[2].isEmpty());
    EXPECT_EQ(table.rows[4].cells.back(), "IDLE");
    EXPECT_EQ(table.rows[4].clock, g.phaseStarts[11]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(table.rows[4].Code(i), PairCode(7));
    // The next word starts a new line in D0; the last record is not reported.
    EXPECT_EQ(table.rows[5].clock, g.phaseStarts[12]);
    EXPECT_EQ(table.rows[5].cells[0].right(4), "010C");
    EXPECT_EQ(table.rows[5].cells[7].right(4), "0113");
    EXPECT_EQ(table.rows.size(), 6u);
}

TEST_F(I2sHostFixture, ReportOfWideWordsTakesTheValueRecords)
{
    Configure(kI2s, 24);
    const std::vector<Record> records = DecodeSignal(Alternating(kI2s, 24, 32, {0x123456, 0xABCDEF, 0x654321, 0x0}));
    ASSERT_FALSE(records.empty());
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_GE(table.rows.size(), 3u);
    EXPECT_TRUE(table.rows[0].cells.back().endsWith(" KHz - 24 bit")) << table.rows[0].cells.back().toStdString();
    // Words 0 (its first bit dropped), 1, 2; word 3 is the last record.
    EXPECT_EQ(table.rows[2].cells[1], "R:ABCDEF");
    EXPECT_EQ(table.rows[2].cells[2], "L:654321");
    EXPECT_TRUE(table.rows[2].cells[3].isEmpty());
}

TEST_F(I2sHostFixture, PositionsAboveTwoToThe31AppearUnchanged)
{
    // The same bus, shifted past 2^31 samples by a long quiet start.
    const int64_t offset = (int64_t(1) << 31) + 12345;
    Signal s = Alternating(kLeftJustified, 16, 32, {1, 2, 3, 4, 5});
    const Generated base = Generate(s);
    // Rebuild with every change moved by the offset.
    std::vector<LevelChange> moved;
    uint8_t previous[16] = {};
    for (int64_t at = 0; at <= base.capture.End();) {
        uint8_t word[16] = {};
        const int64_t next = base.capture.Sample(at, word);
        for (int ch = 0; ch < 3; ++ch) {
            const bool level = word[0] & (1 << ch);
            if (at == 0 || level != bool(previous[0] & (1 << ch)))
                moved.push_back({at + offset, ch, level});
        }
        std::memcpy(previous, word, 16);
        if (next < 0 || next <= at)
            break;
        at = next;
    }
    Configure(kLeftJustified, 16);
    Decode(Capture::FromLevels(moved, base.capture.End() + offset), kI2sRate);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_GE(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].clock, base.phaseStarts[1] + offset);
}

TEST_F(I2sHostFixture, OutsideHostStreamsGetTheRecordsAnalysisPublishes)
{
    Configure(kLeftJustified, 24);
    const Generated g = Generate(Alternating(kLeftJustified, 24, 32, {0x123456, 0xABCDEF, 0x000001, 0x800000, 0x7FFFFF}));
    const std::vector<Record> records = Decode(g.capture, kI2sRate);
    ASSERT_EQ(records.size(), 1u + 2 * 4);
    StreamHost streams;
    ASSERT_NO_FATAL_FAILURE(ExpectDecodeProcStreams(
        host, streams, g.capture, {"declare 0 8", "declare 1 4", "clear 0", "clear 1"}, records));
}

} // namespace
