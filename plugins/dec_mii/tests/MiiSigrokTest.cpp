// The plain values dec_mii writes against Debian's sigrok-cli parallel decoder on the same bus:
// sigrok samples the data lines (and the enable line as one more data bit) at every clock edge;
// the items taken with the enable line high are our plain records, value for value and sample
// for sample, and our plain-value report lists the same values.
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

using namespace MiiGen;
using Values = std::vector<std::pair<uint32_t, int64_t>>; // value, sample

struct SigrokCase {
    const char *name;
    uint32_t word0;                  // Ethernet decoding off: every frame value is plain
    uint64_t rate;
    int dataLines;                   // data inputs 1..dataLines
    int enable;                      // enable (control) input
    bool ddr;                        // RGMII at 1 Gb/s: both edges
    std::function<Capture()> bus;
};

std::vector<uint8_t> onWire(MiiFrame f) { return Join(Preamble(), MiiFrames()[f]); }

const SigrokCase kSigrokCases[] = {
    {"MII", 0x00100000, 400000000, 4, 5, false,
     [] {
         MiiBus b(kMii, 8);
         b.Idle(3);
         b.Units(Nibbles(onWire(kTwentyBytes)));
         b.Idle(5);
         b.Units(Nibbles(onWire(kMinimalFrame)));
         return b.Build();
     }},
    {"RMII", 0x14100000, 400000000, 2, 3, false,
     [] {
         MiiBus b(kRmii, 4);
         b.Idle(3);
         b.Units(Dibits(onWire(kTwentyBytes)));
         b.Idle(40);
         b.Units(Dibits(onWire(kMinimalFrame)));
         return b.Build(40);
     }},
    {"GMII", 0x20100000, 1000000000, 8, 9, false,
     [] {
         const std::vector<uint8_t> bytes = Join(onWire(kTwentyBytes), onWire(kMinimalFrame));
         MiiBus b(kGmii, 4);
         b.Idle(3);
         b.Units(std::vector<uint32_t>(bytes.begin(), bytes.end()));
         return b.Build();
     }},
    {"RGMII", 0x30100000, 1000000000, 4, 5, true,
     [] {
         MiiBus b(kRgmii, 4);
         for (int i = 0; i < 3; ++i)
             b.Ddr(0, false);
         b.DdrBytes(onWire(kIpv6Frame));
         return b.Build();
     }},
};

void PrintTo(const SigrokCase &c, std::ostream *os) { *os << c.name; }

// sigrok's items on one edge as (item, sample); the channels are named in order. Debian's
// libsigrokdecode releases Python's True once too often in this decoder, and the interpreter
// aborts at its very end ("bool_dealloc") after every annotation was written: that exit counts
// as a finished run.
Values sigrokItems(const QStringList &input, const QStringList &lines, const char *edge)
{
    QString decoder = "parallel:clk=0";
    for (int i = 0; i < lines.size(); ++i)
        decoder += QString(":d%1=%2").arg(i).arg(lines[i]);
    decoder += QString(":clock_edge=") + edge;
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            input + QStringList{"-P", decoder, "-A", "parallel=items", "--protocol-decoder-samplenum"});
    EXPECT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    Values items;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            if (ok)
                items.emplace_back(v, a.start);
        }
    }
    return items;
}

class MiiSigrok : public MiiHostTest, public ::testing::WithParamInterface<SigrokCase>
{
};

TEST_P(MiiSigrok, PlainValuesAreTheItemsSigrokTakesWithEnableHigh)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    const Capture capture = c.bus();
    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(capture.ToRaw(2));
    f.close();
    const QStringList input = SigrokRawInput(path, c.rate, 16);

    // sigrok: data lines, and the enable line as one more bit where a decoder has room for it
    QStringList data;
    for (int i = 1; i <= c.dataLines; ++i)
        data << QString::number(i);
    Values expected;
    if (c.dataLines == 8) {
        const Values bytes = sigrokItems(input, data, "rising");
        const Values enable = sigrokItems(input, {QString::number(c.enable)}, "rising");
        std::map<int64_t, uint32_t> on;
        for (const auto &[v, at] : enable)
            on[at] = v;
        for (const auto &[v, at] : bytes)
            if (on[at])
                expected.emplace_back(v, at);
    } else {
        const uint32_t bit = 1u << c.dataLines;
        Values items = sigrokItems(input, data + QStringList{QString::number(c.enable)}, "rising");
        if (c.ddr) {
            // parallel samples one edge: run the other and merge by sample number
            const Values falling = sigrokItems(input, data + QStringList{QString::number(c.enable)}, "falling");
            items.insert(items.end(), falling.begin(), falling.end());
            std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
            for (size_t i = 0; i + 1 < items.size(); ++i) {
                if ((items[i].first & bit) && (items[i + 1].first & bit)) {
                    expected.emplace_back((items[i].first & 0xF) | (items[i + 1].first & 0xF) << 4, items[i].second);
                    ++i;
                }
            }
        } else {
            for (const auto &[v, at] : items)
                if (v & bit)
                    expected.emplace_back(v & (bit - 1), at);
        }
    }
    ASSERT_GT(expected.size(), 40u);

    host.Cfg().dwSettings[0] = c.word0;
    const std::vector<Record> r = Decode(capture, c.rate);
    Values plain;
    for (const Record &x : r)
        if (x.first >> 28 == 8)
            plain.emplace_back(x.first & 0xFF, x.second);
    EXPECT_EQ(plain, expected);

    // the plain-value report lists them eight a line, each line at its first value's sample
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 9); // D0..D7, Information
    Values listed;
    for (const ReportRow &row : t.rows) {
        for (int col = 0; col < 8 && col < row.cells.size(); ++col) {
            if (row.cells[col].isEmpty())
                continue;
            const int64_t at = col == 0 ? row.clock : -1;
            listed.emplace_back(row.cells[col].toUInt(nullptr, 16), at);
        }
    }
    ASSERT_EQ(listed.size(), plain.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].first, plain[i].first) << "value " << i;
        if (i % 8 == 0) {
            EXPECT_EQ(listed[i].second, plain[i].second) << "line clock of value " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interfaces, MiiSigrok, ::testing::ValuesIn(kSigrokCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
