// The generic export layer over a small decoder written against it (in this test program).
#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/decodehost/Capture.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
uint32_t noData(void *, void *, intptr_t) { return g_capture ? 0 : 1; }

int64_t g_positions[8];
uint32_t g_codes[8];
int32_t g_widths[4] = {50, 60, 0, 0};
bool g_accept = true;

} // namespace

int32_t DecoderInfo(int32_t *secondary, char *name, int32_t size, uint64_t *widths)
{
    *secondary = 64;
    std::strncpy(name, "Layer", size_t(size));
    *widths = reinterpret_cast<uint64_t>(g_widths);
    return 3;
}
int32_t DecoderDisplayName(char *text) { std::strcpy(text, "Layer decoder"); return 1; }
int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 3;
    *threshold = 900;
    *rate = 1000000;
    return 1;
}
bool DecoderQuickSetRails(int32_t *rails, uint32_t *analog)
{
    *rails = 2;
    *analog = 2000;
    return true;
}
void DecoderQuickSetRailName(int32_t rail, char *name) { std::strcpy(name, rail ? "VccIN" : "VDD1"); }
void DecoderConfigDialog(PluginSettingsV2 *s)
{
    s->dwSettings[0] = 0x1234;
    s->dwAccepted = g_accept ? 1 : 0;
}
void DecoderDefaults(PluginSettingsV2 *s) { s->iChannelMap[0] = 2; }
int32_t DecoderAnalysis(PluginSettingsV2 *s, int64_t **positions, uint32_t **codes)
{
    EXPECT_TRUE(FwCursorOpen(0, s->i64Marks[0]));
    uint8_t word[16];
    FwCursorSeek(nullptr, word);
    int32_t n = 0;
    int64_t t;
    while (n < 8 && !(FwCheckStop() & 2) && FwCursorNextChange(&t, word)) {
        g_positions[n] = t;
        g_codes[n] = word[0];
        ++n;
    }
    FwCursorClose();
    *positions = g_positions;
    *codes = g_codes;
    return n;
}
void DecoderReport(PluginSettingsV2 *, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    FwReportOpen(n, false);
    FwReportSetColumnName(0, "Value");
    FwReportSetColorPair(0, 0, 0xFFFFFF);
    FwReportWriteHeader();
    for (int32_t i = 0; i < n; ++i) {
        FwReportSetClock(positions[i]);
        FwReportSetColumnText(0, std::to_string(codes[i]).c_str());
        FwReportFlushLine();
    }
    static ReportHandle keep;
    keep = FwReportFinish();
}
int32_t DecoderDataConv(PluginSettingsV2 *, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    std::snprintf(text, size_t(size), "n%d:%d", list[0], list[list[0]]);
    *colour = list[1] == 0 ? -1 : 14;
    return 1;
}
int32_t DecoderChannelName(const int32_t *, int32_t index, char *text, int32_t size)
{
    std::snprintf(text, size_t(size), "IN%d", index);
    return 1;
}
bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "Value,Info,");
    return true;
}

namespace {

class ExportLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &serve;
        cfg.pfnDataCheck = &noData;
        cfg.pStopWord = &stop;
        capture = Capture::FromLevels({{5, 0, true}, {9, 0, false}, {12, 1, true}}, 20);
        g_capture = &capture;
        cfg.i64Marks[0] = capture.End();
    }
    void TearDown() override { ExportLayer::Shutdown(); }
    _PLUGINCFG cfg;
    uint32_t stop = 0;
    Capture capture;
};

} // namespace

TEST_F(ExportLayerTest, InfoKeepsTheIdentityWordOnlyAsTheDecoderLeavesIt)
{
    _JXPLUGIN info;
    std::memset(&info, 0xFF, sizeof info);
    info.u64Identity = kJxHostIdentityWord;
    EXPECT_EQ(ExportLayer::GetPluginInfo(&info), 3);
    EXPECT_EQ(info.dwFlags, 0xDCu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "Layer");
    EXPECT_EQ(info.u64Identity, reinterpret_cast<uint64_t>(g_widths));
    EXPECT_EQ(info.reserved48[0], 0);
}

TEST_F(ExportLayerTest, QuickSetRailsOnlyForTheExtendedRequest)
{
    DECODE_QUICKSET q;
    std::memset(&q, 0, sizeof q);
    ExportLayer::GetQuickSetInfo(&q);
    EXPECT_EQ(q.dwChannels, 3u);
    EXPECT_EQ(q.iRailCount, 0);
    std::memset(&q, 0, sizeof q);
    q.dwChannels = 0x96941234;
    ExportLayer::GetQuickSetInfo(&q);
    EXPECT_EQ(q.iRailCount, 2);
    EXPECT_EQ(q.dwAnalogValue, 2000u);
    EXPECT_STREQ(q.szRails[1], "VccIN");
}

TEST_F(ExportLayerTest, AnalysisReportAndLabels)
{
    std::strcpy(cfg.szReportName, "JxExportLayerTest");
    EXPECT_EQ(ExportLayer::Analysis(&cfg), 3);
    EXPECT_EQ(cfg.pPositions, g_positions);
    EXPECT_EQ(g_positions[0], 5);
    EXPECT_EQ(cfg.iProgress, 1000);
    const QByteArray report = ReadSharedReport("JxExportLayerTest");
    EXPECT_TRUE(report.startsWith("||000000FFFFFF000000FFFFFF||Clock,Value\r\n|@0123|@5,\"1\""));

    char text[64];
    cfg.dwLabelFillColor = 0x123456;
    EXPECT_EQ(ExportLayer::DataConv(&cfg, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "n1:0");
    EXPECT_EQ(cfg.dwLabelStyle, 0u);
    EXPECT_EQ(cfg.dwLabelFillColor, 0x123456u); // colour -1: as the host preset it
    const int32_t list[3] = {2, 7, 9};
    cfg.dwFlags = kCfgRecordList;
    ExportLayer::DataConv(&cfg, reinterpret_cast<uint64_t>(list), text, sizeof text);
    EXPECT_STREQ(text, "n2:9");
    EXPECT_EQ(cfg.dwLabelStyle, 24u);
    EXPECT_EQ(cfg.dwLabelFillColor, 0x3333E1u);
}

// A block still carrying the record-list flag from an earlier call: a value no address can be is
// labelled as the record code it is.
TEST_F(ExportLayerTest, ARecordCodeIsNeverReadAsAList)
{
    char text[64];
    cfg.dwFlags = kCfgRecordList;
    EXPECT_EQ(ExportLayer::DataConv(&cfg, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "n1:0");
    ExportLayer::DataConv(&cfg, 9, text, sizeof text);
    EXPECT_STREQ(text, "n1:9");
}

// The host's stop word is shared by every decode it runs: one asked for before the call holds.
TEST_F(ExportLayerTest, AStopAskedForBeforeAnalysisStopsItAndStaysSet)
{
    PluginStoreStopWord(&stop, 1);
    EXPECT_EQ(ExportLayer::Analysis(&cfg), 0);
    EXPECT_EQ(stop, 1u);
    PluginStoreStopWord(&stop, 0);
    EXPECT_EQ(ExportLayer::Analysis(&cfg), 3);
}

TEST_F(ExportLayerTest, NoDataLeavesTheBlockUnchanged)
{
    g_capture = nullptr;
    cfg.iProgress = 123;
    stop = 5;
    const _PLUGINCFG before = cfg;
    EXPECT_EQ(ExportLayer::Analysis(&cfg), 0);
    EXPECT_EQ(std::memcmp(&before, &cfg, sizeof cfg), 0);
    EXPECT_EQ(stop, 5u);
}

TEST_F(ExportLayerTest, DialogResultAndColumns)
{
    g_accept = false;
    ExportLayer::ConfigDialog(&cfg);
    EXPECT_EQ(cfg.iDlgResult, 2);
    g_accept = true;
    ExportLayer::ConfigDialog(&cfg);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(cfg.dwSettings[0], 0x1234u);
    char text[64];
    ExportLayer::GetReportColumnStr(&cfg, text, sizeof text);
    EXPECT_STREQ(text, "Clock,Value,Info");
    ExportLayer::GetReportColumnStr(&cfg, text, 8);
    EXPECT_STREQ(text, "Clock,V");
}

TEST_F(ExportLayerTest, FlatFunctionsReportTheirErrors)
{
    FwBindContext(nullptr);
    EXPECT_FALSE(FwCursorOpen(0, 1));
    EXPECT_EQ(FwLastError(), kFwNoContext);
    EXPECT_EQ(FwCheckStop(), 1u);
    EXPECT_FALSE(FwReportSetColumnColor(0, 0));
    EXPECT_EQ(FwLastError(), kFwNoObject);
    EXPECT_EQ(FwReportFinish(), nullptr);
    EXPECT_EQ(FwLastError(), kFwOk);
    FwBindContext(&cfg);
    cfg.pfnReportLine = [](const char *, uint32_t) { return false; };
    ASSERT_TRUE(FwReportOpen(1, false));
    EXPECT_FALSE(FwReportSetColumnColor(-1, 0));
    EXPECT_EQ(FwLastError(), kFwBadColumn);
    EXPECT_FALSE(FwReportSetColumnText(0, nullptr));
    EXPECT_EQ(FwLastError(), kFwNullText);
    EXPECT_EQ(FwCursorFirst(), -1);
    EXPECT_EQ(FwLastError(), kFwNoObject);
    FwReportFinish();
    stop = 1;
    EXPECT_EQ(FwCheckStop(), 2u);
    FwSetProgressRange(500, 1000, 10);
    FwUpdateProgress(5);
    EXPECT_EQ(cfg.iProgress, 750);
}

// Values wider than 32 bits in the block's radix, and the host's data folder for a dialog.
TEST_F(ExportLayerTest, SixtyFourBitValuesAndTheDataFolderForDialogs)
{
    char text[260] = {};
    FwBindContext(nullptr);
    EXPECT_EQ(FwFormatValue64(1, 0, 0, 8, text, int32_t(sizeof text)), -1);
    EXPECT_EQ(FwLastError(), kFwNoContext);
    FwBindContext(&cfg);
    cfg.dwFlags = 0;
    struct Row {
        uint32_t low, high, radix;
        int32_t bits;
        const char *text;
    } const rows[] = {
        {0, 0x80000000u, 0, 64, "8000000000000000"}, {0x1F, 0, 0, 12, "01F"},    {0, 0x100, 1, 48, "1099511627776"},
        {8, 0, 2, 9, "010"},                         {5, 0, 3, 4, "0101"},       {0x2C, 0, 4, 8, "','"},
    };
    for (const Row &r : rows) {
        EXPECT_GT(FwFormatValue64(r.low, r.high, r.radix, r.bits, text, int32_t(sizeof text)), 0);
        EXPECT_STREQ(text, r.text);
    }
    EXPECT_EQ(FwFormatValue64(1, 0, 0, 8, nullptr, 8), -1);
    EXPECT_EQ(FwLastError(), kFwNullOutput);

    int window = 0;
    EXPECT_FALSE(FwGetMsgInfo(nullptr, text));
    EXPECT_EQ(FwLastError(), kFwNoWindow);
    EXPECT_FALSE(FwGetMsgInfo(&window, nullptr));
    EXPECT_EQ(FwLastError(), kFwNullText);
    StoreMsgInfo(kMsgDataFolder, "/data/jx layer/");
    ASSERT_TRUE(FwGetMsgInfo(&window, text));
    EXPECT_STREQ(text, "/data/jx layer/");
    ResetMsgStore();
}

namespace {

// The changes cursor k reports from where it stands, up to eight.
std::vector<int64_t> changesOf(int32_t k)
{
    std::vector<int64_t> seen;
    uint8_t word[16];
    int64_t t = -1;
    while (seen.size() < 8 && FwCursorNextChange(k, &t, word))
        seen.push_back(t);
    return seen;
}

} // namespace

// Several cursors over their own ranges and masks, each walking on its own.
TEST_F(ExportLayerTest, NumberedCursorsWalkTheirOwnRangesAndChannels)
{
    FwBindContext(&cfg);
    const int64_t firsts[3] = {0, 0, 6};
    const int64_t lasts[3] = {20, 20, 20};
    ASSERT_TRUE(FwCursorOpen(3, firsts, lasts));
    EXPECT_EQ(FwCursorFirst(2), 6);
    EXPECT_EQ(FwCursorLast(2), 20);
    ASSERT_TRUE(FwCursorClearChannels(1));
    ASSERT_TRUE(FwCursorAddChannel(1, 1));
    ASSERT_TRUE(FwCursorClearChannels(0)); // cleared and nothing added: every change counts

    uint8_t word[16];
    for (int32_t k = 0; k < 3; ++k)
        ASSERT_TRUE(FwCursorSeek(k, nullptr, word));
    EXPECT_EQ(word[0] & 1, 1); // cursor 2 starts inside channel 0's pulse
    int64_t t = -1;
    ASSERT_TRUE(FwCursorNextChange(0, &t, word));
    EXPECT_EQ(t, 5);
    EXPECT_EQ(changesOf(1), (std::vector<int64_t>{12}));
    EXPECT_EQ(changesOf(2), (std::vector<int64_t>{9, 12}));
    EXPECT_EQ(changesOf(0), (std::vector<int64_t>{9, 12}));

    // The single-cursor form is cursor 0.
    EXPECT_EQ(FwCursorFirst(), 0);
    EXPECT_TRUE(FwCursorClose());
    EXPECT_FALSE(FwCursorSeek(0, nullptr, word));
    EXPECT_EQ(FwLastError(), kFwNoObject);
    EXPECT_TRUE(FwCursorSeek(2, nullptr, word));
    EXPECT_EQ(FwCursorCloseAll(), 1);
    EXPECT_FALSE(FwCursorSeek(2, nullptr, word));
    EXPECT_EQ(FwLastError(), kFwNoObject);
}

// The batched walk a decoder takes when it reads only its channels: the same changes as the
// plain walk, the watched bits as they are, nothing else in the word; the plain walk after it on
// the same cursor goes on from the batch, and a seek starts both again.
TEST_F(ExportLayerTest, TheMaskedWalkGivesThePlainWalksChanges)
{
    FwBindContext(&cfg);
    ASSERT_TRUE(FwCursorOpen(0, 20));
    ASSERT_TRUE(FwCursorClearChannels(0));
    ASSERT_TRUE(FwCursorAddChannel(0, 0));
    struct Step {
        int64_t position;
        int bit;
        bool operator==(const Step &o) const { return position == o.position && bit == o.bit; }
    };
    uint8_t word[16];
    int64_t t = -1;
    auto walk = [&](bool masked, bool mixed) {
        std::vector<Step> steps;
        EXPECT_TRUE(FwCursorSeek(0, nullptr, word));
        for (int k = 0; k < 8; ++k) {
            const bool useMasked = masked && !(mixed && k % 2);
            std::memset(word, 0xEE, sizeof word);
            if (!(useMasked ? FwCursorNextChangeMasked(0, &t, word) : FwCursorNextChange(0, &t, word)))
                break;
            if (useMasked) {
                EXPECT_EQ(word[0] & ~1, 0) << "only channel 0 in the word";
            }
            steps.push_back({t, word[0] & 1});
        }
        return std::make_pair(steps, t);
    };
    const auto plain = walk(false, false);
    EXPECT_FALSE(plain.first.empty());
    EXPECT_EQ(walk(true, false).first, plain.first);
    EXPECT_EQ(walk(true, false).second, plain.second) << "where the walk leaves the position at its end";
    EXPECT_EQ(walk(true, true).first, plain.first);
    // The batched call: the same changes, after what a masked call fetched ahead, in batches
    // of any size.
    for (int size : {1, 2, 3, 64}) {
        EXPECT_TRUE(FwCursorSeek(0, nullptr, word));
        std::vector<Step> steps;
        ASSERT_TRUE(FwCursorNextChangeMasked(0, &t, word));
        steps.push_back({t, word[0] & 1});
        CursorChange batch[64];
        for (int n; steps.size() < 8 && (n = FwCursorNextChanges(0, batch, size)) > 0;)
            for (int i = 0; i < n && steps.size() < 8; ++i) {
                EXPECT_EQ(batch[i].low & ~uint64_t(1), 0u) << "only channel 0 in the change";
                steps.push_back({batch[i].position, int(batch[i].low & 1)});
            }
        EXPECT_EQ(steps, plain.first) << size << " a batch";
    }
    CursorChange one[1];
    EXPECT_EQ(FwCursorNextChanges(0, nullptr, 1), 0);
    EXPECT_EQ(FwLastError(), kFwNullOutput);
    EXPECT_EQ(FwCursorNextChanges(5, one, 1), 0);
    EXPECT_EQ(FwLastError(), kFwNoObject);
    EXPECT_FALSE(FwCursorNextChangeMasked(0, &t, nullptr));
    EXPECT_EQ(FwLastError(), kFwNullOutput);
    EXPECT_FALSE(FwCursorNextChangeMasked(5, &t, word));
    EXPECT_EQ(FwLastError(), kFwNoObject);
    FwCursorCloseAll();
}

TEST_F(ExportLayerTest, CursorNumbersAndCountsOutsideTheirRangeAreRefused)
{
    FwBindContext(&cfg);
    int64_t firsts[17] = {}, lasts[17] = {};
    for (int64_t &l : lasts)
        l = 20;
    struct Case {
        int32_t count;
        int32_t error;
    };
    for (const Case &c : {Case{0, kFwBadCursor}, Case{17, kFwBadCursor}, Case{-1, kFwBadCursor}}) {
        EXPECT_FALSE(FwCursorOpen(c.count, firsts, lasts)) << c.count;
        EXPECT_EQ(FwLastError(), c.error);
    }
    EXPECT_FALSE(FwCursorOpen(2, firsts, nullptr));
    EXPECT_EQ(FwLastError(), kFwNullOutput);
    ASSERT_TRUE(FwCursorOpen(16, firsts, lasts));
    uint8_t word[16];
    int64_t t;
    EXPECT_TRUE(FwCursorSeek(15, nullptr, word));
    for (int32_t n : {-1, 16}) {
        EXPECT_FALSE(FwCursorNextChange(n, &t, word)) << n;
        EXPECT_EQ(FwLastError(), kFwBadCursor);
        EXPECT_FALSE(FwCursorAddChannel(n, 0));
        EXPECT_EQ(FwCursorFirst(n), -1);
    }
    EXPECT_FALSE(FwCursorNextChange(3, &t, nullptr));
    EXPECT_EQ(FwLastError(), kFwNullOutput);
    // Opening again closes what was open: two cursors now, the third is gone.
    ASSERT_TRUE(FwCursorOpen(2, firsts, lasts));
    EXPECT_FALSE(FwCursorSeek(2, nullptr, word));
    EXPECT_EQ(FwLastError(), kFwNoObject);
    FwBindContext(nullptr);
    EXPECT_FALSE(FwCursorOpen(2, firsts, lasts));
    EXPECT_EQ(FwLastError(), kFwNoContext);
}

namespace {

std::string g_lines;

// A three-column report of two lines in the host's line callback, its cells set the one way or
// the other.
std::string reportLines(_PLUGINCFG &cfg, bool inRuns)
{
    g_lines.clear();
    FwBindContext(&cfg);
    cfg.pfnReportLine = [](const char *line, uint32_t length) {
        g_lines.append(line, length);
        g_lines += '\n';
        return true;
    };
    EXPECT_TRUE(FwReportOpen(2, false));
    for (int c = 0; c < 3; ++c)
        FwReportSetColumnName(c, "C");
    FwReportSetColorPair(0, 0, 0xFFFFFF);
    FwReportSetColorPair(1, 0xFF, 0x00FF00);
    FwReportWriteHeader();
    const char *names[2] = {"Test-Logic-Reset", "Shift-DR"};
    for (int line = 0; line < 2; ++line) {
        FwReportSetClock(10 + line);
        if (inRuns) {
            EXPECT_TRUE(FwReportSetColumnsColor(0, 3, line));
            EXPECT_TRUE(FwReportSetColumnPlain(0, names[line], int32_t(std::strlen(names[line]))));
        } else {
            for (int c = 0; c < 3; ++c)
                FwReportSetColumnColor(c, line);
            FwReportSetColumnText(0, names[line]);
        }
        FwReportSetColumnText(2, "TDI:0x5A");
        FwReportFlushLine();
    }
    FwReportFinish();
    return g_lines;
}

} // namespace

// The run forms (one colour for several columns, a plain state name) write the lines the cell by
// cell forms write, and refuse what those refuse.
TEST_F(ExportLayerTest, ColumnRunsAndPlainTextsWriteTheSameLines)
{
    const std::string cellByCell = reportLines(cfg, false);
    EXPECT_NE(cellByCell.find("Test-Logic-Reset"), std::string::npos);
    EXPECT_EQ(reportLines(cfg, true), cellByCell);

    FwBindContext(&cfg);
    EXPECT_FALSE(FwReportSetColumnsColor(0, 3, 0));
    EXPECT_EQ(FwLastError(), kFwNoObject);
    cfg.pfnReportLine = [](const char *, uint32_t) { return true; };
    ASSERT_TRUE(FwReportOpen(1, false));
    FwReportSetColumnName(0, "C");
    FwReportSetColorPair(0, 0, 0xFFFFFF);
    EXPECT_FALSE(FwReportSetColumnsColor(-1, 2, 0));
    EXPECT_EQ(FwLastError(), kFwBadColumn);
    EXPECT_FALSE(FwReportSetColumnsColor(0, 1, 9));
    EXPECT_EQ(FwLastError(), kFwBadColour);
    EXPECT_FALSE(FwReportSetColumnPlain(0, nullptr, 0));
    EXPECT_EQ(FwLastError(), kFwNullText);
    EXPECT_FALSE(FwReportSetColumnPlain(5, "x", 1));
    EXPECT_EQ(FwLastError(), kFwBadColumn);
    FwReportFinish();
}

// The bit-period estimate on cursor 0: -1 without a cursor; with one, the walk after it starts
// again at the cursor's first change.
TEST_F(ExportLayerTest, TheBitPeriodEstimateLeavesTheCursorAtItsStart)
{
    FwBindContext(&cfg);
    FwCursorCloseAll();
    EXPECT_EQ(FwCursorEstimateBitPeriod(0, 1000000), -1);
    EXPECT_EQ(FwLastError(), kFwNoObject);
    ASSERT_TRUE(FwCursorOpen(0, 20));
    uint8_t word[16];
    int64_t first = -1, again = -1;
    ASSERT_TRUE(FwCursorSeek(nullptr, word));
    ASSERT_TRUE(FwCursorNextChange(&first, word));
    EXPECT_GE(FwCursorEstimateBitPeriod(0, int64_t(cfg.u64SampleRate ? cfg.u64SampleRate : 1)), 0);
    ASSERT_TRUE(FwCursorNextChange(&again, word));
    EXPECT_EQ(again, first);
    FwCursorCloseAll();
}
