// Information values, defaults, labels and channel names, and the stream entries driven by a
// stand-in of an outside host.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/StreamHost.h"

using G = MicrowireBusGenerator;

TEST_F(MicrowireHostTest, InformationAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "MICROWIRE");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 4u);
    EXPECT_EQ(cfg.wDecoderFlags, 0x1002);
    // The mask keeps bits 0-22, the last eight being the part number. 0x7000 therefore means part
    // 0, chip select active high and both data lines on rising edges, with the range and layout
    // fields zero.
    EXPECT_EQ(cfg.dwSettings[0] & 0x7FFFFF, 0x7000u);
    // Seven colours of four bits each; the mask leaves out the top four bits, which hold none of
    // them.
    EXPECT_EQ(cfg.dwSettings[1] & 0x0FFFFFFF, 0x0CA5364u);
    EXPECT_EQ(host.ChannelName(0), "0 Chip Select");
    EXPECT_EQ(host.ChannelName(3), "3 Data Out");
    EXPECT_EQ(host.ChannelName(4), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Address,D0,D1,D2,D3,D4,D5,D6,D7,ASCII (D0 - D7),Information");
}

TEST_F(MicrowireHostTest, Labels)
{
    // The high digits of a code choose the text and the low ones carry the value, so 0xDF000015
    // gives address 15 in hex. Address and data codes of a read take the Read colour, while dummy
    // bits, unknown and incomplete codes use fixed colours 14 and 15.
    struct Case {
        uint32_t code;
        bool shortForm;
        const char *text;
        int colour;
    };
    // Colours 0x0CA5364: EWEN 4, Write 6, Read 3, EWDS 5, Erase 10, ERAL 12, WRAL 0.
    const Case cases[] = {
        {0xD0000002, false, "Read", 3},       {0xDF000015, false, "Address: 15", 3},
        {0xDF000015, true, "A: 15", 3},       {0xDE000041, false, "Data: 41", 3},
        {0x70000003, true, "EWEN", 4},        {0x70000003, false, "Erase / Write Enable", 4},
        {0x80000000, true, "EWDS", 5},        {0x6F000001, false, "Dummy: 1", 14},
        {0x6F000000, false, "Dummy: 0", 15},  {0x50000000, false, "Unknown", 14},
        {0x4000000A, false, "Uncomplete Byte: 0A", 14}, {0xA0000001, true, "WRAL", 0},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code, c.shortForm);
        EXPECT_TRUE(label.has) << std::hex << c.code;
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u);
    }
    // The idle code that frames transactions draws no label.
    EXPECT_FALSE(host.Label(0xF0000000).has);
}

namespace {

// The callbacks are plain functions without a context argument, so they reach the capture and the
// collected text through globals. g_capture must be set before DecodeProc runs.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
std::string g_lines;
bool collectLine(const char *bytes, uint32_t count)
{
    // A null pointer adds nothing but still reports success.
    if (bytes)
        g_lines.append(bytes, count);
    return true;
}

} // namespace

TEST_F(MicrowireHostTest, OutsideHostStreams)
{
    G g;
    g.Write(0x01, 7, 0x99, 8);
    // This ordinary pass gives the reference records and also fills m_capture, which serveSample
    // reads in the streamed pass.
    const std::vector<Record> records = Decode(g.Build());
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    ASSERT_EQ(streams.Positions().size(), records.size());
    g_lines.clear();
    cfg.pfnReportLine = &collectLine;
    // Runs after DecodeProc on the same streams, which by then hold the decoded codes and
    // positions.
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    EXPECT_NE(g_lines.find("\"Write\",\"01\",\"99\""), std::string::npos) << g_lines;
    // A check that returns nonzero makes DecodeProc return 0, whereas the null check used above
    // lets it run.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
}
