// The A/D converter plug-in as a host loads it: what its exports describe, the decoder's cases as
// one table (unclocked, clocked, clocked with chip select; widths 4 to 32, signed and unsigned,
// MSB and LSB first) against the generator's values, the refused bus past the last channel, the
// pause on the plug-in's clock, labels, the report through testing/report's reader, the outside
// host's four streams, and the values against sigrok-cli's parallel decoder.
#include "plugins/dec_adc/tests/AdcHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/TimeFactor.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

using AdcBus::DataBits;
using AdcBus::Words;

namespace {

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

uint32_t refuse(void *, void *, long) { return 1; }

// The value as the decoder stores it: n bits, sign-extended in signed mode.
uint32_t stored(uint32_t value, int width, bool sign)
{
    const uint32_t mask = width == 32 ? 0xFFFFFFFFu : (uint32_t(1) << width) - 1;
    value &= mask;
    if (sign && width < 32 && (value >> (width - 1)) & 1)
        value |= ~mask;
    return value;
}

} // namespace

class AdcDecodeTest : public AdcHostFixture
{
};

TEST_F(AdcDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 10u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "A/D Converter");
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    const int32_t expected[] = {250, 300, 40, 40, 40, 40, 40, 40, 40, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);

    // The defaults: ten inputs (clock, chip select, eight data bits), unsigned, ramp curve.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
    EXPECT_EQ(cfg.dwSettings[0], 8u);
    EXPECT_EQ(cfg.dwSettings[1], 3155u);
    EXPECT_EQ(cfg.dwSettings[2], 0xE000u);
    EXPECT_EQ(cfg.dwSettings[3], 255u);
    EXPECT_EQ(cfg.dwSettings[4], 0u);
    EXPECT_EQ(cfg.iDlgResult, 1);

    const char *const names[] = {"0 CLK", "1 CS(OE)", "2 DB0(LSB)", "3 DB1", "8 DB6", "9 DB7(MSB)"};
    const int inputs[] = {0, 1, 2, 3, 8, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(host.ChannelName(inputs[i]), names[i]) << i;
    EXPECT_EQ(host.ChannelName(10), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,DATA(Unsigned Mode)");
    Configure(0, 4, 4, true, true);
    EXPECT_EQ(host.ChannelName(0), "4 DB0(MSB)");
    EXPECT_EQ(host.ChannelName(3), "7 DB3(LSB)");
    EXPECT_EQ(host.ReportColumns(), "Clock,DATA (Signed Mode)");
}

TEST_F(AdcDecodeTest, UnclockedBusOneRecordPerValueChange)
{
    // Channel 12 toggles beside a constant bus: one record only.
    Configure(0, 8, 0, false, false);
    Words w;
    const uint64_t other = uint64_t(1) << 12;
    w.Hold(DataBits(0x5A, 8, 0, false), 10).Hold(DataBits(0x5A, 8, 0, false) | other, 10);
    w.Hold(DataBits(0x5A, 8, 0, false), 10).Hold(DataBits(0x5A, 8, 0, false) | other, 10);
    auto records = Decode(w.ToCapture());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, 0x5Au);
    EXPECT_EQ(PausedMs(), 100);

    // Changes of the value each give a record, at the change.
    Words v;
    v.Hold(DataBits(1, 8, 0, false), 10).Hold(DataBits(2, 8, 0, false), 7).Hold(DataBits(2, 8, 0, false) | other, 5);
    v.Hold(DataBits(0xFE, 8, 0, false), 9);
    records = Decode(v.ToCapture());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (Record{2, v.Start(1)}));
    EXPECT_EQ(records[1], (Record{0xFE, v.Start(3)}));
    EXPECT_EQ(PausedMs(), 200);
}

TEST_F(AdcDecodeTest, ClockedBusesAgainstTheGeneratorsValues)
{
    struct Row {
        int mode, width, first;
        bool msb, sign, rising;
    };
    const Row rows[] = {
        {1, 8, 2, false, false, true},   {1, 8, 4, true, false, false}, {1, 12, 2, false, true, true},
        {1, 12, 3, true, false, true},   {1, 16, 1, true, true, false}, {1, 16, 2, false, false, true},
        {1, 32, 1, false, false, true},  {1, 32, 1, true, true, true},  {3, 4, 2, false, true, true},
        {3, 12, 4, true, true, false},   {3, 32, 2, false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " width " << row.width << " msb " << row.msb
                                        << " signed " << row.sign << " rising " << row.rising);
        Configure(row.mode, row.width, row.first, row.msb, row.sign, row.rising);
        const uint64_t clock = 1, select = 2; // channel 0 the clock, 1 the chip select (active low)
        Words w;
        w.Hold(row.rising ? 0 : clock, 8);
        std::vector<uint32_t> values;
        uint32_t x = 0x9E3779B9u;
        for (int k = 0; k < 40; ++k) {
            x = x * 1664525u + 1013904223u;
            const uint32_t v = k == 0 ? 0 : k == 1 ? 0xFFFFFFFFu : k == 2 ? uint32_t(1) << (row.width - 1) : x;
            values.push_back(stored(v, row.width, row.sign));
            const uint64_t data = DataBits(v, row.width, row.first, row.msb);
            if (row.rising)
                w.Clocked(data, clock, 0, 3);
            else
                w.Hold(data | clock, 3).Hold(data, 3);
        }
        w.Hold(row.rising ? 0 : clock, 8);
        const auto records = Decode(w.ToCapture());
        const uint32_t idle = row.sign ? 0x7FFFFFFFu : 0xFFFFFFFFu;
        ASSERT_EQ(records.size(), values.size() + 1);
        EXPECT_EQ(records[0], (Record{idle, 0}));
        for (size_t k = 0; k < values.size(); ++k) {
            EXPECT_EQ(records[k + 1].first, values[k]) << k;
            EXPECT_EQ(records[k + 1].second, w.Start(1 + 2 * k + 1)) << k;
        }
        (void)select;
    }
}

TEST_F(AdcDecodeTest, ChipSelectStretchesEndWithOneIdleRecord)
{
    Configure(3, 8, 2, false, false, true, false);
    const uint64_t clock = 1, deselected = 2;
    Words w;
    w.Hold(deselected, 5);
    // Edges before the first stretch: no record, no idle record.
    w.Clocked(DataBits(9, 8, 2, false), clock, deselected, 3);
    w.Clocked(DataBits(0x11, 8, 2, false), clock, 0, 3).Clocked(DataBits(0x22, 8, 2, false), clock, 0, 3);
    w.Clocked(DataBits(0x33, 8, 2, false), clock, deselected, 3).Clocked(DataBits(0x44, 8, 2, false), clock, deselected, 3);
    w.Clocked(DataBits(0x55, 8, 2, false), clock, 0, 3);
    w.Clocked(DataBits(0x66, 8, 2, false), clock, deselected, 3);
    w.Hold(deselected, 5);
    const auto records = Decode(w.ToCapture());
    const uint32_t idle = 0xFFFFFFFFu;
    const std::vector<Record> expected = {{idle, 0},           {0x11, w.Start(4)},  {0x22, w.Start(6)},
                                          {idle, w.Start(8)},  {0x55, w.Start(12)}, {idle, w.Start(14)}};
    EXPECT_EQ(records, expected);
    // Active high: the other stretches.
    Configure(3, 8, 2, false, false, true, true);
    const auto high = Decode(w.ToCapture());
    const std::vector<Record> highExpected = {{idle, 0},           {9, w.Start(2)},    {idle, w.Start(4)},
                                              {0x33, w.Start(8)},  {0x44, w.Start(10)}, {idle, w.Start(12)},
                                              {0x66, w.Start(14)}};
    EXPECT_EQ(high, highExpected);
}

TEST_F(AdcDecodeTest, RefusedDecodes)
{
    Words w;
    w.Hold(0, 5).Clocked(DataBits(3, 8, 2, false), 1, 0, 3).Hold(0, 5);
    // A bus that runs past the capture's last channel: data 10..17 of a 16-channel capture.
    Configure(1, 8, 10, false, false);
    host.Cfg().dwMaxCh = 16;
    EXPECT_EQ(Run(w.ToCapture(), 1000000), 0);
    host.Cfg().dwMaxCh = 18;
    EXPECT_EQ(Run(w.ToCapture(), 1000000), 2); // the idle record and the edge's value
    // Mode 2 decodes nothing; a refusing data check neither.
    Configure(1, 8, 2, false, false);
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~3u) | 2u;
    EXPECT_EQ(Run(w.ToCapture(), 1000000), 0);
    Configure(1, 8, 2, false, false);
    EXPECT_EQ(Run(w.ToCapture(), 1000000), 2);
    const int64_t paused = PausedMs();
    host.Cfg().pfnDataCheck = &refuse;
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(PausedMs(), paused); // no pause without records
}

TEST_F(AdcDecodeTest, Labels)
{
    Configure(1, 8, 2, false, true);
    struct Row {
        uint32_t value;
        const char *text;
    };
    for (const Row &row : {Row{0xFFFFFF80u, "-128"}, Row{0x7F, "127"}, Row{0, "0"}}) {
        const DecodeLabel l = host.Label(row.value);
        EXPECT_TRUE(l.has);
        EXPECT_EQ(l.text, row.text);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(5));
        EXPECT_EQ(l.style, 24u);
    }
    DecodeLabel idle = host.Label(0x7FFFFFFFu);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "IDLE");
    EXPECT_EQ(idle.fillColor, CColorPicker::GetColor(15));
    Configure(1, 12, 2, false, false);
    host.Cfg().dwRadix = 0;
    EXPECT_EQ(host.Label(0xABC).text, "ABC");
    EXPECT_EQ(host.Label(0xFFFFFFFFu).text, "IDLE");
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(0xABC).text, "2748");
    host.Cfg().dwRadix = 5; // no such format: an empty text
    EXPECT_EQ(host.Label(0xABC).text, "");
    host.Cfg().dwRadix = 4; // ASCII is not offered: hexadecimal, and the block says so
    EXPECT_EQ(host.Label(0xABC).text, "ABC");
    EXPECT_EQ(host.Cfg().dwRadix, 0u);
    host.Cfg().dwRadix = 9;
    EXPECT_EQ(host.Label(0x12).text, "012");
    EXPECT_EQ(host.Cfg().dwRadix, 0u);
}

TEST_F(AdcDecodeTest, ReportAndTheOutsideHostsStreams)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Configure(mode, 8, 2, false, true);
        Words w;
        w.Hold(0, 5);
        for (uint32_t v : {0x80u, 0x7Fu, 0x01u, 0xFFu})
            w.Clocked(DataBits(v, 8, 2, false), 1, 0, 3);
        w.Hold(0, 5);
        const Capture capture = w.ToCapture();
        const auto records = Decode(capture);
        ASSERT_FALSE(records.empty());
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns, QStringList{"DATA (Signed Mode)"});
        QStringList values;
        for (const ReportRow &r : t.rows)
            values << r.cells.value(0);
        // Unclocked, the bus reads 0 where the data ends (the last Hold), a value of its own; the
        // level before the first change is no change.
        const QStringList expected = mode == 0 ? QStringList{"-128", "127", "1", "-1", "0"}
                                               : QStringList{"-128", "127", "1", "-1"};
        EXPECT_EQ(values, expected);
        if (mode == 1) {
            EXPECT_EQ(t.rows[0].clock, w.Start(2));
        }

        static const Capture *served = nullptr;
        served = &capture;
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        host.Cfg().pfnDataCheck = nullptr;
        StreamHost streams;
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        const int positions = mode == 0 ? 3 : 0, codes = mode == 0 ? 4 : 1;
        const int otherPositions = mode == 0 ? 0 : 3, otherCodes = mode == 0 ? 1 : 4;
        EXPECT_EQ(streams.At(otherPositions).Count(), 0);
        EXPECT_EQ(streams.At(otherCodes).Count(), 0);
        ASSERT_EQ(streams.Codes(codes).size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(streams.Codes(codes)[i], records[i].first) << i;
            EXPECT_EQ(streams.Positions(positions)[i], records[i].second) << i;
        }
        g_lines.clear();
        host.Cfg().pfnReportLine = &collect;
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        host.Cfg().pfnReportLine = nullptr;
        const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
        ASSERT_TRUE(viaStreams.ok);
        ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
        for (size_t i = 0; i < t.rows.size(); ++i)
            EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
    }
}

TEST_F(AdcDecodeTest, EightBitClockedBusEqualsSigrokParallel)
{
    if (!SigrokCliAvailable()) {
        if (std::getenv("CI"))
            FAIL() << "sigrok-cli is missing";
        GTEST_SKIP() << "sigrok-cli is missing";
    }
    // The clock on channel 0, the chip select (active low) on 1, data on 2..9.
    for (bool rising : {true, false}) {
        SCOPED_TRACE(rising);
        Configure(3, 8, 2, false, false, rising, false);
        Words w;
        w.Hold(rising ? 0 : 1, 8);
        uint32_t x = 12345;
        for (int k = 0; k < 64; ++k) {
            x = x * 1103515245u + 12345u;
            const uint64_t data = DataBits((x >> 16) & 0xFF, 8, 2, false);
            if (rising)
                w.Clocked(data, 1, 0, 2 + k % 3);
            else
                w.Hold(data | 1, 2 + k % 3).Hold(data, 2 + k % 3);
        }
        w.Hold(rising ? 0 : 1, 8);
        const auto records = Decode(w.ToCapture());
        std::vector<std::pair<uint32_t, int64_t>> ours;
        for (const Record &r : records)
            if (r.first != 0xFFFFFFFFu)
                ours.emplace_back(r.first, r.second);
        QTemporaryDir dir;
        QFile raw(dir.filePath("bus.bin"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(w.ToRaw(2));
        raw.close();
        QString pd = "parallel:clk=0";
        for (int d = 0; d < 8; ++d)
            pd += QString(":d%1=%2").arg(d).arg(d + 2);
        pd += rising ? ":clock_edge=rising" : ":clock_edge=falling";
        QProcess p;
        p.start(QStandardPaths::findExecutable("sigrok-cli"),
                {"-I", "binary:numchannels=16:samplerate=1000000", "-i", raw.fileName(), "-P", pd, "-A",
                 "parallel=items", "--protocol-decoder-samplenum"});
        ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
        const QByteArray err = p.readAllStandardError();
        // Debian's libsigrokdecode may abort at the very end of this decoder ("bool_dealloc") after
        // every annotation was written: that exit counts as a finished run.
        ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
        std::vector<std::pair<uint32_t, int64_t>> theirs;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            SigrokAnnotation a;
            bool ok = false;
            if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
                const uint32_t v = a.text.toUInt(&ok, 16);
                if (ok)
                    theirs.emplace_back(v, a.start);
            }
        }
        ASSERT_EQ(ours.size(), 64u);
        // sigrok-cli's items last from one clock edge to the next: the last word has no item.
        ours.pop_back();
        EXPECT_EQ(ours, theirs);
    }
}
