// The plug-in as a host loads it: settled values and their positions against sigrok-cli's
// parallel decoder (its values put through the gap rule here), 16-bit groups against the
// generator's own steps, the labels, the report and the edge cases of the record layout.
#include "testing/TimeFactor.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

struct Step {
    int64_t at;
    uint32_t value;
};

// A bus of `width` channels from 0 up that takes each step's value at its sample.
Capture busCapture(const std::vector<Step> &steps, int width, int64_t samples)
{
    std::vector<LevelChange> changes;
    uint32_t value = 0;
    for (const Step &s : steps) {
        for (int c = 0; c < width; ++c)
            if (((s.value ^ value) >> c) & 1)
                changes.push_back({s.at, c, bool((s.value >> c) & 1)});
        value = s.value;
    }
    return Capture::FromLevels(changes, samples);
}

QByteArray busRaw(const std::vector<Step> &steps, int64_t samples)
{
    QByteArray raw(int(samples), 0);
    uint32_t value = 0;
    size_t k = 0;
    for (int64_t t = 0; t < samples; ++t) {
        while (k < steps.size() && steps[k].at <= t)
            value = steps[k++].value;
        raw[int(t)] = char(value & 0xFF);
    }
    return raw;
}

// The decoder's gap rule over a list of changes: a value is recorded when the change after it
// comes more than `gap` samples after the last recorded change.
std::vector<Step> gapRule(const std::vector<Step> &changes, int64_t gap)
{
    std::vector<Step> out;
    uint32_t value = 0;
    int64_t previous = 0, recorded = 0;
    for (const Step &c : changes) {
        if (c.at - recorded > gap) {
            out.push_back({previous, value});
            recorded = c.at;
        }
        value = c.value;
        previous = c.at;
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class CvtTxtTabHostTest : public PluginHostFixture
{
protected:
    CvtTxtTabHostTest() : PluginHostFixture("dec_text_table", 1000000) {}
    void SetTable(const QByteArray &text)
    {
        ASSERT_TRUE(writeFile(m_dir.filePath("CvtBusTab.txt"), text));
        host.SetDataFolder(m_dir.path() + "/");
    }
    std::vector<Step> Records() const
    {
        std::vector<Step> out;
        // The count Analysis returns leaves out the closing record: read the published arrays.
        const _PLUGINCFG &cfg = const_cast<DecodeHost &>(host).Cfg();
        for (size_t i = 0; i <= host.Codes().size() && cfg.pCodes; ++i)
            out.push_back({cfg.pPositions[i], cfg.pCodes[i]});
        return out;
    }
    QTemporaryDir m_dir;
};

bool operator==(const Step &a, const Step &b) { return a.at == b.at && a.value == b.value; }
std::ostream &operator<<(std::ostream &os, const Step &s) { return os << std::hex << s.value << std::dec << "@" << s.at; }

const char kEightBit[] = "[Ch_1]\n0,1,2,3,4,5,6,7,\n[Gap Time_1]\n5us,\n[Para_1]\n0,Idle,0\n18,Eighteen,3\n"
                         "51,Fifty-one,5\n[Ch_2]\n0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,\n[Gap Time_2]\n10ns,\n";

} // namespace

TEST_F(CvtTxtTabHostTest, SettledValuesAgreeWithSigrokParallel)
{
    SetTable(kEightBit);
    std::mt19937 random(195);
    std::vector<Step> steps;
    int64_t t = 20;
    for (int i = 0; i < 300; ++i) {
        uint32_t value = random() & 0xFF;
        if (!steps.empty() && value == steps.back().value)
            value ^= 1; // every step a change
        steps.push_back({t, value});
        // Glitches shorter (1-5 samples) and longer (6-40) than the 5-sample gap.
        const int64_t hold = (random() % 3 == 0) ? int64_t(1 + random() % 5) : int64_t(6 + random() % 35);
        t += hold;
    }
    const int64_t samples = t + 100;
    ASSERT_GT(Run(busCapture(steps, 8, samples), 1000000), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    ASSERT_TRUE(writeFile(path, busRaw(steps, samples)));
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P",
             "parallel:d0=0:d1=1:d2=2:d3=3:d4=4:d5=5:d6=6:d7=7", "-A", "parallel=items",
             "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    // Debian's libsigrokdecode may abort at the very end of this decoder ("bool_dealloc") after
    // every annotation was written: that exit counts as a finished run.
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::vector<Step> changes;
    int64_t lastEnd = 0;
    static const QRegularExpression item(R"(^(\d+)-(\d+) parallel-1: ([0-9a-fA-F]+)$)");
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QRegularExpressionMatch m = item.match(QString::fromLatin1(line).trimmed());
        if (!m.hasMatch())
            continue;
        changes.push_back({m.captured(1).toLongLong(), m.captured(3).toUInt(nullptr, 16)});
        lastEnd = m.captured(2).toLongLong();
    }
    ASSERT_GT(changes.size(), 100u);
    // sigrok's last item ends at the bus's last change, whose value it does not report.
    changes.push_back({lastEnd, steps.back().value});
    std::vector<Step> ours = Records();
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(ours.back().at, steps.back().at) << "the closing record at the last change";
    EXPECT_EQ(ours.back().value, steps.back().value);
    ours.pop_back();
    EXPECT_EQ(ours, gapRule(changes, 5));
}

TEST_F(CvtTxtTabHostTest, SixteenBitGroupAgainstTheGenerator)
{
    SetTable(kEightBit);
    host.Cfg().dwSettings[0] = 0x08000001; // group 2: 16 channels, 10 ns gap (0 samples at 1 MS/s)
    std::mt19937 random(7);
    std::vector<Step> steps;
    int64_t t = 10;
    for (int i = 0; i < 200; ++i) {
        uint32_t value = random() & 0xFFFF;
        if (value == (steps.empty() ? 0u : steps.back().value))
            value ^= 1;
        steps.push_back({t, value});
        const int64_t hold = int64_t(1 + random() % 20);
        t += hold;
    }
    ASSERT_GT(Run(busCapture(steps, 16, t + 10), 1000000), 1);
    EXPECT_EQ(host.Cfg().dwInputCount, 16u);
    EXPECT_EQ(host.Cfg().iChannelMap[15], 15);
    std::vector<Step> expected{{0, 0}};
    for (size_t i = 0; i < steps.size(); ++i)
        expected.push_back(steps[i]);
    EXPECT_EQ(Records(), expected);
}

TEST_F(CvtTxtTabHostTest, SkewedEdgesGiveOneRecordAtTheLastSwitch)
{
    SetTable("[Ch_1]\n0,1,\n[Gap Time_1]\n10us,\n");
    std::vector<LevelChange> changes{{100, 0, true}, {103, 1, true}, {300, 0, false}};
    Run(Capture::FromLevels(changes, 400), 1000000);
    const std::vector<Step> expected{{0, 0}, {103, 3}, {300, 2}};
    EXPECT_EQ(Records(), expected);
}

TEST_F(CvtTxtTabHostTest, EdgeCases)
{
    // No table: nothing decoded.
    host.SetDataFolder(m_dir.path() + "/");
    std::vector<LevelChange> changes{{10, 0, true}, {20, 0, false}};
    EXPECT_EQ(Run(Capture::FromLevels(changes, 100), 1000000), 0);
    // A group without channels: the closing record alone.
    SetTable("[Gap Time_1]\n1us,\n");
    EXPECT_EQ(Run(Capture::FromLevels(changes, 100), 1000000), 0);
    // The host's data check refuses an empty capture: -1, and the report has no lines.
    SetTable("[Ch_1]\n0,\n");
    Run(Capture(), 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    const ReportTable refused = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_TRUE(refused.rows.empty());
    // No valid gap: the value before every change.
    SetTable("[Ch_1]\n0,\n[Gap Time_1]\n1 us,\n");
    EXPECT_EQ(Run(Capture::FromLevels(changes, 100), 1000000), 2);
    const std::vector<Step> expected{{0, 0}, {10, 1}, {20, 0}};
    EXPECT_EQ(Records(), expected);
}

TEST_F(CvtTxtTabHostTest, ExportsLabelsAndReport)
{
    SetTable(kEightBit);
    EXPECT_EQ(host.DisplayName(), "CvtTxtTab");
    EXPECT_EQ(host.ReportColumns(), "Clock,Value,Decode");
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x08000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x65432107u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0xFEDCBA98u);
    const std::vector<Step> steps{{10, 18}, {50, 51}, {90, 200}, {130, 0}};
    Decode(busCapture(steps, 8, 200));
    EXPECT_EQ(host.ChannelName(3), "3 D3");
    // Value 18: slot 3 holds palette index 2.
    const DecodeLabel eighteen = host.Label(18);
    EXPECT_EQ(eighteen.text, "Eighteen (12)");
    EXPECT_EQ(eighteen.fillColor, 0x99FFFFu);
    // A value the table does not list: an empty text, slot 0 (palette index 7).
    const DecodeLabel unlisted = host.Label(200);
    EXPECT_EQ(unlisted.text, " (C8)");
    EXPECT_EQ(unlisted.fillColor, 0xFFFFFFu);
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(51).text, "Fifty-one (51)");
    host.Cfg().dwRadix = 0;

    const ReportTable r = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Value", "Decode"}));
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[1].clock, 10);
    EXPECT_EQ(r.rows[1].cells[0], "12");
    EXPECT_EQ(r.rows[1].cells[1], "Eighteen");
    EXPECT_EQ(r.rows[3].cells[1], "");
}
