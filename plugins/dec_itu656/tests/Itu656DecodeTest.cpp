// The BT.656 plug-in as a host loads it: what its exports describe, the stream decoder's cases as
// a table, generated 8- and 10-bit streams against a Python model of BT.656 and sigrok-cli's
// parallel decoder, the four-lane machine, labels through DataConv and the report through
// testing/report's reader.
#include "plugins/dec_itu656/tests/Itu656HostFixture.h"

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
#include <string>

using namespace Itu656Stream;

namespace {

constexpr uint32_t U = 0x80000000;

} // namespace

class Itu656DecodeTest : public Itu656HostFixture
{
};

TEST_F(Itu656DecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 11u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "ITU656");
    EXPECT_EQ(host.DisplayName(), "ITU-R BT.656 (CCIR656)");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ReportColumns(), "Clock,SAV,CB,Y,CR,y,CB,Y,CR,y,EAV,Information");
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 Clk");
    host.Cfg().iChannelMap[3] = 2;
    EXPECT_EQ(host.ChannelName(3), "2 Data2");
    // The width block stays empty until a decode gives more than its closing record.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0);

    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 9u);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(host.Cfg().iChannelMap[k], k);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x654321u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

// The decoder's rules, one row a case: the words sent and the records expected (codes at the
// edges of the words they name, by word index; -1: the capture's end).
TEST_F(Itu656DecodeTest, StreamCases)
{
    struct Row {
        const char *what;
        int bits;
        std::vector<uint32_t> words;
        std::vector<std::pair<uint32_t, int>> records; // code, word index (-1: end), after the opening one
    };
    const std::vector<Row> rows = {
        {"SAV, four samples, EAV", 8, {0xFF, 0, 0, 0x80, 0x80, 0x10, 0x80, 0x10, 0xFF, 0, 0, 0x9D},
         {{0x40000080, 0}, {0x02000080, 4}, {0x01000010, 5}, {0x04000080, 6}, {0x01000010, 7}, {0x1000009D, 8},
          {U, -1}}},
        {"one protection bit wrong", 8, {0xFF, 0, 0, 0x9C}, {{0x1080009C, 0}, {U, -1}}},
        {"10 bits: a low bit set", 10, {0x3FF, 0, 0, 0x275}, {{0x10800275, 0}, {U, -1}}},
        {"10 bits: a good EAV", 10, {0x3FF, 0, 0, 0x274}, {{0x10000274, 0}, {U, -1}}},
        {"blanking after EAV: one record", 8,
         {0xFF, 0, 0, 0x9D, 0x80, 0x10, 0x80, 0x10, 0x80, 0x10, 0xFF, 0, 0, 0x80, 0x33},
         {{0x1000009D, 0}, {0x20000000, 4}, {0x40000080, 10}, {0x02000033, 14}, {U, -1}}},
        {"FF 00 55: one Unknown, the rest latched", 8, {0xFF, 0, 0x55, 0x21, 0x80, 0x10, 0x44},
         {{U, 0}}},
        {"a third zero", 8, {0xFF, 0, 0, 0, 0x80, 0x12}, {{U, 0}}},
        {"garbage before any reference", 8, {0x21, 0x22, 0xFF, 0, 0, 0x80, 0x40},
         {{U, 0}, {0x40000080, 2}, {0x02000040, 6}, {U, -1}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SetBits(row.bits);
        Stream s(row.bits);
        s.Words(row.words);
        const auto got = All(s);
        std::vector<Record> expected = {{U, 0}};
        const int64_t end = s.ToCapture().End();
        for (const auto &r : row.records)
            expected.emplace_back(r.first, r.second < 0 ? end : s.Edges()[size_t(r.second)]);
        EXPECT_EQ(got, expected);
    }
    // No rising clock edge: the opening and the closing record.
    SetBits(8);
    Stream quiet;
    quiet.Idle(500);
    const auto got = All(quiet);
    EXPECT_EQ(got, (std::vector<Record>{{U, 0}, {U, quiet.ToCapture().End()}}));
    EXPECT_EQ(m_count, 1);
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    const std::vector<int32_t> full = {200, 50, 50, 50, 50, 50, 50, 50, 50, 200, 100, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 12), full);
}

namespace {

// Two fields' worth of lines: blanking, SAV, active words, EAV, a protection error, a capture
// that begins inside active video.
Stream frame(int bits)
{
    Stream s(bits, 4);
    s.Active(6, nullptr, 5); // inside a line already
    s.Eav().Blanking(20).Sav().Active(64).Eav().Blanking(10);
    s.Reference(Xy(false, false, false, bits) ^ (bits == 10 ? 0x4 : 0x1)); // a protection error
    s.Active(16).Eav(true, true).Blanking(8).Sav(true, true).Active(32).Eav(true, true);
    return s;
}

QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

TEST_F(Itu656DecodeTest, StreamsEqualThePythonModelOfBt656)
{
    for (int bits : {8, 10}) {
        SCOPED_TRACE(bits);
        SetBits(bits);
        const Stream s = frame(bits);
        const auto got = All(s);
        QTemporaryDir dir;
        const QString path = writeTemp(dir, "stream.bin", s.ToCapture().ToRaw(2));
        ASSERT_FALSE(path.isEmpty());
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral(JX_SOURCE_DIR "/plugins/dec_itu656/tests/itu656_model.py"), path, QString::number(bits)});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<Record> model;
        for (const QByteArray &line : run.out.trimmed().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            model.emplace_back(f[0].toUInt(nullptr, 16), f[1].toLongLong());
        }
        // The model has no closing record and reads the words before the first reference as
        // nothing; the decoder opens them with one Unknown record.
        std::vector<Record> decoded(got.begin(), got.end() - 1);
        ASSERT_GE(decoded.size(), 2u);
        EXPECT_EQ(decoded[1], Record(U, s.Edges()[0]));
        decoded.erase(decoded.begin() + 1);
        EXPECT_EQ(decoded, model);
        int errors = 0;
        for (const Record &r : got)
            errors += (r.first & 0x00800000) != 0;
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(Itu656DecodeTest, WordsAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    SetBits(8);
    const Stream s = frame(8);
    const auto got = All(s);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "stream.bin", s.ToCapture().ToRaw(2));
    // Debian's libsigrokdecode releases Python's True once too often in this decoder, and the
    // interpreter aborts at its very end ("bool_dealloc") after every annotation was written:
    // that exit counts as a finished run.
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=16:samplerate=100000000", "-i", path, "-P",
             "parallel:clk=0:d0=1:d1=2:d2=3:d3=4:d4=5:d5=6:d6=7:d7=8:clock_edge=rising", "-A", "parallel=items",
             "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    // sigrok-cli's words by the edge that took them (its items start at their edge).
    std::vector<std::pair<uint64_t, int64_t>> values;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            if (ok)
                values.emplace_back(v, a.start);
        }
    }
    ASSERT_GE(values.size(), s.Edges().size() - 1);
    std::map<int64_t, uint64_t> bySample;
    for (const auto &v : values)
        bySample[v.second] = v.first;
    int samples = 0;
    for (const Record &rec : got) {
        const uint32_t kind = rec.first >> 24;
        if (kind != 0x01 && kind != 0x02 && kind != 0x04 && kind != 0x40 && kind != 0x10)
            continue;
        ASSERT_TRUE(bySample.count(rec.second)) << rec.second;
        if (kind <= 0x04) {
            EXPECT_EQ(bySample[rec.second], rec.first & 0xFF) << rec.second;
            ++samples;
        } else {
            EXPECT_EQ(bySample[rec.second], 0xFFu) << rec.second;
        }
    }
    // The six words before the first reference are no samples.
    EXPECT_EQ(samples, 64 + 16 + 32);
}

TEST_F(Itu656DecodeTest, FourLanesCarryTheirChannelsAndSampleNumbers)
{
    SetLanes(true);
    // Lane 0 references with XY 0x83 (channel 4), lane 3 with a low nibble of 15 (channel 16).
    std::vector<std::vector<uint32_t>> lanes(4);
    for (int l = 0; l < 4; ++l) {
        const uint32_t xy = l == 3 ? 0x8F : uint32_t(0x80 | (l == 0 ? 3 : l));
        lanes[size_t(l)] = {0xFF, 0, 0, xy, 0x80, 0x10, 0x81, 0x11, 0x82, 0x12, 0xFF, 0, 0, xy | 0x10, 0x80, 0x10};
    }
    Stream s;
    s.Words(Interleave(lanes));
    const auto got = All(s);
    // Lane 0 is words 0, 4, 8 ...: preamble, preamble, preamble, SAV, then Cb0 Y0 Cr0 Y1 Cb2 Y2.
    auto laneRecords = [&](int lane) {
        std::vector<uint32_t> codes;
        for (const Record &r : got)
            for (size_t w = size_t(lane); w < s.Edges().size(); w += 4)
                if (r.second == s.Edges()[w])
                    codes.push_back(r.first);
        return codes;
    };
    const std::vector<uint32_t> lane0 = {0x080000FF, 0x08000000, 0x08000000, 0x40004083, 0x02004080, 0x01004010,
                                         0x04004081, 0x01014011, 0x02024082, 0x01024012, 0x080000FF, 0x08000000,
                                         0x08000000, 0x10004093, 0x20004000, 0x20004000};
    EXPECT_EQ(laneRecords(0), lane0);
    const std::vector<uint32_t> lane3 = laneRecords(3);
    ASSERT_GE(lane3.size(), 5u);
    EXPECT_EQ(lane3[3], 0x4001008Fu); // channel 16: bit 16, not the four-bit field
    EXPECT_EQ(lane3[4] & 0xFFFFF000u, 0x02010000u);
    // No closing record in this mode: the last record is the last word's.
    EXPECT_EQ(got.back().second, s.Edges().back());
}

TEST_F(Itu656DecodeTest, LabelsNameComponentsAndReferences)
{
    host.Cfg().dwSettings[1] = 0x654321;
    struct Row {
        uint32_t code;
        const char *text;
        int colour; // -1: colours not written
    };
    const Row rows[] = {
        {0x40000080, "SAV(80)", 1},
        {0x1080009C, "EAV(9C): Error", 2},
        {0x1000009D, "EAV(9D)", 2},
        {0x02000080, "CB: 80", 5},
        {0x02034080, "Ch4 CB3: 80", 5},
        {0x04000011, "CR: 11", 4},
        {0x01034010, "Ch4 Y3: 10", 6},
        {0x4000A083, "Ch10 SAV(83)", 1},
        {0x20000000, "Blanking", 3},
        {0x080000FF, "", 0},
    };
    for (const Row &row : rows) {
        const DecodeLabel l = host.Label(row.code);
        EXPECT_EQ(l.text, row.text) << std::hex << row.code;
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(row.colour)) << std::hex << row.code;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(row.colour)) << std::hex << row.code;
        EXPECT_EQ(l.style, 24u);
    }
    const DecodeLabel unknown = host.Label(0x80000000);
    EXPECT_FALSE(unknown.has);
    EXPECT_EQ(unknown.text, "UNKNOWN");
    EXPECT_EQ(unknown.style, 0u);
    // 10 bits: three hexadecimal digits.
    SetBits(10);
    EXPECT_EQ(host.Label(0x40000200).text, "SAV(200)");
}

TEST_F(Itu656DecodeTest, ReportHoldsEightSamplesALine)
{
    Stream s;
    std::vector<uint32_t> active;
    s.Blanking(4).Sav().Active(1440, &active).Eav().Blanking(6);
    All(s);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"SAV", "CB", "Y", "CR", "y", "CB", "Y", "CR", "y", "EAV", "Information"}));
    ASSERT_EQ(t.rows.size(), 180u);
    EXPECT_EQ(t.rows.front().cells.value(0), "80: Field 1, elsewhere.");
    // The first line is stamped at its first sample.
    EXPECT_EQ(t.rows.front().clock, s.Edges()[8]);
    EXPECT_EQ(t.rows.back().cells.value(9), "9D: Field 1, elsewhere.");
    for (size_t line = 0; line < 180; ++line) {
        for (int k = 0; k < 8; ++k)
            ASSERT_EQ(t.rows[line].cells.value(1 + k), QString::asprintf("%02X", active[line * 8 + size_t(k)]))
                << line << " " << k;
        if (line > 0) {
            EXPECT_EQ(t.rows[line].clock, s.Edges()[8 + line * 8]) << line;
        }
        EXPECT_TRUE(t.rows[line].cells.value(10).isEmpty());
    }
    // The column colours: SAV pair 0, CB pair 4, Y pair 5, CR pair 3, EAV pair 1, Information 6.
    const ReportRow &first = t.rows.front();
    EXPECT_NE(first.Code(0), first.Code(1));
    EXPECT_EQ(first.Code(1), first.Code(5));
    EXPECT_EQ(first.Code(2), first.Code(8));
    EXPECT_EQ(first.Code(3), first.Code(7));

    // Field 2 in vertical blanking, and an XY error.
    Stream f;
    f.Sav(true, true).Active(8).Reference(0x9C);
    All(f);
    const ReportTable t2 = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t2.ok);
    ASSERT_EQ(t2.rows.size(), 1u);
    EXPECT_EQ(t2.rows[0].cells.value(0), "EC: Field 2, Field blanking.");
    EXPECT_EQ(t2.rows[0].cells.value(9), "9C: Error");

    // Only the opening and the closing record: a header and no line.
    Stream quiet;
    quiet.Idle(100);
    All(quiet);
    const ReportTable t3 = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t3.ok);
    EXPECT_EQ(t3.rows.size(), 0u);
}
