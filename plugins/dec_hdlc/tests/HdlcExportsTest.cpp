// The plug-in's information values, labels, channel names and column titles, and the stream
// entries driven by a stand-in of an outside host.
#include "plugins/dec_hdlc/tests/HdlcHostFixture.h"

#include "testing/decodehost/StreamHost.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <cstring>

TEST_F(HdlcHostTest, InformationValues)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 0x200u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "HDLC");
    // The field carries the address of a list of 32-bit column widths that ends with 0, hence the
    // cast and the null check before it is read.
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    const std::vector<int32_t> expected{90, 70, 70, 65, 65, 65, 65, 65, 65, 370, 140, 90, 100,
                                        50, 50, 50, 50, 50, 50, 50, 50, 50, 0};
    // The closing 0 is part of the comparison, so a list with extra widths fails as well.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + expected.size()), expected);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName(), "HDLC");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.ReportColumns(), "Clock,Flag,Address,CTRL,Frame,N(S),S/C Code,P/F,N(R),R Code,Data,FCS,Flag End,Reserved");
}

TEST_F(HdlcHostTest, DefaultsAndChannelName)
{
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x60u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x546C8ABEu);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 DATA");
    // The plug-in has a single input, and an index beyond it still gives the name of that input.
    EXPECT_EQ(host.ChannelName(3), "5 DATA");
}

namespace {
uint32_t CColorPickerFill(int index) { return CColorPicker::GetColor(index); }
} // namespace

TEST_F(HdlcHostTest, Labels)
{
    Configure(0, false);
    // Codes are put together from the byte marker in bit 30 and the kind in bits 24-27. Control
    // bytes add the frame type in bits 20-23, which picks the I, S, U or plain control colour.
    const uint32_t byte = 0x40000000, flag = byte | 0xF000000;
    struct Case {
        uint32_t code;
        bool msb;
        const char *text;
        int colour; // palette index, -1: not written
        bool has;
    };
    // Colours 0x546C8321: Flag 5, Address 4, Control 6, Information 12, FCS 8, I 3, S 2, U 1.
    const Case cases[] = {
        {byte | 0x8000000 | 0x01, false, "80", 12, true},
        {byte | 0x8000000 | 0x01, true, "01", 12, true},
        {flag | 0x7E, false, "Flag: 7E", 5, true},
        {byte | 0x3000000 | 0x3E, false, "Flag error", 5, true},
        {byte | 0x7000000 | 0x0F, false, "FCS:F0", 8, true},
        {byte | 0xB000000 | 0xF00000 | 0x08, true, "Ctrl:08", 3, true},
        {byte | 0xB000000 | 0xE00000 | 0x08, true, "Ctrl:08", 2, true},
        {byte | 0xB000000 | 0xD00000 | 0x08, true, "Ctrl:08", 1, true},
        {byte | 0xB000000 | 0xC00000 | 0x08, true, "Ctrl:08", 6, true},
        {byte | 0xE000000 | 0xC0, false, "Addr:03", 4, true},
        {byte | 0x1000000 | 0x55, true, "55", 7, true},
        {0x20000000, false, "SYNC", 12, true},
    };
    for (const Case &c : cases) {
        // Bit 2 of this word is the order: clear, the value 0x01 is shown mirrored as "80"; set,
        // it is shown as "01".
        host.Cfg().dwSettings[2] = (c.msb ? 4u : 0u) | 9600u << 4;
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.has, c.has);
        EXPECT_EQ(label.fillColor, CColorPickerFill(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u);
    }
    // Idle: "Idle", nothing to show, colours untouched.
    char text[32] = {};
    // A colour that no label would plausibly write, so an idle code that touched the field would
    // be noticed.
    host.Cfg().dwLabelFillColor = 0x123456;
    // The text is still filled in for an idle code; the return value 0 is what tells the host not
    // to show it.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x80000000u, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, 0x123456u);
    // Marker 0: the host's text stays, colour 15.
    std::strcpy(text, "as passed");
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x00000012u, text, sizeof text), 1);
    EXPECT_STREQ(text, "as passed");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, 0u);
    EXPECT_EQ(host.Cfg().dwLabelTextColor, 0xFFFFFFu);
}

namespace {

// The report callback gets no context argument, so the lines have to be gathered in a global.
std::string g_lines;
bool collectLine(const char *bytes, uint32_t count)
{
    // A call without bytes adds nothing but still returns true.
    if (bytes)
        g_lines.append(bytes, count);
    return true;
}

// The sample callback has no context either; this pointer must be set before the stream decode
// runs, and the capture must outlive it.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

} // namespace

TEST_F(HdlcHostTest, OutsideHostStreams)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10, 0x77}, false), 1);
    // Decoding through the ordinary host first supplies the reference records and fills m_capture,
    // which the stream run below reads again.
    const std::vector<HdlcRecord> records = Decode(g.Build());
    ASSERT_FALSE(records.empty());

    StreamHost streams;
    ASSERT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // Stream 0 takes 8-byte positions and stream 1 takes 4-byte codes. Both are declared before
    // they are cleared.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));

    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    // The same records as Analysis gave, the position stream one longer.
    const std::vector<uint32_t> codes = streams.Codes();
    const std::vector<int64_t> positions = streams.Positions();
    ASSERT_EQ(codes.size(), records.size());
    // Position 0 is the start of the range and position i + 1 the end of record i, so N codes need
    // N + 1 positions.
    ASSERT_EQ(positions.size(), records.size() + 1);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(codes[i], records[i].code);
        EXPECT_EQ(positions[i + 1], records[i].end);
    }

    // ReportProc reads the records back from the streams; lines through the host's callback.
    g_lines.clear();
    cfg.pfnReportLine = &collectLine;
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    // The row starts with the flag value and its count, then address, control and frame type: one
    // opening flag reads as "7E x 1".
    EXPECT_NE(g_lines.find("\"7E x 1\",\"03\",\"10\",\"I(0)\""), std::string::npos) << g_lines;

    // No capture: DecodeProc says so.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
}
