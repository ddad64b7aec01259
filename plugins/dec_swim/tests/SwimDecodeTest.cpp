// The SWIM plug-in as a host runs it, on lines written from the interface's description: the
// entry trains, command and byte frames at low and high speed with their header, parity and
// acknowledge records, acknowledges as frames of their own, NACKs, wrong parities, frames of
// unexpected length; labels, the plug-in record, names, and the stream entries against Analysis.
#include "plugins/dec_swim/tests/SwimBus.h"
#include "plugins/dec_swim/tests/SwimHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace SwimBus;

namespace {

// The code of the record that closes a frame or a pulse train; its label text is IDLE.
constexpr uint32_t kMark = 0x01000000;

// Keeps the order and drops the pulse train codes, which have nothing set from bit 20 up: 0x20000
// goes, while 0x80400701 and the mark 0x01000000 stay. Tests that start with Entry() can then
// compare frames alone.
std::vector<uint32_t> withoutPulses(const std::vector<uint32_t> &codes)
{
    std::vector<uint32_t> out;
    for (uint32_t c : codes)
        if (c & 0xFFF00000u)
            out.push_back(c);
    return out;
}

} // namespace

class SwimTest : public SwimHostFixture
{
};

TEST_F(SwimTest, EntryTrain1kHz)
{
    Writer w(kRate);
    w.High(100);
    const int64_t start = w.Now();
    w.Pulses(4, 1000);
    // The last pulse leaves the line high for 500 µs, so this low makes a period of 3 ms between
    // rising edges, which ends the train.
    w.Low(2500); // a period no train has
    w.High(3000);
    const std::vector<Record> r = Decode(w.Finish());
    ASSERT_EQ(r.size(), 2u) << Dump(r);
    // The train's first period starts at its first rising edge (half a period in).
    EXPECT_EQ(r[0].first, 0x20000u);
    // Half a period at 1 kHz is 500 µs, or 25000 samples at 50 MHz. One sample of tolerance allows
    // for rounding.
    EXPECT_NEAR(double(r[0].second), double(start + 25000), 1) << Dump(r);
    EXPECT_EQ(r[1].first, kMark);
}

// A period of 1.1 ms lies between 1 ms and 1.33 ms and is accepted as both, so the same four
// pulses give a 1KHz record (0x20000) and a 0.75KHz record (0x10000) before a single mark.
TEST_F(SwimTest, PeriodOf1_1msMatchesTwoTrains)
{
    Writer w(kRate);
    w.High(100);
    w.Pulses(4, 1000.0 / 1.1);
    w.Low(2500); // a period no train has
    w.High(3000);
    const std::vector<Record> r = Decode(w.Finish());
    EXPECT_EQ(CodesOf(r), (std::vector<uint32_t>{0x20000, 0x10000, kMark})) << Dump(r);
}

TEST_F(SwimTest, FrameTable)
{
    struct Case {
        const char *name;
        bool highSpeed;
        std::function<void(Writer &)> write;
        // The top byte is the kind of frame: 0x80 command, 0x40 length, 0x20, 0x10 and 0x08 the
        // address bytes from the high one down, 0x04 data. The next digit is the field: 8 header,
        // 4 value, 2 parity, 1 acknowledge. In a value, 0x400 means an acknowledge bit was seen,
        // 0x200 that it was 1, and 0x100 that the parity was right. In a parity record, bit 0 is
        // the bit on the line and bit 1 tells that it was right.
        std::vector<uint32_t> codes;
    } cases[] = {
        {"ROTF with its acknowledge in the frame, then a length", false,
         [](Writer &w) {
             // With no gap the acknowledge is the sixth bit of the same frame. ROTF is 001, so its
             // parity is 1: value 0x701 and parity record 3.
             w.Command(1, 1, 0);
             w.High(6);
             w.Byte(3, 1, 0);
         },
         {0x80800000, 0x80400701, 0x80200003, 0x80100001, kMark, 0x40800000, 0x40400703, 0x40200002, 0x40100001,
          kMark}},
        {"ROTF, acknowledged after a gap, and its length acknowledged in the 16 µs window", true,
         [](Writer &w) {
             w.Command(1, 1, 6);
             w.High(6);
             w.Byte(0x10, 1, 6);
             w.High(2);
             // The first address byte without an acknowledge: its value carries 0x100 alone, and
             // no acknowledge record comes before the mark.
             w.Byte(0x00, -1);
             w.High(120);
         },
         {0x80800000, 0x80400701, 0x80200003, 0x80100001, kMark, 0x40800000, 0x40400710, 0x40200003, 0x40100001,
          kMark, 0x20800000, 0x20400100, 0x20200002, kMark}},
        {"a command NACKed by a 0 after more than 4 µs", false,
         [](Writer &w) {
             // The acknowledge bit is there but 0, so the value has 0x400 and 0x100 without 0x200:
             // 0x502 for command 2.
             w.Command(2, 0, 6);
             w.High(6);
         },
         {0x80800000, 0x80400502, 0x80200003, 0x80100000, kMark}},
        {"a ten-bit byte frame and a long idle: no acknowledge", false,
         [](Writer &w) {
             // No command comes before this byte, so it is expected as data (0x04). 0x5A has four
             // ones, so its parity bit is 0 and the parity record reads 2.
             w.Byte(0x5A, -1);
             w.High(150);
         },
         {0x04800000, 0x0440015A, 0x04200002, kMark}},
        {"a wrong parity", false,
         [](Writer &w) {
             // Command 0 needs parity 0 and gets 1, so the parity record is 1 without the "right"
             // bit, and the value 0x600 lacks 0x100.
             w.Command(0, 1, 0, true);
             w.High(6);
         },
         {0x80800000, 0x80400600, 0x80200001, 0x80100001, kMark}},
        {"a frame of unexpected length, then no command until the line idles", false,
         [](Writer &w) {
             // Three bits fit neither a command nor a byte frame. The command 6 µs later must not
             // be decoded either; after 150 µs of idle line the same command gives its records
             // again.
             for (int i = 0; i < 3; ++i)
                 w.Bit(1);
             w.High(6);
             w.Command(1, 1, 0);
             w.High(150);
             w.Command(1, 1, 0);
             w.High(6);
         },
         {kMark, kMark, 0x80800000, 0x80400701, 0x80200003, 0x80100001, kMark}},
    };
    // Each case gets a writer of its own, so the line state and time of one case cannot reach the
    // next.
    for (const Case &c : cases) {
        Writer w(kRate, c.highSpeed);
        w.High(200);
        c.write(w);
        const std::vector<Record> r = Decode(w.Finish());
        EXPECT_EQ(CodesOf(r), c.codes) << c.name << "\n" << Dump(r);
    }
}

TEST_F(SwimTest, RecordPositions)
{
    Writer w(kRate);
    w.High(200);
    // Without a gap the six bits run on from each other: starts[0] is the header, 1 to 3 the
    // command bits, 4 the parity and 5 the acknowledge.
    w.Command(1, 1, 0);
    w.High(6);
    const std::vector<int64_t> starts = w.Starts();
    const std::vector<Record> r = Decode(w.Finish());
    ASSERT_EQ(r.size(), 5u) << Dump(r);
    const int64_t period = starts[1] - starts[0];
    EXPECT_EQ(r[0].second, starts[0]);
    EXPECT_EQ(r[1].second, starts[1]);
    EXPECT_EQ(r[2].second, starts[4]);
    EXPECT_EQ(r[3].second, starts[5]);
    // The mark has no falling edge of its own. It is expected one bit period after the start of
    // the acknowledge bit.
    EXPECT_EQ(r[4].second, starts[5] + period);
}

TEST_F(SwimTest, WholeSessionKinds)
{
    Writer w(kRate);
    w.Entry();
    w.Command(0); // SRST
    w.High(6);
    w.Access(2, 0x007F80, {0xA0});
    w.Access(1, 0x008000, {1, 2, 3});
    const std::vector<uint32_t> codes = withoutPulses(CodesOf(Decode(w.Finish())));
    std::vector<uint32_t> values;
    // Takes the value records only and clears their field digit, so that 0x80400702 becomes
    // 0x80000702. The result is one entry per frame: one for SRST, six for the one-byte write and
    // eight for the three-byte read.
    for (uint32_t c : codes)
        if ((c & 0x00F00000u) == 0x00400000u)
            values.push_back(c & 0xFF0007FFu);
    EXPECT_EQ(values, (std::vector<uint32_t>{0x80000700, 0x80000702, 0x40000701, 0x20000700, 0x1000077F, 0x08000780,
                                             0x040007A0, 0x80000701, 0x40000703, 0x20000700, 0x10000780, 0x08000700,
                                             0x04000701, 0x04000702, 0x04000703}));
}

TEST_F(SwimTest, LabelsAndColours)
{
    // The label colours come from the 4-bit digits of this word, for example 2 for commands, 4 for
    // data, 14 for a wrong parity and 8 for a NACK. Colour 11, for a right parity and an ACK, is
    // not among its digits.
    host.Cfg().dwSettings[1] = 0x0DC624E8;
    struct Case {
        uint32_t code;
        const char *text;
        int colour; // palette index
    } cases[] = {
        {0x80400701, "ROTF(1)", 2},   {0x80200003, "Parity(1)", 11}, {0x80200001, "Parity(1)", 14},
        {0x80100000, "NACK(0)", 8},   {0x80100001, "ACK(1)", 11},    {0x80800000, "CMD", 6},
        {0x40800000, "Length", 6},    {0x10800000, "Address", 6},    {0x04800000, "Data", 6},
        {0x40400714, "20(14)", 2},    {0x0840077F, "7F", 2},         {0x044007A5, "A5", 4},
        {0x80000, "2KHz", 12},        {0x20000, "1KHz", 13},         {0x40000, "1.5KHz", 12},
        {0x10000, "0.75KHz", 13},
    };
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        EXPECT_TRUE(l.has) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(c.colour)) << c.text;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(c.colour)) << c.text;
    }
    // The mark has a text but reports no label, so has and text are checked apart.
    const DecodeLabel idle = host.Label(kMark);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, QStringLiteral("IDLE"));
}

TEST_F(SwimTest, PluginRecordNamesAndColumns)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "SWIM");
    // The identity field is read here as a run of 32-bit column widths. The fourteen up to 700
    // match in number the report columns after Clock.
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    const int32_t expected[17] = {90, 50, 40, 40, 40, 30, 30, 30, 30, 30, 30, 30, 30, 700, 80, 80, 0};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.DisplayName(), QStringLiteral("SWIM"));
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    host.Cfg().iChannelMap[0] = 3;
    host.Cfg().iChannelMap[1] = 4;
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("3 Swim"));
    EXPECT_EQ(host.ChannelName(1), QStringLiteral("4 Rst"));
    EXPECT_EQ(host.ReportColumns(),
              QStringLiteral("Clock,Command,Len(Dec),A0,A1,A2,D0,D1,D2,D3,D4,D5,D6,D7,Information"));
    // Into a 20-byte buffer the titles stay within it, terminated.
    char small[32];
    // The filler shows any byte written past the 20 that are offered: 19 characters and the
    // terminator must fit, and the other 12 bytes must stay as they are.
    std::memset(small, 'x', sizeof small);
    host.Bind().GetReportColumnStr(&host.Cfg(), small, 20);
    EXPECT_EQ(std::string(small), std::string("Clock,Command,Len(D"));
    for (size_t i = 20; i < sizeof small; ++i)
        EXPECT_EQ(small[i], 'x') << i;
}

TEST_F(SwimTest, DefaultSettingsLeaveTheBlock)
{
    // The call must report success and still leave each byte of the block as it was.
    _PLUGINCFG before = host.Cfg();
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(std::memcmp(&before, &host.Cfg(), sizeof before), 0);
}

TEST_F(SwimTest, StreamsGiveAnalysisRecords)
{
    Writer w(kRate);
    w.Entry();
    w.Access(2, 0x007F80, {0xA0, 0x01});
    const std::vector<Record> records = Decode(w.Finish());
    // A lower bound on the records, so that the comparison below cannot pass on two nearly empty
    // lists.
    ASSERT_GT(records.size(), 20u);
    // Must follow Decode, because it serves the capture that the last run used.
    ServeOutside();
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    std::vector<int64_t> positions;
    for (const Record &r : records)
        positions.push_back(r.second);
    EXPECT_EQ(streams.Positions(), positions);
}
