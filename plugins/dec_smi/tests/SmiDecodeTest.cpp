// The SMI plug-in as a host runs it, on lines written from the bus description: attention,
// select, direction, address and data records at their places, the end of a write and of a
// read with its chaining, partial closing bytes, Clk activity outside a transfer; the labels,
// the plug-in record, the channel names and column titles; the stream entries against Analysis.
#include "plugins/dec_smi/tests/SmiBus.h"
#include "plugins/dec_smi/tests/SmiHostFixture.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using namespace SmiBus;

namespace {

// One flag bit per record kind; an address or data byte is added in the low eight bits, so the
// address A5 is expected as 0x020000A5.
constexpr uint32_t kGap = 0x80000000, kAttn = 0x40000000, kSel = 0x20000000, kDesel = 0x10000000,
                   kRead = 0x08000000, kWrite = 0x04000000, kAddr = 0x02000000, kData = 0x01000000,
                   kAttnDesel = 0x00800000;

// The records as text for a failure message, one per line: the code in eight hex digits, the
// position in decimal, as in "020000a5 @191".
std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << std::setfill('0') << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

} // namespace

class SmiTest : public SmiHostFixture
{
};

// Checks the codes and their order; Positions checks where records lie. The lists open and close
// with kGap, for the line outside the transfers.
TEST_F(SmiTest, RecordTable)
{
    // A case sets the few fields that differ from Transfer's defaults, in a lambda called on the
    // spot. The deselected read puts 2 + 8 + 1 + 8 = 19 clocks on the line, and its 0xC3 comes out
    // right if the turnaround bit is skipped.
    struct Case {
        const char *name;
        std::vector<Transfer> transfers;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"attention, select, write and the address A5",
         {[] { Transfer t; t.address = 0xA5; t.endPulse = false; return t; }()},
         {kGap, kAttn, kSel, kWrite, kAddr + 0xA5, kGap}},
        {"a 16-bit write with its end pulse",
         {[] { Transfer t; t.address = 0x12; t.data = {0x34, 0x56}; return t; }()},
         {kGap, kAttn, kSel, kWrite, kAddr + 0x12, kData + 0x34, kData + 0x56, kAttnDesel, kGap}},
        {"deselect and a read: the turnaround clock is dropped",
         {[] { Transfer t; t.deselect = true; t.write = false; t.address = 0x80; t.data = {0xC3}; return t; }()},
         {kGap, kAttn, kDesel, kRead, kAddr + 0x80, kData + 0xC3, kAttnDesel, kGap}},
        {"a read chains into the next select bit",
         {[] { Transfer t; t.write = false; t.address = 0x01; t.data = {0xFF}; return t; }(),
          [] { Transfer t; t.attention = false; t.address = 0x02; t.data = {0x0F}; return t; }()},
         {kGap, kAttn, kSel, kRead, kAddr + 0x01, kData + 0xFF, kAttnDesel, kSel, kWrite, kAddr + 0x02, kData + 0x0F,
          kAttnDesel, kGap}},
        {"a closing byte of 3 bits, right-aligned",
         {[] { Transfer t; t.address = 0x40; t.data = {0x11}; t.tailBits = 3; t.tail = 0x5; return t; }()},
         {kGap, kAttn, kSel, kWrite, kAddr + 0x40, kData + 0x11, kData + 0x05, kAttnDesel, kGap}},
        {"a closing byte of 1 bit: no record",
         {[] { Transfer t; t.address = 0x40; t.data = {0x11}; t.tailBits = 1; t.tail = 1; return t; }()},
         {kGap, kAttn, kSel, kWrite, kAddr + 0x40, kData + 0x11, kAttnDesel, kGap}},
        {"a transfer cut by the range end leaves its partial byte",
         {[] { Transfer t; t.address = 0x40; t.data = {0x22}; t.tailBits = 5; t.endPulse = false; return t; }()},
         {kGap, kAttn, kSel, kWrite, kAddr + 0x40, kData + 0x22, kGap}},
    };
    for (const Case &c : cases) {
        Writer w;
        w.Idle(2);
        for (const Transfer &t : c.transfers)
            w.Write(t);
        const std::vector<Record> records = Decode(w.Finish());
        EXPECT_EQ(CodesOf(records), c.codes) << c.name << "\n" << dump(records);
    }
}

// With a period of 20 the attention falls at 81, and clocks[i] lies at 151 + 20 * i: select at
// 151, direction at 171, the address from 191, the data bytes from 351 and 511. The last clock is
// at 651 and the closing fall at 681.
TEST_F(SmiTest, Positions)
{
    Writer w(20);
    w.Idle(2);
    Transfer t;
    t.address = 0xA5;
    t.data = {0x34, 0x56};
    const int64_t attention = w.Write(t);
    const std::vector<int64_t> clocks = w.Clocks();
    const std::vector<int64_t> ends = w.EndEvents();
    const std::vector<Record> r = Decode(w.Finish());
    ASSERT_EQ(r.size(), 9u) << dump(r);
    EXPECT_EQ(r[0].second, 0);
    EXPECT_EQ(r[1].second, attention); // the first Data fall
    EXPECT_EQ(r[2].second, clocks[0]);
    EXPECT_EQ(r[3].second, clocks[1]);
    EXPECT_EQ(r[4].second, clocks[2]); // the address's first bit
    EXPECT_EQ(r[5].second, clocks[10]);
    EXPECT_EQ(r[6].second, clocks[18]);
    EXPECT_EQ(r[7].second, clocks.back()); // the last Clk transition before the end pulse
    EXPECT_EQ(r[8].second, ends.back());   // the ending event
}

// Clocks 0 and 1 are select and direction, 2 to 9 the address, 10 the turnaround. The byte 0x81
// therefore begins at clocks[11], sample 371, one period later than a write's first data bit.
TEST_F(SmiTest, ReadFirstByteStartsAtTheSecondDataClock)
{
    Writer w(20);
    w.Idle(2);
    Transfer t;
    t.write = false;
    t.address = 0x33;
    t.data = {0x81};
    w.Write(t);
    const std::vector<int64_t> clocks = w.Clocks();
    const std::vector<Record> r = Decode(w.Finish());
    ASSERT_EQ(r.size(), 8u) << dump(r);
    EXPECT_EQ(r[5].first, kData + 0x81);
    EXPECT_EQ(r[5].second, clocks[11]); // clocks[10] is the dropped turnaround
}

// Data stays high through both bursts, so no attention pulse arises; the 80 transitions and the
// idle between them fall into the one gap that opens the records.
TEST_F(SmiTest, ClockWithoutAttentionGivesOneGap)
{
    Writer w(20);
    w.Idle(2);
    w.ClockBurst(40);
    w.Idle(5);
    w.ClockBurst(40);
    const std::vector<Record> r = Decode(w.Finish());
    EXPECT_EQ(CodesOf(r), (std::vector<uint32_t>{kGap})) << dump(r);
}

TEST_F(SmiTest, ClockBurstBetweenTransfersGivesOneGap)
{
    Writer w(20);
    w.Idle(2);
    Transfer t;
    t.address = 0x10;
    t.data = {0xAA};
    t.write = false;
    w.Write(t);
    const std::vector<Record> first = Decode(w.Finish());
    // After a read, Clk activity is the next select bit; after a write's end it is a gap burst.
    Writer v(20);
    v.Idle(2);
    t.write = true;
    v.Write(t);
    v.Idle(3);
    // Twelve transitions would cover select, direction and the eight address bits with two to
    // spare, so a decoder that took them for a transfer would show extra records here.
    v.ClockBurst(12);
    v.Idle(3);
    t.address = 0x11;
    v.Write(t);
    const std::vector<Record> r = Decode(v.Finish());
    EXPECT_EQ(CodesOf(r), (std::vector<uint32_t>{kGap, kAttn, kSel, kWrite, kAddr + 0x10, kData + 0xAA, kAttnDesel,
                                                 kGap, kAttn, kSel, kWrite, kAddr + 0x11, kData + 0xAA, kAttnDesel,
                                                 kGap}))
        << dump(r);
    EXPECT_EQ(first.back().first, kGap);
}

TEST_F(SmiTest, LabelsAndColours)
{
    struct Case {
        uint32_t code;
        const char *longText, *shortText;
        int colourIndex; // -1: none
    } cases[] = {
        {kAttn, "ATTN", "AT", 0},         {kSel, "SEL", "S", 2},          {kDesel, "DESEL", "DS", 2},
        {kRead, "READ", "R", 3},          {kWrite, "WRITE", "W", 3},      {kAddr + 0x5A, "ADDR:5A", "5A", 7},
        {kData + 0x07, "DATA:07", "07", 6}, {kAttnDesel, "ATTN_DESEL", "AD", 0}, {kGap, "UNKNOWN", "U", 0},
    };
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        EXPECT_TRUE(l.has) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.longText);
        EXPECT_EQ(l.style, c.code == kGap ? 0u : 24u) << c.longText;
        const DecodeLabel s = host.Label(c.code, true);
        EXPECT_EQ(s.text.toStdString(), c.shortText);
    }
    // Colours follow the colour word.
    host.Cfg().dwSettings[1] = 0x00ABCDEF;
    // These labels must be taken while the changed word is in force, for comparison with those
    // under the default once it is put back. The digits ABCDEF differ from each other and, place
    // by place, from 067320, so a colour that ignored the word would fail.
    const DecodeLabel a = host.Label(kAttn), d = host.Label(kData + 1);
    const DecodeLabel a2 = host.Label(kAttnDesel);
    host.Cfg().dwSettings[1] = 0x00067320;
    EXPECT_NE(a.fillColor, host.Label(kAttn).fillColor);
    EXPECT_NE(d.fillColor, host.Label(kData + 1).fillColor);
    EXPECT_NE(a2.fillColor, a.fillColor);
    // No record kind's bit is set in this code, so no text is found for it.
    const DecodeLabel none = host.Label(0x00000001);
    EXPECT_TRUE(none.text.isEmpty());
}

TEST_F(SmiTest, PluginRecordNamesAndTitles)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 0x200u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "SMI");
    // The record carries the address of the plug-in's width table, not a copy. The pointer is
    // therefore kept, and the same thirteen numbers are read as zeros now and filled after the
    // decode.
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(widths[i], 0) << i; // before any decode with records

    Writer w;
    w.Idle(2);
    Transfer t;
    t.data = {1};
    w.Write(t);
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    // Eight widths for the eight titles after Clock in the report columns below: 80 for Sel/Desel,
    // 50 for the next six, 100 for Information; the other five stay zero.
    const int32_t expected[13] = {80, 50, 50, 50, 50, 50, 50, 100, 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.Cfg().iProgress, 1000);

    // The name is built from the mapped channel number, not the input's index; index 2 lies past
    // the two inputs and gives an empty name.
    host.Cfg().iChannelMap[0] = 5;
    host.Cfg().iChannelMap[1] = 9;
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("5 Clk"));
    EXPECT_EQ(host.ChannelName(1), QStringLiteral("9 Data"));
    EXPECT_EQ(host.ChannelName(2), QString());
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Sel/Desel,R/W,Addr,Data0,Data1,Data2,Data3,Information"));
}

TEST_F(SmiTest, DefaultsBlock)
{
    _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 1);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x00067320u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

// Two refusals on one capture: a channel that does not exist, then a data check that returns 1.
// The channel map is put right in between so that the second zero can come from the check alone.
TEST_F(SmiTest, RefusedCapturePublishesNothing)
{
    Writer w;
    w.Idle(2);
    w.Write(Transfer{});
    const Capture c = w.Finish();
    host.Cfg().iChannelMap[1] = 200; // no such channel
    EXPECT_EQ(Run(c, kRate), 0);
    host.Cfg().iChannelMap[1] = 1;
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(c, kRate), 0);
}

// Decode runs first, both for the reference records and because ServeOutside hands out the capture
// of the last run. InitProc then comes before DecodeProc, which fills the streams.
TEST_F(SmiTest, StreamsGiveAnalysisRecords)
{
    Writer w;
    w.Idle(2);
    Transfer t;
    t.address = 0x3C;
    t.data = {1, 2, 3, 4, 5, 6};
    w.Write(t);
    t.write = false;
    w.Write(t);
    const std::vector<Record> records = Decode(w.Finish());
    ASSERT_GT(records.size(), 10u);
    ServeOutside();
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // Eight bytes for an int64_t position, four for a uint32_t code; the two streams run in
    // parallel, so both are compared with the records below.
    EXPECT_EQ(streams.At(0).elemSize, 8);
    EXPECT_EQ(streams.At(1).elemSize, 4);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    std::vector<int64_t> positions;
    for (const Record &r : records)
        positions.push_back(r.second);
    EXPECT_EQ(streams.Positions(), positions);
}
