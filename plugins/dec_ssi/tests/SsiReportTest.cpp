// The SSI plug-in's exports, labels and report as a host sees them: GetPluginInfo and the names,
// DefaultSettings' words, labels coloured by highlight value (no label width without a match),
// the Idle, Unknown and Invalid texts, and the report read by testing/report's Python reader: a
// line per frame of up to eight words with the ASCII column, a ninth word's continuation line,
// highlight pairs.
#include "plugins/dec_ssi/tests/SsiHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SsiGen;

namespace {

QString pairCode(int p)
{
    const auto c = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(c(2 * p + 2)) + c(2 * p + 3);
}

} // namespace

TEST_F(SsiHostTest, ExportsDefaultsAndNames)
{
    const _JXPLUGIN info = host.Info(false);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, 3);
    EXPECT_STREQ(info.szName, "SSI");
    EXPECT_EQ(info.u64Identity, 0u) << "no column width table";
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    EXPECT_EQ(cfg.dwInputCount, 3u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.iChannelMap[2], 2);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x00221142u);
    EXPECT_EQ(cfg.dwSettings[2], 0x00443386u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    host.Cfg().iChannelMap[2] = 5;
    EXPECT_EQ(host.ChannelName(0), "0 SCK");
    EXPECT_EQ(host.ChannelName(1), "1 FS");
    EXPECT_EQ(host.ChannelName(2), "5 DATA");
    EXPECT_EQ(host.ChannelName(3), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Event,D0,D1,D2,D3,D4,D5,D6,D7,ASCII");
}

TEST_F(SsiHostTest, LabelsByHighlightAndKind)
{
    struct Row {
        uint32_t code;
        uint32_t radix;
        const char *text;
        int palette;    // the label's colours
        uint32_t width; // 24, or 0 for a label without a frame
        bool has;
    };
    const Row rows[] = {
        {kFirst | 0x22, 0, "22", 4, 24, true},  {kLater | 0x11, 0, "11", 2, 24, true},
        {kLater | 0x44, 0, "44", 8, 24, true},  {kFirst | 0x33, 0, "33", 6, 24, true},
        {kFirst | 0xA5, 0, "A5", 0, 0, true},   {kFirst | 0xA5, 1, "165", 0, 0, true},
        {kFirst | 0x41, 4, "'A'", 0, 0, true},  {kIdle, 0, "Idle", 0, 0, false},
        {kGap, 0, "Unknown", 0, 0, true},       {0x40000000, 0, "Invalid", 0, 0, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        host.Cfg().dwRadix = r.radix;
        const DecodeLabel l = host.Label(r.code);
        EXPECT_EQ(l.text.toStdString(), r.text);
        EXPECT_EQ(l.has, r.has);
        EXPECT_EQ(l.style, r.width);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(r.palette));
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(r.palette));
    }
}

TEST_F(SsiHostTest, ReportLinesPerFrame)
{
    SetMode(kReceive | kNetwork);
    host.Cfg().dwRadix = 4; // ASCII in labels: the report shows hexadecimal
    Bus b;
    b.ReceiveFrame({'H', 'i', 0x22, '"', 0x01, 0x11, 'a', 'b', 'c', 'd'});
    b.Idle(30);
    b.ReceiveFrame({0x7F});
    b.Idle(30);
    const Capture capture = b.ToCapture();
    const std::vector<Record> records = All(capture);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "Event,D0,D1,D2,D3,D4,D5,D6,D7,ASCII");
    ASSERT_EQ(t.rows.size(), 3u);
    const std::vector<int64_t> &f = b.Falls();
    EXPECT_EQ(t.rows[0].clock, f[1]);
    EXPECT_EQ(t.rows[0].cells.mid(1, 8).join(' '), "48 69 22 22 01 11 61 62");
    EXPECT_EQ(t.rows[0].cells[9], "Hi\"\"..ab") << "the ASCII column: the bytes themselves, control bytes as dots";
    EXPECT_EQ(t.rows[0].Code(3), pairCode(1)) << "0x22 is highlight 2";
    EXPECT_EQ(t.rows[0].Code(6), pairCode(0)) << "0x11 is highlight 1";
    EXPECT_EQ(t.rows[0].Code(1), pairCode(4));
    // The ninth word starts a continuation line at its own position.
    EXPECT_EQ(t.rows[1].clock, f[1 + 8 * 8]);
    EXPECT_EQ(t.rows[1].cells.mid(1, 2).join(' '), "63 64");
    EXPECT_EQ(t.rows[1].cells[3], "");
    EXPECT_EQ(t.rows[2].cells[1], "7F");
    for (const ReportRow &r : t.rows)
        EXPECT_EQ(r.cells[0], "") << "gaps and idle stretches write no text";
    ASSERT_GT(records.size(), 10u);
}
