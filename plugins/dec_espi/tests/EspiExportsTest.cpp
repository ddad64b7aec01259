// The plug-in's information values and defaults, and the stream entries driven by a stand-in of
// an outside host: DecodeProc gives Analysis's records, ReportProc reports them.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

#include "testing/decodehost/StreamHost.h"

namespace {

std::string g_lines;
// The callback is a plain function pointer and cannot carry state, so the text gathers in a global
// that a test clears before it reports. The length comes with the bytes, and a null pointer adds
// nothing.
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, count);
    return true;
}

// Has to point to a live capture before an entry that samples is called, as serveSample does not
// check it.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

} // namespace

class EspiExportsTest : public EspiHostTest
{
};

TEST_F(EspiExportsTest, InformationValuesAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 8u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "eSPI");
    // The field carries the address of an int32_t array of column widths closed by a 0, so the
    // comparison takes in the 17 widths and the 0 as well.
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    const std::vector<int32_t> expected{175, 175, 35, 40, 70, 30, 30, 30, 30, 30, 30, 30, 30, 70, 80, 50, 250, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + expected.size()), expected);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 6u);
    EXPECT_EQ(quick.dwThreshold, 900u);
    EXPECT_EQ(quick.u64SampleRate, 0u);

    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    // 0Fh in the top byte is an output valid time of 15 and 32h below it a deselect time of 50,
    // the values the settings dialog opens with.
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x0F320000u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x76543210u);
    EXPECT_EQ(host.Cfg().dwInputCount, 6u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.Cfg().iChannelMap[i], i);

    // The raw-byte report has its own columns, 70 wide.
    host.Cfg().dwSettings[1] |= 1u << 8;
    EspiBus bus;
    bus.Frame({{0x25}, {0x08, 0x01, 0x03}});
    Run(bus.ToCapture(), kRate);
    // Asked for again after the run, since the widths now belong to the raw report.
    const auto *raw = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    EXPECT_EQ(std::vector<int32_t>(raw, raw + 9), (std::vector<int32_t>{70, 70, 70, 70, 70, 70, 70, 70, 0}));
    EXPECT_EQ(host.ReportColumns(), "Clock,D0,D1,D2,D3,D4,D5,D6,D7");
}

// A buffer too small for the next title ends the line before it, never inside it; the raw-byte
// titles keep to the size too.
TEST_F(EspiExportsTest, ColumnTitlesStopBeforeATitleThatDoesNotFit)
{
    // The size counts the closing null. "Clock,OpCode/Response" is 21 characters, so it needs 22:
    // at 21 only "Clock" is left. The full raw line is 5 + 8 * 3 = 29 characters and needs 30.
    // Size 1 has room for the null alone.
    const struct {
        bool raw;
        int32_t size;
        const char *text;
    } cases[] = {
        {false, 21, "Clock"},
        {false, 22, "Clock,OpCode/Response"},
        {false, 29, "Clock,OpCode/Response"},
        {false, 30, "Clock,OpCode/Response,CycType"},
        {true, 8, "Clock"},
        {true, 9, "Clock,D0"},
        {true, 29, "Clock,D0,D1,D2,D3,D4,D5,D6"},
        {true, 30, "Clock,D0,D1,D2,D3,D4,D5,D6,D7"},
        {false, 1, ""},
    };
    for (const auto &c : cases) {
        // Rows share one block, so bit 8 is set or cleared for each of them and nothing carries
        // over from the row before.
        host.Cfg().dwSettings[1] = c.raw ? host.Cfg().dwSettings[1] | 1u << 8 : host.Cfg().dwSettings[1] & ~(1u << 8);
        // One guard byte past the size shows nothing is written beyond it.
        std::vector<char> text(size_t(c.size) + 1, '#');
        // The call returns 1 even when titles had to be left out.
        ASSERT_EQ(host.Bind().GetReportColumnStr(&host.Cfg(), text.data(), c.size), 1) << c.size;
        EXPECT_STREQ(text.data(), c.text) << c.raw << " " << c.size;
        EXPECT_EQ(text.back(), '#') << c.size;
    }
}

TEST_F(EspiExportsTest, OutsideHostStreams)
{
    EspiBus bus;
    bus.Frame({{0x25}, {0x08, 0x01, 0x03}});
    bus.Frame({{0x44, 0x00, 0x80, 0x5A}, {0x08, 0x01, 0x03}});
    // The direct decode comes first: its codes and positions stay in the host as the reference for
    // the streams below.
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    ASSERT_FALSE(records.empty());

    StreamHost streams;
    ASSERT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // The sizes match a position (int64_t, 8 bytes) in stream 0 and a code (uint32_t, 4 bytes) in
    // stream 1. InitProc declares both, then empties them, and needs no block to do so.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));

    _PLUGINCFG &cfg = host.Cfg();
    // Without a data check nothing interrupts this decode; the end of the test installs one that
    // does.
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    const std::vector<uint32_t> codes = streams.Codes();
    const std::vector<int64_t> positions = streams.Positions();
    EXPECT_EQ(codes, host.Codes());
    EXPECT_EQ(positions, host.Positions());

    g_lines.clear();
    cfg.pfnReportLine = &collectLine;
    // Must follow DecodeProc, since it reports from the records left in the streams. Both frames
    // have to show up in the text.
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    EXPECT_NE(g_lines.find("GET_STATUS(25)"), std::string::npos) << g_lines;
    EXPECT_NE(g_lines.find("PUT_IOWR_SHORT(44)"), std::string::npos) << g_lines;

    // A data check that returns 1 breaks the decode off, and DecodeProc then returns 0 instead of
    // 1. The lambda captures nothing, so it converts to the plain function pointer the block
    // holds.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
}
