// The BT.1120 plug-in as a host loads it: what its exports describe, the segment rules as cases
// (a capture starting inside active video, the colour-difference alternation, a short segment,
// no clock, a segment over 3000 words, a capture starting at a reference), generated luma and
// colour-difference streams against a Python model and sigrok-cli's parallel decoder, labels and
// the report through testing/report's reader.
#include "plugins/dec_bt1120/tests/Bt1120HostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

using namespace Bt1120Stream;

class Bt1120DecodeTest : public Bt1120HostFixture
{
};

TEST_F(Bt1120DecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 9u);
    EXPECT_EQ(info.iSecondary, 9);
    EXPECT_STREQ(info.szName, "BT1120");
    EXPECT_EQ(host.DisplayName(), "BT1120");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 9u);
    EXPECT_EQ(quick.dwThreshold, 1400u);
    EXPECT_EQ(quick.u64SampleRate, 2000000000u);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ReportColumns(),
              "Clock,S/EAV0,S/EAV1,S/EAV2,S/EAV3,LN,YCR/CCR,D0,D1,D2,D3,D4,D5,D6,D7,Information");
    EXPECT_EQ(host.ChannelName(0), "0 CLK");
    host.Cfg().iChannelMap[8] = 12;
    EXPECT_EQ(host.ChannelName(8), "12 D7");

    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0xFFFFFFFFu;
    host.Cfg().iDlgResult = 0;
    host.Cfg().wDecoderFlags = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwInputCount, 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(host.Cfg().iChannelMap[k], k);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x0C000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x01BC6542u);
    EXPECT_EQ(host.Cfg().iDlgResult, 0); // DefaultSettings writes no result and no mark
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0u);
}

TEST_F(Bt1120DecodeTest, CaptureStartingInsideActiveVideo)
{
    Stream s;
    s.Active(200).Eav(10).Blanking(268).Sav().Active(1920).Reference(0xFF);
    const auto got = All(s);
    // The closing FF 00 00 FF: an EAV of three words, then an SAV of one.
    ASSERT_EQ(got.size(), 1u + 196 + 4 + 4 + 268 + 4 + 1920 + 3 + 1 + 1);
    EXPECT_EQ(got[0], Record(0x20000000, 0));
    size_t r = 1;
    // The capture's first four words are read as the (absent) reference: data from word 4 on.
    for (int k = 0; k < 196; ++k, ++r) {
        EXPECT_EQ(Kind(got[r]), 0x5u);
        EXPECT_EQ(Counter(got[r]), uint32_t(k));
        EXPECT_EQ(got[r].second, s.Edges()[size_t(4 + k)]);
    }
    for (int k = 0; k < 4; ++k, ++r) {
        EXPECT_EQ(Kind(got[r]), 0x6u) << k;
        EXPECT_EQ(Counter(got[r]), uint32_t(196 + k));
    }
    const uint32_t after[4] = {0xA, 0x9, 0x8, 0x7};
    for (uint32_t k : after)
        EXPECT_EQ(Kind(got[r++]), k);
    EXPECT_EQ(got[r - 4].first & 0xFF, Ln0(10));
    for (int k = 0; k < 268; ++k, ++r)
        EXPECT_EQ(Kind(got[r]), 0xCu);
    for (int k = 0; k < 4; ++k, ++r)
        EXPECT_EQ(Kind(got[r]), 0xDu);
    for (int k = 0; k < 1920; ++k, ++r) {
        ASSERT_EQ(Kind(got[r]), 0x5u);
        EXPECT_EQ(Counter(got[r]), uint32_t(k));
    }
    for (int k = 0; k < 3; ++k, ++r)
        EXPECT_EQ(Kind(got[r]), 0x6u);
    // The last FF is a one-word segment; the closing record sits on it.
    EXPECT_EQ(Kind(got[r]), 0xDu);
    EXPECT_EQ(got.back(), Record(0x20000000, s.Edges().back()));
    EXPECT_EQ(m_count, int(got.size()) - 1);
}

TEST_F(Bt1120DecodeTest, SegmentCases)
{
    // Colour difference: CRD first, a line of 1920 ends with CBD, the next line starts with CRD.
    SetColourDifference(true);
    {
        Stream s;
        s.Blanking(8).Sav().Active(1920).Eav(1).Blanking(100).Sav().Active(8).Eav(2);
        const auto got = All(s);
        std::vector<uint32_t> data;
        for (const Record &r : got)
            if (Kind(r) == 0x3 || Kind(r) == 0x4)
                data.push_back(Kind(r));
        ASSERT_EQ(data.size(), 1928u);
        EXPECT_EQ(data[0], 0x4u);
        EXPECT_EQ(data[1], 0x3u);
        EXPECT_EQ(data[1919], 0x3u);
        EXPECT_EQ(data[1920], 0x4u);
    }
    SetColourDifference(false);
    // A segment of 6 words after an EAV: LN0 and LN1 only.
    {
        Stream s;
        s.Blanking(4).Sav().Active(16).Words({0xFF, 0, 0, 0x9D, 0x44, 0x81}).Sav().Active(40).Reference(0xFF);
        const auto got = All(s);
        std::vector<uint32_t> kinds;
        for (const Record &r : got)
            kinds.push_back(Kind(r));
        const auto eav = std::find(kinds.begin(), kinds.end(), 0x6u);
        ASSERT_NE(eav, kinds.end());
        EXPECT_EQ(std::vector<uint32_t>(eav, eav + 7), (std::vector<uint32_t>{6, 6, 6, 6, 0xA, 0x9, 0xD}));
    }
    // No rising clock edge: idle at 0, and the closing idle record at 0.
    {
        Stream s;
        s.Idle(400);
        EXPECT_EQ(All(s), (std::vector<Record>{{0x20000000, 0}, {0x20000000, 0}}));
        EXPECT_EQ(m_count, 1);
    }
    // A capture that starts at a reference: the first segment is the line's SAV when it is the
    // longer one.
    {
        Stream s;
        s.Sav().Active(300).Eav(3).Blanking(40).Sav().Active(300).Eav(4);
        const auto got = All(s);
        ASSERT_GE(got.size(), 6u);
        EXPECT_EQ(got[1].first, 0xD00000FFu);
        EXPECT_EQ(Kind(got[5]), 0x5u);
        EXPECT_EQ(Counter(got[5]), 0u);
    }
    // A segment over 3000 words is dropped in 3000-word pieces; the rest starts without a
    // reference, its first four words read as one.
    {
        Stream s;
        s.Blanking(4).Sav().Active(40).Eav(5).Blanking(20).Sav().Active(3100).Eav(6).Blanking(20).Sav().Active(60);
        const auto got = All(s);
        int data = 0;
        for (const Record &r : got)
            data += Kind(r) == 0x5;
        // 40 + (3100 + 4 - 3000 - 4) + 60: the cut piece's first four words are taken as reference words.
        EXPECT_EQ(data, 40 + 100 + 60);
    }
}

TEST_F(Bt1120DecodeTest, CountersPastTheFieldStayAtTheTop)
{
    // 2986 leading data words, then an EAV segment of 2000 blanking words: the counter runs past
    // 4095 and stays there until the next SAV.
    Stream s;
    s.Active(2990).Eav(1).Blanking(2000).Sav().Active(2500).Eav(2).Blanking(2000).Sav().Active(10);
    const auto got = All(s);
    uint32_t top = 0;
    for (const Record &r : got)
        if (Kind(r) == 0xC)
            top = std::max(top, Counter(r));
    EXPECT_EQ(top, 4095u);
    int atTop = 0;
    for (const Record &r : got)
        atTop += Kind(r) == 0xC && Counter(r) == 4095;
    EXPECT_GT(atTop, 800);
    // The SAV after them still resets the count.
    for (size_t i = 1; i < got.size(); ++i)
        if (Kind(got[i]) == 0x5 && Kind(got[i - 1]) == 0xD) {
            EXPECT_EQ(Counter(got[i]), 0u);
        }
}

namespace {

QString writeTemp(QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("stream.bin");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

Stream lines()
{
    Stream s;
    s.Active(30).Eav(40).Blanking(100);
    for (uint32_t line = 41; line < 44; ++line)
        s.Sav().Active(1920, nullptr, line).Eav(line).Blanking(268);
    s.Sav(true).Active(64).Eav(44, true);
    return s;
}

} // namespace

TEST_F(Bt1120DecodeTest, StreamsEqualThePythonModel)
{
    for (bool cd : {false, true}) {
        SCOPED_TRACE(cd ? "colour difference" : "luma");
        SetColourDifference(cd);
        const Stream s = lines();
        const auto got = All(s);
        QTemporaryDir dir;
        const QString path = writeTemp(dir, s.ToCapture().ToRaw(2));
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral(JX_SOURCE_DIR "/plugins/dec_bt1120/tests/bt1120_model.py"), path, cd ? "1" : "0"});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<Record> model;
        int crcErrors = -1;
        for (const QByteArray &line : run.out.trimmed().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f[0] == "crc-errors")
                crcErrors = f[1].toInt();
            else
                model.emplace_back(f[0].toUInt(nullptr, 16), f[1].toLongLong());
        }
        EXPECT_EQ(crcErrors, 0); // the generator's LN and CRC words are BT.1120's
        // From the first data word after the first SAV on (the counters of that SAV carry on
        // from the words before it), without the closing record.
        auto first = std::find_if(got.begin(), got.end(), [](const Record &r) { return (r.first >> 28) == 0xD; });
        ASSERT_GE(got.end() - first, 5);
        const std::vector<Record> decoded(first + 4, got.end() - 1);
        ASSERT_GE(model.size(), 4u);
        EXPECT_EQ(decoded, std::vector<Record>(model.begin() + 4, model.end()));
    }
}

TEST_F(Bt1120DecodeTest, WordsAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const Stream s = lines();
    const auto got = All(s);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, s.ToCapture().ToRaw(2));
    // Debian's decoder aborts in Python's finalisation after writing everything ("bool_dealloc").
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=16:samplerate=100000000", "-i", path, "-P",
             "parallel:clk=0:d0=1:d1=2:d2=3:d3=4:d4=5:d5=6:d6=7:d7=8:clock_edge=rising", "-A", "parallel=items",
             "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::map<int64_t, uint32_t> bySample;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            if (ok)
                bySample[a.start] = v;
        }
    }
    ASSERT_GE(bySample.size(), s.Edges().size() - 1);
    size_t compared = 0;
    // sigrok-cli leaves out the last word (no clock edge follows it).
    for (size_t i = 1; i + 2 < got.size(); ++i) {
        ASSERT_TRUE(bySample.count(got[i].second)) << got[i].second;
        EXPECT_EQ(bySample[got[i].second], got[i].first & 0xFF) << got[i].second;
        ++compared;
    }
    EXPECT_EQ(compared, s.Edges().size() - 5); // all but the capture's first four words and its last
}

TEST_F(Bt1120DecodeTest, LabelsNameKindsWithTheirCounters)
{
    struct Row {
        uint32_t code;
        bool cd;
        const char *text;
        int nibble;
    };
    const Row rows[] = {
        {0xD00000FF, false, "SAV(00)FF", 0},   {0x507F0080, false, "YD(0127)80", 2},
        {0x808300A2, true, "CCR0(0131)A2", 4}, {0x808300A2, false, "YCR0(0131)A2", 4},
        {0x70010033, false, "YCR1(0001)33", 4}, {0x60120000, false, "EAV(18)00", 5},
        {0xA0000081, false, "LN0(0000)81", 6}, {0x90010081, false, "LN1(0001)81", 6},
        {0xC0100010, false, "YA(0016)10", 1},  {0xC0100080, true, "CA(0016)80", 1},
        {0x40000044, true, "CRD(0000)44", 2},  {0x30010055, true, "CBD(0001)55", 3},
    };
    for (const Row &row : rows) {
        SetColourDifference(row.cd);
        const DecodeLabel l = host.Label(row.code);
        EXPECT_EQ(l.text, row.text) << std::hex << row.code;
        const int index = int((0x01BC6542u >> (4 * row.nibble)) & 0xF);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(index)) << std::hex << row.code;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(index)) << std::hex << row.code;
        EXPECT_EQ(l.style, 24u);
    }
    const DecodeLabel idle = host.Label(0x20000000);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "Idle");
    EXPECT_EQ(idle.style, 0u);
}

TEST_F(Bt1120DecodeTest, ReportPutsReferencesLineNumbersAndDataOnTheirLines)
{
    Stream s;
    s.Blanking(4).Sav().Active(20).Words({0xFF, 0, 0, 0x9D, 0x88, 0x21, 0x12, 0x34}).Blanking(9).Sav().Active(3);
    All(s);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"S/EAV0", "S/EAV1", "S/EAV2", "S/EAV3", "LN", "YCR/CCR", "D0", "D1", "D2",
                                      "D3", "D4", "D5", "D6", "D7", "Information"}));
    std::vector<QStringList> cells;
    for (const ReportRow &row : t.rows)
        cells.push_back(row.cells);
    // The SAV: one line, stamped at its FF.
    ASSERT_GE(cells.size(), 8u);
    EXPECT_EQ(cells[0].mid(0, 4), (QStringList{"S:FF", "S:00", "S:00", "S:80"}));
    EXPECT_EQ(t.rows[0].clock, s.Edges()[4]);
    // 20 data words: 8, 8, 4 a line, with their counter ranges.
    EXPECT_EQ(cells[1].value(3), "YD[0000 : 0000]");
    EXPECT_EQ(cells[1].mid(6, 8).size(), 8);
    EXPECT_EQ(cells[2].value(3), "YD[0008 : 0001]");
    EXPECT_EQ(cells[3].value(3), "YD[0016 : 0009]");
    EXPECT_EQ(cells[3].value(10), "");
    // The EAV on its own line, then LN 8821 and CRC 1234 on one line.
    EXPECT_EQ(cells[4].mid(0, 4), (QStringList{"E:FF", "E:00", "E:00", "E:9D"}));
    EXPECT_EQ(cells[5].value(4), "8821");
    EXPECT_EQ(cells[5].value(5), "1234");
    EXPECT_EQ(t.rows[5].clock, s.Edges()[4 + 4 + 20 + 4]);
    // The nine blanking words: eight, then one.
    // The nine blanking words (counters 28 ..): eight, then one.
    EXPECT_EQ(cells[6].value(3), "YA[0028 : 0021]");
    EXPECT_EQ(cells[6].value(6), "10");
    EXPECT_EQ(cells[7].value(3), "YA[0036 : 0029]");
    for (const QStringList &c : cells)
        EXPECT_TRUE(c.value(14).isEmpty());
}
