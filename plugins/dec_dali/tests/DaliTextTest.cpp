// What the DALI records become, through the plug-in as a host loads it: the waveform labels and
// their colours as one table, the report lines of generated frames (read by testing/report's
// reader) as another, and the plug-in's identity, columns and channel name.
#include "plugins/dec_dali/tests/DaliLine.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <cstring>
#include <string>

namespace {

// One sample lasts a microsecond at this rate, so the idle times given below in microseconds are
// also sample counts.
constexpr uint64_t kTextRate = 1000000;

} // namespace

class DaliTextTest : public PluginHostFixture
{
protected:
    DaliTextTest() : PluginHostFixture("dec_dali", kTextRate) {}
};

// Label codes are passed straight to the plug-in, without a capture or a decode, so each row
// stands on its own.
TEST_F(DaliTextTest, LabelsAsATable)
{
    // Default colours: Start 8, short 3, group 5, broadcast 6, special 13, response 10, stop 8.
    struct Case {
        // In these rows the top hex digit picks the part of the frame to label and the low 24 bits
        // hold the frame's bytes: 0x30C1053C, 0x20C1053C and 0x10C1053C are the three parts of C1
        // 05 3C.
        uint32_t code;
        const char *text;
        int colour; // palette index; -1: no label
    };
    // Addresses are shown without their lowest bit and, for groups, without the top one: 83h
    // becomes group 1 and 05h becomes short address 2. Command bytes are shown in decimal before
    // the name, so 90h reads 144. The misspelt address text is compared as it stands.
    const Case cases[] = {
        {0xF0008390, "Start", 8},
        {0x30008390, "(83h) Group Address:1", 5},
        {0x20008390, "144_QUERY STATUS", 5},
        {0x3000A305, "(A3h) Special command:", 13},
        {0x2000A305, "5", 13},
        {0x3000FE80, "(FEh) Broadcast:", 6},
        {0x2000FE80, "128_STORE DTR AS SHORT ADDRESS", 6},
        {0x30000510, "(05h) Shrot Address:2", 3},
        {0x2000A100, "0", 13},
        {0x3000A000, "", 0}, // an address byte of no class
        {0x30C1053C, "(C1h) Special command:", 13},
        {0x20C1053C, "(05h) SEARCHADDRH (data)", 13},
        {0x10C1053C, "60", 13},
        {0x20C1213C, "(21h) WRITE MEMORY LOCATION - NO REPLY (DTR1, DTR0, data)", 13},
        {0x10C1213C, "60", 13},
        {0x20C10A3C, "(0Ah) QUERY SHORT ADDRESS", 13},
        {0x10C10A3C, "3Ch", 13},
        {0x20C1113C, "11h", 13},
        {0x30C5073C, "(C5h) Special command:", 13},
        {0x20C5073C, "DIRECT WRITE MEMORY (offset = 7", 13},
        {0x10C5073C, ",data = 60", 13},
        {0x20C7073C, "DTR1 = 7", 13},
        {0x10C7073C, "DTR0 = 60", 13},
        {0x20C9073C, "DTR2 = 7", 13},
        {0x10C9073C, "DTR1 = 60", 13},
        {0x30CB073C, "(CBh) Special command:", 13},
        {0x10CB073C, "3Ch", 13},
        {0x3003FE30, "(03h) Short address:1", 3},
        {0x2003FE30, "FEh", 3},
        {0x1003FE30, "48_QUERY DEVICE STATUS", 3},
        {0x1003FE49, "49h", 3},
        {0x3083FE30, "(83h) Group address:1", 5},
        {0x30FFFE30, "(FFh) Broadcast", 6},
        {0x30000055, "", 10}, // a 16-bit frame of value at most 100h reads like an answer
        {0x20000055, "00h", 10},
        {0x10000055, "", 10},
        {0xA00090A5, "Resp: A5h", 10},
        {0x60000000, "Stop", 8},
        {0x50000000, "Stop", 8},
        {0x70000000, "", 0},
        {0x40000000, nullptr, -1},
        {0x00000000, nullptr, -1},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        // The text of these rows is null, so the loop must move on before the comparison with a
        // string below.
        if (c.colour < 0) {
            EXPECT_FALSE(label.has) << std::hex << c.code;
            continue;
        }
        // An empty text still counts as a label: the rows with "" must have one, with its colours
        // and style, unlike the rows of colour -1.
        EXPECT_TRUE(label.has) << std::hex << c.code;
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        // Fill and text colour must come from the same palette index.
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u) << std::hex << c.code;
    }
}

TEST_F(DaliTextTest, AnIdleLabelLeavesTheCallersTextAsItWas)
{
    // The buffer starts with known text, so that even a lone terminator written by the call would
    // show. The result 0 alone would not reveal that.
    char text[16];
    std::strcpy(text, "kept");
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x40000000, text, int32_t(sizeof text)), 0);
    EXPECT_STREQ(text, "kept");
}

TEST_F(DaliTextTest, ReportLinesAsATable)
{
    // In each case there is one expected line for each frame, in the same order; the loop below
    // relies on this when it compares row k with frame k.
    struct Case {
        std::vector<std::vector<uint8_t>> frames; // an answer follows its query 5.5 ms later
        std::vector<QStringList> lines;            // Data(h), Type, Address, Description, Information
    };
    // The lowest bit of the address byte decides how the second byte reads in a 16-bit broadcast:
    // FE 80 is an arc power level of 128, while FF 92 is command 146. An answer is described by
    // the query before it, so 03 after 07 99 becomes a device type and 5A after a 24-bit query a
    // plain answer.
    const Case cases[] = {
        {{{0x83, 0x90}}, {{"8390", "Group address", "1", "(144)QUERY STATUS", ""}}},
        {{{0xA3, 0x05}}, {{"A305", "Special command", "", "(257)DATA TRANSFER REGISTER (DTR) = 5", ""}}},
        {{{0xFE, 0x80}}, {{"FE80", "Broadcast", "All", "Arc power level = 128", ""}}},
        {{{0xC1, 0x05, 0x3C}}, {{"C1053C", "Special command", "", "SEARCHADDRH (data) = 60", ""}}},
        {{{0xC1, 0x0A, 0x3C}}, {{"C10A3C", "Special command", "", "QUERY SHORT ADDRESS", ""}}},
        {{{0xC1, 0x11, 0x3C}}, {{"C1113C", "Special command", "", "Reserved = 60", ""}}},
        {{{0xC7, 0x07, 0x3C}}, {{"C7073C", "Special command", "", "DTR1 = 7, DTR0 = 60", ""}}},
        {{{0x03, 0xFE, 0x30}}, {{"03FE30", "Short address", "1", "QUERY DEVICE STATUS", ""}}},
        {{{0x03, 0x02, 0x30}}, {{"030230", "Short address", "1", "48_QUERY DEVICE STATUS = 2", ""}}},
        {{{0xCB, 0x05}}, {{"CB05", "Special command", "", "", ""}}},
        {{{0x00, 0x55}}, {{"55", "", "", "", ""}}},
        {{{0x07, 0x99}, {0x03}},
         {{"0799", "Short address", "3", "(153)QUERY DEVICE TYPE", ""},
          {"03", "Response", "", "device for low voltage halogen lamps(0x03h)", ""}}},
        {{{0xFF, 0x92}, {0xFF}},
         {{"FF92", "Broadcast", "All", "(146)QUERY LAMP FAILURE", ""}, {"FF", "Response", "", "Yes(0xFFh)", ""}}},
        {{{0xFF, 0xA0}, {0xFE}},
         {{"FFA0", "Broadcast", "All", "(160)QUERY ACTUAL LEVEL", ""},
          {"FE", "Response", "", "level = 254(0xFEh)", ""}}},
        {{{0xBB, 0x00}, {0xFF}},
         {{"BB00", "Special command", "", "(269)QUERY SHORT ADDRESS = 0", ""},
          {"FF", "Response", "", "MASK255(0xFFh)", ""}}},
        {{{0x03, 0x02, 0x30}, {0x5A}},
         {{"030230", "Short address", "1", "48_QUERY DEVICE STATUS = 2", ""},
          {"5A", "Response", "", "Answer(0x5Ah)", ""}}},
    };
    for (const Case &c : cases) {
        DaliLine l(kTextRate);
        l.IdleUs(20000);
        // The short gap stands only between a query and its answer; the last frame is followed by
        // 20 ms of idle line.
        for (size_t k = 0; k < c.frames.size(); ++k)
            l.Frame(c.frames[k]).IdleUs(k + 1 < c.frames.size() ? 5500 : 20000);
        const int n = Run(l.ToCapture(20000), kTextRate);
        ASSERT_GT(n, 0);
        const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(report.ok);
        EXPECT_EQ(report.columns,
                  QStringList({"Data(h)", "Type", "Address", "(CMD)Description", "Information"}));
        // This has to be an assertion, as the loop below indexes the rows by the expected count. A
        // failure here also ends the test before the remaining cases.
        ASSERT_EQ(report.rows.size(), c.lines.size()) << c.lines[0][0].toStdString();
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(report.rows[k].cells, c.lines[k]) << c.lines[k][0].toStdString();
            // A line is clocked at the first edge of its own frame, so an answer has its own clock
            // and not that of its query.
            EXPECT_EQ(report.rows[k].clock, l.Frames()[k].firstEdge) << c.lines[k][0].toStdString();
        }
    }
}

TEST_F(DaliTextTest, IdentityColumnsAndChannelName)
{
    _JXPLUGIN info;
    // The structure is not initialised here, so its fields may be read only once the call has
    // reported success.
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "DALI2");
    EXPECT_EQ(host.DisplayName(), "DALI");
    EXPECT_EQ(host.ReportColumns(), "Clock,Data(h),Type,Address,(CMD)Description,Information");
    // Both channel indexes below give the same name, which shows that it is taken from entry 0 of
    // the map whatever index is asked for.
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 DATA");
    EXPECT_EQ(host.ChannelName(3), "5 DATA");
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    // Read from the lowest hex digit up, this word gives 8, 3, 5, 6, 13, 10 and 8: the default
    // colours from start to stop that the label table expects. Changing a default means changing
    // both.
    EXPECT_EQ(cfg.dwSettings[1], 0x18AD6538u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
}
