// Generated LED chains decoded by the plug-in as a host loads it: the decode rules as one table
// (24-, 32- and 48-bit units, the threshold and the reset gap at their bounds, both polarities,
// cut frames, colour mode), the unit index held at its field's largest value, rates above
// 4.29 GS/s, the labels, the report read by testing/report's reader, the column strings and the
// colour orders against an independent listing, and the report walk that runs on past the record
// count until the host stops it.
#include "plugins/dec_ledctrl/tests/LedLine.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PastEndStreams.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <algorithm>

#include <string>

namespace {

constexpr uint64_t kLedRate = 100000000; // 10 ns a sample: threshold 60 samples, reset 20,000
constexpr uint32_t kSep = 0xC0000000;

// Builds the expected codes independently of the decoder's own function. The unit index is not
// clamped here, so callers must pass one that fits its 16 bits.
uint32_t led(uint32_t unit, uint32_t index, uint32_t byte) { return 0xD0000000 | unit << 12 | index << 8 | byte; }
// C1 is the first unit of a frame, so its unit index is 0 and doesn't appear. C2 below is unit 1,
// hence its 1u << 12.
uint32_t c1(uint32_t index, uint32_t byte) { return 0xF0000000 | index << 8 | byte; }
uint32_t c2(uint32_t index, uint32_t byte) { return 0xE0000000 | 1u << 12 | index << 8 | byte; }
// The 48-bit layout is different: the LED index starts at bit 16 and the field index at bit 12, to
// leave room for a 12-bit value.
uint32_t field(uint32_t ledIndex, uint32_t f, uint32_t value)
{
    return 0xB0000000 | ledIndex << 16 | f << 12 | value;
}

// The three words differ only in the top nibble: bit 30 marks the block as written, bit 29 selects
// 32-bit and bit 28 selects 48-bit units. The lower bits are the default timings, among them T1
// min at 4, which is 600 ns.
constexpr uint32_t k24 = 0x4044442f, k32 = 0x6044442f, k48 = 0x5044442f;

} // namespace

// Each test works on the loaded plug-in through the host fixture. Tests change the settings words
// in host.Cfg() directly, and unless they do so the defaults apply.
class LedCtrlHostTest : public PluginHostFixture
{
protected:
    LedCtrlHostTest() : PluginHostFixture("dec_ledctrl", kLedRate) {}

    // Every record the decode published (the last position included).
    std::vector<Record> All(const Capture &capture, uint64_t rate = kLedRate)
    {
        // Run gives the index of the last record, not the count, which is why the loop includes n.
        // A refused decode gives 0 and so an empty list.
        const int n = Run(capture, rate);
        std::vector<Record> records;
        for (int i = 0; i <= n && n > 0; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        return records;
    }
};

// Decodes each line with its own settings words and compares the whole list of codes, separators
// included, so an extra or a lost record fails as well as a wrong one.
TEST_F(LedCtrlHostTest, DecodeRulesAsATable)
{
    struct Case {
        std::string name;
        LedLine line;
        uint32_t word1, word2;
        std::vector<uint32_t> codes;
    };
    std::vector<Case> cases;
    // The default word 1, with colour mode off. The colour mode case sets bit 4 on top of it.
    const uint32_t w1 = 0x35a9000;
    {
        LedLine l(kLedRate);
        // The 300 us low at the start is longer than the reset gap. That is why every list opens
        // with two separators, one for the start and one for this gap.
        l.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF).Byte(0x01).Byte(0x80).Byte(0x7F);
        cases.push_back({"two LEDs", l, w1, k24,
                         {kSep, kSep, led(0, 0, 0x12), led(0, 1, 0xAB), led(0, 2, 0xFF), led(1, 0, 0x01),
                          led(1, 1, 0x80), led(1, 2, 0x7F), kSep, kSep}});
    }
    for (const bool inverted : {false, true}) {
        // A second frame after a reset: the first keeps its last bit; the inverted line with
        // "Reset High" decodes to the same records.
        LedLine l(kLedRate, inverted);
        l.LowUs(300).Byte(0x01).Byte(0x02).Byte(0x03).LowUs(250).Byte(0x04).Byte(0x05).Byte(0x07);
        // Clearing bits 5 and 6 sets the polarity to 0, "Reset High", to match the inverted line.
        // Unit indexes start again at 0 after the gap between the frames.
        cases.push_back({inverted ? "reset high" : "two frames", l, w1, inverted ? (k24 & ~0x60u) : k24,
                         {kSep, kSep, led(0, 0, 1), led(0, 1, 2), led(0, 2, 3), kSep, led(0, 0, 4), led(0, 1, 5),
                          led(0, 2, 7), kSep, kSep}});
    }
    {
        // 600 ns (60 samples) is a 0, 610 ns a 1; a low of exactly 200 us is no reset.
        LedLine l(kLedRate);
        // The first byte is a 0, a 1 and six more 1 bits, so 0x7F. The low of the last bit already
        // lasts 0.45 us, so the added stretch brings it to 200 us, or 20,000 samples, and the two
        // bytes that follow stay in the same LED.
        l.LowUs(300).Pulse(600, 1250).Pulse(610, 1250).Bits(0x3F, 6).LowUs(200 - 0.45);
        l.Bits(0xFFFF, 16);
        cases.push_back({"bounds", l, w1, k24, {kSep, kSep, led(0, 0, 0x7F), led(0, 1, 0xFF), led(0, 2, 0xFF), kSep, kSep}});
    }
    {
        LedLine l(kLedRate);
        // The C2 bytes are not the complement of the C1 bytes here. The decoder records them as
        // they are, since only the report compares the two. The first LED after the commands has
        // unit index 2.
        l.LowUs(300).Byte(0x3F).Byte(0xC0).Byte(0x00).Byte(0xFF).Byte(0x11).Byte(0x22).Byte(0x33).Byte(0x44);
        l.Byte(0x55).Byte(0x66).Byte(0x77).Byte(0x88);
        cases.push_back({"32-bit", l, w1, k32,
                         {kSep, kSep, c1(0, 0x3F), c1(1, 0xC0), c1(2, 0x00), c1(3, 0xFF), c2(0, 0x11), c2(1, 0x22),
                          c2(2, 0x33), c2(3, 0x44), led(2, 0, 0x55), led(2, 1, 0x66), led(2, 2, 0x77),
                          led(2, 3, 0x88), kSep, kSep}});
    }
    {
        LedLine l(kLedRate);
        l.LowUs(300).Bits(0xF, 4).Bits(0xABC, 12).Bits(0x1, 4).Bits(0x123, 12).Bits(0x8, 4).Bits(0xFFF, 12);
        // The second LED ends after two of its six fields. Both are recorded, and nothing stands
        // in for the other four.
        l.Bits(0x2, 4).Bits(0x456, 12);
        cases.push_back({"48-bit", l, w1, k48,
                         {kSep, kSep, field(0, 0, 0xF), field(0, 1, 0xABC), field(0, 2, 1), field(0, 3, 0x123),
                          field(0, 4, 8), field(0, 5, 0xFFF), field(1, 0, 2), field(1, 1, 0x456), kSep, kSep}});
    }
    {
        // Three bits of a byte and a reset: the byte is 101 and a 0 bit; the end in a byte
        // writes nothing of it.
        LedLine l(kLedRate);
        // The first frame is cut inside byte 1, and the reset writes that byte with the extra 0
        // bit. The five bits at the very end have no reset after them and leave no record.
        l.LowUs(300).Byte(0x42).Bits(0x5, 3).LowUs(250).Byte(0x99).Bits(0x3, 5);
        cases.push_back({"cut", l, w1, k24, {kSep, kSep, led(0, 0, 0x42), led(0, 1, 0x0A), kSep, led(0, 0, 0x99), kSep, kSep}});
    }
    {
        // Colour mode: a record pair a unit, separators in pairs after the first.
        LedLine l(kLedRate);
        // Each unit gives a first record with the field count 3 and its last byte, then the packed
        // bytes with a zero low byte.
        l.LowUs(300).Byte(0xFF).Byte(0x00).Byte(0x10).Byte(0x01).Byte(0x02).Byte(0x03);
        cases.push_back({"colour mode", l, w1 | 0x10, k24,
                         {kSep, kSep, kSep, led(0, 3, 0x10), 0xFF001000, led(1, 3, 0x03), 0x01020300, kSep, kSep, kSep}});
    }
    for (const Case &c : cases) {
        // Word 0 stays at its default, because the colour order and the per-cent display have no
        // part in the record codes.
        host.Cfg().dwSettings[1] = c.word1;
        host.Cfg().dwSettings[2] = c.word2;
        const std::vector<Record> got = All(c.line.ToCapture(300));
        std::vector<uint32_t> codes;
        for (const Record &r : got)
            codes.push_back(r.first);
        EXPECT_EQ(codes, c.codes) << c.name;
        // Positions may repeat but never go back. Equal ones are normal, as both records of a
        // colour mode pair share the start of their unit.
        for (size_t i = 1; i < got.size(); ++i)
            EXPECT_LE(got[i - 1].second, got[i].second) << c.name << " " << i;
    }
}

// Checks the positions instead of the codes: each byte starts at the rise of its first bit, the
// frame's separator stands at the last fall, and the final one at the end of the capture.
TEST_F(LedCtrlHostTest, RecordsBeginAtTheirFirstBitAndTheFrameEndsAtTheLastFall)
{
    LedLine l(kLedRate);
    l.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF).Byte(0x01).Byte(0x80).Byte(0x7F);
    const std::vector<Record> got = All(l.ToCapture(300));
    ASSERT_EQ(got.size(), 10u);
    // Records 0 and 1 are separators, so byte k is record 2 + k and its first bit is bit 8k of the
    // line.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(got[size_t(2 + k)].second, l.BitStarts()[size_t(8 * k)]) << k;
    // The last pulse of 0x7F is a 1: 800 ns high.
    EXPECT_EQ(got[8].second, l.BitStarts().back() + 80);
    EXPECT_EQ(got[9].second, l.ToCapture(300).End());
}

// Runs past the 65,536 units that the 16-bit index can tell apart. Later LEDs must keep index
// 65535 along with their own bytes, and the decoder must not stop or wrap.
TEST_F(LedCtrlHostTest, SeventyThousandLedsHoldTheUnitIndexAtItsLargest)
{
    LedLine l(kLedRate);
    // Short bits keep this very long line smaller. The pulses of 300 and 900 ns still lie on
    // either side of the 600 ns threshold.
    l.Timing(300, 900, 1200).LowUs(300);
    for (int k = 0; k < 70000; ++k)
        l.Byte(uint8_t(k)).Byte(0x5A).Byte(0xA5);
    const int n = Run(l.ToCapture(300), kLedRate);
    // Two separators, 210,000 bytes and two more separators make 210,004 records, and n is the
    // index of the last.
    ASSERT_EQ(n, 2 + 3 * 70000 + 1);
    const uint32_t *codes = host.Cfg().pCodes;
    // LED 65535 is the last with an index of its own, and its first byte is 0xFF. LED 65536
    // carries byte 0x00 under the same index, which shows that the byte still changes while the
    // index is held.
    EXPECT_EQ(codes[2 + 3 * 65535], led(65535, 0, uint8_t(65535)));
    EXPECT_EQ(codes[2 + 3 * 65536], led(65535, 0, 0));
    EXPECT_EQ(codes[2 + 3 * 69999 + 2], led(65535, 2, 0xA5));
    // An index that overflowed its field would change the top nibble, so each byte record is
    // checked for its kind.
    for (int i = 2; i < 2 + 3 * 70000; ++i)
        ASSERT_EQ(codes[i] >> 28, 0xDu) << i;
}

TEST_F(LedCtrlHostTest, RatesAboveFourGigasamplesDecode)
{
    // The second rate is 2^32 + 1000, which would become 1000 if it passed through a 32-bit value.
    // At 5 GS/s a sample is 200 ps, so the 600 ns threshold is 3000 samples.
    for (const uint64_t rate : {uint64_t(5000000000ull), uint64_t(4294967296ull) + 1000}) {
        LedLine l(rate);
        l.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF);
        const std::vector<Record> got = All(l.ToCapture(300), rate);
        // Two separators at each end and the three bytes between them, less one: the gap at the
        // start gives the second separator, and the total is 7.
        ASSERT_EQ(got.size(), 7u) << rate;
        EXPECT_EQ(got[2].first, led(0, 0, 0x12)) << rate;
        EXPECT_EQ(got[4].first, led(0, 2, 0xFF)) << rate;
    }
    // Above 10^12 samples/s a sample is less than a whole picosecond: refused.
    LedLine l(1000000);
    // The line itself is built at a low rate, since only the rate passed to Run matters for the
    // refusal.
    l.LowUs(300).Byte(0x12);
    EXPECT_EQ(Run(l.ToCapture(300), 2000000000000ull), 0);
    // No records were published, so the count less one is -1.
    EXPECT_EQ(host.RawCount(), -1);
}

// Turns single codes into label text and colours without running a decode, so only the code and
// the settings words decide the result.
TEST_F(LedCtrlHostTest, LabelsAsATable)
{
    struct Case {
        uint32_t word0, word1, word2;
        uint64_t code;
        const char *text;
        int colour; // -1: no label
    };
    const uint32_t w0 = 0x10000, w1 = 0x35a9000;
    // Order 2 is GRB, so byte 1 of an LED is R and byte 0 is G. Order 23 in 32-bit units is WBGR,
    // and order 5 is BGR. Odd LEDs take colour 10 and even ones 9; C1 and gains take 3, C2 and
    // outputs 5. Bit 25 of word 0 switches to per cent, where 0x80 is 128 * 100 / 255, shown as
    // 50.
    const Case cases[] = {
        {w0, w1, k24, led(0, 0, 0x12), "D0_R:12", 9},
        {w0 | 2u << 20, w1, k24, led(3, 1, 0xAB), "D3_R:AB", 10},
        {w0 | 2u << 20, w1, k24, led(3, 0, 0xAB), "D3_G:AB", 10},
        {w0 | 0x2000000, w1, k24, led(1, 2, 0xFF), "D1_B:100", 10},
        {w0 | 0x2000000, w1, k24, led(2, 2, 0x80), "D2_B:50", 9},
        {w0 | 23u << 20, w1, k32, c1(0, 0x3F), "C1_W:3F", 3},
        {w0 | 23u << 20, w1, k32, c2(3, 0xC0), "C2_R:C0", 5},
        {w0, w1, k48, field(0, 0, 0xF), "CGR0:F", 3},
        {w0, w1, k48, field(0, 1, 0xFFF), "OUTR0:FFF", 5},
        {w0 | 5u << 20, w1, k48, field(7, 2, 0x3), "CGG7:3", 3},
        {w0 | 0x2000000, w1, k48, field(0, 0, 15), "CGR0:100", 3},
        {w0 | 0x2000000, w1, k48, field(0, 5, 4095), "OUTB0:100", 5},
        {w0, w1, k24, kSep, "Idle", -1},
    };
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = c.word0;
        host.Cfg().dwSettings[1] = c.word1;
        host.Cfg().dwSettings[2] = c.word2;
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        // A separator still gives a text, "Idle", but no label and no style, so there are no
        // colours to compare.
        if (c.colour < 0) {
            EXPECT_FALSE(label.has);
            EXPECT_EQ(label.style, 0u);
            continue;
        }
        EXPECT_TRUE(label.has) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(c.colour)) << std::hex << c.code;
    }
}

// In colour mode the label is filled with the LED's own colour, so the expected colours come from
// the decoded bytes and not from the palette.
TEST_F(LedCtrlHostTest, ColourModeLabelsAreTheLedsColours)
{
    host.Cfg().dwSettings[1] = 0x35a9010;
    LedLine l(kLedRate);
    l.LowUs(300).Byte(0xFF).Byte(0x00).Byte(0x00);
    ASSERT_GT(Run(l.ToCapture(300), kLedRate), 0);
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    bool found = false;
    for (const DecodeLabel &label : labels)
        if (label.has && label.text == "FF0000") {
            found = true;
            // Red sits in the low byte of the colour value, so the bytes FF 00 00 give 0x0000FF.
            // The text colour is its complement, 0xFFFF00.
            EXPECT_EQ(label.fillColor, 0x0000FFu);
            EXPECT_EQ(label.textColor, 0xFFFF00u);
        }
    EXPECT_TRUE(found);
    // 32-bit units with a W byte: white on black.
    host.Cfg().dwSettings[2] = k32;
    LedLine w(kLedRate);
    // The first eight bytes are the C1 and C2 units, which come before any LED in a 32-bit frame.
    // The LED under test is the third unit, with W as its last byte.
    w.LowUs(300).Byte(0x01).Byte(0x02).Byte(0x03).Byte(0x04).Byte(0xFE).Byte(0xFD).Byte(0xFC).Byte(0xFB);
    w.Byte(0x10).Byte(0x20).Byte(0x30).Byte(0x01);
    ASSERT_GT(Run(w.ToCapture(300), kLedRate), 0);
    found = false;
    for (const DecodeLabel &label : host.GroupedLabels())
        if (label.has && label.text == "10203001") {
            found = true;
            EXPECT_EQ(label.fillColor, 0u);
            EXPECT_EQ(label.textColor, 0xFFFFFFu);
        }
    EXPECT_TRUE(found);
}

// Compares the report with the expected cells and with the colour of column 0, line by line. The
// empty last cell of each line is the Information column.
TEST_F(LedCtrlHostTest, ReportLinesAsATable)
{
    struct Case {
        std::string name;
        LedLine line;
        uint32_t word0, word2;
        std::vector<QStringList> lines;
        std::vector<QString> commandCodes; // colour code of column 0 a line
    };
    // The writer's two-character codes of colour pairs 0-3.
    const QString kPair0 = "23", kPair1 = "45", kPair2 = "67", kPair3 = "89";
    std::vector<Case> cases;
    {
        LedLine l(kLedRate);
        // Three LEDs and then a new frame show that the alternating colours restart: the fourth
        // line is D0 in pair 3 again, not in pair 2.
        l.LowUs(300).Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Byte(7).Byte(8).Byte(9).LowUs(250);
        l.Byte(0xA).Byte(0xB).Byte(0xC);
        cases.push_back({"24-bit", l, 0x10000, k24,
                         {{"D0", "01", "02", "03", ""}, {"D1", "04", "05", "06", ""}, {"D2", "07", "08", "09", ""},
                          {"D0", "0A", "0B", "0C", ""}},
                         {kPair3, kPair2, kPair3, kPair3}});
    }
    {
        LedLine l(kLedRate);
        // Four bytes make one whole LED and one byte of the next, so D1 gets two error cells. Per
        // cent values are cut, not rounded: 0x7F is 127 * 100 / 255 = 49.8, shown as 49.
        l.LowUs(300).Byte(0xFF).Byte(0x80).Byte(0x00).Byte(0x7F).LowUs(250);
        cases.push_back({"cut, per cent", l, 0x2010000, k24,
                         {{"D0", "100", "50", "0", ""}, {"D1", "49", "Error!", "Error!", ""}}, {kPair3, kPair2}});
    }
    {
        LedLine l(kLedRate);
        // In C1 only 40 breaks the 6-bit limit. In C2 the bytes C0, BF and FF are the complements
        // of 3F, 40 and 00, but the complement of 01 is FE, so 00 is marked.
        l.LowUs(300).Byte(0x3F).Byte(0x40).Byte(0x00).Byte(0x01).Byte(0xC0).Byte(0xBF).Byte(0xFF).Byte(0x00);
        cases.push_back({"commands", l, 0x10000, k32,
                         {{"C1", "3F", "40 (Error!)", "00", "01", ""}, {"C2", "C0", "BF", "FF", "00 (Error!)", ""}},
                         {kPair0, kPair1}});
    }
    {
        LedLine l(kLedRate);
        // Gains are per cent of 15 and outputs per cent of 4095. A gain of 1 gives 6, an output of
        // 0x800 gives 50 and an output of 1 gives 0.
        l.LowUs(300).Bits(0xF, 4).Bits(0xFFF, 12).Bits(0, 4).Bits(0x800, 12).Bits(1, 4).Bits(1, 12);
        cases.push_back({"48-bit", l, 0x2010000, k48, {{"D0", "100", "100", "0", "50", "6", "0", ""}}, {kPair1}});
    }
    // Word 1 is left at its default, so colour mode is off and each case goes through the value
    // report.
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = c.word0;
        host.Cfg().dwSettings[2] = c.word2;
        ASSERT_GT(Run(c.line.ToCapture(300), kLedRate), 0) << c.name;
        const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(report.ok) << c.name;
        // The row count must match before the loop indexes the rows with the expected lines.
        ASSERT_EQ(report.rows.size(), c.lines.size()) << c.name;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(report.rows[k].cells, c.lines[k]) << c.name << " " << k;
            EXPECT_EQ(report.rows[k].Code(0), c.commandCodes[k]) << c.name << " " << k;
        }
    }
}

// Checks what a host sees before any decode: the plug-in's identity, the default settings and the
// column titles.
TEST_F(LedCtrlHostTest, IdentityColumnsAndOrders)
{
    _JXPLUGIN info;
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "LED_CTRL");
    EXPECT_EQ(host.DisplayName(), "LED_CTRL");
    EXPECT_EQ(host.ChannelName(0), "0 DATA");
    const _PLUGINCFG &cfg = host.Cfg();
    // Nothing in this test has written the settings yet, so these are the defaults the plug-in
    // stores itself.
    EXPECT_EQ(cfg.dwSettings[0], 0x10000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x35a9000u);
    EXPECT_EQ(cfg.dwSettings[2], 0x4044442fu);
    // The Clock column comes ahead of the titles that the plug-in's own list supplies.
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,R,G,B,Information");
    host.Cfg().dwSettings[2] = k32;
    // Order 23 is the last of the 24 four-colour orders, so the titles come out fully reversed.
    host.Cfg().dwSettings[0] = 0x10000 | 23u << 20;
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,W,B,G,R,Information");
    host.Cfg().dwSettings[2] = k48;
    host.Cfg().dwSettings[0] = 0x10000;
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,CGR,OUTR,CGG,OUTG,CGB,OUTB,Information");
}

namespace {

// The host's callbacks are plain functions with no context argument, so the capture they serve and
// the report they collect are held at file level. Each test must set the capture and clear the
// lines before it uses them.
const Capture *g_ledCapture = nullptr;
int64_t serveLedSample(int64_t index, uint8_t *word) { return g_ledCapture->Sample(index, word); }
QByteArray g_ledLines;
bool collectLedLine(const char *bytes, uint32_t count)
{
    // A call with no bytes adds nothing but still returns true.
    if (bytes)
        g_ledLines.append(bytes, int(count));
    return true;
}

} // namespace

// Runs the same capture through the stream entries and expects the records that the ordinary
// decode gave.
TEST_F(LedCtrlHostTest, DecodeProcAndReportProcOverTheHostStreams)
{
    LedLine l(kLedRate);
    l.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF).Byte(0x01).Byte(0x80).Byte(0x7F);
    // This run supplies the reference records and also leaves the capture in m_capture, which the
    // sample callback reads below.
    const std::vector<Record> analysed = All(l.ToCapture(300));
    ASSERT_EQ(analysed.size(), 10u);
    _PLUGINCFG &cfg = host.Cfg();
    // The stream decode gets its samples from the callback, with no data check set.
    cfg.pfnDataCheck = nullptr;
    g_ledCapture = &m_capture;
    cfg.pfnSample = &serveLedSample;
    cfg.pfnReportLine = &collectLedLine;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // Stream 0 holds the 64-bit positions and stream 1 the 32-bit codes.
    EXPECT_EQ(streams.At(0).elemSize, 8);
    EXPECT_EQ(streams.At(1).elemSize, 4);
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), analysed.size());
    for (size_t i = 0; i < analysed.size(); ++i)
        EXPECT_EQ(Record(streams.Codes()[i], streams.Positions()[i]), analysed[i]) << i;
    // Drops lines left by another test, as the buffer is shared by the whole file.
    g_ledLines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable streamed = ReadReport(g_ledLines, ReportCells::Trimmed);
    ASSERT_TRUE(streamed.ok);
    ASSERT_EQ(streamed.rows.size(), 2u);
    EXPECT_EQ(streamed.rows[1].cells, QStringList({"D1", "01", "80", "7F", ""}));
}

// Runs the report twice over the same streams, first with u64Continue at 0 and then at 1. The
// lines must be the same, and only the second run may go on asking at the end.
TEST_F(LedCtrlHostTest, ReportPastEndGivesTheSameReportAndWaitsUntilTheStopWord)
{
    LedLine l(kLedRate);
    // The seventh byte starts a third LED that the reset cuts, so the end of the report also has
    // to complete a line with error cells.
    l.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF).Byte(0x01).Byte(0x80).Byte(0x7F).Byte(0x40).LowUs(250);
    ASSERT_FALSE(All(l.ToCapture(300)).empty());
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_ledCapture = &m_capture;
    cfg.pfnSample = &serveLedSample;
    cfg.pfnReportLine = &collectLedLine;
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);

    // Kept so that the host's own stop word can be put back. The ones used below belong to local
    // objects and must not stay in the configuration after the test.
    uint32_t *const hostStop = cfg.pStopWord;
    // Bounded by the record count: the walk ends at the first ask past its last record.
    // The walk leaves the closing separator unread: its last record is n - 2.
    PastEndStreams bounded(streams, 1);
    cfg.pStopWord = &bounded.stop;
    cfg.u64Continue = 0;
    g_ledLines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, &bounded.streams), 1);
    const ReportTable plain = ReadReport(g_ledLines, ReportCells::Trimmed);
    EXPECT_EQ(bounded.asksAtEnd, 1);
    // The report ended by itself, without the stop word being set.
    EXPECT_EQ(bounded.stop, 0u);

    // Past the end: the same lines, then the pass asks again and again, writing nothing, until
    // the host's stop word is set.
    PastEndStreams running(streams, 1);
    // The stop comes at the third ask at the end, which is the number asksAtEnd is checked against
    // below.
    running.stopAt = 3;
    cfg.pStopWord = &running.stop;
    cfg.u64Continue = 1;
    g_ledLines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, &running.streams), 1);
    // The configuration is restored before the checks, so a failing assertion that leaves the test
    // early cannot leave it changed.
    cfg.u64Continue = 0;
    cfg.pStopWord = hostStop;
    cfg.pfnReportLine = nullptr;
    const ReportTable past = ReadReport(g_ledLines, ReportCells::Trimmed);
    EXPECT_EQ(running.asksAtEnd, 3);
    EXPECT_EQ(PluginLoadStopWord(&running.stop), 1u);

    ASSERT_TRUE(plain.ok);
    ASSERT_TRUE(past.ok);
    // Checked first, so that the comparison below cannot pass on two empty reports.
    ASSERT_EQ(plain.rows.size(), 3u);
    EXPECT_EQ(plain.rows[2].cells, QStringList({"D2", "40", "Error!", "Error!", ""}));
    EXPECT_EQ(past.columns, plain.columns);
    ASSERT_EQ(past.rows.size(), plain.rows.size());
    // The clocks are compared as well as the cells, since a line with the right text could still
    // carry the wrong position.
    for (size_t i = 0; i < past.rows.size(); ++i) {
        EXPECT_EQ(past.rows[i].cells, plain.rows[i].cells) << i;
        EXPECT_EQ(past.rows[i].clock, plain.rows[i].clock) << i;
    }
}
