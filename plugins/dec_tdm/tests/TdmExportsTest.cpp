// What the TDM plug-in's exports describe: its identity, quick-set values, the column widths
// before and after decodes, channel names, labels, the report's column line, the defaults, the
// report itself through testing/report's Python reader, and the outside host's three streams.
#include "plugins/dec_tdm/tests/TdmHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

using namespace TdmBus;
using namespace exporttest;

namespace {

// Checks what the plug-in tells its host about a decode: names, column widths, label texts and
// colours, report lines and streams. The tests that need a signal build a small one with the
// helper below, whose random words are seeded from channel count and slot width, so a given shape
// repeats the same data. Configure then writes the signal's framing into the host's settings
// block, and a decode fills in what the widths and reports are read from. That order matters,
// because a decode or label made before Configure would use the framing of an earlier case. The
// label test decodes nothing and passes hand-made codes instead.
Signal frames(int channels, int slotBits, int count = 4, int mode = 0)
{
    Signal s;
    s.mode = mode;
    s.channels = channels;
    s.slotBits = slotBits;
    s.frames = RandomFrames(count, channels, slotBits, uint32_t(channels * 100 + slotBits));
    return s;
}

TEST_F(TdmHostFixture, IdentityQuickSetAndColumnWidthsByTheSlotWidth)
{
    ExpectIdentity(host.Info(), {"TDM", 0x4000009Cu, 3u, -1});
    EXPECT_EQ(host.DisplayName(), "TDM");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    // A fatal failure inside a helper only leaves the helper, so the macro is needed to end the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(ExpectQuickSet(host, 3u, 1600u, 200000000u));

    // The pointer is fetched once, before any decode, and read again after each one, so the
    // plug-in has to update this same array in place.
    const int32_t *widths = ColumnWidths(host);
    ExpectNoColumnWidths(widths, 20);
    struct Case {
        int slotBits;
        // A 20-bit slot is none of the three narrower widths listed and shares the 110 of a 32-bit
        // slot.
        int32_t width;
    } cases[] = {{8, 70}, {16, 81}, {24, 91}, {32, 110}, {20, 110}};
    for (const Case &c : cases) {
        const Signal s = frames(2, c.slotBits);
        Configure(s);
        ASSERT_GT(DecodeSignal(s).size(), 0u) << c.slotBits;
        SCOPED_TRACE(::testing::Message() << "S " << c.slotBits);
        ExpectColumnWidths(widths, 16, c.width);
        EXPECT_EQ(widths[17], 0);
    }
}

TEST_F(TdmHostFixture, ChannelNamesReportColumnsAndDefaults)
{
    host.Cfg().iChannelMap[0] = 4;
    host.Cfg().iChannelMap[1] = 5;
    host.Cfg().iChannelMap[2] = 6;
    EXPECT_EQ(host.ChannelName(0), "4 SCK");
    EXPECT_EQ(host.ChannelName(1), "5 WS");
    EXPECT_EQ(host.ChannelName(2), "6 DATA");
    // Only indexes 0 to 2 have a signal. 3 is the first one past them, and a refused index must
    // return 0 and leave the caller's buffer as it was.
    for (int index : {3, -1, 200}) {
        char text[16] = "kept";
        EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), index, text, sizeof text), 0) << index;
        EXPECT_STREQ(text, "kept") << index;
    }
    const QString columns = host.ReportColumns();
    const QStringList titles = columns.split(',');
    // Clock, D1 to D16 and Information make 18. A trailing comma would add an empty nineteenth
    // title.
    EXPECT_EQ(titles.size(), 18);
    EXPECT_EQ(titles.first(), "Clock");
    EXPECT_EQ(titles.last(), "Information");
    EXPECT_EQ(titles[1], "D1");
    EXPECT_EQ(titles[16], "D16");
    EXPECT_FALSE(columns.endsWith(','));

    _PLUGINCFG &cfg = host.Cfg();
    // The block is filled with wrong values first, so that a field the defaults fail to write
    // shows up instead of passing by chance.
    cfg.dwSettings[0] = cfg.dwSettings[1] = cfg.dwSettings[2] = 0xFFFFFFFF;
    cfg.wDecoderFlags = 0xFF;
    cfg.iChannelMap[0] = cfg.iChannelMap[1] = cfg.iChannelMap[2] = 9;
    cfg.iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    // In the layout Configure writes, 4112 is 0x1010: channels less one in bits 12 and up gives 2
    // channels, and the low byte gives 16-bit slots in mode 0. The second word is an audio width
    // of 16 shifted left by 24, and the third has only the start-high bit, 1 << 28, set.
    ExpectDefaultBlock(cfg, 3u, 0, {4112u, 0x10000000u, 0x10000000u});
}

TEST_F(TdmHostFixture, LabelsOfSlotsAndMarkers)
{
    struct Case {
        int slotBits;
        // A slot header holds the value count from bit 16, the slot from bit 8 and the slot width
        // in the low byte: 0x00010210 is one value of slot 2, 16 bits wide, hence CH3. With a
        // count of zero, as in 0x00000310, the label shows the header itself in hex.
        std::vector<uint32_t> codes; // one code, or a list
        bool valueOnly;
        const char *text;
        // Slots 0 and 2 take colour 1, slots 1 and 3 take colour 3, and the None markers take 15.
        int colour;
    } cases[] = {
        {16, {0x00010210, 0x1234}, false, "CH3:1234h", 1},
        {16, {0x00010110, 0x00AB}, false, "CH2:00ABh", 3},
        {8, {0x00010008, 0x7F}, false, "CH1:7Fh", 1},
        {24, {0x00010018, 0x123456}, true, "123456h", 1},
        {32, {0x00010020, 0xDEADBEEF}, false, "CH1:DEADBEEFh", 1},
        {20, {0x00010014, 0x12345}, false, "CH1:h", 1},
        {16, {0xF0000010, 0}, false, "None", 15},
        {16, {0x10000010}, false, "CH1:10000010h", 1},
        {16, {0xF0000000}, false, "None", 15},
        {16, {0x00000310}, false, "CH4:310h", 3},
    };
    for (const Case &c : cases) {
        Signal s = frames(2, c.slotBits);
        Configure(s);
        _PLUGINCFG &cfg = host.Cfg();
        // Configure does not touch dwFlags, and all cases share one block. The value-only bit of
        // the 24-bit case must not reach the 32-bit case, whose text needs its CH1 prefix.
        cfg.dwFlags &= ~uint32_t(kCfgRecordList | kCfgValueOnly);
        if (c.valueOnly)
            cfg.dwFlags |= kCfgValueOnly;
        char text[64] = {};
        EXPECT_EQ(DataConvOf(host, c.codes, text, sizeof text), 1) << c.text;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(cfg.dwLabelFillColor, CColorPicker::GetColor(c.colour)) << c.text;
        EXPECT_EQ(cfg.dwLabelTextColor, CColorPicker::GetTextColor(c.colour)) << c.text;
        cfg.dwFlags &= ~uint32_t(kCfgRecordList | kCfgValueOnly);
    }
}

TEST_F(TdmHostFixture, ReportOfFramesWithTheRateLineAndColumnColours)
{
    const Signal s = frames(2, 16, 5);
    Configure(s);
    Generated g;
    // The generated signal is kept for its latch positions, which the row times are compared with
    // below.
    ASSERT_FALSE(DecodeSignal(s, kTdmRate, &g).empty());
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    // One fewer than the 18 titles, because the reader holds the clock apart from the cells.
    // Information is therefore cell 16.
    ASSERT_EQ(table.columns.size(), 17);
    EXPECT_EQ(table.columns.first(), "D1");
    EXPECT_EQ(table.columns.last(), "Information");
    ASSERT_GE(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0].clock, 0);
    EXPECT_EQ(table.rows[0].cells.back(), "Sample Rate: 48.00 KHz - Slot 16 bit - Audio 16 bit");
    for (size_t f = 0; f < 5; ++f) {
        // Row 0 is the rate line, so frame f stands in row 1 + f.
        const ReportRow &row = table.rows[1 + f];
        EXPECT_EQ(row.cells[0], QString::asprintf("CH1: %04X", s.frames[f][0])) << f;
        EXPECT_EQ(row.cells[1], QString::asprintf("CH2: %04X", s.frames[f][1])) << f;
        EXPECT_TRUE(row.cells[2].isEmpty());
        EXPECT_EQ(row.Code(0), PairCode(1));
        EXPECT_EQ(row.Code(1), PairCode(3));
        // Timed at the frame's last slot: its first bit, 16 clocks after the frame start.
        EXPECT_EQ(row.clock, g.latch[32 * f + 16]) << f;
    }
    // The range start marker leaves its "Blank" in the first frame's line.
    EXPECT_EQ(table.rows[1].cells.back(), "Blank");
    EXPECT_EQ(table.rows[1].Code(16), PairCode(7));
    EXPECT_TRUE(table.rows[2].cells.back().isEmpty());
}

TEST_F(TdmHostFixture, ReportOfSixteenChannelsAndOfIncompleteFrames)
{
    Signal s = frames(16, 8, 3);
    Configure(s);
    ASSERT_FALSE(DecodeSignal(s).empty());
    ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_GE(table.rows.size(), 4u);
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(table.rows[1].cells[j], QString::asprintf("CH%d: %02X", j + 1, s.frames[0][size_t(j)])) << j;

    Signal m = frames(4, 16, 3, 1);
    // Each frame now ends one slot short, so the fourth channel's word never arrives.
    m.missingSlots = 1;
    Configure(m);
    ASSERT_FALSE(DecodeSignal(m).empty());
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_GE(table.rows.size(), 3u);
    const ReportRow &row = table.rows[1];
    EXPECT_EQ(row.cells.back(), "Invalid TDM Data");
    EXPECT_EQ(row.Code(16), PairCode(14));
    EXPECT_EQ(row.cells[0], QString::asprintf("CH1: %04X", m.frames[0][0]));
    // The missing slot is still listed, filled with zero, while the slots that did arrive keep
    // their values.
    EXPECT_EQ(row.cells[3], "CH4: 0000");
}

TEST_F(TdmHostFixture, OutsideHostStreamsCarryTheRecordsAndTheFrameRate)
{
    const Signal s = frames(2, 16, 4);
    Configure(s);
    const Generated g = Generate(s);
    // This ordinary decode supplies the records that the streams must repeat, so it uses the same
    // settings and capture.
    const std::vector<Record> records = Decode(g.capture, kTdmRate);
    ASSERT_FALSE(records.empty());
    StreamHost streams;
    // The end marker follows the records.
    ASSERT_NO_FATAL_FAILURE(ExpectDecodeProcStreams(
        host, streams, g.capture,
        {"declare 0 8", "declare 1 4", "declare 2 8", "clear 0", "clear 1", "clear 2"}, records, 1));
    ASSERT_EQ(streams.Positions(2).size(), 1u);
    // A frame is 2 x 16 clocks of 4 samples, which is 128 samples, and 6144000 / 128 = 48000.
    EXPECT_EQ(streams.Positions(2)[0], 48000);
    // The report of the streams reads the rate back; nothing is published into the block.
    host.Cfg().pCodes = nullptr;
    // The pointer was cleared just before, so the report can take its data only from the streams,
    // and finding it still null afterwards shows that the call left the block's code list alone.
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
}

} // namespace
