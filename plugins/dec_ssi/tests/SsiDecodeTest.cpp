// The SSI plug-in loaded as a host loads it, on generated frames of both modes and sides: the
// records of each case as a table row (words and their positions, idle stretches, cut words, the
// leading and closing gaps), frames that cannot be paired, the range's markers either way round,
// a short range's progress, and DecodeProc and ReportProc over an outside host's streams giving
// Analysis's records and report.
#include "plugins/dec_ssi/tests/SsiHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include "common/plugin/PluginExports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace SsiGen;

namespace {

// The host callbacks are plain function pointers without a context argument, so the capture and
// the watched configuration reach them through these globals. They point at locals of a test and
// are set back to null before those go away.
const Capture *g_served = nullptr;
_PLUGINCFG *g_watched = nullptr;
int32_t g_highest = 0;

// Serves the capture and notes the highest progress the plug-in showed meanwhile.
int64_t serveWatching(int64_t index, uint8_t *word)
{
    // Looked at on each sample read, which catches values shown during the pass; the value left at
    // its end has to be checked separately.
    if (g_watched)
        g_highest = std::max(g_highest, PluginLoadProgress(g_watched));
    return g_served->Sample(index, word);
}

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(SsiHostTest, FramesAsRows)
{
    struct Row {
        const char *name;
        uint16_t mode;
        // Builds the expected records along with the capture, because their positions come from
        // the bus that made the edges.
        std::function<std::pair<Capture, std::vector<Record>>()> build; // the capture and its records
    };
    const Row rows[] = {
        {"Normal transmit: one word between the FS edges", 0,
         [] {
             Bus b;
             const int64_t rise = b.TransmitFrame({0xA5});
             // The frame's last cycle lowers FS at its rise and carries no bit, so that rise is
             // one full cycle before Now(). Here FS rises at 16, eight cycles of 8 samples reach
             // 80, Now() is 88 and the idle record belongs at 80.
             const int64_t fall = b.Now() - 2 * b.Half();
             b.Idle(40);
             const Capture c = b.ToCapture();
             return std::make_pair(c, std::vector<Record>{{kGap, 0}, {kFirst | 0xA5, rise}, {kIdle, fall}, {kGap, c.End()}});
         }},
        {"Network receive: three words of one frame, each at its first bit", kReceive | kNetwork,
         [] {
             Bus b;
             b.Idle(20);
             b.ReceiveFrame({0x12, 0x34, 0x56});
             b.Idle(40);
             const Capture c = b.ToCapture();
             // Fall 0 is the sync slot, which gives this frame no bit. Word k starts at fall 1 +
             // 8k, hence falls 1, 9 and 17.
             const std::vector<int64_t> &f = b.Falls();
             return std::make_pair(c, std::vector<Record>{{kGap, 0},
                                                          {kFirst | 0x12, f[1]},
                                                          {kLater | 0x34, f[9]},
                                                          {kLater | 0x56, f[17]},
                                                          {kGap, c.End()}});
         }},
        {"Network receive: FS rising after five bits cuts the word; the next is a first word", kReceive | kNetwork,
         [] {
             Bus b;
             b.ReceiveFrame({0x12});
             b.Bits(0x1F, 5);
             // Fourteen falls so far: 0 is the sync slot, 1 to 8 the byte 0x12 and 9 to 13 the
             // five loose bits. The second frame's sync slot is fall 14, so its words start at 15
             // and 23.
             const std::vector<int64_t> cut = b.Falls();
             b.ReceiveFrame({0x9C, 0x3E});
             b.Idle(40);
             const Capture c = b.ToCapture();
             const std::vector<int64_t> &f = b.Falls();
             // The cut word keeps its first bit's position; the sync slot's bit is its sixth.
             return std::make_pair(c, std::vector<Record>{{kGap, 0},
                                                          {kFirst | 0x12, f[1]},
                                                          {kGap, cut[9]},
                                                          {kFirst | 0x9C, f[15]},
                                                          {kLater | 0x3E, f[23]},
                                                          {kGap, c.End()}});
         }},
        {"Normal receive: bits go on after FS falls, until the next frame", kReceive,
         [] {
             Bus b;
             b.ReceiveFrame({0x81});
             b.Bits(0x7E, 8);
             // Three bits at falls 17 to 19 start a third word. The next sync slot, fall 20, adds
             // a fourth bit and then cuts the word, so a gap stands at fall 17 and the new frame's
             // byte starts at fall 21.
             b.Bits(0x3, 3);
             b.ReceiveFrame({0x55});
             b.Idle(40);
             const Capture c = b.ToCapture();
             const std::vector<int64_t> &f = b.Falls();
             return std::make_pair(c, std::vector<Record>{{kGap, 0},
                                                          {kFirst | 0x81, f[1]},
                                                          {kLater | 0x7E, f[9]},
                                                          {kGap, f[17]},
                                                          {kFirst | 0x55, f[21]},
                                                          {kGap, c.End()}});
         }},
        {"Network transmit: the frame's words, then idle", kNetwork,
         [] {
             Bus b;
             b.Idle(8);
             const int64_t rise = b.TransmitFrame({0xC3, 0x3C});
             const int64_t fsFall = b.Now() - 2 * b.Half();
             b.Idle(30);
             const Capture c = b.ToCapture();
             // Network mode stamps a word at the fall of its first bit, so the first word stands
             // at fall 0 and not at the FS rise, where Normal transmit would put it.
             const std::vector<int64_t> &f = b.Falls();
             (void)rise;
             return std::make_pair(c, std::vector<Record>{{kGap, 0},
                                                          {kFirst | 0xC3, f[0]},
                                                          {kLater | 0x3C, f[8]},
                                                          {kIdle, fsFall},
                                                          {kGap, c.End()}});
         }},
        {"Network transmit: SCK without FS takes no bit", kNetwork,
         [] {
             Bus b;
             // Eight falls with FS low open no frame, so neither a position nor a code is added
             // between the two gaps.
             b.Bits(0xFF, 8);
             b.Idle(30);
             const Capture c = b.ToCapture();
             return std::make_pair(c, std::vector<Record>{{kGap, 0}, {kGap, c.End()}});
         }},
        {"no change in the range: the leading and the closing gap", 0,
         [] {
             Bus b;
             b.Idle(100);
             const Capture c = b.ToCapture();
             return std::make_pair(c, std::vector<Record>{{kGap, 0}, {kGap, c.End()}});
         }},
        {"channels above 7", kReceive | kNetwork,
         [] {
             // The FS channel lies above the DATA channel here, so the decode has to follow the
             // channel map and cannot rely on ascending order.
             Bus b(3, Lines{9, 12, 10});
             b.ReceiveFrame({0xF0, 0x0F});
             b.Idle(20);
             const Capture c = b.ToCapture();
             const std::vector<int64_t> &f = b.Falls();
             return std::make_pair(c, std::vector<Record>{{kGap, 0}, {kFirst | 0xF0, f[1]}, {kLater | 0x0F, f[9]},
                                                          {kGap, c.End()}});
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(host.DefaultSettings());
        // Set after the defaults, because WriteDefaults clears wDecoderFlags and would wipe the
        // mode.
        SetMode(row.mode);
        if (std::string(row.name) == "channels above 7") {
            // Has to agree with the Lines this row gives its bus: SCK 9, FS 12, DATA 10.
            host.Cfg().iChannelMap[0] = 9;
            host.Cfg().iChannelMap[1] = 12;
            host.Cfg().iChannelMap[2] = 10;
        }
        const auto built = row.build();
        EXPECT_EQ(All(built.first), built.second);
        // PublishRecords returns one less than the stored count: the first row stores four records
        // and reports 3.
        EXPECT_EQ(host.RawCount(), int(built.second.size()) - 1) << "the closing record is not counted";
    }
}

TEST_F(SsiHostTest, UnpairedFramesKeepNoRecordsAndMarkersMayComeEitherWay)
{
    // Normal transmit with 16-bit frames: one position a frame, two words.
    Bus b;
    // Each frame adds two positions, the FS rise and fall, but three codes, two words and an idle.
    // With the leading gap that makes 5 positions against 7 codes after two frames, so RunDecode
    // empties the stores and fails.
    b.TransmitFrame({0x12, 0x34});
    b.Idle(20);
    b.TransmitFrame({0x56, 0x78});
    b.Idle(20);
    const Capture sixteen = b.ToCapture();
    EXPECT_TRUE(All(sixteen).empty());
    // The value for a failed pass with empty stores, distinct from the 0 for stores that disagree.
    EXPECT_EQ(host.RawCount(), -1);
    EXPECT_TRUE(host.Codes().empty());

    // A range between cursors A and B, named either way round.
    Bus n;
    // A frame takes nine cycles of 8 samples and the pause 16 more, so frames start 88 samples
    // apart. FS is high from 16 to 80, 104 to 168, 192 to 256 and 280 to 344.
    for (uint32_t w : {0x11u, 0x22u, 0x33u, 0x44u}) {
        n.TransmitFrame({w});
        n.Idle(16);
    }
    const Capture four = n.ToCapture();
    // Sample 70 lies inside the first word and 200 inside the third, so only the second, 0x22, is
    // whole within the range.
    host.Cfg().i64Marks[2] = 70;
    host.Cfg().i64Marks[3] = 200;
    // The low four bits choose the range start and the next four its end: 0x32 here, and 0x23 for
    // the swapped run below.
    host.Cfg().dwSettings[0] = 2 | 3 << 4;
    const std::vector<Record> forward = All(four);
    host.Cfg().dwSettings[0] = 3 | 2 << 4;
    const std::vector<Record> backward = All(four);
    EXPECT_EQ(forward, backward);
    ASSERT_GE(forward.size(), 3u);
    // Equality alone would also hold if both runs ignored the markers, so the ends are checked
    // against them.
    EXPECT_EQ(forward.front(), Record(kGap, 70));
    EXPECT_EQ(forward.back(), Record(kGap, 200));
}

TEST_F(SsiHostTest, AShortRangeKeepsTheProgressWithinItsWord)
{
    // 500 samples of dense changes: a step of 500 / 900 samples rounds to 0 and would count every
    // change; the progress stays within 0..1000, from any earlier value.
    Bus b(1);
    // The values pass 255 from k = 7 on, but the bus sends only the low eight bits: 19 * 37 = 703
    // goes out as 0xBF.
    for (int k = 0; k < 20; ++k)
        b.TransmitFrame({uint32_t(k * 37)});
    // With half = 1 the bus starts at 4 and each frame takes 18 samples, so Now() is 364 and a
    // tail of 136 brings the end to 500.
    const Capture capture = b.ToCapture(500 - b.Now());
    ASSERT_EQ(capture.End(), 500);
    // Guards the premise: 20 frames of nine clock cycles give 360 SCK edges, dense enough for the
    // progress steps to matter.
    ASSERT_GT(capture.ChangeCount(), 300u);
    // One start below the decode's share of 900 and one above it, since the pass must raise the
    // first and leave the second as it is.
    for (int32_t earlier : {0, 990}) {
        SCOPED_TRACE(earlier);
        // A copy, so that the callbacks and the stop word set here do not stay in the fixture's
        // configuration.
        _PLUGINCFG cfg = host.Cfg();
        g_served = &capture;
        g_watched = &cfg;
        g_highest = 0;
        cfg.pfnSample = &serveWatching;
        cfg.pfnDataCheck = nullptr;
        cfg.i64Marks[0] = capture.End();
        cfg.szReportName[0] = 0;
        uint32_t stop = 0;
        cfg.pStopWord = &stop;
        PluginStoreProgress(&cfg, earlier);
        StreamHost streams;
        ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
        EXPECT_LE(g_highest, 1000);
        EXPECT_LE(PluginLoadProgress(&cfg), 1000);
        // RunDecode stores 900 at its end only when the progress is lower, so 0 ends at 900 and
        // 990 stays 990.
        EXPECT_EQ(PluginLoadProgress(&cfg), std::max(earlier, 900));
        // 1 + 20 * 2 + 1 = 42.
        EXPECT_EQ(streams.Codes().size(), 42u) << "the leading gap, each word and its idle, the closing gap";
        g_served = nullptr;
        g_watched = nullptr;
    }
}

TEST_F(SsiHostTest, StreamEntriesGiveTheRecordsAndReportOfAnalysis)
{
    SetMode(kReceive | kNetwork);
    Bus b;
    for (int k = 0; k < 6; ++k) {
        std::vector<uint32_t> words;
        // The bound is inclusive, so the frames hold 1, 2, 3, 1, 10 and 3 words. The ten-word
        // frame, k = 4, makes the report start a continuation line after its eighth word.
        for (int w = 0; w <= k % 3 + 8 * (k == 4); ++w)
            words.push_back(uint32_t((k * 31 + w * 7) & 0xFF));
        b.ReceiveFrame(words);
        b.Idle(30);
    }
    const Capture capture = b.ToCapture();
    // The reference run. The stream run below uses the same capture and a copy of the same
    // settings, so a difference can only come from the path taken.
    const std::vector<Record> viaAnalysis = All(capture);
    ASSERT_GT(viaAnalysis.size(), 15u);
    const ReportTable analysisReport = ReadReport(host.Report());
    ASSERT_TRUE(analysisReport.ok);

    _PLUGINCFG cfg = host.Cfg();
    g_served = &capture;
    // A lambda without captures converts to the plain function pointer the host field needs, which
    // is why it reads g_served.
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return g_served->Sample(index, word); };
    cfg.pfnDataCheck = nullptr;
    uint32_t stop = 0;
    cfg.pStopWord = &stop;
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // InitProc sets up the two streams before a decode: elements of 8 bytes for the positions and
    // 4 bytes for the codes.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    const std::vector<int64_t> positions = streams.Positions();
    const std::vector<uint32_t> codes = streams.Codes();
    // Fatal checks, because the loop below indexes both streams and viaAnalysis with one counter.
    ASSERT_EQ(positions.size(), viaAnalysis.size());
    ASSERT_EQ(codes.size(), viaAnalysis.size());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(Record(codes[i], positions[i]), viaAnalysis[i]) << i;

    // collect only appends, so lines left from an earlier use would be read as part of this
    // report.
    g_lines.clear();
    cfg.pfnReportLine = &collect;
    // Reads the records DecodeProc left in the same StreamHost, so it has to run after the decode
    // and on these streams.
    ASSERT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), analysisReport.rows.size());
    // Cells and clocks are compared separately: a continuation line with the right words but the
    // frame's first position would show only in its clock.
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, analysisReport.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, analysisReport.rows[i].clock) << i;
    }
    g_served = nullptr;
}
