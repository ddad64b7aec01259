// The J1850 plug-in as a host loads it: what its exports describe, labels through DataConv, the
// channel names, the report of both methods as testing/report's Python reader reads it, and the
// stream entries of outside hosts.
#include "plugins/dec_j1850/tests/J1850HostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace J1850Bus;
using namespace J1850Test;

namespace {

constexpr uint64_t kRate = 1000000;

PulseTrain lead()
{
    PulseTrain t(kRate, false);
    t.Space(500 * kUs);
    return t;
}

// The report's colour code of a pair.
QString pairCode(int pair)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    return QString(QChar(digits[2 * pair + 2])) + QChar(digits[2 * pair + 3]);
}

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

// Palette words the labels must carry (0x00BBGGRR), from the framework's 16 colours.
struct Palette {
    uint32_t fill, text;
};

} // namespace

class J1850PluginTest : public J1850HostFixture
{
protected:
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    ReportTable Report(const PulseTrain &t, int64_t tail = 1000)
    {
        Run(t.ToCapture(0, tail), kRate);
        return ReadReport(host.Report());
    }
};

TEST_F(J1850PluginTest, ExportsDescribeThePlugin)
{
    const std::vector<int32_t> before(Widths(), Widths() + 8);
    EXPECT_EQ(before, (std::vector<int32_t>{170, 250, 80, 250, 250, 80, 250, 0}));
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "J1850");
    EXPECT_EQ(host.DisplayName(), "SAE J1850");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().SearchPattern, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ReportColumns(), "Clock,SOF/BRK,Data,Data CRC,NB,IFR,IFR CRC,Information");
    host.Cfg().dwSettings[1] |= kPwmBit;
    EXPECT_EQ(host.ReportColumns(), "Clock,SOF/BRK,Data,Data CRC,IFR,IFR CRC,Information");

    // Channel names: " CH 0 J1850"; channel 37 as port B5, or C5 with the shifted letters.
    host.Cfg().iChannelMap[0] = 0;
    EXPECT_EQ(host.ChannelName(0), " CH 0 J1850");
    host.Cfg().iChannelMap[0] = 37;
    host.Cfg().dwFlags = kCfgPortLabels;
    EXPECT_EQ(host.ChannelName(0), " B5 J1850");
    host.Cfg().dwFlags = kCfgPortLabels | kCfgPortShift;
    EXPECT_EQ(host.ChannelName(0), " C5 J1850");
    host.Cfg().dwFlags = kCfgDsoChannels;
    EXPECT_EQ(host.ChannelName(0), " DSO 38 J1850");
    host.Cfg().dwFlags = 0;

    // DefaultSettings over a block that held other words: the PWM-only timing words stay.
    for (int w = 0; w < 12; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().iDlgResult = 0;
    host.Cfg().iChannelMap[0] = 9;
    ASSERT_TRUE(host.DefaultSettings());
    const uint32_t expected[12] = {0xF05943A6, 0, 0, 64000, 128000, 200000, 280000, 300000, 300000,
                                   0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (int w = 0; w < 12; ++w)
        EXPECT_EQ(host.Cfg().dwSettings[w], expected[w]) << w;
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

// Every decode writes the widths of its method.
TEST_F(J1850PluginTest, WidthsFollowTheMethod)
{
    PulseTrain t = lead();
    Vpw(t).Frame({0x01});
    Run(t.ToCapture(0, 1000), kRate);
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 8), (std::vector<int32_t>{170, 250, 80, 270, 250, 80, 250, 0}));
    UsePwm();
    Run(t.ToCapture(0, 1000), kRate);
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 8), (std::vector<int32_t>{170, 250, 80, 250, 80, 250, 250, 0}));
}

// Labels: full and compact texts of every kind, and their colour indexes (compared through the
// colours of records that share an index under the default colour word).
TEST_F(J1850PluginTest, LabelsThroughDataConv)
{
    struct Case {
        uint32_t code;
        const char *full, *compact;
    } const cases[] = {
        {0x1000000B, "Error Frame. Extra bits amount: 11", "Err"},
        {0x20000000, "Break", "B"},
        {0x30000000, "IFS", "I"},
        {0x40000000, "EOF", "E"},
        {0x50000041, "IFR: 41", "41"},
        {0x60000001, "NB: 1", "1"},
        {0x70000000, "EOD", "E"},
        {0x80000017, "CRC: 17", "17"},
        {0x90000017, "CRC: 17", "17"},
        {0xA0000017, "CRC: 17", "17"},
        {0xB0000017, "CRC: 17", "17"},
        {0xC0000041, "Data: 41", "41"},
        {0xD0000000, "SOF", "S"},
    };
    for (const Case &c : cases) {
        const DecodeLabel full = host.Label(c.code), compact = host.Label(c.code, true);
        EXPECT_TRUE(full.has) << c.full;
        EXPECT_EQ(full.text.toStdString(), c.full);
        EXPECT_EQ(compact.text.toStdString(), c.compact);
        EXPECT_EQ(full.style, 24u);
    }
    // The boundary has no label; kinds 0 and F an empty text.
    EXPECT_FALSE(host.Label(0xE0000000).has);
    const DecodeLabel none = host.Label(0xF0000000);
    EXPECT_TRUE(none.has);
    EXPECT_TRUE(none.text.isEmpty());
    // Red (14) for errors and bad CRCs, green (11) for good ones; the error's text on red is
    // white; the Data colour follows its nibble.
    const DecodeLabel error = host.Label(0x1000000B), bad = host.Label(0xA0000017), good = host.Label(0xB0000017),
                      ifrBad = host.Label(0x80000017), ifrGood = host.Label(0x90000017);
    EXPECT_EQ(error.fillColor, bad.fillColor);
    EXPECT_EQ(error.fillColor, ifrBad.fillColor);
    EXPECT_EQ(good.fillColor, ifrGood.fillColor);
    EXPECT_NE(good.fillColor, bad.fillColor);
    EXPECT_EQ(error.textColor, 0x00FFFFFFu);
    const DecodeLabel data = host.Label(0xC0000041);
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xF0u) | 0xE0; // Data in red
    EXPECT_EQ(host.Label(0xC0000041).fillColor, bad.fillColor);
    EXPECT_NE(data.fillColor, bad.fillColor);
}

// VPW: the Part's example frame with GM: the data and response cells, the NB text; an error line
// at the error record, and the next SOF opening a new line; a header-only report for a capture
// without frames.
TEST_F(J1850PluginTest, VpwReport)
{
    PulseTrain t = lead();
    Vpw w(t);
    const Response response{{0x10, 0x41}, true, true};
    w.Frame({0x68, 0x6A, 0xF1, 0x01, 0x00}, &response);
    const uint64_t broken = w.Now();
    w.Sof().Byte(0x11).Bit(false).Bit(true).Pulse(false, 100).Pulse(true, 64).Idle(600);
    const uint64_t third = w.Now();
    const Response longNb{{0x22}, false, false};
    Vpw(t).Frame({0x48}, &longNb);
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"SOF/BRK", "Data", "Data CRC", "NB", "IFR", "IFR CRC", "Information"}));
    ASSERT_EQ(table.rows.size(), 3u);
    const ReportRow &first = table.rows[0];
    EXPECT_EQ(first.clock, 500);
    const uint8_t crc = Crc({0x68, 0x6A, 0xF1, 0x01, 0x00}), ifrCrc = Crc({0x10, 0x41});
    EXPECT_EQ(first.cells.value(0).trimmed(), "SOF");
    EXPECT_EQ(first.cells.value(1).trimmed(), "68 6A F1 01 00");
    EXPECT_EQ(first.cells.value(2).trimmed(), QString::asprintf("%02X", crc));
    EXPECT_EQ(first.cells.value(3).trimmed(), "Manufacture Name: GM, NB: 1, Enable CRC");
    EXPECT_EQ(first.cells.value(4).trimmed(), "10 41");
    EXPECT_EQ(first.cells.value(5).trimmed(), QString::asprintf("%02X", ifrCrc));
    EXPECT_EQ(first.cells.value(6).trimmed(), "");
    EXPECT_EQ(first.Code(0), pairCode(0));
    EXPECT_EQ(first.Code(1), pairCode(1));
    EXPECT_EQ(first.Code(2), pairCode(5));
    EXPECT_EQ(first.Code(3), pairCode(3));
    EXPECT_EQ(first.Code(4), pairCode(2));
    EXPECT_EQ(first.Code(5), pairCode(5));
    EXPECT_EQ(first.Code(6), pairCode(6));
    const ReportRow &error = table.rows[1];
    EXPECT_EQ(error.clock, t.SampleAt(broken));
    EXPECT_EQ(error.cells.value(1).trimmed(), "11");
    EXPECT_EQ(error.cells.value(6).trimmed(), "Error Frame. Extra bits amount: 2");
    EXPECT_EQ(error.Code(6), pairCode(7));
    const ReportRow &third_ = table.rows[2];
    EXPECT_EQ(third_.clock, t.SampleAt(third));
    EXPECT_EQ(third_.cells.value(3).trimmed(), "Manufacture Name: GM, NB: 0, Disable CRC");
    EXPECT_EQ(third_.cells.value(4).trimmed(), "22");
    EXPECT_EQ(third_.cells.value(5).trimmed(), "");

    // Only the two boundaries: Analysis 1, a report with its header and no line.
    PulseTrain quiet = lead();
    quiet.Space(5000 * kUs);
    EXPECT_EQ(Run(quiet.ToCapture(0, 10), kRate), 1);
    const ReportTable none = ReadReport(host.Report());
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.columns.size(), 7);
    EXPECT_TRUE(none.rows.empty());

    // An unnamed manufacturer row reads as GM.
    host.Cfg().dwSettings[2] = 0xFFFFFFFFu;
    const ReportTable unnamed = Report(t);
    ASSERT_FALSE(unnamed.rows.empty());
    EXPECT_EQ(unnamed.rows[0].cells.value(3).trimmed(), "Manufacture Name: GM, NB: 1, Enable CRC");
}

// PWM: the columns without NB, a frame with its response and a bad CRC in red; a break line.
TEST_F(J1850PluginTest, PwmReport)
{
    UsePwm();
    PulseTrain t = lead();
    Pwm w(t);
    const Response response{{0x41}, true, true};
    w.Frame({0x61, 0x6A, 0xF1}, &response);
    const uint64_t brk = w.Now();
    w.Cell(40, 200);
    Pwm(t).Frame({0x05});
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"SOF/BRK", "Data", "Data CRC", "IFR", "IFR CRC", "Information"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].cells.value(1).trimmed(), "61 6A F1");
    EXPECT_EQ(table.rows[0].cells.value(3).trimmed(), "41");
    EXPECT_EQ(table.rows[0].cells.value(4).trimmed(), QString::asprintf("%02X", Crc({0x41})));
    EXPECT_EQ(table.rows[0].Code(3), pairCode(2));
    EXPECT_EQ(table.rows[1].clock, t.SampleAt(brk));
    EXPECT_EQ(table.rows[1].cells.value(0).trimmed(), "BRK");
    EXPECT_EQ(table.rows[1].Code(0), pairCode(4));
    EXPECT_EQ(table.rows[2].cells.value(1).trimmed(), "05");
}

// DecodeProc gives the records Analysis gives; ReportProc over them the same lines.
TEST_F(J1850PluginTest, StreamEntries)
{
    for (bool pwm : {false, true}) {
        SCOPED_TRACE(pwm);
        ASSERT_TRUE(host.DefaultSettings());
        PulseTrain t = lead();
        const Response response{{0x10, 0x41}, true, true};
        if (pwm) {
            UsePwm();
            Pwm w(t);
            w.Frame({0x61, 0x6A}, &response);
            w.Frame({0x01});
        } else {
            Vpw w(t);
            w.Frame({0x68, 0x6A}, &response);
            w.Frame({0x01});
        }
        const int n = Run(t.ToCapture(0, 1000), kRate);
        ASSERT_GT(n, 10);
        std::vector<Record> records;
        for (int i = 0; i <= n; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
        const ReportTable viaAnalysis = ReadReport(host.Report());
        ASSERT_EQ(viaAnalysis.rows.size(), 2u);

        const Capture capture = t.ToCapture(0, 1000);
        static const Capture *served = nullptr;
        served = &capture;
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        host.Cfg().pfnDataCheck = nullptr;
        StreamHost streams;
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        ASSERT_EQ(streams.Codes().size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
            EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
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
        // A refused check: DecodeProc returns 0.
        host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 0);
        host.Cfg().pfnDataCheck = nullptr;
    }
}
