// The M-Bus plug-in as a host loads it (build/plugin/x64/dec_mbus.so) on generated lines: the
// line decoder's cases as a table (parity, short pulses, back-to-back characters, breaks, the
// range, polarity and bit rate), telegrams on one and two lines, one capture decoded twice, the
// exports and the labels.
#include "plugins/dec_mbus/tests/MBusHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace MBusTest;

namespace {

// A record as the tests compare it: the code, and the position within `slack` samples.
struct Want {
    uint32_t code;
    int64_t position;
    int64_t slack = 0;
};

::testing::AssertionResult matches(const std::vector<Record> &got, const std::vector<Want> &want)
{
    std::string all;
    for (const Record &r : got)
        all += testing::PrintToString(std::make_pair(std::to_string(r.first), r.second)) + " ";
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " records, want " << want.size() << ": " << std::hex << all;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].first != want[i].code || std::llabs(got[i].second - want[i].position) > want[i].slack)
            return ::testing::AssertionFailure() << "record " << i << ": " << std::hex << got[i].first << " at "
                                                 << std::dec << got[i].second << ", want " << std::hex << want[i].code
                                                 << " at " << std::dec << want[i].position << "; all " << all;
    return ::testing::AssertionSuccess();
}

// Samples of `bits` bit times at the generator's rate.
int64_t bits(double n, double baud) { return int64_t(n * double(kRate) / baud + 0.5); }

} // namespace

TEST_F(MBusHostTest, LineCases)
{
    constexpr double kBaud = 2400;
    struct Case {
        const char *what;
        std::function<void(UartLineGenerator &)> write;
        Word0 settings;
        // From the generator: the wanted records.
        std::function<std::vector<Want>(const UartLineGenerator &)> want;
    };
    // Where a character's stop bit ends: its bits are timed from the edge that begins their
    // pulse in whole bit periods (416 samples, not 416.7), a few samples early.
    const auto endOf = [](const UartLineGenerator &g, size_t i) { return g.StartOf(i) + bits(11, kBaud); };
    Word0 odd;
    odd.parity = 1;
    Word0 none;
    none.parity = 0;
    const Case cases[] = {
        {"68h with even parity", [](UartLineGenerator &g) { g.AddBytes({0x68}, 20); }, {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x68, 0xD), g.StartOf(0)}, {kGap, endOf(g, 0), 8}};
         }},
        {"68h with odd parity selected", [](UartLineGenerator &g) { g.AddBytes({0x68}, 20); }, odd,
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x68, 0xD) | 0x8000000, g.StartOf(0)}, {kGap, endOf(g, 0), 8}};
         }},
        {"a wrong parity bit", [](UartLineGenerator &g) { g.Add({0x10, 20, true, false}); }, {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x10, 0xE) | 0x8000000, g.StartOf(0)}, {kGap, endOf(g, 0), 8}};
         }},
        {"a pulse shorter than half a bit adds no bit",
         [](UartLineGenerator &g) {
             g.AddBreak(0.3, 20);
             g.AddBytes({0x10}, 3);
         },
         {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x10, 0xE), g.StartOf(1)}, {kGap, endOf(g, 1), 8}};
         }},
        {"back to back: no gap marker between", [](UartLineGenerator &g) { g.AddBytes({0x10, 0x40}, 0); }, {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x10, 0xE), g.StartOf(0)}, {Char(0x40, 0xA), g.StartOf(1)},
                                      {kGap, endOf(g, 1), 8}};
         }},
        {"idle between: a gap marker where the stop bit ends", [](UartLineGenerator &g) { g.AddBytes({0x10, 0x40}, 3); },
         {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x10, 0xE), g.StartOf(0)}, {kGap, endOf(g, 0), 8},
                                      {Char(0x40, 0xA), g.StartOf(1)}, {kGap, endOf(g, 1), 8}};
         }},
        {"a break produces no character",
         [](UartLineGenerator &g) {
             g.AddBreak(20, 10);
             g.AddBytes({0x10}, 5);
         },
         {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x10, 0xE), g.StartOf(1)}, {kGap, endOf(g, 1), 8}};
         }},
        {"a stop bit at the active level produces no character",
         [](UartLineGenerator &g) {
             g.Add({0x00, 10, false, true});
             g.AddBytes({0xE5}, 5);
         },
         {},
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0xE5, 0xF), g.StartOf(1)}, {kGap, endOf(g, 1), 8}};
         }},
        {"no parity: ten bits a character", [](UartLineGenerator &g) { g.AddBytes({0x16}, 10); }, none,
         [&](const UartLineGenerator &g) {
             return std::vector<Want>{{Char(0x16, 0x5), g.StartOf(0)}, {kGap, g.StartOf(0) + bits(10, kBaud), 8}};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UartLineGenerator g(Format(kBaud, true), kMasterChannel);
        c.write(g);
        Configure(uint32_t(kBaud), c.settings);
        EXPECT_TRUE(matches(Decode(g.Build(20)), c.want(g)));
        EXPECT_EQ(host.Cfg().dwHostWord252, uint32_t(kRate / 2400));
    }
}

TEST_F(MBusHostTest, RangeBitRateAndPolarity)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05), 20);
    AddTelegram(g, ShortFrame(0x5B, 0x01), 40);
    const Capture capture = g.Build();
    // Cursor A after cursor B: the range between them, swapped.
    Word0 w;
    w.from = 2;
    w.to = 3;
    Configure(2400, w);
    host.Cfg().i64Marks[2] = g.StartOf(8) + 10;
    host.Cfg().i64Marks[3] = g.StartOf(3) - 10;
    std::vector<uint32_t> codes = CodesOf(Decode(capture));
    EXPECT_EQ(codes, (std::vector<uint32_t>{Char(0x45, 0x0), Char(0x16, 0x5), kGap, Char(0x10, 0xE), Char(0x5B, 0xA),
                                            Char(0x01, 0x9), kGap}));

    // The bit rate measured on the line; a fixed rate of 0 and a line without edges give the
    // closing gap marker alone.
    Word0 automatic;
    automatic.autoBaud = true;
    Configure(0, automatic);
    codes = CodesOf(Decode(capture));
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[0], Char(0x10, 0xE));
    EXPECT_EQ(codes[3], Char(0x45, 0x6));
    EXPECT_NEAR(double(host.Cfg().dwHostWord252), 416.0, 1.0);
    Configure(0);
    EXPECT_EQ(CodesOf(Decode(capture)), (std::vector<uint32_t>{kGap}));
    UartLineGenerator quiet(Format(2400, true), kMasterChannel);
    quiet.AddBreak(0, 2000);
    Configure(0, automatic);
    EXPECT_EQ(CodesOf(Decode(quiet.Build())), (std::vector<uint32_t>{kGap}));

    // Idle-low lines: given, and found by the polarity search (the line rests longest at its idle
    // level); an idle-high line is found too.
    UartLineGenerator low(Format(2400, false), kMasterChannel);
    AddTelegram(low, ShortFrame(0x40, 0x05), 20);
    AddTelegram(low, ShortFrame(0x7B, 0xFE), 40);
    const std::vector<uint32_t> lowCodes = {Char(0x10, 0xE), Char(0x40, 0xA), Char(0x05, 0x9), Char(0x45, 0x6),
                                            Char(0x16, 0x5), kGap, Char(0x10, 0xE), Char(0x7B, 0xA),
                                            Char(0xFE, 0x9), Char(0x79, 0x6), Char(0x16, 0x5), kGap};
    Word0 idleLow;
    idleLow.master = 2;
    Configure(2400, idleLow);
    EXPECT_EQ(CodesOf(Decode(low.Build())), lowCodes);
    Word0 autoPolarity;
    autoPolarity.master = 0;
    Configure(2400, autoPolarity);
    EXPECT_EQ(CodesOf(Decode(low.Build())), lowCodes);
    EXPECT_EQ(CodesOf(Decode(capture)).size(), 12u);
    // At 50 MS/s the search walks the whole capture: telegrams of mostly zero bytes hold more
    // low time than high, and the line still idles high.
    UartLineGenerator zeros(Format(9600, true, 50000000), kMasterChannel);
    AddTelegram(zeros, RequestUd2(), 20);
    AddTelegram(zeros, LongFrame(0x08, 0x01, 0x72, Join({VariableHeader(0, 0, 0, 0, 0, 0), Bytes(12, 0)})), 33);
    Configure(9600, autoPolarity);
    const std::vector<uint32_t> zeroCodes = CodesOf(Decode(zeros.Build(), 50000000));
    ASSERT_EQ(zeroCodes.size(), 5u + 1u + 33u + 1u);
    EXPECT_EQ(zeroCodes[0], Char(0x10, 0xE));
    EXPECT_EQ(zeroCodes[6], Char(0x68, 0xC));
    // A line whose long pulses are mostly low (its high pulses of one bit are 10 or 11 samples):
    // idle low, and its characters read.
    UartLineGenerator ff(Format(96000, false), kMasterChannel);
    for (int k = 0; k < 8; ++k)
        ff.AddBytes({0xFF}, 3);
    Configure(96000, autoPolarity);
    const std::vector<uint32_t> ffCodes = CodesOf(Decode(ff.Build()));
    ASSERT_FALSE(ffCodes.empty());
    EXPECT_EQ(ffCodes[0], Char(0xFF, 0x0));
    EXPECT_EQ(std::count(ffCodes.begin(), ffCodes.end(), Char(0xFF, 0x0)), 8);
}

TEST_F(MBusHostTest, TelegramsOnTwoLines)
{
    Lines l(2400);
    l.MasterSends(RequestUd2(0x01), 20);
    l.SlaveSends(SingleCharacter(), 11);
    l.MasterSends(LongFrame(0x53, 0x01, 0x51, {0x01, 0x7A, 0x05}), 33);
    l.SlaveSends(SingleCharacter(), 11);
    Configure(2400, {}, true);
    const std::vector<Record> records = Decode(l.Build());
    std::vector<uint32_t> want = {Char(0x10, 0xE), Char(0x5B, 0xA), Char(0x01, 0x9), Char(0x5C, 0x6),
                                  Char(0x16, 0x5), kGap, Char(0xE5, 0xF, 0, true), kGap};
    const Bytes send = LongFrame(0x53, 0x01, 0x51, {0x01, 0x7A, 0x05});
    const uint32_t kinds[] = {0xC, 0xB, 0xB, 0xC, 0xA, 0x9, 0x8, 0x7, 0x7, 0x7, 0x6, 0x5};
    const uint32_t itemsOf[] = {0, 0, 0, 0, 0, 0, 0, 0xE6, 0xE4, 0xDD, 0, 0};
    for (size_t i = 0; i < send.size(); ++i)
        want.push_back(Char(send[i], kinds[i], itemsOf[i]));
    want.push_back(kGap);
    want.push_back(Char(0xE5, 0xF, 0, true));
    want.push_back(kGap);
    EXPECT_EQ(CodesOf(records), want);
    // Without the Slave line its characters are not there.
    Configure(2400, {}, false);
    EXPECT_EQ(CodesOf(Decode(l.Build())).size(), want.size() - 4);
}

// The parser and the texts start afresh at every decode: a capture whose data send telegram ends
// inside a record gives the same records however often it is decoded.
TEST_F(MBusHostTest, OneCaptureDecodedTwiceGivesTheSameRecordsAndReport)
{
    UartLineGenerator g(Format(2400, true), kMasterChannel);
    AddTelegram(g, LongFrame(0x53, 0x01, 0x51, {0x04, 0x13, 0x01, 0x02}), 20);
    AddTelegram(g, LongFrame(0x53, 0x01, 0x51, {0x03, 0x04, 0x01, 0x13, 0x07}), 40);
    AddTelegram(g, MeterResponse(), 40);
    Word0 w;
    w.advanced = true;
    Configure(2400, w);
    const Capture capture = g.Build();
    const std::vector<Record> first = Decode(capture);
    const QByteArray firstReport = host.Report();
    const std::vector<Record> second = Decode(capture);
    EXPECT_EQ(second, first);
    EXPECT_EQ(host.Report(), firstReport);
    // The first telegram's record is continued by the second, within the capture.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first[21].first, Char(0x03, 0x7, 0xE2));
    EXPECT_EQ(first[23].first, Char(0x01, 0x7, 0xE6));
}

TEST_F(MBusHostTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MBus");
    host.Cfg().iChannelMap[0] = 3;
    host.Cfg().iChannelMap[1] = 5;
    EXPECT_EQ(host.ChannelName(0), "3 Master");
    EXPECT_EQ(host.ChannelName(1), "5 Slave");
    EXPECT_EQ(host.ChannelName(2), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Telegram Format,L Field(h),C Field(h),A Field(h),CI Field(h),User "
                                    "Data(h),Check Sum(h),Information");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);

    // DefaultSettings: the default words, and the whole option word 1.
    _PLUGINCFG &cfg = host.Cfg();
    for (int w = 0; w < 4; ++w)
        cfg.dwSettings[w] = 0xFFFFFFFF;
    cfg.dwInputCount = 2;
    cfg.wDecoderFlags = 0xFFFF;
    cfg.reserved406[0] = cfg.reserved406[1] = 0xFF;
    cfg.iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.dwSettings[0], 0x14100u); // even parity, as M-Bus lines are
    EXPECT_EQ(cfg.dwSettings[1], 0x06543210u);
    EXPECT_EQ(cfg.dwSettings[2], 9600u);
    EXPECT_EQ(cfg.dwSettings[3], 0xFFFFFFFFu);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    EXPECT_EQ(cfg.reserved406[0], 0u);
    EXPECT_EQ(cfg.reserved406[1], 0u);
    EXPECT_EQ(cfg.iDlgResult, 1);

    // Column widths: the user data column wider with the advanced report.
    const auto widths = [&] {
        const int32_t *w = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
        return std::vector<int32_t>(w, w + 9);
    };
    UartLineGenerator g(Format(9600, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05));
    Configure(9600);
    Decode(g.Build());
    EXPECT_EQ(widths(), (std::vector<int32_t>{140, 70, 100, 70, 160, 200, 120, 400, 0}));
    Word0 advanced;
    advanced.advanced = true;
    Configure(9600, advanced);
    Decode(g.Build());
    EXPECT_EQ(widths(), (std::vector<int32_t>{140, 70, 100, 70, 160, 400, 120, 400, 0}));
}

TEST_F(MBusHostTest, Labels)
{
    UartLineGenerator g(Format(9600, true), kMasterChannel);
    AddTelegram(g, ShortFrame(0x40, 0x05));
    Configure(9600);
    host.Cfg().dwSettings[1] = 0x06543210;
    Decode(g.Build()); // fills the colour table
    struct Case {
        uint32_t code;
        uint32_t radix;
        bool valueOnly;
        const char *text;
    } const cases[] = {
        {Char(0x10, 0xE), 0, false, "S: 10h"},
        {Char(0x40, 0xA), 0, false, "C: 40h"},
        {Char(0x05, 0x9), 0, false, "A: 05h"},
        {Char(0x45, 0x6), 0, false, "CS: 45h"},
        {Char(0x16, 0x5), 0, false, "Stop: 16h"},
        {Char(0x03, 0xB), 0, false, "L: 03h"},
        {Char(0x72, 0x8), 0, false, "CI: 72h"},
        {Char(0x12, 0x7, 0xE2), 0, false, "D: 12h"},
        {Char(0x68, 0xC), 0, false, "S: 68h"},
        {Char(0xE5, 0xF, 0, true), 0, false, "S: E5h"},
        {Char(0x33, 0x0), 0, false, "33h"},
        {Char(0x12, 0x7) | 0x8000000, 0, false, "D: 12h, E"},
        {Char(0x45, 0x6) | 0x4000000, 0, false, "CS: 45h, E"},
        {Char(0x12, 0x7) | 0x8000000, 0, true, "12h"},
        {Char(0x12, 0x7), 1, false, "D: 18 "},
        {Char(0x12, 0x7), 3, false, "D: 00010010b"},
        {Char(0x41, 0x7), 4, false, "D: 'A' "},
    };
    for (const Case &c : cases) {
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel label = host.Label(c.code, c.valueOnly);
        EXPECT_TRUE(label.has) << c.text;
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.style, 24u) << c.text;
    }
    host.Cfg().dwRadix = 0;
    const DecodeLabel gap = host.Label(kGap);
    EXPECT_FALSE(gap.has);
    EXPECT_EQ(gap.style, 0u);
    EXPECT_EQ(gap.text, "UNKNOWN");
    EXPECT_FALSE(host.Label(0x30000010).has);
    // The colour table's entries: start 0, L 1, C 2, A 3, CI 4, data 5, check sum 6.
    const uint32_t fills[7] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC};
    const uint32_t byKind[][2] = {{0xE, 0}, {0xB, 1}, {0xA, 2}, {0x9, 3}, {0x8, 4}, {0x7, 5}, {0x6, 6}, {0x5, 0}, {0x0, 5}};
    for (const auto &k : byKind)
        EXPECT_EQ(host.Label(Char(0x11, k[0])).fillColor, fills[k[1]]) << k[0];
}
