// The loaded plug-in against sigrok-cli's spiflash decoder (over its spi decoder) on the same
// single-lane capture: every command, address and data byte sigrok decodes is ours too, at the
// same sample; and sigrok's parallel decoder on the quad data phases agrees on their bytes.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One byte a sample: CS#, SCLK and SIO0-SIO3 are channels 0-5 of the model's capture.
QString writeLowBytes(const QTemporaryDir &dir, const QByteArray &raw)
{
    const QString path = dir.filePath("capture.bin");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray bytes;
    for (int i = 0; i < raw.size(); i += 2)
        bytes.append(raw[i]);
    f.write(bytes);
    return path;
}

} // namespace

// The model's single-lane frames at its own rate and sampled more coarsely than the flash's
// output settles: samples a clock half and the part's tCLQV in samples.
struct SingleLaneRate {
    const char *name;
    uint64_t rate;
    int64_t half, tclqv;
};

class SflashSigrokSpiflashTest : public SflashHostTest, public ::testing::WithParamInterface<SingleLaneRate>
{
};

TEST_P(SflashSigrokSpiflashTest, AgreesOnSingleLaneCommandsAddressesAndData)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    const SingleLaneRate &rate = GetParam();
    const SflashTrafficCase c = SflashTraffic(QString::fromLatin1(rate.name));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    QTemporaryDir dir;
    const QString path = writeLowBytes(dir, c.raw);
    const SigrokResult s =
        RunSigrokDecoder(SigrokRawInput(path, rate.rate, 8), "spi:cs=0:clk=1:mosi=2:miso=3,spiflash", "spiflash");
    ASSERT_TRUE(s.ok) << s.error.toStdString();

    std::map<int64_t, uint32_t> ours; // unit start -> code
    const std::vector<Record> records = Decode(c.capture, rate.rate);
    for (const Record &r : records)
        ours[r.second] = r.first;
    auto unitAt = [&](int64_t at) { return ours.count(at) ? ours[at] : 0xFFFFFFFFu; };

    const std::map<QString, uint32_t> opcodes = {{"WREN", 0x06}, {"RDSR", 0x05}, {"RDID", 0x9F}, {"READ", 0x03},
                                                 {"FAST/READ", 0x0B}, {"PP", 0x02}, {"SE", 0x20}, {"CE2", 0xC7}};
    const QRegularExpression command(QStringLiteral("^Command: .*\\((\\S+)\\)$"));
    const QRegularExpression address(QStringLiteral("^Address: 0x([0-9a-f]+)$"));
    const QRegularExpression id(QStringLiteral("^(Manufacturer ID|Memory type|Device ID): 0x([0-9a-f]{2})$"));
    const QRegularExpression summary(QStringLiteral("^(Read data|Fast read data|Page program) \\(addr 0x([0-9a-f]+), (\\d+) bytes\\): (.*)$"));
    std::set<int64_t> commandStarts;
    int addresses = 0, ids = 0, frames = 0;
    for (const SigrokAnnotation &a : s.annotations) {
        QRegularExpressionMatch m;
        if ((m = command.match(a.text)).hasMatch()) {
            ASSERT_TRUE(opcodes.count(m.captured(1))) << a.text.toStdString();
            const uint32_t code = unitAt(a.start);
            EXPECT_EQ(code & 0xFF, 0u) << a.text.toStdString();
            EXPECT_EQ((code >> 16) & 0xFF, opcodes.at(m.captured(1))) << a.text.toStdString();
            commandStarts.insert(a.start); // a status read names its command twice
        } else if ((m = address.match(a.text)).hasMatch()) {
            uint32_t value = 0;
            int64_t at = a.start;
            for (int k = 0; k < 3; ++k, at += 16 * rate.half) {
                const uint32_t code = unitAt(at);
                EXPECT_EQ(code & 0xFFFF, 0x0301u) << a.text.toStdString() << " " << k;
                value = value << 8 | ((code >> 16) & 0xFF);
            }
            EXPECT_EQ(value, m.captured(1).toUInt(nullptr, 16));
            ++addresses;
        } else if ((m = id.match(a.text)).hasMatch()) {
            // sigrok counts a returned byte from its first sampling (rising) edge; ours from the
            // falling edge that launched it, half a clock earlier, plus tCLQV.
            const uint32_t code = unitAt(a.start - rate.half + rate.tclqv);
            EXPECT_EQ(code & 0xFF, 3u) << a.text.toStdString();
            EXPECT_EQ((code >> 16) & 0xFF, m.captured(2).toUInt(nullptr, 16)) << a.text.toStdString();
            ++ids;
        } else if ((m = summary.match(a.text)).hasMatch()) {
            // The frame's data units, in order, between the command and the frame's end.
            std::vector<uint32_t> data;
            for (const Record &r : records)
                if (r.second > a.start && r.second < a.end && ((r.first & 0xFF) == 2 || (r.first & 0xFF) == 3))
                    data.push_back((r.first >> 16) & 0xFF);
            std::vector<uint32_t> theirs;
            for (const QString &b : m.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                theirs.push_back(b.toUInt(nullptr, 16));
            EXPECT_EQ(data, theirs) << a.text.toStdString();
            EXPECT_EQ(int(theirs.size()), m.captured(3).toInt());
            ++frames;
        }
    }
    EXPECT_EQ(commandStarts.size(), 8u);
    EXPECT_EQ(addresses, 4);
    EXPECT_EQ(ids, 3);
    EXPECT_EQ(frames, 3);
}

INSTANTIATE_TEST_SUITE_P(Rates, SflashSigrokSpiflashTest,
                         ::testing::Values(SingleLaneRate{"x1", kSflashRate, 4, 2},
                                           SingleLaneRate{"x1_coarse", kSflashCoarseRate, 2, 1}),
                         [](const ::testing::TestParamInfo<SingleLaneRate> &info) { return std::string(info.param.name); });

TEST_F(SflashHostTest, SigrokParallelAgreesOnQuadData)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("dual_quad"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    const std::vector<Record> records = Decode(c.capture);
    // The 0x6B frame's quad data: its data units' span, each unit two clocks of four lanes.
    std::vector<uint32_t> ours;
    int64_t from = -1, to = -1;
    bool inFrame = false;
    for (const Record &r : records) {
        const uint32_t kind = r.first & 0xFF;
        if (kind == 0)
            inFrame = ((r.first >> 16) & 0xFF) == 0x6B;
        if (inFrame && kind == 3) {
            ours.push_back((r.first >> 16) & 0xFF);
            if (from < 0)
                from = r.second;
            to = r.second;
        }
    }
    ASSERT_EQ(ours.size(), 4u);
    QTemporaryDir dir;
    const QString path = writeLowBytes(dir, c.raw);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("sigrok-cli")),
            {"-I", "binary:numchannels=8:samplerate=200000000", "-i", path, "-P",
             "parallel:clk=1:d0=2:d1=3:d2=4:d3=5:clock_edge=rising", "-A", "parallel=items",
             "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    // Debian's libsigrokdecode may abort at the very end of this decoder ("bool_dealloc") after
    // every annotation was written: that exit counts as a finished run.
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    // Items are the four lanes at one rising edge, high nibble first; a unit of ours starts
    // TCLQV after the falling edge half a clock before its first rising edge.
    std::vector<uint32_t> nibbles, theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (!ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a))
            continue;
        const uint32_t v = a.text.toUInt(&ok, 16);
        if (ok && a.start >= from + 2 && a.start <= to + 2 + 8)
            nibbles.push_back(v);
    }
    for (size_t i = 0; i + 1 < nibbles.size(); i += 2)
        theirs.push_back(nibbles[i] << 4 | nibbles[i + 1]);
    EXPECT_EQ(ours, theirs);
}
