// The accelerometer plug-in as a host loads it: its exports, generated SPI transactions as
// records (command events, data bytes, the transaction ends at the last clock edge of the last
// whole byte, the opening and closing end records), chip select at the range start, a partial
// byte, the swapped range, labels and the outside host's streams.
#include "plugins/dec_accmeter/tests/AccHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Rising and falling edges of the clock (bit 1) and the chip-select changes (bit 0) of a raw
// capture: the model the expected records are made from.
struct Edges {
    std::vector<int64_t> rising, falling;
};

Edges ClockEdges(const QByteArray &raw)
{
    Edges e;
    for (int i = 1; i < raw.size(); ++i) {
        const bool before = raw[i - 1] & 2, now = raw[i] & 2;
        if (now && !before)
            e.rising.push_back(i);
        if (!now && before)
            e.falling.push_back(i);
    }
    return e;
}

using Records = std::vector<std::pair<uint32_t, int64_t>>;

// The records of whole-byte transactions sampled on rising edges (SPI mode 0).
Records Expected(const std::vector<AccTransaction> &txns, const Edges &e, int64_t end)
{
    Records r{{7, 0}, {0, 0}};
    size_t byte = 0;
    for (const AccTransaction &t : txns) {
        const int64_t *rise = &e.rising[8 * byte];
        const uint32_t cmd = t.command;
        r.push_back({0, rise[0]});
        r.push_back({(cmd >> 7 & 1) << 8, rise[0]});
        r.push_back({1, rise[1]});
        r.push_back({(cmd >> 6 & 1) << 8, rise[1]});
        r.push_back({2, rise[2]});
        r.push_back({(cmd & 0x3F) << 8, rise[2]});
        ++byte;
        for (size_t i = 0; i < t.sdi.size(); ++i, ++byte) {
            const int64_t at = e.rising[8 * byte];
            r.push_back({3, at});
            r.push_back({uint32_t(t.sdi[i]) << 8 | t.sdo[i], at});
        }
        const int64_t last = std::max(e.rising[8 * byte - 1], e.falling[8 * byte - 1]);
        r.push_back({7, last});
        r.push_back({0, last});
    }
    r.push_back({7, end});
    return r;
}

Records Zip(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions)
{
    Records r;
    for (size_t i = 0; i < codes.size() && i < positions.size(); ++i)
        r.push_back({codes[i], positions[i]});
    return r;
}

const std::vector<AccTransaction> kTraffic = {
    {0xE8, {0, 0, 0, 0, 0, 0}, {0x10, 0x02, 0xF0, 0xFF, 0x00, 0x40}}, // read X, Y, Z with auto-increment
    {0x23, {0x30}, {0xFF}},                                            // write the full-scale register
    {0x8F, {0}, {0x32}},                                               // WHO_AM_I
    {0x20, {}, {}},                                                    // a command alone
};

} // namespace

class AccDecodeTest : public AccHostFixture
{
};

TEST_F(AccDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "AccMeter");
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    const int32_t normal[] = {100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(widths[i], normal[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_NE(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 4u);
    EXPECT_EQ(quick.u64SampleRate, 10000000u);
    EXPECT_EQ(host.Bind().SearchPattern, nullptr);
    EXPECT_NE(host.Bind().DrawItQ, nullptr);

    // The defaults: four inputs on channels 0-3, colours 2 to 5, no advanced decoding.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 4u);
    EXPECT_EQ(cfg.wDecoderFlags, 0x10);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0u);
    EXPECT_EQ(cfg.dwSettings[2] & 0xFFFF, 0x5432u);
    EXPECT_EQ(host.ChannelName(0), " CH 0 CS");
    EXPECT_EQ(host.ChannelName(3), " CH 3 SDO");
    EXPECT_EQ(host.ReportColumns(), "clock,R/W,M/S,Address,D0,D1,D2,D3,D4,D5,D6,D7");
    Configure(0, 0, true);
    EXPECT_EQ(host.ReportColumns(), "clock,R/W,M/S,Address,Data,Acc. X,Acc. Y,Acc. Z");
    Average(1, 1);
    EXPECT_EQ(host.ReportColumns(), "clock,R/W,M/S,Address,Data,Acc. X,Acc. Y,Acc. Z,Avr. X,Avr. Y,Avr. Z");

    // Advanced widths after a decode in advanced mode.
    const SpiBusGenerator g = AccBus({kTraffic[2]});
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    const int32_t advanced[] = {50, 50, 200, 70, 70, 70, 70, 70, 70, 70, 70, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(widths[i], advanced[i]) << i;
}

TEST_F(AccDecodeTest, TransactionsBecomeEventRecords)
{
    const SpiBusGenerator g = AccBus(kTraffic);
    const QByteArray raw = g.Raw();
    const Capture capture = g.Build();
    const int n = Run(capture, 1000000);
    const Records expected = Expected(kTraffic, ClockEdges(raw), g.End());
    ASSERT_EQ(n, int(expected.size()));
    EXPECT_EQ(Zip(host.Codes(), host.Positions()), expected);
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}

TEST_F(AccDecodeTest, PartialByteAndChipSelectAtTheStart)
{
    // CS released after five bits of the second data byte: that byte leaves no record and no
    // second end record follows the first.
    SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, 0, 0, 6, true);
    g.Select();
    g.Word(0xA9, 0xFF, 8);
    g.Word(0, 0x55, 8);
    g.Bits(0, 0x66, 8, 5);
    g.Deselect();
    g.Idle(30);
    const Edges e = ClockEdges(g.Raw());
    Run(g.Build(), 1000000);
    Records r = Zip(host.Codes(), host.Positions());
    ASSERT_EQ(r.size(), 2u + 6u + 2u + 2u + 1u);
    EXPECT_EQ(r[8].first, 3u);
    EXPECT_EQ(r[9].first, 0x55u);
    EXPECT_EQ(r[10], std::make_pair(7u, std::max(e.rising[15], e.falling[15])));
    EXPECT_EQ(r[12].first, 7u);

    // A range starting inside the stretch: the first whole byte is a data byte.
    host.Cfg().i64Marks[2] = e.falling[7] + 1; // cursor A, between the command and the data
    host.Cfg().dwSettings[0] = 2;             // from cursor A
    Run(g.Build(), 1000000);
    r = Zip(host.Codes(), host.Positions());
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r[2], std::make_pair(3u, e.rising[8]));
    EXPECT_EQ(r[3].first, 0x55u);

    // Cursor A to cursor B, and the same with the choices exchanged.
    host.Cfg().i64Marks[3] = g.End() - 5;
    host.Cfg().dwSettings[0] = 2u | 3u << 4;
    Run(g.Build(), 1000000);
    const Records forward = Zip(host.Codes(), host.Positions());
    EXPECT_EQ(forward.back(), std::make_pair(7u, g.End() - 5));
    host.Cfg().dwSettings[0] = 3u | 2u << 4;
    Run(g.Build(), 1000000);
    EXPECT_EQ(Zip(host.Codes(), host.Positions()), forward);
}

TEST_F(AccDecodeTest, RefusedBlocksPublishNothing)
{
    const SpiBusGenerator g = AccBus({kTraffic[2]});
    const Capture capture = g.Build();
    // The host's data check refuses the block.
    host.SetCapture(&capture, 1000000);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(host.Bind().Analysis(&host.Cfg()), 0);
    // An input mapped past the capture's channels.
    host.Cfg().pfnDataCheck = nullptr;
    host.Cfg().iChannelMap[3] = int32_t(host.Cfg().dwMaxCh);
    EXPECT_EQ(host.Bind().Analysis(&host.Cfg()), 0);
    host.Cfg().iChannelMap[3] = 3;
    EXPECT_GT(Run(capture, 1000000), 0);
}

TEST_F(AccDecodeTest, AStopEndsTheDecodeWithTheClosingRecord)
{
    // Many transactions; the host asks to stop after a few hundred sample reads.
    std::vector<AccTransaction> txns;
    for (int i = 0; i < 200; ++i)
        txns.push_back(kTraffic[size_t(i % 3)]);
    const SpiBusGenerator g = AccBus(txns);
    const Capture capture = g.Build();
    const int all = Run(capture, 1000000);
    host.StopAfterSamples(400);
    Run(capture, 1000000);
    host.StopAfterSamples(0);
    // The host discards a stopped decode; what the plug-in published is still looked at.
    const int stopped = host.RawCount();
    ASSERT_GT(stopped, 0);
    EXPECT_LT(stopped, all);
    // The records so far, then the end record at the range end.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pCodes[stopped - 1], 7u);
    EXPECT_EQ(cfg.pPositions[stopped - 1], g.End());
    EXPECT_EQ(stopped % 2, 1);
}

TEST_F(AccDecodeTest, FallingSdoEdgeAndActiveHighChipSelect)
{
    // SPI mode 3 with CS active high: sampled on rising edges, the SDO edge falling takes the
    // chip's bit after the controller's.
    SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, 1, 1, 6, false);
    g.Select();
    g.Word(0xC0 | 0x28, 0xFF, 8);
    g.Word(0x00, 0x81, 8);
    g.Deselect();
    host.Cfg().dwSettings[1] = 1; // CS active high, both edges rising
    Run(g.Build(), 1000000);
    const Records r = Zip(host.Codes(), host.Positions());
    ASSERT_EQ(r.size(), 2u + 6u + 2u + 2u + 1u);
    EXPECT_EQ(r[3].first, 1u << 8);
    EXPECT_EQ(r[5].first, 1u << 8);
    EXPECT_EQ(r[7].first, 0x28u << 8);
    EXPECT_EQ(r[9].first, 0x81u);
}

TEST_F(AccDecodeTest, LabelsOfTheEvents)
{
    host.Cfg().dwRadix = 1; // hexadecimal
    Configure(0, 0, false);
    const SpiBusGenerator g = AccBus({kTraffic[2]});
    ASSERT_GT(Run(g.Build(), 1000000), 0);
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    QStringList texts;
    for (const DecodeLabel &l : labels)
        if (l.has)
            texts << l.text;
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[0], "Read");
    EXPECT_EQ(texts[1], "S");
    EXPECT_TRUE(texts[2].startsWith("Addr "));
    // Without the record-list flag there is no label at all.
    host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
    char text[64] = {};
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0, text, sizeof text), 0);
}

TEST_F(AccDecodeTest, OutsideHostStreamsGiveTheRecordsAndTheReport)
{
    Configure(1, 0, true);
    const SpiBusGenerator g = AccBus(kTraffic);
    const Capture capture = g.Build();
    const int n = Run(capture, 1000000);
    ASSERT_GT(n, 0);
    const std::vector<uint32_t> codes = host.Codes();
    const std::vector<int64_t> positions = host.Positions();
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);

    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(1), codes);
    EXPECT_EQ(streams.Positions(0), positions);
    static QByteArray lines;
    lines.clear();
    host.Cfg().pfnReportLine = [](const char *bytes, uint32_t count) {
        if (bytes)
            lines.append(bytes, int(count));
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(lines, ReportCells::Trimmed);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
}
