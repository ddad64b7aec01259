// The sideband plug-in loaded from build/plugin/x64 on generated SBTX/SBRX lines: the records of
// the transaction decoder, the published line, the refusals and the shell's answers.
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

using namespace SbTest;

namespace {

// Runs generated captures through the plug-in and compares records, which are pairs of a code and
// a sample position. Settings in host.Cfg() last from one decode to the next within a test, so a
// changed flag also affects the runs after it.
class SbChannelDecodeTest : public PluginHostFixture
{
protected:
    SbChannelDecodeTest() : PluginHostFixture("dec_sbchannel", kRate) {}

    // The kinds of the published records, idle ones left out.
    std::vector<uint32_t> Kinds(const Capture &capture)
    {
        // The low eight bits of a code are its kind and 0 is idle. Leaving idle out lets the
        // expected lists ignore where gaps fall.
        std::vector<uint32_t> kinds;
        for (const Record &r : Decode(capture))
            if ((r.first & 0xFF) != 0)
                kinds.push_back(r.first & 0xFF);
        return kinds;
    }
    void SetFlag(uint16_t bit, bool on)
    {
        // The operators work in int, so the result is cast back to the width of the flags word.
        // Other flags stay as they were.
        uint16_t &w = host.Cfg().wDecoderFlags;
        w = uint16_t(on ? w | bit : w & ~bit);
    }
};

// The kinds are written as plain numbers and not as the enum names, so renumbering a kind makes
// the test fail.
struct KindCase {
    const char *name;
    std::vector<uint32_t> bytes;
    std::vector<uint32_t> kinds;
    bool usb4v2 = true;
};


// The kind of a payload byte is 26 plus its count, with the STX as 1. In the AT command the six
// bytes give 28 to 33, then come 19 and 20 for the CRC, 18 for the closing DLE and 22 for ETX.
TEST_F(SbChannelDecodeTest, TransactionBytesBecomeTheirSymbolKinds)
{
    // With false the last two bytes do not match the CRC, so they stay payload and carry the count
    // on to 34 and 35.
    std::vector<uint32_t> wrongCrc = Transaction(0x01, {0x0F, 0x84, 1, 2, 3, 4}, false);
    // No DLE ETX follows the 70 bytes, so it is the length limit that has to end this transaction.
    std::vector<uint32_t> longPayload{0xFE, 0x01};
    for (int i = 0; i < 70; ++i)
        longPayload.push_back(0x11);
    std::vector<uint32_t> longKinds{6, 9};
    // w = 2 is the first byte after the STX and w = 69 the last one allowed: 68 kinds, from 28 to
    // 95.
    for (int w = 2; w <= 69; ++w)
        longKinds.push_back(uint32_t(26 + w));
    longKinds.push_back(21); // the 69th payload byte is past the limit
    longKinds.push_back(21); // and the one after it belongs to nothing
    // In the escaped case, the 18 in front of 30 is the escaping DLE, and the pair counts as one
    // payload byte. In the list of STX kinds, 0xFE 0x40 closes each empty payload as ETX. The
    // final 0x33 after the inner STX gives 21 because that STX ends one payload without opening
    // another.
    const std::vector<KindCase> cases = {
        {"AT command with CRC", Transaction(0x01, {0x0F, 0x84, 1, 2, 3, 4}),
         {6, 9, 28, 29, 30, 31, 32, 33, 19, 20, 18, 22}},
        {"wrong CRC is payload", wrongCrc, {6, 9, 28, 29, 30, 31, 32, 33, 34, 35, 18, 22}},
        {"escaped DLE", Transaction(0x01, {0x0F, 0x81, 0xFE}), {6, 9, 28, 29, 18, 30, 19, 20, 18, 22}},
        {"LSE and CLSE", {0xFE, 0x81, 0x7E}, {6, 7, 8}},
        {"wrong complement", {0xFE, 0x81, 0x7F}, {6, 7, 21}},
        {"ELSE under USB4 2.0", {0xFE, 0x88, 0x77}, {6, 23, 24}},
        {"no ELSE under USB4 1.0", {0xFE, 0x88, 0x77}, {6, 7, 8}, false},
        {"STX kinds", {0xFE, 0x00, 0xFE, 0x40, 0xFE, 0x41, 0xFE, 0x40, 0xFE, 0x60, 0xFE, 0x40, 0xFE, 0x42, 0xFE, 0x40},
         {6, 10, 18, 22, 6, 11, 18, 22, 6, 12, 18, 22, 6, 13, 18, 22}},
        {"DLE 11b byte", {0xFE, 0xC0, 0x55}, {6, 21, 21}},
        {"byte before any DLE", {0x55, 0xFE, 0xFE, 0x81, 0x7E}, {21, 6, 6, 7, 8}},
        {"STX inside a payload ends it", {0xFE, 0x01, 0x0F, 0xFE, 0x02, 0x33}, {6, 9, 28, 18, 10, 21}},
        {"70 payload bytes", longPayload, longKinds},
    };
    for (const KindCase &c : cases) {
        // Set anew for each case, as the flag would otherwise carry over from the case before.
        SetFlag(SbChannel::kUsb4v2, c.usb4v2);
        Lines lines;
        lines.tx.AddBytes(c.bytes, 2);
        EXPECT_EQ(Kinds(lines.Build()), c.kinds) << c.name;
    }
}

// Uses Decode and not Kinds, so idle records take part in the checks of line and order as well.
TEST_F(SbChannelDecodeTest, RecordsCarryTheByteAndTheLineAndKeepTimeOrder)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    const auto records = Decode(lines.Build());
    ASSERT_FALSE(records.empty());
    std::vector<uint32_t> bytes;
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(records[i].first & SbChannel::kTxRecord);
        if (i) {
            // The comparison is strict: two neighbouring records may not share a position, even
            // when one of them is idle.
            EXPECT_LT(records[i - 1].second, records[i].second);
        }
        if ((records[i].first & 0xFF) != 0)
            bytes.push_back((records[i].first >> 8) & 0xFF);
    }
    EXPECT_EQ(bytes, (std::vector<uint32_t>{0xFE, 0x81, 0x7E}));
    // Each byte is recorded at its frame end: 9.8 bit times after its start edge, within a sample.
    const double r = 50.0 * 0.9984;
    // Advances on recorded bytes alone, so it keeps pointing at the matching sent byte although
    // idle records lie between them.
    size_t byte = 0;
    for (const auto &rec : records)
        if ((rec.first & 0xFF) != 0) {
            // r is 49.92 samples, so the expected distance from the start edge is 9.8 * 49.92,
            // about 489 samples.
            EXPECT_NEAR(double(rec.second), double(lines.tx.StartOf(byte)) + 9.8 * r, 1.5);
            ++byte;
        }
}

// The two captures place 0x84 at the same point of the same transaction, 31 and then 25 bit times
// after the frame before it, so the length of the gap alone makes the difference.
TEST_F(SbChannelDecodeTest, GapsOfThirtyBitTimesDropAnOpenTransaction)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x01, 0x0F}, 2);
    lines.tx.AddBytes({0x84}, 31); // start edge 31 bit times after the last frame
    lines.tx.AddBytes({0x01, 0x02}, 2);
    // 0x0F was recorded before the gap and keeps its 28. Afterwards the decoder waits for a DLE
    // again, so 0x84, 0x01 and 0x02 all come out as 21.
    EXPECT_EQ(Kinds(lines.Build()), (std::vector<uint32_t>{6, 9, 28, 21, 21, 21}));
    // A short gap leaves the transaction open.
    Lines near;
    near.tx.AddBytes({0xFE, 0x01, 0x0F}, 2);
    near.tx.AddBytes({0x84}, 25);
    // 0x84 is still the second payload byte here: 26 + 3 = 29.
    EXPECT_EQ(Kinds(near.Build()), (std::vector<uint32_t>{6, 9, 28, 29}));
}

TEST_F(SbChannelDecodeTest, AFrameCutByTheRangeEndIsNotRecorded)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    // The shorter capture cuts into the frame of 0x7E, so CLSE is missing while DLE and LSE
    // remain. The second build holds that frame whole.
    EXPECT_EQ(Kinds(lines.Build(-4)), (std::vector<uint32_t>{6, 7}));
    EXPECT_EQ(Kinds(lines.Build(1)), (std::vector<uint32_t>{6, 7, 8}));
}

TEST_F(SbChannelDecodeTest, ReversedRangeChoicesDecodeTheSameRange)
{
    Lines lines;
    lines.tx.AddBytes({0x11, 0x22}, 2);
    lines.tx.AddBytes({0xFE}, 40);
    lines.tx.AddBytes({0x81, 0x7E}, 2);
    lines.tx.AddBytes({0x33}, 40);
    const Capture capture = lines.Build();
    // Sent bytes are numbered from 0 across the AddBytes calls, so 2 is 0xFE and 5 is 0x33. 100
    // samples are about two bit times, which puts both marks in the 40-bit idle stretches and
    // clear of any frame.
    const int64_t from = lines.tx.StartOf(2) - 100, to = lines.tx.StartOf(5) - 100;
    host.Cfg().i64Marks[1] = from; // trigger cursor
    host.Cfg().i64Marks[2] = to;   // cursor A
    // The two lowest groups of four bits choose the two ends of the range: 0x21 here, and 0x12 for
    // the same marks swapped.
    host.Cfg().dwSettings[0] = 1 | 2 << 4;
    const auto forward = Decode(capture);
    host.Cfg().dwSettings[0] = 2 | 1 << 4;
    const auto reversed = Decode(capture);
    // Compares whole records, so positions and idle records must agree too, not just the kinds.
    EXPECT_EQ(forward, reversed);
    std::vector<uint32_t> kinds;
    for (const auto &r : forward)
        if ((r.first & 0xFF) != 0)
            kinds.push_back(r.first & 0xFF);
    // Had 0x11, 0x22 or 0x33 been inside the range, the list would hold a 21 for it.
    EXPECT_EQ(kinds, (std::vector<uint32_t>{6, 7, 8}));
}

TEST_F(SbChannelDecodeTest, PublishedLineFollowsTheRxAndShownLineBits)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    lines.rx.AddBytes({0xFE, 0x01, 0x0F, 0x04}, 30);
    const Capture capture = lines.Build();
    // Joins the line bits of all records. Equality with a single bit then shows that there are
    // records and that none of them came from the other line.
    auto lineOf = [&](const std::vector<Record> &records) {
        uint32_t bits = 0;
        for (const Record &r : records)
            bits |= r.first & (SbChannel::kTxRecord | SbChannel::kRxRecord);
        return bits;
    };
    EXPECT_EQ(lineOf(Decode(capture)), SbChannel::kTxRecord);
    // Stays set until the end of the test, so the last check asks for SB RX as the shown line
    // while RX is off.
    SetFlag(SbChannel::kShowRx, true);
    const auto rx = Decode(capture);
    EXPECT_EQ(lineOf(rx), SbChannel::kRxRecord);
    // With SB RX off its records are not decoded: SB TX is published even with bit 2.
    SetFlag(SbChannel::kRxLine, false);
    EXPECT_EQ(lineOf(Decode(capture)), SbChannel::kTxRecord);
}

// One thing is wrong at a time: first a good capture with a rate of 0, then a good rate with no
// samples.
TEST_F(SbChannelDecodeTest, RateZeroAndAnEmptyCaptureGiveNoRecords)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    EXPECT_EQ(Run(lines.Build(), 0), 0);
    EXPECT_EQ(Run(Capture(), kRate), 0);
}

TEST_F(SbChannelDecodeTest, BitPeriodIsPublishedOnlyWithTheScaleOption)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    // Cleared so that the 0 expected after the first run cannot come from an earlier value; that
    // run has the option at its default, off.
    host.Cfg().dwHostWord252 = 0;
    Run(lines.Build(), kRate);
    EXPECT_EQ(host.Cfg().dwHostWord252, 0u);
    SetFlag(SbChannel::kScale, true);
    Run(lines.Build(), kRate);
    // 50000000 samples a second over 1000000 bits a second is 50 samples a bit.
    EXPECT_EQ(host.Cfg().dwHostWord252, 50u);
}

TEST_F(SbChannelDecodeTest, ShellAnswers)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "USB4/TBT3 SB");
    EXPECT_EQ(host.DisplayName(), "USB4/TBT3 SB Channel");
    // A null target has to be answered with 0 and must not be written to.
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    // The field carries the address of an array of column widths. The pointer is taken once and
    // read both before and after a decode, which shows that the decode fills this same array in
    // place.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(widths[i], 0) << "before the first decode, column " << i;
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    Run(lines.Build(), kRate);
    const int32_t expected[10] = {70, 150, 200, 70, 70, 500, 110, 110, 300, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u) << "one channel although the decoder has two inputs";
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(host.ChannelName(5), QString("0 SBRX")) << "any index but 0 names SB RX, with its own map entry";
    EXPECT_EQ(host.ChannelName(0), QString("0 SBTX"));
    EXPECT_EQ(host.ChannelName(1), QString("1 SBRX"));
    EXPECT_EQ(host.ReportColumns(),
              QString("Clock,Channel,Transaction Type,Reg,Len,WnR,Payload(h),ASCII,C(E)LSE / CRC,Information"));
    EXPECT_EQ(host.Flags(), 0x4000009Cu);
    // Read after the decode above, so it also shows that a run leaves the default flags as they
    // were.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, SbChannel::kDefaultFlags);
    EXPECT_EQ(cfg.dwSettings[1], 0x76543210u);
    EXPECT_EQ(cfg.dwInputCount, 2u);
}

// A code is built as the decoder packs it, the kind with the byte shifted up by eight. No line bit
// is set, so the names must come out without one.
TEST_F(SbChannelDecodeTest, LabelsName)
{
    struct Case {
        uint32_t code;
        const char *text;
    };
    host.Cfg().dwRadix = kRadixHex;
    const Case cases[] = {{6 | 0xFE << 8, "DLE"}, {7 | 0x81 << 8, "LSE"}, {22 | 0x40 << 8, "ETX"},
                          {29 | 0x84 << 8, "LEN & WNR"}, {19 | 0x12 << 8, "LCRC"}};
    // Tests the start alone, because the value follows the name in the label.
    for (const Case &c : cases)
        EXPECT_TRUE(host.Label(c.code).text.startsWith(c.text)) << host.Label(c.code).text.toStdString();
    EXPECT_EQ(host.Label(0).text, QString("IDLE"));
    host.Cfg().wDecoderFlags = SbChannel::kSet | SbChannel::kRxLine; // USB4 1.0
    // Kind 28 is the first payload byte, which is the register number here: 0x0C is 12, Link
    // Configuration under the USB4 rules.
    EXPECT_TRUE(host.Label(28 | 0x0C << 8).text.startsWith("Link Configuration(")) << host.Label(28 | 0x0C << 8).text.toStdString();
    host.Cfg().wDecoderFlags = SbChannel::kSet | SbChannel::kTbt3;
    // The same kind under the TBT3 rules, with a number that names no register there.
    EXPECT_TRUE(host.Label(28 | 200 << 8).text.startsWith("Undefined("));
    // Short labels: the value alone, and still no idle text drawn.
    host.Cfg().dwFlags |= kCfgValueOnly;
    EXPECT_FALSE(host.Label(6 | 0xFE << 8).text.contains("DLE"));
}

} // namespace
