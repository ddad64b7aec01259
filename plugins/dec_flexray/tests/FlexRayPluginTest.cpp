// The FlexRay plug-in as a host loads it: what its exports describe, labels through DataConv on
// record views and plain codes, the channel names, the report as testing/report's Python reader
// reads it, and the stream entries of outside hosts.
#include "plugins/dec_flexray/tests/FlexRayBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace FlexRayBus;

namespace {

constexpr uint64_t kRate = 80000000;

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

class FlexRayPluginTest : public PluginHostFixture
{
protected:
    FlexRayPluginTest() : PluginHostFixture("dec_flexray", kRate) {}

    void Fixed()
    {
        host.Cfg().wDecoderFlags = uint16_t(0x1 | 2 << 1);
        host.Cfg().dwSettings[0] = 1000u << 16;
    }
    // DataConv on a record view: the code and the word stored after it.
    DecodeLabel View(uint32_t code, uint32_t value, bool valueOnly = false)
    {
        const uint32_t words[3] = {2, code, value};
        DecodeLabel label;
        char text[128] = {};
        host.Cfg().dwFlags = kCfgRecordList | (valueOnly ? kCfgValueOnly : 0);
        host.Cfg().dwLabelStyle = 99;
        label.has = host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(words)), text, sizeof text) != 0;
        host.Cfg().dwFlags = 0;
        label.text = QString::fromLatin1(text);
        label.fillColor = host.Cfg().dwLabelFillColor;
        label.style = host.Cfg().dwLabelStyle;
        return label;
    }
    ReportTable Report(const Writer &w)
    {
        Run(w.ToCapture(), kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(FlexRayPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "FlexRay");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 100000000u);
    EXPECT_EQ(host.ReportColumns(), "Clock,RPNCS,Frame Id,Pay Len,HCRC(h),Cyc Cnt,D0,D1,D2,D3,D4,D5,D6,D7,CRC(h),DTS,"
                                    "ASCII(D0-D7),Information");
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 18),
              (std::vector<int32_t>{55, 70, 70, 70, 70, 40, 40, 40, 30, 40, 40, 40, 40, 70, 40, 120, 180, 0}));

    // DefaultSettings over other words: field 15 of the colour word kept.
    host.Cfg().dwSettings[0] = 0xFFFFFFFF;
    host.Cfg().dwSettings[1] = 0xFFFFFFFF;
    host.Cfg().dwSettings[2] = 0xFFFFFFFF;
    host.Cfg().dwFlags = 0x1234;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 37);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().dwFlags, 0u);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x76543210u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0xFEDCBA98u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iChannelMap[1], 1);

    // Channel names by source; a source of 3 is named like source 2.
    struct Name {
        int source, index, channel;
        const char *text;
    } const names[] = {{2, 1, 3, "3 RxEN"}, {2, 0, 5, "5 RxD"}, {1, 0, 0, "0 TxD"}, {1, 1, 7, "7 TxEN"},
                       {0, 0, 1, "1 BP"},   {0, 1, 2, "2 BM"},  {3, 1, 4, "4 RxEN"}};
    for (const Name &n : names) {
        host.Cfg().wDecoderFlags = uint16_t(1 | n.source << 1);
        host.Cfg().iChannelMap[n.index] = n.channel;
        EXPECT_EQ(host.ChannelName(n.index), n.text);
    }
}

TEST_F(FlexRayPluginTest, LabelsThroughDataConv)
{
    const DecodeLabel wus = View(16, 0);
    EXPECT_EQ(wus.text, "WUS");
    EXPECT_TRUE(wus.has);
    const DecodeLabel cid = host.Label(16);
    EXPECT_EQ(cid.text, "CID");
    EXPECT_FALSE(cid.has);
    EXPECT_EQ(View(20, 1).text, "R:1");
    EXPECT_EQ(View(24, 0).text, "S:0");
    EXPECT_EQ(View(1, 77).text, "FID:77");
    EXPECT_EQ(View(1, 77, true).text, "77");
    EXPECT_EQ(View(2, 8).text, "PayLen:8");
    EXPECT_EQ(View(0x8003, 0x7FF).text, "HCRC Err:7FF");
    EXPECT_EQ(View(5, 0x41).text, "DAT:41");
    EXPECT_EQ(View(6, 0xABCDEF).text, "CRC:ABCDEF");
    EXPECT_EQ(View(9, 0).text, "BSS:");
    EXPECT_EQ(host.Label(0x8009).text, "BSS Err");
    EXPECT_EQ(host.Label(7).text, "TSS");
    EXPECT_EQ(host.Label(99).text, "Unknown field");
    // Colours: the error form in the error field's colour, a field in its own.
    const DecodeLabel error = host.Label(0x8009), tss = host.Label(7);
    EXPECT_TRUE(error.has);
    EXPECT_EQ(error.style, 24u);
    EXPECT_NE(error.fillColor, tss.fillColor);
    EXPECT_EQ(View(0x8003, 1).fillColor, error.fillColor);
}

// Sixteen data bytes in two lines, the second clocked at its first byte; a header CRC error in
// the frame's Information; a TSS error alone on a line at its record.
TEST_F(FlexRayPluginTest, Report)
{
    Fixed();
    Writer w(8);
    w.Idle(100);
    Frame f;
    f.id = 33;
    f.cycle = 7;
    f.payload = {'F', 'l', 'e', 'x', 'R', 'a', 'y', '"', 1, 2, 3, 4, 0x80, 'a', 'b', 'c'};
    w.Send(f).Idle(100);
    Frame bad;
    bad.id = 34;
    bad.payload = {9, 8};
    bad.badHeaderCrc = true;
    w.Send(bad).Idle(100);
    // A LOW too long for a TSS, then a HIGH too short for idle: no TSS found there.
    w.Bits(0, 20);
    const int64_t low = w.Now();
    w.Bits(1, 2).Bits(0, 4).Idle(100);
    const ReportTable table = Report(w);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 4u);
    const ReportRow &first = table.rows[0], &second = table.rows[1];
    EXPECT_EQ(first.clock, w.Frames()[0].byteStarts[0]);
    EXPECT_EQ(first.cells.mid(0, 5), (QStringList{"00100", "33", "8", QString::number(HeaderCrc(false, false, 33, 8), 16).toUpper(), "7"}));
    EXPECT_EQ(first.cells.mid(5, 8), (QStringList{"46", "6C", "65", "78", "52", "61", "79", "22"}));
    EXPECT_EQ(first.cells.value(15), "FlexRay\\\"");
    EXPECT_EQ(first.cells.value(13), "");
    EXPECT_EQ(second.clock, w.Frames()[0].byteStarts[5 + 8]);
    EXPECT_EQ(second.cells.value(1), "");
    EXPECT_EQ(second.cells.mid(5, 8), (QStringList{"01", "02", "03", "04", "80", "61", "62", "63"}));
    EXPECT_EQ(second.cells.value(13), QString::number(FrameCrc(Covered(f), false), 16).toUpper());
    EXPECT_EQ(second.cells.value(15), ".....abc");
    const ReportRow &third = table.rows[2];
    EXPECT_EQ(third.cells.value(1), "34");
    EXPECT_EQ(third.cells.value(16), "Header CRC Error");
    const ReportRow &fourth = table.rows[3];
    EXPECT_EQ(fourth.clock, low);
    EXPECT_EQ(fourth.cells.value(16), "Unable to detect TSS");
    EXPECT_EQ(fourth.cells.value(1), "");
}

// DecodeProc gives the records Analysis gives; ReportProc over them the same lines.
TEST_F(FlexRayPluginTest, StreamEntries)
{
    Fixed();
    Writer w(8);
    w.Idle(100);
    Frame f;
    f.payload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    w.Send(f).Idle(100).Send(f).Idle(100);
    const int n = Run(w.ToCapture(), kRate);
    ASSERT_GT(n, 20);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    ASSERT_EQ(viaAnalysis.rows.size(), 4u);
    const Capture capture = w.ToCapture();
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(streams.Codes()[size_t(i)], host.Codes()[size_t(i)]) << i;
        EXPECT_EQ(streams.Positions()[size_t(i)], host.Positions()[size_t(i)]) << i;
    }
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
