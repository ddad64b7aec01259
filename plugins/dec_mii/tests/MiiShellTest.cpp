// dec_mii's exports as a host calls them: identity, defaults, channel names, column titles and
// widths, the decode range, the older settings layout, a quiet pass, and the outside-host entries.
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include "testing/decodehost/StreamHost.h"

#include <cstring>

namespace {

using namespace MiiGen;
using namespace MiiWord;

// The sample callback is a plain function without a context argument, so the capture it serves has
// to be reachable from here. It is null until DecodeInto() sets it, and must point to a capture
// that outlives the calls.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

Capture twoFrames()
{
    MiiBus b(kMii, 8);
    b.Idle(4);
    b.Units(Nibbles(Join(Preamble(), MiiFrames()[kTwentyBytes])));
    b.Idle(6);
    b.Units(Nibbles(Join(Preamble(), MiiFrames()[kMinimalFrame])));
    return b.Build();
}

// Reads u64Identity as the address of a list of widths ended by a zero; a null address gives an
// empty result. The values are copied out, so a later decode that changes the plugin's list leaves
// the result alone.
std::vector<int32_t> widths(const _JXPLUGIN &info)
{
    std::vector<int32_t> w;
    for (const int32_t *p = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity)); p && *p; ++p)
        w.push_back(*p);
    return w;
}

TEST_F(MiiHostTest, IdentityDefaultsAndColumnWidths)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 8u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "MII / RMII");
    EXPECT_EQ(host.DisplayName(), "MII / RMII / RGMII / GMII");
    // Before the first decode the list has ten entries, the first one 60 wide.
    EXPECT_EQ(widths(info), (std::vector<int32_t>{60, 40, 40, 40, 40, 40, 40, 40, 40, 400}));

    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0x01100000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x00AE70DCu);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    EXPECT_EQ(cfg.dwInputCount, 8u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    // Each input starts on the channel of the same number.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);

    struct Layout {
        uint32_t word0;
        std::vector<int32_t> widths;
        const char *columns;
    };
    // After a decode the widths leave out the Clock column, so each layout has one width fewer
    // than it has titles: 9 for 10 here, 17 for 18 with sixteen values a line, and 5 for 6 with
    // Ethernet on.
    const std::vector<int32_t> eight{40, 40, 40, 40, 40, 40, 40, 40, 400};
    std::vector<int32_t> sixteen(16, 40);
    sixteen.push_back(400);
    const Layout layouts[] = {
        {0x00100000, eight, "Clock,D0,D1,D2,D3,D4,D5,D6,D7,Information"},
        {0x02100000, sixteen, "Clock,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information"},
        {0x01100000, {150, 150, 300, 350, 100}, "Clock,Dest. Addr (h),Src. Addr (h),Type (h),Data (h),FCS(h)"},
    };
    for (const Layout &l : layouts) {
        host.Cfg().dwSettings[0] = l.word0;
        // The decode has to come first, as the widths and titles are checked for the settings it
        // ran with. Info() is then asked again instead of using the copy from the top of the test.
        Run(twoFrames(), 400000000);
        EXPECT_EQ(widths(host.Info()), l.widths) << std::hex << l.word0;
        EXPECT_EQ(host.ReportColumns(), l.columns);
    }
}

TEST_F(MiiHostTest, ChannelNamesFollowInterfaceAndDirection)
{
    // A channel that differs from its input number shows which of the two the name carries: input
    // 5 must read "21 TX_EN", not "5 TX_EN".
    host.Cfg().iChannelMap[5] = 21;
    struct Row {
        uint32_t word0;
        int input;
        const char *name;
    };
    // An input that the interface does not use has an empty name. So has input 0 under 0x41100000,
    // whose top digit 4 lies beyond the four interfaces, 0 to 3.
    const Row rows[] = {
        {kMiiTx, 5, "21 TX_EN"}, {kGmiiTx, 0, "0 GTX_CLK"}, {kMiiRx, 0, "0 RXCLK"},  {kMiiRx, 7, ""},
        {kRmiiTx, 5, ""},        {kRgmiiRx, 5, "21 RX_CTL"}, {0x41100000, 0, ""},     {kGmiiRx, 10, "10 RX_ER"},
    };
    for (const Row &r : rows) {
        host.Cfg().dwSettings[0] = r.word0;
        EXPECT_EQ(host.ChannelName(r.input), r.name) << std::hex << r.word0 << " input " << r.input;
    }
}

TEST_F(MiiHostTest, SwappedMarkersDecodeTheSameRange)
{
    const Capture capture = twoFrames();
    // The two markers lie inside the capture, so a decode that ignored them would fail the checks
    // on the first and last record.
    host.Cfg().i64Marks[2] = 300;
    host.Cfg().i64Marks[3] = capture.End() - 100;
    // The top byte names two markers, one in each hex digit. 0x32 and 0x23 name the same pair in
    // opposite order, while the lower 24 bits stay as they were.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & 0x00FFFFFF) | 0x32000000; // from A to B
    const std::vector<Record> forward = Decode(capture, 400000000);
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & 0x00FFFFFF) | 0x23000000; // from B to A
    const std::vector<Record> swapped = Decode(capture, 400000000);
    // Guards the comparison below, which two empty results would also pass.
    ASSERT_GT(forward.size(), 40u);
    EXPECT_EQ(forward, swapped);
    // The range is closed by a zero record at each end, exactly on the markers.
    EXPECT_EQ(forward.front(), Record(0, 300));
    EXPECT_EQ(forward.back(), Record(0, capture.End() - 100));
}

// The conversion is written back into the host's own settings block, so the test reads cfg after
// the run and does not look at the records.
TEST_F(MiiHostTest, OlderLayoutIsConvertedAtTheFirstDecode)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x10 | 0x80 | (20 << 8) | 0x8000; // GMII, Ethernet, skew 20 on
    // receive, falling edge, 16 a line; colours data 5, errors 6, collisions 7, idle 8, carrier 9, preamble 10
    cfg.dwSettings[2] = 0x2 | 0x10 | 0x40 | 5u << 7 | 6u << 11 | 7u << 15 | 8u << 19 | 9u << 23 | 10u << 27;
    cfg.dwSettings[1] = 0x12345678;
    cfg.dwSettings[0] = 0x00000F31;
    Run(twoFrames(), 400000000);
    EXPECT_EQ(cfg.wDecoderFlags, 1);
    EXPECT_EQ(cfg.dwSettings[0], 0x2F148000u); // GMII, falling, receive, 16, Ethernet, skew 20 on; modes 0
    // The top byte 0x12 survives. The six colours, four bits each from bit 7 of the old word 2,
    // become the digits 5, 6, 7, 8, 9 and A below it, and word 2 is left at 0.
    EXPECT_EQ(cfg.dwSettings[1], 0x1256789Au);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
}

TEST_F(MiiHostTest, QuietPassCountsWithoutPublishing)
{
    const Capture capture = twoFrames();
    // A normal pass first gives the count to compare with and shows that this capture does produce
    // a report, so the empty one later means something.
    const int counted = Run(capture, 400000000);
    ASSERT_GT(counted, 40);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Cfg().u64Continue = 1;
    EXPECT_EQ(Run(capture, 400000000), 0); // the host finds nothing published
    // The records are still counted in full although no code array and no report come out of the
    // pass.
    EXPECT_EQ(host.RawCount(), counted);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_EQ(PluginLoadProgress(&host.Cfg()), 1000);
}

class MiiOutsideHost : public MiiHostTest
{
protected:
    // Calls the plugin's DecodeProc directly with the given streams, where the other tests go
    // through Run(). The capture is copied into the fixture because g_capture still points to it
    // after the return, when ReportProc may run. Callers run InitProc on the same streams first.
    int DecodeInto(StreamHost &streams, const Capture &capture)
    {
        m_capture = capture;
        host.SetCapture(&m_capture, 400000000);
        g_capture = &m_capture;
        host.Cfg().pfnSample = &serveSample;
        return host.Bind().DecodeProc(&host.Cfg(), streams.Streams());
    }
};

TEST_F(MiiOutsideHost, EqualRangeEndsGiveTwoIdleRecordsAndAnalysisZero)
{
    const Capture capture = twoFrames();
    host.Cfg().i64Marks[1] = 1000;
    // Both digits name marker 1, so the range starts and ends at sample 1000.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & 0x00FFFFFF) | 0x11000000;
    EXPECT_EQ(Run(capture, 400000000), 0);
    EXPECT_EQ(host.RawCount(), 0);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(DecodeInto(streams, capture), 1);
    // The streams get both closing records, at the same sample, while the analysis above kept
    // none.
    EXPECT_EQ(streams.Codes(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(streams.Positions(), (std::vector<int64_t>{1000, 1000}));
}

// The report lines an outside host takes through its line callback.
QByteArray g_lines;
// Appends to a global because the callback has no context argument, so a test clears g_lines
// before each report. A null pointer or a zero count adds nothing.
bool takeLine(const char *bytes, uint32_t count)
{
    if (bytes && count)
        g_lines.append(bytes, int(count));
    return true;
}

TEST_F(MiiOutsideHost, ReportProcListsTheStreamedRecords)
{
    const Capture capture = twoFrames();
    Run(capture, 400000000);
    // Copied now, as the decode into the streams below runs on the same plugin and settings.
    const QByteArray fromAnalysis = host.Report();
    ASSERT_FALSE(fromAnalysis.isEmpty());
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    EXPECT_EQ(DecodeInto(streams, capture), 1);
    // Checked before the reports, so a difference in the text can only come from the listing and
    // not from the decode.
    EXPECT_EQ(streams.Codes(), host.Codes());
    g_lines.clear();
    host.Cfg().pfnReportLine = &takeLine;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    EXPECT_EQ(g_lines, fromAnalysis);
    // a host that serves no reads gets the header alone
    StreamHost blind(false);
    host.Bind().InitProc(nullptr, blind.Streams());
    DecodeInto(blind, capture);
    g_lines.clear();
    host.Cfg().pfnReportLine = &takeLine;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), blind.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    // One line end means the header and no record lines.
    EXPECT_EQ(g_lines.count('\n'), 1) << g_lines.toStdString();
}

} // namespace
