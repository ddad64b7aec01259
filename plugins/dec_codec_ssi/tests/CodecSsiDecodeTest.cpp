// Generated CODEC SSI traffic decoded by the plug-in: the records against the generator's field
// order, each closing on its edge; the empty range, CLK high at the start, the labels, the
// exports' fixed answers, the report through the Python reader and the outside host's streams.
#include "plugins/dec_codec_ssi/tests/CodecSsiGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads the plug-in under test; the tests below feed it generated traffic at 5 MHz.
class CodecSsiTest : public PluginHostFixture
{
protected:
    CodecSsiTest() : PluginHostFixture("dec_codec_ssi", 5000000) {}

    // The generator lists only the records of its own fields, while the decoder adds one more when
    // the range ends, so that one is appended here.
    std::vector<Record> Expect(const SsiGen::Traffic &t, const Capture &capture)
    {
        std::vector<Record> r = t.Records();
        r.emplace_back(0x90000000u, capture.End() - 1); // the closing Idle, at the range's last sample
        return r;
    }
};

// The builder is a plain function pointer, which the lambdas in the case list convert to because
// they capture nothing.
struct TrafficCase {
    const char *name;
    void (*build)(SsiGen::Traffic &t);
};

class CodecSsiTrafficTest : public CodecSsiTest, public ::testing::WithParamInterface<TrafficCase>
{
};

// Compares codes and positions together, so a correct value that closes on the wrong edge fails as
// well.
TEST_P(CodecSsiTrafficTest, RecordsCloseOnTheirEdgesInFieldOrder)
{
    SsiGen::Traffic t;
    GetParam().build(t);
    const Capture capture = t.Build();
    const std::vector<Record> got = DecodeWithEnds(capture, 5000000);
    EXPECT_EQ(got, Expect(t, capture));
    // One position more than codes, the first of them 0.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pPositions[0], 0);
}

// The cases vary the address, the data, the gaps and the order of transfers. In backToBack no idle
// time separates the transfers, so the decoder must return to its waiting state in time for each
// next sync bit.
INSTANTIATE_TEST_SUITE_P(
    Transfers, CodecSsiTrafficTest,
    ::testing::Values(TrafficCase{"read155", [](SsiGen::Traffic &t) { t.Idle(3); t.Read(0x155, 0x3C); t.Idle(4); }},
                      TrafficCase{"write", [](SsiGen::Traffic &t) { t.Idle(2); t.Write(0x0A5, 0xC3); t.Idle(3); }},
                      TrafficCase{"longTurnaround", [](SsiGen::Traffic &t) { t.Read(0x1FF, 0x80, 7); t.Idle(2); }},
                      TrafficCase{"backToBack",
                                  [](SsiGen::Traffic &t) {
                                      t.Idle(1);
                                      t.Write(0x001, 0x01);
                                      t.Read(0x100, 0xFE, 0);
                                      t.Write(0x0FF, 0x7F);
                                      t.Idle(5);
                                  }},
                      TrafficCase{"cutInsideARead", [](SsiGen::Traffic &t) { t.Idle(2); t.Read(0x055, 0xAA, 30); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CodecSsiTest, AWritesDataStartsWithTheBitOfTheTenthAddressEdge)
{
    SsiGen::Traffic t;
    t.Idle(2);
    // The decoder takes this 1 at the tenth address edge and doubles it at the next seven edges: 1
    // << 7 = 0x80. If that edge only closed the address, the bit would be lost.
    t.Write(0x000, 0x80); // only the first data bit set: sampled at the tenth address edge
    t.Idle(2);
    const std::vector<Record> got = DecodeWithEnds(t.Build(), 5000000);
    // Stops the test before the indexing below: Idle, SYNC and Wr come first, so the address is
    // record 3 and the data record 4.
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[3].first, 0xB0000000u);
    EXPECT_EQ(got[4].first, 0xA0000080u);
}

TEST_F(CodecSsiTest, AnEmptyRangeGivesTheFirstPositionAndTheClosingIdle)
{
    // Start and end at cursor A, which sits at sample 0.
    host.Cfg().dwSettings[0] = 0x1000000 | 2 << 16 | 2 << 20;
    SsiGen::Traffic t;
    t.Read(0x155, 0x3C);
    Run(t.Build(), 5000000);
    // The mark is set after the first Run, and only the second Run is checked.
    host.Cfg().i64Marks[2] = 0;
    const int n = Run(t.Build(), 5000000);
    // The count is that of the codes, so the single closing Idle gives 1 although two positions
    // are stored.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(host.Codes()[0], 0x90000000u);
}

TEST_F(CodecSsiTest, ClockHighAtTheStartMakesTheFirstDataChangeAnEdge)
{
    // Bit 0 of the first byte is channel 0, the CLK input by default. The decoder assumes both
    // lines were low before, so the DATA change at sample 10 looks like a rising CLK edge with
    // DATA high and closes an Idle there. The CLK fall at 20 adds nothing, which leaves the
    // closing Idle as the second record.
    const uint8_t clockHigh[16] = {1};
    const Capture capture = Capture::FromLevels({{10, 1, true}, {20, 0, false}}, 40, clockHigh);
    const std::vector<Record> got = DecodeWithEnds(capture, 5000000);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Record(0x90000000u, 10));
}

TEST_F(CodecSsiTest, TheReportHasOneLinePerTransferAndBit9WritesNone)
{
    SsiGen::Traffic t;
    t.Idle(2);
    t.Read(0x155, 0x3C);
    // Address 0x0A5 and data 0x0C both need leading zeros, so the cells below also check the fixed
    // widths of three and two digits.
    t.Write(0x0A5, 0x0C);
    t.Idle(2);
    const Capture capture = t.Build();
    Run(capture, 5000000);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"Rd/Wr", "Address", "Data"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells, QStringList({"RD", "155", "3C"}));
    EXPECT_EQ(table.rows[1].cells, QStringList({"WR", "0A5", "0C"}));
    const std::vector<Record> records = t.Records();
    // Stamped with the start of the read/write bit's field: the end of the SYNC record.
    EXPECT_EQ(table.rows[0].clock, records[1].second);

    // The flag must suppress only the report: the same capture still gives every generated record
    // plus the closing Idle.
    host.Cfg().dwFlags |= kCfgNoReport;
    EXPECT_EQ(Run(capture, 5000000), int(records.size()) + 1);
    EXPECT_TRUE(host.Report().isEmpty());
}

// has tells whether the plug-in reports a label at all. The text is compared either way, because
// Idle and unknown codes fill it in while reporting none.
struct LabelCase {
    const char *name;
    uint32_t code;
    uint32_t flags;
    bool has;
    const char *text;
    int slot; // nibble of SsiColorWord
};

class CodecSsiLabelTest : public CodecSsiTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(CodecSsiLabelTest, LabelsAndTheirColours)
{
    const LabelCase &c = GetParam();
    // The case's flags are added to those the host already has, so 0x400 shortens the text without
    // changing anything else.
    host.Cfg().dwFlags |= c.flags;
    const DecodeLabel label = host.Label(c.code);
    EXPECT_EQ(label.has, c.has);
    EXPECT_EQ(label.text.toStdString(), c.text);
    if (c.has) {
        // Coloured labels are expected to carry style 24; the branch for Idle and unknown codes
        // sets 0.
        EXPECT_EQ(label.style, 24u);
        const DecodeLabel sameColour = host.Label(c.code);
        EXPECT_EQ(label.fillColor, sameColour.fillColor);
    } else {
        EXPECT_EQ(label.style, 0u);
    }
}

// One case for each record type, one for the bare form, and type 1, which the decoder never writes
// and which must fall back to the Idle answer.
INSTANTIATE_TEST_SUITE_P(Codes, CodecSsiLabelTest,
                         ::testing::Values(LabelCase{"address", 0xB0000155, 0, true, "Address:155", 2},
                                           LabelCase{"dataBare", 0xA000003C, 0x400, true, "3C", 0},
                                           LabelCase{"data", 0xA000003C, 0, true, "Data:3C", 0},
                                           LabelCase{"z", 0xC0000000, 0, true, "Z", 1},
                                           LabelCase{"wr", 0xD0000000, 0, true, "Wr", 3},
                                           LabelCase{"rd", 0xE0000000, 0, true, "Rd", 4},
                                           LabelCase{"sync", 0xF0000000, 0, true, "SYNC", 5},
                                           LabelCase{"idle", 0x90000000, 0, false, "Idle", -1},
                                           LabelCase{"unknown", 0x10000000, 0, false, "Idle", -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CodecSsiTest, FixedAnswersAndDefaults)
{
    _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0x1000000u);
    EXPECT_EQ(cfg.dwSettings[1], 0u);
    // From the highest nibble down: SYNC 8, RD 1, WR 2, ADDR 3, Z 6, DATA 5.
    EXPECT_EQ(cfg.dwSettings[2], 0x812365u);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "CODEC_SSI");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName().toStdString(), "CODEC_SSI");
    // The Clock column stands in front of the three titles the plug-in supplies.
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Rd/Wr,Address,Data");
    // Moves DATA away from its default, so the name check below shows that the number comes from
    // the channel map and not from the input's index.
    cfg.iChannelMap[1] = 7;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "0 Clock");
    EXPECT_EQ(host.ChannelName(1).toStdString(), "7 Data");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1000u);
    EXPECT_EQ(quick.u64SampleRate, 5000000u);
}

namespace {
// The sample callback has no parameter for a context, so the capture reaches it through this
// global, which must be set before DecodeProc runs.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
// The outside host takes the report text through its line callback (the plug-in's temporary
// object lets its mapping go when the call returns).
QByteArray g_lines;
bool takeLines(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}
} // namespace

// Runs the same capture through the analysis path and through the stream entries, and expects
// equal codes, positions and report rows.
TEST_F(CodecSsiTest, DecodeProcThenReportProcGiveTheRecordsAndLinesOfAnalysis)
{
    SsiGen::Traffic t;
    t.Idle(2);
    t.Read(0x123, 0x45);
    t.Write(0x1AB, 0xCD);
    t.Idle(2);
    const Capture capture = t.Build();
    Run(capture, 5000000);
    // Codes, report and positions are copied now, because the stream calls below work on the same
    // settings block. There is one position more than codes.
    const std::vector<uint32_t> codes = host.Codes();
    const QByteArray analysisReport = host.Report();
    const _PLUGINCFG &published = host.Cfg();
    std::vector<int64_t> positions(published.pPositions, published.pPositions + codes.size() + 1);

    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    // The stream run goes without the host's data check and fetches its samples through
    // serveSample.
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);

    g_lines.clear();
    cfg.pfnReportLine = &takeLines;
    ASSERT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    cfg.pfnReportLine = nullptr;
    // Both reports are parsed before comparing, so the test covers cells and clocks and not the
    // raw bytes.
    const ReportTable ours = ReadReport(g_lines, ReportCells::Trimmed);
    const ReportTable analysis = ReadReport(analysisReport, ReportCells::Trimmed);
    ASSERT_TRUE(ours.ok);
    ASSERT_TRUE(analysis.ok);
    // Both row counts are checked first, since the loop indexes the two tables in step.
    ASSERT_EQ(ours.rows.size(), 2u);
    ASSERT_EQ(ours.rows.size(), analysis.rows.size());
    for (size_t i = 0; i < ours.rows.size(); ++i) {
        EXPECT_EQ(ours.rows[i].cells, analysis.rows[i].cells);
        EXPECT_EQ(ours.rows[i].clock, analysis.rows[i].clock);
    }
}

TEST_F(CodecSsiTest, ARefusedDataCheckPublishesNothing)
{
    SsiGen::Traffic t;
    t.Read(0x155, 0x3C);
    // The first run has to find records; otherwise the 0 after the refusal would prove nothing.
    ASSERT_GT(Run(t.Build(), 5000000), 0);
    host.SetCapture(nullptr, 5000000); // the host has no capture: its check refuses
    EXPECT_EQ(host.Analysis(), 0);
}

} // namespace
