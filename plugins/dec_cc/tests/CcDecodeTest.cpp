// The closed-caption plug-in as a host loads it: what its exports describe, generated line-21
// signals at 10 and 100 MS/s against a Python model of the line, the decoder's cases (the bit
// period of 198.6 samples, 0x41 with either parity, the idle records, a silent channel), labels,
// the report through testing/report's reader, and the outside-host entries on StreamHost.
#include "plugins/dec_cc/tests/Line21Signal.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Line21;

namespace {

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

class CcDecodeTest : public PluginHostFixture
{
protected:
    CcDecodeTest() : PluginHostFixture("dec_cc", 100000000) {}

    std::vector<Record> Records(const Signal &s, uint64_t rate) { return Decode(s.ToCapture(), rate); }
    static uint32_t Kind(const Record &r) { return r.first & 0xFFFF; }
};

TEST_F(CcDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "Closed Caption");
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 4), (std::vector<int32_t>{100, 100, 100, 0}));
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ChannelName(0), "CC");
    EXPECT_EQ(host.ChannelName(3), "CC");
    EXPECT_EQ(host.ReportColumns(), "Clock,Data Byte 1,Data Byte 2,ASCII");

    host.Cfg().dwSettings[0] = 0x1234;
    host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0;
    host.Cfg().iChannelMap[0] = 7;
    host.Cfg().wDecoderFlags = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x1200u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x00E43210u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x1C103111u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(CcDecodeTest, CharactersAndParityEqualThePythonModel)
{
    for (uint64_t rate : {uint64_t(10000000), uint64_t(100000000)}) {
        SCOPED_TRACE(rate);
        Signal s(rate);
        const std::vector<std::pair<uint8_t, uint8_t>> pairs = {{0x48, 0x49}, {0x41, 0x7F}, {0x00, 0x2A}, {0x14, 0x2C}};
        s.Quiet(60e-6);
        for (size_t i = 0; i < pairs.size(); ++i)
            s.Line(pairs[i].first, pairs[i].second, -1, i == 2 ? 1 - OddParity(pairs[i].second) : -1).Quiet(50e-6);
        // The line's last pulse is measured when it ends: a short pulse after the last line.
        s.Level(true, 4e-6).Quiet(50e-6);
        const auto records = Records(s, rate);
        std::vector<std::pair<uint32_t, uint32_t>> decoded;
        uint32_t value = 0;
        for (const Record &r : records) {
            if (Kind(r) == 2)
                value = r.first >> 16;
            else if (Kind(r) == 3)
                decoded.emplace_back(value, r.first >> 16);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("line.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s.ToCapture().ToRaw(1));
        f.close();
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral(JX_SOURCE_DIR "/plugins/dec_cc/tests/line21_model.py"), path, QString::number(rate)});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<std::pair<uint32_t, uint32_t>> model;
        for (const QByteArray &line : run.out.trimmed().split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            model.emplace_back(w[0].toUInt(), w[1].toUInt());
        }
        ASSERT_EQ(model.size(), 8u);
        EXPECT_EQ(decoded, model);
        EXPECT_EQ(model[5].second, 0u); // the one broken parity
    }
}

TEST_F(CcDecodeTest, LineCases)
{
    constexpr uint64_t kRate = 100000000;
    // 0x41 with its parity bit 1 (the right one) and 0.
    for (int parity : {1, 0}) {
        SCOPED_TRACE(parity);
        Signal s(kRate);
        s.Quiet(60e-6).Line(0x41, 0x20, parity).Quiet(60e-6).Level(true, 50e-6).Quiet(50e-6).Level(true, 50e-6).Quiet(40e-6);
        const auto r = Records(s, kRate);
        std::vector<uint32_t> codes;
        for (const Record &x : r)
            codes.push_back(x.first);
        const std::vector<uint32_t> expected = {4, 0, 1, 0x00410002, parity ? 0x00010003u : 0x00000003u, 0x00200002,
                                                0x00010003, 4};
        ASSERT_EQ(codes.size(), expected.size());
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(codes[i], expected[i]) << i;
        EXPECT_EQ(codes[5], 0x00200002u);
        EXPECT_EQ(codes[6], 0x00010003u);
        // After the second parity only one idle record, however many long pulses follow.
        EXPECT_EQ(codes[7], 4u);
        EXPECT_EQ(r[1].second, s.RunInStart());
        // The first data bit and the parity bits sit where the line put them.
        EXPECT_NEAR(double(r[3].second), double(s.BitStarts()[1]), 1.0);
        EXPECT_NEAR(double(r[4].second), double(s.BitStarts()[8]), 1.0);
        EXPECT_NEAR(double(r[6].second), double(s.BitStarts()[16]), 1.0);
    }
    // A channel that never changes: no records, Analysis returns 0.
    Signal quiet(kRate);
    quiet.Quiet(500e-6);
    EXPECT_EQ(Run(quiet.ToCapture(), kRate), 0);
}

TEST_F(CcDecodeTest, HighPulsesHoldAsManyBitsAsFitTheirLength)
{
    // 0x07: the start bit and three data ones form one high pulse (4 bit periods, 794 samples at
    // 100 MS/s), 0x70: the three ones close the character in one pulse of 600 samples or so.
    constexpr uint64_t kRate = 100000000;
    Signal s(kRate);
    s.Quiet(60e-6).Line(0x07, 0x70).Quiet(60e-6);
    const auto r = Records(s, kRate);
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[3].first, 0x00070002u);
    EXPECT_EQ(r[4].first, 0x00010003u);
    EXPECT_EQ(r[5].first, 0x00700002u);
}

TEST_F(CcDecodeTest, LabelsAndShortLabels)
{
    struct Row {
        uint32_t code;
        bool shortLabel;
        const char *text;
        int palette;
        int32_t result;
    };
    const Row rows[] = {
        {0x00410002, false, "Data:41", 2, 1}, {0x00410002, true, "41", 2, 1}, {0x00000003, false, "P:Err", 14, 1},
        {0x00000003, true, ":Err", 14, 1},    {0x00010003, false, "P", 3, 1},  {0x00000000, false, "Clock run-in", 0, 1},
        {0x00000001, false, "Start", 1, 1},   {0x00000001, true, "", 1, 1},
    };
    for (const Row &row : rows) {
        const DecodeLabel l = host.Label(row.code, row.shortLabel);
        EXPECT_EQ(l.text, row.text) << std::hex << row.code;
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(row.palette)) << std::hex << row.code;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(row.palette)) << std::hex << row.code;
        EXPECT_EQ(l.style, 24u);
    }
    const DecodeLabel idle = host.Label(0x00000004);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "Idle");
    EXPECT_EQ(idle.style, 0u);
}

TEST_F(CcDecodeTest, ReportAndTheOutsideHostEntries)
{
    constexpr uint64_t kRate = 50000000;
    Signal s(kRate);
    s.Quiet(60e-6).Line(0x48, 0x49).Quiet(60e-6).Line(0x48, 0x49, -1, 1 - OddParity(0x49)).Quiet(60e-6);
    const Capture capture = s.ToCapture();
    const auto records = Decode(capture, kRate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Data Byte 1", "Data Byte 2", "ASCII"}));
    ASSERT_EQ(t.rows.size(), 2u);
    for (const ReportRow &row : t.rows)
        EXPECT_EQ(row.cells, (QStringList{"48", "49", "HI"}));
    EXPECT_EQ(t.rows[0].clock, records[1].second);
    // The failed parity turns the second character red: its cell's colour pair differs.
    EXPECT_EQ(t.rows[1].Code(0), t.rows[0].Code(0));
    EXPECT_NE(t.rows[1].Code(1), t.rows[0].Code(1));

    // DecodeProc then ReportProc on an outside host's streams give Analysis's records and report.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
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
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
}
