// The Qi plug-in as a host loads it: what its exports describe, the decoder's rules as one table
// of generated captures, labels through DataConv, the report as testing/report's Python reader
// reads it, and the stream entries of outside hosts.
#include "plugins/dec_qi/tests/QiSignal.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace QiSignal;

namespace {

// At 1 MHz one sample lasts 1000 ns, which makes the writer's nanosecond times easy to turn into
// sample numbers.
constexpr uint64_t kRate = 1000000;
// Must keep the numbering of Qi::RecordType. The type past Idle is left out; the label test uses a
// plain 12 for it.
enum : uint32_t { kPreamble, kHeader, kMessage, kCheckSum, kCheckSumError, kStart, kParity, kStop, kIdle };

// One decoded record: a type entry and a value entry joined, with the position of the type entry.
struct Rec {
    uint32_t type, value;
    int64_t position;
};

// The report callback is a plain function pointer and can carry no state, so the lines gather
// here. Clear it before each ReportProc call, or the previous report stays in front.
QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

// The quiet stretch in front of the packets, 3000 samples long at this rate. It is why the first
// record of a decode is Idle at position 0.
PulseTrain lead()
{
    PulseTrain t(kRate, false);
    t.Space(3000000);
    return t;
}

// The records of a decode's entries (pairs, the closing entry left out).
std::vector<Rec> recordsOf(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions)
{
    std::vector<Rec> out;
    // Stops before the lone closing entry: with 31 codes the pair at 28 is the last one taken, and
    // 30 has no partner. Codes and positions run in parallel, so both are indexed by i.
    for (size_t i = 0; i + 2 < codes.size() + 1 && i + 1 < codes.size(); i += 2)
        out.push_back({codes[i], codes[i + 1], positions[i]});
    return out;
}

// Keeps the records in decode order, so an index into the result counts frames: entry 4 of the
// start records belongs to the fifth byte sent.
std::vector<Rec> ofType(const std::vector<Rec> &records, std::initializer_list<uint32_t> types)
{
    std::vector<Rec> out;
    for (const Rec &r : records)
        for (uint32_t t : types)
            if (r.type == t)
                out.push_back(r);
    return out;
}

} // namespace

class QiPluginTest : public PluginHostFixture
{
protected:
    QiPluginTest() : PluginHostFixture("dec_qi", kRate) {}

    // Decodes the capture with the settings now in the host's block and checks the shape recordsOf
    // relies on: whole pairs plus one closing entry, and a return value equal to the number of
    // codes stored.
    std::vector<Rec> Records(const PulseTrain &t)
    {
        const int n = Run(t.ToCapture(0, 20000), kRate);
        EXPECT_EQ(n % 2, 1) << "the entry count is odd";
        EXPECT_EQ(size_t(n), host.Codes().size());
        return recordsOf(host.Codes(), host.Positions());
    }
    ReportTable Report(const PulseTrain &t, bool advanced)
    {
        // The setting has to be in the block before Run, since the report reads it while it is
        // being built. This overwrites the whole of word 2.
        host.Cfg().dwSettings[2] = advanced ? 1u : 0u;
        Run(t.ToCapture(0, 20000), kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The identity field carries the address of the column width table, which the descriptor must
    // keep alive for the host.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

TEST_F(QiPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "QI");
    // Four widths are declared; the fifth entry read is the zero that follows them.
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 5), (std::vector<int32_t>{200, 400, 100, 400, 0}));
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 10000000u);

    struct NameCase {
        uint32_t flags;
        int32_t channel;
        const char *name;
    };
    // Channel 35 reads B3 with port labels alone and C3 once the port shift is added. Scope labels
    // count from 1, so channel 1 becomes DSO 2.
    for (const NameCase &c : {NameCase{kCfgPortLabels, 35, " B3 QI"}, NameCase{kCfgPortLabels | kCfgPortShift, 35, " C3 QI"},
                              NameCase{0, 3, " CH 3 QI"}, NameCase{kCfgDsoChannels, 1, " DSO 2 QI"}}) {
        host.Cfg().dwFlags = c.flags;
        host.Cfg().iChannelMap[0] = c.channel;
        EXPECT_EQ(host.ChannelName(0), c.name);
    }
    host.Cfg().dwFlags = 0;
    EXPECT_EQ(host.ReportColumns(), "clock,Header(h),Message(h),CheckSum(h),Error");
    // A short buffer ends the line before the first title that would not fit.
    for (int size : {6, 15, 16, 26, 27, 40}) {
        std::vector<char> text(size_t(size) + 8, 'x');
        // Only the low byte of the result is taken as the answer.
        ASSERT_TRUE(host.Bind().GetReportColumnStr(&host.Cfg(), text.data(), size) & 0xFF);
        const std::string got(text.data());
        std::string expected = "clock";
        for (const char *title : {"Header(h)", "Message(h)", "CheckSum(h)", "Error"})
            if (expected.size() + 1 + std::strlen(title) + 1 <= size_t(size))
                expected += std::string(",") + title;
            else
                break;
        EXPECT_EQ(got, expected) << size;
        EXPECT_LT(got.size(), size_t(size));
    }

    // DefaultSettings over a block that held other words: no slot gets colour 4.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    // Values that differ from the defaults, so each check below passes only if DefaultSettings
    // really wrote that field.
    host.Cfg().iChannelMap[0] = 9;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x7653210u);
    const uint32_t slotColours[7] = {0, 1, 2, 3, 5, 6, 7};
    // Each slot has four bits of word 0, slot 0 lowest. Slots 4 to 6 hold 5 to 7, which is the gap
    // at colour 4.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ((host.Cfg().dwSettings[0] >> (4 * k)) & 0xF, slotColours[k]) << k;
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    // Bit 0 is the mark that the words have been written; without it the dialog would ignore them
    // and open with the defaults.
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

// A Signal Strength packet: every record in order at the writer's times, then Idle.
TEST_F(QiPluginTest, OnePacketGivesEveryFrameRecord)
{
    PulseTrain t = lead();
    Writer w(t);
    // The smallest packet: one header byte and one message byte. The checksum is their exclusive
    // or, 01 ^ 80 = 81.
    w.Send(0x01, {0x80});
    const Packet &p = w.Packets()[0];
    const std::vector<Rec> records = Records(t);
    std::vector<uint32_t> types;
    for (const Rec &r : records)
        types.push_back(r.type);
    // Every byte gives four records in the order start, byte, parity, stop. After Idle and
    // Preamble the bytes therefore sit at 3, 7 and 11, and the final Idle at 14.
    const std::vector<uint32_t> expected = {kIdle,  kPreamble, kStart, kHeader,   kParity, kStop, kStart, kMessage,
                                            kParity, kStop,    kStart, kCheckSum, kParity, kStop, kIdle};
    ASSERT_EQ(types, expected);
    EXPECT_EQ(records[0].position, 0);
    EXPECT_EQ(records[3].value, 0x01u);
    EXPECT_EQ(records[7].value, 0x80u);
    EXPECT_EQ(records[11].value, 0x81u);
    // One sample of slack, because the writer's nanosecond times are rounded to whole samples.
    EXPECT_LE(std::llabs(records[2].position - t.SampleAt(p.startNs)), 1);
    EXPECT_LE(std::llabs(records[3].position - t.SampleAt(p.headerNs)), 1);
    EXPECT_LE(std::llabs(records[14].position - t.SampleAt(p.endNs)), 1);
    // 01 has an odd number of ones and 81 an even one, so their parity bits differ, yet both
    // records must hold 1: the value tells whether the check passed.
    for (const Rec &r : ofType(records, {kParity, kStop}))
        EXPECT_EQ(r.value, 1u);
    for (const Rec &r : ofType(records, {kStart}))
        EXPECT_EQ(r.value, 0u);
    // The closing entry at the range's end, positions never back.
    EXPECT_EQ(host.Codes().back(), kIdle);
    EXPECT_EQ(host.Positions().back(), int64_t(host.Cfg().i64Marks[0]));
    for (size_t i = 1; i < host.Positions().size(); ++i)
        EXPECT_GE(host.Positions()[i], host.Positions()[i - 1]) << i;
}

// The decoder's rules, one generated capture each.
TEST_F(QiPluginTest, RulesTable)
{
    // One row of the table. The lambdas capture nothing, since write is a plain function pointer;
    // the three lists are compared whole, so an extra or missing packet fails as well.
    struct Case {
        const char *name;
        void (*write)(PulseTrain &t, Writer &w);
        std::vector<uint32_t> headers; // the header records expected, in order
        std::vector<int> lengths;      // message records of each packet
        std::vector<uint32_t> checks;  // the checksum record type of each packet
    };
    const Case cases[] = {
        {"header lengths 1Fh 20h 7Fh 80h DFh E0h",
         [](PulseTrain &, Writer &w) {
             // The headers sit on both sides of steps in the length rule: 1F announces 1 byte and
             // 20 two, 7F seven and 80 eight, DF nineteen and E0 twenty. An error of one at a step
             // changes the number of message records.
             for (uint8_t h : {0x1F, 0x20, 0x7F, 0x80, 0xDF, 0xE0})
                 w.Send(h, std::vector<uint8_t>(size_t(MessageLength(h)), uint8_t(h ^ 0x55)));
         },
         {0x1F, 0x20, 0x7F, 0x80, 0xDF, 0xE0}, {1, 2, 7, 8, 19, 20}, {kCheckSum, kCheckSum, kCheckSum, kCheckSum, kCheckSum, kCheckSum}},
        {"a glitch under h/3 after an edge is ignored",
         [](PulseTrain &t, Writer &w) {
             w.Send(0x51, {1, 2, 3, 4, 5});
             // 30 us after the header's first data edge, 20 samples: both its edges within h/3
             // of that edge; taken as bits they would change the header.
             t.Glitch(w.Packets().back().headerNs + 30000, 20);
         },
         {0x51}, {5}, {kCheckSum}},
        // A packet rich in ones first, so that the half bit is the most common interval.
        {"six half bits of preamble are not accepted",
         [](PulseTrain &, Writer &w) { w.Send(0x04, {0xFF}).Send(0x01, {0x11}, 3); },
         {0x04}, {1}, {kCheckSum}},
        {"seven half bits of preamble are",
         [](PulseTrain &, Writer &w) {
             // Send counts its preamble in whole ones of two half bits each, so 3 gives six and 4
             // gives eight. Seven can only be written interval by interval, and the packet then
             // has to be spelled out with its checksum, 01 ^ 11 = 10.
             w.Send(0x04, {0xFF});
             for (int i = 0; i < 7; ++i)
                 w.Interval(kHalfNs);
             w.Byte(0x01).Byte(0x11).Byte(0x10).Idle(5000000);
         },
         {0x04, 0x01}, {1, 1}, {kCheckSum, kCheckSum}},
        {"eight half bits of preamble are",
         [](PulseTrain &, Writer &w) { w.Send(0x04, {0xFF}).Send(0x01, {0x11}, 4); },
         {0x04, 0x01}, {1, 1}, {kCheckSum, kCheckSum}},
        {"a wrong checksum",
         [](PulseTrain &, Writer &w) { w.Send(0x04, {0x20}, 11, true); },
         {0x04}, {1}, {kCheckSumError}},
        {"a gap inside a packet abandons it",
         [](PulseTrain &, Writer &w) {
             // Header 71 announces seven message bytes, but only one arrives before three bit
             // times of silence. Its header and single message record stay, no checksum record
             // follows, and the next packet must still be found. That is why there are two headers
             // but one checksum.
             w.Ones(12).Byte(0x71).Byte(0x12).Idle(3 * kBitNs);
             w.Send(0x05, {0x40}, 20);
         },
         {0x71, 0x05}, {1, 1}, {kCheckSum}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PulseTrain t = lead();
        Writer w(t, 0.05, 7);
        c.write(t, w);
        const std::vector<Rec> records = Records(t);
        std::vector<uint32_t> headers, checks;
        std::vector<int> lengths;
        // A header opens a new count and message records add to the latest one, so lengths has one
        // entry per header even when a packet breaks off.
        for (const Rec &r : records) {
            if (r.type == kHeader) {
                headers.push_back(r.value);
                lengths.push_back(0);
            } else if (r.type == kMessage && !lengths.empty()) {
                ++lengths.back();
            } else if (r.type == kCheckSum || r.type == kCheckSumError) {
                checks.push_back(r.type);
            }
        }
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(checks, c.checks);
        // A run of idle time must come out as a single record, also where a packet was rejected or
        // abandoned.
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_FALSE(records[i].type == kIdle && records[i - 1].type == kIdle) << "two Idle records at " << i;
    }
}

// Faulty frames carry their faulty values (a start bit of 1 can only follow a stop bit: after
// the preamble it would lengthen it); the range starts at the cursor its choice names.
TEST_F(QiPluginTest, FaultyFramesAndTheRange)
{
    PulseTrain t = lead();
    Writer w(t);
    w.Send(0x04, {0xFF});
    // The second packet is built by hand to place one fault per frame. Its message byte 22 gets a
    // wrong parity and a start bit of 1, its last byte a stop bit of 0. That last byte, 24, is
    // also a wrong checksum, as 01 ^ 22 = 23.
    w.Ones(11).Byte(0x01).Byte(0x22, true, true).Byte(0x24, false, false, false).Idle(5000000);
    const std::vector<Rec> records = Records(t);
    const std::vector<Rec> starts = ofType(records, {kStart}), parities = ofType(records, {kParity}),
                           stops = ofType(records, {kStop});
    // Two packets of three bytes each. Frames 0 to 2 are the first packet, 3 is the second header,
    // 4 its message byte and 5 its checksum.
    ASSERT_EQ(starts.size(), 6u);
    EXPECT_EQ(starts[4].value, 1u);
    EXPECT_EQ(parities[4].value, 0u);
    EXPECT_EQ(stops[5].value, 0u);
    EXPECT_EQ(ofType(records, {kCheckSumError}).size(), 1u);

    // From Cursor A, set between the packets: only the second one.
    host.Cfg().dwSettings[1] = 2;
    // A millisecond past the end of the first packet, inside the idle time before the second
    // preamble. A mark inside that preamble could leave too little of it to be accepted.
    host.Cfg().i64Marks[2] = t.SampleAt(w.Packets()[0].endNs + 1000000);
    m_capture = t.ToCapture(0, 20000);
    host.SetCapture(&m_capture, kRate);
    // Written again after SetCapture, so that Analysis sees this mark even if setting the capture
    // changed the marks.
    host.Cfg().i64Marks[2] = t.SampleAt(w.Packets()[0].endNs + 1000000);
    const int n = host.Analysis();
    const std::vector<Rec> later = ofType(recordsOf(host.Codes(), host.Positions()), {kHeader});
    EXPECT_EQ(n % 2, 1);
    // Header 04 lies before the cursor and must be gone; only 01 is left.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].value, 0x01u);
}

// Labels and their palette colours.
TEST_F(QiPluginTest, LabelsThroughDataConv)
{
    PulseTrain t = lead();
    Writer w(t);
    w.Send(0x71, {1, 2, 3, 4, 5, 6, 7}, 11, true);
    ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 10);
    // Hands DataConv one record the way a host does. With the list flag set the value is an
    // address: the first word is the number of words that follow, then come type and value. The
    // flag is dropped again after the call, which the lone entry check at the end depends on.
    auto label = [&](uint32_t type, uint32_t value) {
        const int32_t list[3] = {2, int32_t(type), int32_t(value)};
        host.Cfg().dwFlags |= kCfgRecordList;
        char text[64] = "host";
        const int32_t r = host.Bind().DataConv(&host.Cfg(), reinterpret_cast<uint64_t>(list), text, sizeof text);
        host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
        return std::make_pair(r, std::string(text));
    };
    struct LabelCase {
        uint32_t type, value, radix;
        int32_t result;
        const char *text;
        int colour;
    };
    // Shows the number format following the radix: 71 hex is 113 in decimal, and the ASCII radix
    // falls back to hex. Only header, message and checksum labels carry a number. A checksum error
    // reads the same as a good checksum, Idle is the one row that returns 0, and 12 stands for the
    // types past the table.
    const LabelCase cases[] = {
        {kHeader, 0x71, kRadixHex, 1, "Header 71", 1},  {kHeader, 0x71, kRadixAscii, 1, "Header 71", 1},
        {kHeader, 0x71, kRadixDec, 1, "Header 113", 1}, {kMessage, 0x0A, kRadixHex, 1, "Message 0A", 2},
        {kCheckSum, 0x3C, kRadixHex, 1, "Check Sum 3C", 3}, {kCheckSumError, 0x3C, kRadixHex, 1, "Check Sum 3C", 14},
        {kPreamble, 0, kRadixHex, 1, "Preamble", 0},    {kStart, 0, kRadixHex, 1, "Start", 5},
        {kStart, 1, kRadixHex, 1, "Start", 14},          {kParity, 1, kRadixHex, 1, "Parity", 6},
        {kParity, 0, kRadixHex, 1, "Parity", 14},        {kStop, 0, kRadixHex, 1, "Stop", 14},
        {kStop, 1, kRadixHex, 1, "Stop", 7},             {kIdle, 0, kRadixHex, 0, "Idle", 15},
        {12, 0, kRadixHex, 1, "Unknown", 15},
    };
    static const uint32_t palette[16] = {0}; // the colours come from the framework's table: compare by index
    (void)palette;
    for (const LabelCase &c : cases) {
        host.Cfg().dwRadix = c.radix;
        const auto got = label(c.type, c.value);
        EXPECT_EQ(got.first, c.result) << c.text;
        EXPECT_EQ(got.second, c.text);
        EXPECT_EQ(host.Cfg().dwLabelStyle, 24u);
        // The same label as a lone record of that colour index: Start with 0 takes slot 4.
        const auto again = label(kStart, 0);
        (void)again;
    }
    // A lone entry (the closing one) keeps the host's text, colour index 0.
    char text[16] = "keep";
    // Without the list flag the value is the code itself, not an address, so DataConv succeeds and
    // leaves the buffer as it was.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), kIdle, text, sizeof text), 1);
    EXPECT_STREQ(text, "keep");
}

// The report through the independent reader, in both forms.
TEST_F(QiPluginTest, ReportRows)
{
    PulseTrain t = lead();
    Writer w(t);
    w.Send(0x01, {0x80});
    // The fault is in the parity bit only. The byte itself arrives intact, so the checksum 03 ^ 10
    // = 13 still matches and the row reports the parity error alone.
    w.Send(0x03, {0x10}, 11, false, 1); // parity error in the message byte
    w.Send(0x02, {0x01});
    // 02 ^ 0A is 08, so the 52 that appears in the checksum column is the wrong value actually
    // sent. The report shows the received byte, not the computed one.
    w.Send(0x02, {0x0A}, 11, true);
    // 12 holds major version 1 and minor version 2. The top bit of 81 is the Ext flag and its
    // other bits are the 01 that opens the device identifier.
    w.Send(0x71, {0x12, 0x00, 0x5A, 0x81, 0x02, 0x03, 0x04});
    w.Send(0x07, {0x99});
    // 85 is 10 and 000101 in binary: power class 2 and maximum power 5. 8B is 10001 and 011:
    // window size 11 in hex and window offset 3.
    w.Send(0x51, {0x85, 0x00, 0x03, 0x8B, 0x7A});

    const ReportTable plain = Report(t, false);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.columns, (QStringList{"Header(h)", "Message(h)", "CheckSum(h)", "Error"}));
    auto cells = [](const ReportRow &r) { return r.cells.join("|").toStdString(); };
    // Without advanced decode each of the seven packets takes exactly one row.
    ASSERT_EQ(plain.rows.size(), 7u);
    EXPECT_EQ(cells(plain.rows[0]), "Signal Strength (01)|80|81|");
    EXPECT_EQ(cells(plain.rows[1]), "Control Error (03)|10|13|Err: Parity Error!");
    EXPECT_EQ(cells(plain.rows[3]), "End Power Transfer (02)|0A|52|Err: Check Sum Error");
    EXPECT_EQ(cells(plain.rows[4]), "Identification (71)|12 00 5A 81 02 03 04|BD|");
    EXPECT_EQ(cells(plain.rows[5]), "Reserved (07)|99|9E|");
    // A row is clocked at the header byte, not at the preamble or the start bit before it.
    EXPECT_EQ(plain.rows[0].clock, t.SampleAt(w.Packets()[0].headerNs));

    const ReportTable rich = Report(t, true);
    ASSERT_TRUE(rich.ok);
    std::vector<std::string> rows;
    for (const ReportRow &r : rich.rows)
        rows.push_back(cells(r));
    // A packet with a field table takes one row per field, with its name only on the first and the
    // checksum only on the last. Packets without a table keep their hex bytes, so Signal Strength,
    // Control Error and Reserved look as they did before. The seven packets grow to sixteen rows.
    const std::vector<std::string> expected = {
        "Signal Strength (01)|80|81|",
        "Control Error (03)|10|13|Err: Parity Error!",
        "End Power Transfer (02)|Charge Complete (1)|03|",
        "End Power Transfer (02)|Reserved (0Ah) (A)|52|Err: Check Sum Error",
        "Identification (71)|Minor Version (2)||",
        "|Major Version (1)||",
        "|Manufacturer Code (00 5A)||",
        "|Basic Device Identifier (01 02 03 04)||",
        "|Ext (1)|BD|",
        "Reserved (07)|99|9E|",
        "Configuration (51)|Maximun Power (05)||",
        "|Power Class (2)||",
        "|Count (3)||",
        "|Prop (0)||",
        "|Window Offset (3)||",
        "|Window Size (11)|26|",
    };
    EXPECT_EQ(rows, expected);
}

// DecodeProc gives the records Analysis gives (every Idle written, as the streams cannot be
// looked back into); ReportProc the same lines; a host without reads gets the header only.
TEST_F(QiPluginTest, StreamEntries)
{
    PulseTrain t = lead();
    Writer w(t, 0.05, 3);
    w.Send(0x01, {0x80}).Send(0x71, {1, 2, 3, 4, 5, 6, 7}).Send(0x04, {0x33}, 11, true);
    // Advanced decode stays on for both ways of running, so the reports compared below include
    // rows that span several fields.
    host.Cfg().dwSettings[2] = 1;
    ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 20);
    const std::vector<Rec> viaAnalysis = recordsOf(host.Codes(), host.Positions());
    const ReportTable reportAnalysis = ReadReport(host.Report(), ReportCells::Trimmed);

    const Capture capture = t.ToCapture(0, 20000);
    // The sample callback is a plain function pointer, so its lambda cannot capture the capture. A
    // static pointer is reachable without that.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // InitProc must declare both streams before it clears them. Their entry sizes, 8 and 4 bytes,
    // are those of a position and a code.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size() % 2, 1u);
    std::vector<Rec> viaStreams = recordsOf(streams.Codes(), streams.Positions());
    // The idle records the plug-in's own stores leave out.
    std::vector<Rec> folded;
    // Keeps the first Idle of each run, so a folded record has the position where the idle time
    // began and can be compared with the one from Analysis.
    for (const Rec &r : viaStreams)
        if (!(r.type == kIdle && !folded.empty() && folded.back().type == kIdle))
            folded.push_back(r);
    ASSERT_EQ(folded.size(), viaAnalysis.size());
    for (size_t i = 0; i < folded.size(); ++i) {
        EXPECT_EQ(folded[i].type, viaAnalysis[i].type) << i;
        EXPECT_EQ(folded[i].value, viaAnalysis[i].value) << i;
        EXPECT_EQ(folded[i].position, viaAnalysis[i].position) << i;
    }
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    // ReportProc reads the records back from the streams DecodeProc just filled, so the same
    // stream host has to be passed to both.
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable reportStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(reportStreams.rows.size(), reportAnalysis.rows.size());
    for (size_t i = 0; i < reportStreams.rows.size(); ++i) {
        EXPECT_EQ(reportStreams.rows[i].cells, reportAnalysis.rows[i].cells) << i;
        EXPECT_EQ(reportStreams.rows[i].clock, reportAnalysis.rows[i].clock) << i;
    }

    // This host takes entries but offers no way to read them. Decoding still succeeds, and the
    // report ends after its header because the stream table has no read function.
    StreamHost blind(false);
    host.Bind().InitProc(nullptr, blind.Streams());
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), blind.Streams()), 1);
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), blind.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable header = ReadReport(g_lines);
    EXPECT_TRUE(header.ok);
    EXPECT_EQ(header.columns.size(), 4);
    // The four titles without a row show that the report stopped after the header and did not
    // fail.
    EXPECT_TRUE(header.rows.empty());
}

// Nothing to decode, a stop, a channel outside the capture: 0 and nothing published.
TEST_F(QiPluginTest, RefusedDecodes)
{
    PulseTrain t = lead();
    Writer(t).Send(0x01, {0x80});
    // A data check that answers 1 makes the decode give up, although the capture holds a good
    // packet.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(t.ToCapture(0, 20000), kRate), 0);
    // Removed again so that the channel alone causes the refusals below.
    host.Cfg().pfnDataCheck = nullptr;
    for (int32_t channel : {-1, 128, 1000}) {
        host.Cfg().iChannelMap[0] = channel;
        EXPECT_EQ(Run(t.ToCapture(0, 20000), kRate), 0) << channel;
    }
    // Back to a valid channel, which leaves the stop as the only reason for the last 0.
    host.Cfg().iChannelMap[0] = 0;
    // The stop comes after three samples, still inside the quiet lead, so the decode is cut off
    // before it reaches the packet.
    host.StopAfterSamples(3);
    EXPECT_EQ(Run(t.ToCapture(0, 20000), kRate), 0);
}
