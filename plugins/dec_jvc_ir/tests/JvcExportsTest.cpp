// Information, names, defaults and labels as one table of exports; the report through the
// independent reader; the stream entries of an outside host.
#include "plugins/dec_jvc_ir/tests/JvcHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <cstring>

namespace {

// Two frames with the same bytes, the second without a leader and 40 ms after the first by their
// data starts, so the decoder counts it as repeat 1.
PulseTrain framesWithRepeat()
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    const uint64_t start = AppendJvcFrame(train, 0xA5, 0x3C, true);
    IdleUntil(train, start + 40000000);
    AppendJvcFrame(train, 0xA5, 0x3C, false);
    train.Space(20000000);
    return train;
}

// The block takes plain function pointers, which carry no test object, so the capture and the
// collected lines live in globals. g_capture must be set before serveSample is first called.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
QByteArray g_lines;
// A null pointer adds no text and still returns true. Lines pile up in g_lines until the test
// clears it.
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(JvcHostTest, InformationNamesAndDefaults)
{
    const _PLUGINCFG before = host.Cfg();
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(std::memcmp(&before, &host.Cfg(), sizeof before), 0) << "the defaults change nothing";
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "JVC IR");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName(), "JVC IR");
    // The identity field carries the address of the report's column widths. The array is filled in
    // place by a decode, so the pointer taken here serves for both checks.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0) << "no widths before a decode";
    host.Cfg().iChannelMap[0] = 3;
    // The name is built from the mapped channel, and index 5 gives the same name although the
    // plug-in has a single input.
    EXPECT_EQ(host.ChannelName(0), "3 DATA");
    EXPECT_EQ(host.ChannelName(5), "3 DATA");
    EXPECT_EQ(host.ReportColumns(), "Clock,Address,Command,Repeat,Information");
    // The train is laid on channel 0, so the mapping must return there before the decode.
    host.Cfg().iChannelMap[0] = 0;
    Run(framesWithRepeat().ToCapture(0), 1000000);
    // Five widths, one for each name in ReportColumns, followed by a 0.
    const int32_t expected[] = {150, 200, 100, 550, 200, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
}

TEST_F(JvcHostTest, Labels)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = 0x10000000;
    cfg.dwSettings[1] = 0x3A59; // Start 3, Address 10, Command 5, Stop 9
    struct Case {
        uint32_t code;
        bool has;
        const char *text;
        int colour;
    };
    // Byte labels show the value in decimal and then as two hex digits, so 7 reads "7(07)". The
    // stop label leaves out the repeat count in its low byte.
    const Case cases[] = {
        {0xF0000000, true, "Start", 3},     {0x30000080, true, "128(80)", 10}, {0x300000A5, true, "165(A5)", 10},
        {0x20000007, true, "7(07)", 5},     {0x60000003, true, "Stop", 9},     {0x40000000, false, "", 0},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.has, c.has) << std::hex << c.code;
        // A filler has no label, so there is no text or colour to compare.
        if (!c.has)
            continue;
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u);
    }
    // A counted list is labelled by its last code; a list ending in a filler, or of no codes
    // (or more than the host ever groups), has none.
    cfg.dwFlags = kCfgRecordList;
    char text[64];
    // Element 0 is the number of codes that follow. The first list ends in F0000000 and so reads
    // "Start", although a byte record comes before it.
    const uint32_t lists[][4] = {{2, 0x30000001, 0xF0000000, 0}, {2, 0xF0000000, 0x40000000, 0}, {0, 0, 0, 0},
                                 {32, 0, 0, 0}};
    const int32_t results[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Refills the buffer so that no case can pass on the text left by the one before.
        std::strcpy(text, "unchanged");
        EXPECT_EQ(host.Bind().DataConv(&cfg, uint64_t(uintptr_t(lists[i])), text, sizeof text), results[i]) << i;
        if (results[i]) {
            EXPECT_STREQ(text, "Start");
        }
    }
}

TEST_F(JvcHostTest, ReportHasOneLinePerFrame)
{
    Run(framesWithRepeat().ToCapture(0), 1000000);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"Address", "Command", "Repeat", "Information"}));
    ASSERT_EQ(table.rows.size(), 2u);
    // The line's clock is the first data mark at 32600, not the fall of the leader at 20000.
    EXPECT_EQ(table.rows[0].clock, 32600);
    EXPECT_EQ(table.rows[0].cells, QStringList({"165(A5)", "60(3C)", "", ""}));
    EXPECT_EQ(table.rows[1].cells, QStringList({"165(A5)", "60(3C)", "1", ""}));
}

// The same capture goes through the analysis entry and then through the stream entries, and the
// two reports must agree. The second round uses a host whose streams can be written but not read
// back.
TEST_F(JvcHostTest, StreamEntriesReportWhatTheHostHolds)
{
    Run(framesWithRepeat().ToCapture(0), 1000000);
    // Kept as a copy before the stream calls, as the reference for both rounds.
    const QByteArray analysisReport = host.Report();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    // serveSample reads through this pointer, so it is set before the callback is handed over.
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    cfg.pfnReportLine = &collectLine;
    for (bool serveReads : {true, false}) {
        StreamHost streams(serveReads);
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
        // Records lie end to end, so n codes need n + 1 positions, the last one closing the final
        // record.
        EXPECT_EQ(streams.Codes().size() + 1, streams.Positions().size());
        // Drops the lines of the previous round, which would otherwise be parsed together with the
        // new ones.
        g_lines.clear();
        EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
        const ReportTable streamed = ReadReport(g_lines, ReportCells::Trimmed);
        const ReportTable analysed = ReadReport(analysisReport, ReportCells::Trimmed);
        ASSERT_TRUE(streamed.ok && analysed.ok);
        EXPECT_EQ(streamed.columns, analysed.columns);
        if (serveReads) {
            ASSERT_EQ(streamed.rows.size(), analysed.rows.size());
            for (size_t i = 0; i < streamed.rows.size(); ++i) {
                EXPECT_EQ(streamed.rows[i].clock, analysed.rows[i].clock);
                EXPECT_EQ(streamed.rows[i].cells, analysed.rows[i].cells);
            }
        } else {
            EXPECT_TRUE(streamed.rows.empty()) << "a host that serves no reads gets the header only";
        }
    }
    // A data check that answers 1 makes the stream entry return 0, where it returned 1 with no
    // check at all.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    StreamHost streams;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
}
