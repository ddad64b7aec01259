// The PROFIBUS plug-in as a host loads it (build/plugin/x64/dec_profibus.so) on generated FDL
// lines at 100 MS/s: the line decoder's cases (records and their spans, the range, both
// polarities, the bit rate and polarity found on the line, a frame the range cuts off), the
// exports, the labels, the stop word and the report column titles.
#include "plugins/dec_profibus/tests/ProfiBusHost.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ProfiBusTest;

TEST_F(ProfiBusHostTest, Sd1RecordsAndTheirSpans)
{
    Line line(1500000);
    line.Send(Sd1(0x02, 0x01, 0x49), 40);
    Configure(1500000);
    const Capture capture = line.Build();
    const int n = Run(capture, kRate);
    // A gap, the six SD1 records, the closing gap; one position more than records.
    ASSERT_EQ(n, 8);
    const _PLUGINCFG &cfg = host.Cfg();
    const std::vector<uint32_t> codes(cfg.pCodes, cfg.pCodes + n);
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, kSd1 | 0x110, kSd1 | 0x402, kSd1 | 0x801, kSd1 | 0x1049, kSd1 | 0x1004C,
                                            kSd1 | 0x20016, 0}));
    const UartLineGenerator &g = line.Generator();
    EXPECT_EQ(cfg.pPositions[0], 0);
    EXPECT_EQ(cfg.pPositions[1], g.StartOf(0));
    // Each character ends where its stop bit ends (E = 66.56 samples: 11 E after its start), or a
    // sample before the next start bit.
    for (size_t i = 0; i < 6; ++i) {
        const int64_t end = cfg.pPositions[i + 2];
        EXPECT_NEAR(double(end), double(g.StartOf(i)) + 11 * 66.56, 1.0) << i;
        if (i + 1 < 6) {
            EXPECT_LT(end, g.StartOf(i + 1));
        }
    }
    EXPECT_EQ(cfg.pPositions[8], capture.End() - 1);
    EXPECT_EQ(PluginLoadProgress(&cfg), 1000);
}

TEST_F(ProfiBusHostTest, LineCases)
{
    // 68h with its even parity bit 1 on a line idling high.
    Line a(1500000);
    a.Send(Sd2(0x03, 0x02, 0x08, {0x68}));
    Configure(1500000, 1);
    std::vector<Record> f = Frames(a.Build());
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[0].first, kSd2 | 0x168);
    EXPECT_EQ(f[7].first, kSd2 | 0x8068);

    // The inverted line ("Start bit Low"), and the same line read with the wrong polarity.
    Line inverted(187500, 0);
    inverted.Send(Sd1(0x02, 0x01, 0x49)).Send(Sc());
    Configure(187500, 0);
    EXPECT_EQ(CodesOf(Frames(inverted.Build())), (std::vector<uint32_t>{kSd1 | 0x110, kSd1 | 0x402, kSd1 | 0x801,
                                                                        kSd1 | 0x1049, kSd1 | 0x1004C,
                                                                        kSd1 | 0x20016, kSc | 0x1E5}));
    Configure(187500, 1);
    EXPECT_NE(CodesOf(Frames(inverted.Build())).size(), 7u);

    // A parity error and a stop bit at the active level mark their records.
    Line errors(500000);
    errors.Send(Sd1(0x02, 0x01, 0x49), 33, {2});
    errors.Generator().Add({0x10, 33, false, true});
    errors.Send({0x02, 0x01, 0x49, 0x4C, 0x16}, 2);
    Configure(500000);
    f = Frames(errors.Build());
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[2].first, kSd1 | 0x200801);
    EXPECT_EQ(f[6].first, kSd1 | 0x100110);

    // The range from cursor A: the first frame is left out; a frame that the range end cuts off
    // gives no records.
    Line three(1500000);
    three.Send(Sd1(0x02, 0x01, 0x49)).Send(Sd4(0x05, 0x01)).Send(Sd1(0x07, 0x01, 0x49));
    Configure(1500000);
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    host.Cfg().i64Marks[2] = three.Generator().StartOf(6) - 10;
    host.Cfg().i64Marks[3] = three.Generator().StartOf(11);
    EXPECT_EQ(CodesOf(Frames(three.Build())), (std::vector<uint32_t>{kSd4 | 0x1DC, kSd4 | 0x405, kSd4 | 0x801}));
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFFu) | 3u | 2u << 4; // reversed: swapped
    EXPECT_EQ(CodesOf(Frames(three.Build())).size(), 3u);

    // A rate of 0 or one above the sample rate: no decode.
    Configure(0);
    EXPECT_EQ(Run(a.Build(), kRate), 0);
    Configure(200000000);
    EXPECT_EQ(Run(a.Build(), kRate), 0);
}

TEST_F(ProfiBusHostTest, BitRateAndPolarityFoundOnTheLine)
{
    for (double baud : {9600.0, 93750.0, 1500000.0})
        for (int polarity : {1, 0}) {
            SCOPED_TRACE(testing::Message() << baud << " polarity " << polarity);
            Line line(baud, polarity);
            line.Send(Sd1(0x02, 0x01, 0x49)).Send(Sd2(0x01, 0x02, 0x08, {0x12, 0x34, 0x56})).Send(Sd4(0x09, 0x02));
            // The stored rate and polarity are not the line's.
            Configure(12000000, 1 - polarity, true);
            const std::vector<uint32_t> codes = CodesOf(Frames(line.Build()));
            ASSERT_EQ(codes.size(), 6u + 12u + 3u);
            EXPECT_EQ(codes[0], kSd1 | 0x110);
            EXPECT_EQ(codes[17], kSd2 | 0x20016);
            EXPECT_EQ(codes[20], kSd4 | 0x802);
        }
}

TEST_F(ProfiBusHostTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "ProfiBus");
    const int32_t *w = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(w, w + 13),
              (std::vector<int32_t>{110, 500, 250, 400, 50, 180, 188, 35, 110, 200, 160, 800, 0}));
    EXPECT_EQ(host.DisplayName(), "Profibus");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
    EXPECT_NE(host.Bind().SearchPattern, nullptr);
    EXPECT_EQ(host.Bind().DecodeProc, nullptr);
    host.Cfg().iChannelMap[0] = 7;
    EXPECT_EQ(host.ChannelName(0), "7 ProfiBus");
    EXPECT_EQ(host.ChannelName(1), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Frame,Information");

    // The column titles within the caller's buffer.
    char text[32];
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(host.Bind().GetReportColumnStr(&host.Cfg(), text, 12), 1);
    EXPECT_EQ(std::string(text), "Clock,Frame");
    for (size_t i = 12; i < sizeof text; ++i)
        EXPECT_EQ(text[i], '#') << i;

    // DefaultSettings keeps the option word's other bits.
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x8002;
    cfg.iChannelMap[0] = 5;
    cfg.dwInputCount = 3;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.wDecoderFlags, 0x8003u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.dwSettings[0], 0x54321000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x0CBA9876u);
    EXPECT_EQ(cfg.dwSettings[2], 9600u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(ProfiBusHostTest, Labels)
{
    Configure(9600);
    const uint32_t fills[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                                0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};
    struct Case {
        uint32_t code;
        uint32_t radix;
        const char *text;
        int colour;
    } const cases[] = {
        {kSd1 | 0x110, 0, "SD1 10", 3},   {kSd2 | 0x168, 0, "SD2 68", 3},    {kSd3 | 0x1A2, 0, "SD3 A2", 3},
        {kSd4 | 0x1DC, 0, "SD4 DC", 3},   {kSc | 0x1E5, 0, "SC E5", 3},      {kSd2 | 0x205, 0, "LE 05", 4},
        {kSd1 | 0x402, 0, "DA 02", 5},    {kSd1 | 0x801, 0, "SA 01", 6},     {kSd1 | 0x1049, 0, "FC 49", 7},
        {kSd2 | 0x8041, 0, "DU 41", 10},  {kSd1 | 0x1004C, 0, "FCS 4C", 11}, {kSd1 | 0x20016, 0, "ED 16", 12},
        {kSd1 | 0x200402, 0, "DA 02", 5}, {0x880000, 0, "Unknown", 15},      {0x80000, 0, "Unknown", 15},
        {kSd2 | 0x8041, 4, "DU 41", 10},  {kSd2 | 0x8041, 1, "DU 65", 10},   {kSd2 | 0x8041, 3, "DU 01000001", 10},
    };
    for (const Case &c : cases) {
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel label = host.Label(c.code, c.radix == 1);
        EXPECT_TRUE(label.has) << c.text;
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.fillColor, fills[c.colour]) << c.text;
        EXPECT_EQ(label.style, 24u) << c.text;
    }
    host.Cfg().dwRadix = 0;
    EXPECT_FALSE(host.Label(0).has);
}

// The host's stop word is the host's: a decode reads it and never clears it.
TEST_F(ProfiBusHostTest, AStopWordSetBeforeAnalysisStaysSet)
{
    Line line(1500000);
    line.Send(Sd1(0x02, 0x01, 0x49));
    static Capture served;
    served = line.Build();
    Configure(1500000);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnSample = [](int64_t index, uint8_t *word) { return served.Sample(index, word); };
    cfg.i64Marks[0] = served.End();
    cfg.u64SampleRate = kRate;
    uint32_t stop = 1;
    cfg.pStopWord = &stop;
    host.Bind().Analysis(&cfg);
    EXPECT_EQ(PluginLoadStopWord(&stop), 1u);
    cfg.pStopWord = nullptr;
}

TEST_F(ProfiBusHostTest, RefusedDecode)
{
    Line line(1500000);
    line.Send(Sd1(0x02, 0x01, 0x49));
    Configure(1500000);
    ASSERT_EQ(Run(line.Build(), kRate), 8);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(line.Build(), kRate), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    host.Cfg().pfnDataCheck = nullptr;
    host.Cfg().iChannelMap[0] = 300;
    EXPECT_EQ(Run(line.Build(), kRate), 0);
}

// Bytes between frames that open no telegram leave only gap records; a wrong LEr sets the data
// length the frame is read with, so its bytes fall into the wrong fields until an end delimiter
// place finds no 16h.
TEST_F(ProfiBusHostTest, BytesBetweenFramesAndAWrongLer)
{
    Line line(500000);
    line.Send({0x00, 0x55, 0x7F}).Send(Sd1(0x02, 0x01, 0x49)).Send({0x33}).Send(Sd2(0x03, 0x02, 0x08, {0xD1, 0xD2}, 5, 6));
    line.Send(Sc());
    Configure(500000);
    const std::vector<Record> all = DecodeWithEnds(line.Build(), kRate);
    // A gap record where each character between telegrams begins.
    size_t gaps = 0;
    for (const Record &r : all)
        gaps += r.first == 0 ? 1 : 0;
    EXPECT_EQ(gaps, 7u); // 00, 55, 7F, SD1, 33 and SD2; the SC falls inside SD2; the closing gap
    const std::vector<uint32_t> codes = CodesOf(Frames(line.Build()));
    ASSERT_EQ(codes.size(), 6u + 12u);
    EXPECT_EQ(codes[6], kSd2 | 0x168);
    EXPECT_EQ(codes[8], kSd2 | 0x206);    // LEr 6: three data units
    EXPECT_EQ(codes[15], kSd2 | 0x80B0);  // the check sum taken as a data unit
    EXPECT_EQ(codes[16], kSd2 | 0x10016); // the end delimiter as the check sum
    EXPECT_EQ(codes[17], 0x880000u);      // the SC in the end delimiter's place
}
