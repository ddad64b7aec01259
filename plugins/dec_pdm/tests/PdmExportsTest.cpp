// What the PDM plug-in's exports describe: its identity and quick-set values, the column widths
// before and after a decode, channel names, labels, the report's column line and the defaults;
// and its report, in the sample and bit-stream views, as testing/report's Python reader reads it.
#include "plugins/dec_pdm/tests/PdmHostFixture.h"

#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace PdmGen;
using namespace exporttest;

namespace {

std::vector<int> held(int bit, int n) { return std::vector<int>(size_t(n), bit); }

} // namespace

TEST_F(PdmHostFixture, IdentityQuickSetAndColumnWidths)
{
    ExpectIdentity(host.Info(), {"PDM", 0x400000DCu, 2u, 2});
    EXPECT_EQ(host.DisplayName(), "PDM");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    // The pointer is fetched once, before the decode, and read again after it: the widths must
    // appear in the same array.
    const int32_t *widths = ColumnWidths(host);
    ExpectNoColumnWidths(widths, 4);
    Configure(0x31, 0xC012C0);
    Signal s;
    s.left = held(1, 40);
    // The count leaves out the start marker at index 0: 40 bits and the end marker make 41.
    ASSERT_EQ(Run(Generate(s).capture, kPdmRate), 41);
    const int32_t expected[4] = {100, 100, 300, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.ReportColumns(), "Clock,L,R,Information");
}

TEST_F(PdmHostFixture, ChannelNamesAndLabels)
{
    EXPECT_EQ(host.ChannelName(0), "0 CLK");
    EXPECT_EQ(host.ChannelName(1), "1 DATA");
    host.Cfg().iChannelMap[0] = 3;
    host.Cfg().iChannelMap[1] = 7;
    EXPECT_EQ(host.ChannelName(0), "3 CLK");
    EXPECT_EQ(host.ChannelName(1), "7 DATA");

    host.Cfg().dwSettings[0] = 0x52; // left colour 2, right colour 5
    // The top nibble selects the channel, 1 left and 2 right, and the text shows bit 0 alone. So
    // 0x2ABCD001 reads R:1 whatever its sample bits hold, while the marker 0xF0000000 and a code
    // with nibble 0 get no label.
    struct Case {
        uint32_t code;
        bool noPrefix;
        bool has;
        const char *text;
        int colour;
    } cases[] = {
        {0x10000101, false, true, "L:1", 2}, {0x10000000, false, true, "L:0", 2}, {0x2ABCD001, false, true, "R:1", 5},
        {0x10000101, true, true, "1", 2},    {0xF0000000, false, false, "", 0},   {0x00000001, false, false, "", 0},
    };
    for (const Case &c : cases) {
        // 0x400 drops the L: or R: prefix; the code 0x10000101 is listed twice to show both forms.
        host.Cfg().dwFlags = c.noPrefix ? 0x400 : 0;
        const DecodeLabel l = host.Label(c.code);
        EXPECT_EQ(l.has, c.has) << std::hex << c.code;
        // The style word must return to 0 when there is no label, or the 24 of the previous code
        // would remain.
        EXPECT_EQ(host.Cfg().dwLabelStyle, c.has ? 24u : 0u) << std::hex << c.code;
        if (c.has) {
            EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
        }
    }
}

TEST_F(PdmHostFixture, DefaultsOnAFreshBlockOnly)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0;
    // 7 is none of the defaults, so a word that DefaultSettings leaves alone shows up; word 2 has
    // to be cleared as well.
    cfg.dwSettings[0] = cfg.dwSettings[1] = cfg.dwSettings[2] = 7;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.dwSettings[0], 0x5000031u);
    EXPECT_EQ(cfg.dwSettings[1], 0xC012C0u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    EXPECT_EQ(cfg.wDecoderFlags, 0u) << "the block stays unconfigured";
    // With the valid bit set the same call must leave the stored words as they are.
    cfg.wDecoderFlags = 1;
    cfg.dwSettings[0] = 0x123;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.dwSettings[0], 0x123u);
}

TEST_F(PdmHostFixture, ReportRowsInTheSampleAndBitStreamViews)
{
    // Mono at x16: one row per 16 bits, after the rate row.
    Configure(0x31, uint32_t(768) | 48u << 16);
    Signal s;
    // 64 ones make four groups of 16. The constant input settles at 4096, which is 16 cubed, in
    // the third group; 816 = 16 x 17 x 18 / 6 is what three running sums in a row give after the
    // first 16 ones.
    s.left = held(1, 64);
    Run(Generate(s).capture, 6144000);
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"L", "R", "Information"}));
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].clock, 0);
    EXPECT_EQ(t.rows[0].cells[2], "Baseband Sampling Rate:48 KHz, Decimation Rate: 16, Mono");
    const char *values[4] = {"816", "3536", "4096", "4096"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.rows[size_t(i + 1)].cells[0], values[i]) << i;
        EXPECT_EQ(t.rows[size_t(i + 1)].cells[1], "") << i;
    }

    // The bit-stream view: every record, markers with empty columns.
    Configure(0x31 | (1u << 30), uint32_t(768) | 48u << 16);
    s.left = {1, 0, 1};
    Run(Generate(s).capture, 6144000);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    // The rate row, the start marker, three bits and the end marker. Three bits fill no group of
    // 16 but still show in this view.
    ASSERT_EQ(t.rows.size(), 6u);
    const char *bits[5] = {"", "1", "0", "1", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.rows[size_t(i + 1)].cells[0], bits[i]) << i;

    // Display full scale: a peak of 4096 gives the gain 32767 / 4096.
    Configure(0x31 | (1u << 27), uint32_t(768) | 48u << 16);
    s.left = held(1, 64);
    Run(Generate(s).capture, 6144000);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(t.rows.size(), 5u);
    // 816 x 32767 / 4096 is 6527.8, which the cast truncates to 6527; the third sample is the peak
    // itself and lands on 32767.
    EXPECT_EQ(t.rows[1].cells[0], QString::number(int(816 * 32767.0 / 4096)));
    EXPECT_EQ(t.rows[3].cells[0], "32767");
}

TEST_F(PdmHostFixture, ReportPositionsPastTwoToThe31)
{
    Configure(0x31, uint32_t(768) | 48u << 16);
    // The cast comes before the shift because a 32-bit int cannot hold 2 to the 31.
    const int64_t base = (int64_t(1) << 31) + 1000;
    std::vector<LevelChange> changes;
    changes.push_back({base - 10, 1, true});
    // 32 toggles give 16 rising edges, at the even i, which is exactly one group. Its row carries
    // the position of the last latched bit, i = 30, hence base + 120.
    for (int i = 0; i < 32; ++i)
        changes.push_back({base + 4 * i, 0, i % 2 == 0});
    Run(Capture::FromLevels(changes, base + 200), 6144000);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].clock, base + 4 * 30);
}

TEST_F(PdmHostFixture, OutsideHostStreamsGetEveryRecordAnalysisPublishes)
{
    Configure(0x100031, uint32_t(768) | 48u << 16);
    Signal s;
    s.stereo = true;
    s.left = SigmaDelta(16 * 6, 0.5, 1.0 / 50);
    s.right = SigmaDelta(16 * 6, 0.4, 1.0 / 40);
    const Generated g = Generate(s);
    const std::vector<Record> records = All(g.capture, 6144000);
    // Two markers and 96 bits from each stream, 194 records in all.
    ASSERT_EQ(records.size(), 2u + 2 * 16 * 6);
    StreamHost streams;
    // A fatal check inside the helper returns only from the helper; the macro ends this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(ExpectDecodeProcStreams(
        host, streams, g.capture, {"declare 0 8", "declare 1 4", "clear 0", "clear 1"}, records));
}

TEST_F(PdmHostFixture, AStopKeepsTheCompleteGroupsWithoutAnEndMarker)
{
    Configure(0x31, uint32_t(768) | 48u << 16);
    Signal s;
    s.left = held(1, 16 * 4000);
    // The stop may land in any group, so the test fixes no count, only an upper bound and a
    // multiple of 16.
    host.StopAfterSamples(1);
    Run(Generate(s).capture, 6144000);
    const int n = host.RawCount();
    ASSERT_GE(n, 0);
    EXPECT_LT(n, 16 * 4000 + 1);
    EXPECT_EQ(n % 16, 0) << "start marker and whole groups of 16 bits";
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pCodes[0], 0xF0000000u);
    // With n at 0 the last record is the start marker itself, which would fail the check below.
    if (n > 0) {
        EXPECT_NE(cfg.pCodes[n], 0xF0000000u) << "no end marker after a stop";
    }
}

TEST_F(PdmHostFixture, ReportProcWritesTheSampleRowsOfAnalysis)
{
    Configure(0x31, uint32_t(768) | 48u << 16);
    Signal s;
    s.left = SigmaDelta(16 * 20, 0.5, 1.0 / 100);
    const Generated g = Generate(s);
    Run(g.capture, 6144000);
    const ReportTable viaAnalysis = ReadReport(host.Report(), ReportCells::Trimmed);
    // 320 bits at x16 give 20 samples, plus the rate row.
    ASSERT_EQ(viaAnalysis.rows.size(), 21u);

    // Serves the same capture again for the stream calls, which run as InitProc, DecodeProc and
    // ReportProc on one set of streams.
    ServeCapture(host, g.capture);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ReportTable viaStreams;
    {
        // Has to exist before ReportProc runs and be read before the block closes, as the table is
        // built from its bytes.
        const ReportLines lines(host.Cfg());
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        viaStreams = ReadReport(lines.Bytes(), ReportCells::Trimmed);
    }
    EXPECT_EQ(viaStreams.columns, viaAnalysis.columns);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    // The fresh decoder of ReportProc measured no rate: only the first row's text differs.
    EXPECT_TRUE(viaStreams.rows[0].cells[2].startsWith("Baseband Sampling Rate:0 KHz"));
    ExpectSameRows(viaStreams, viaAnalysis, 1);
}
