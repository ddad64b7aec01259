// The plug-in against Debian's sigrok-cli dali decoder on the same generated lines, written from
// the public DALI definition (1200 bit/s Manchester, frames from 10 % slow to 10 % fast and each
// half bit moved by up to 10 % more, within the definition's 10 % of the nominal half bit,
// settling times of 2.9-9.2 ms before an answer and more than 9.2 ms before the next forward
// frame), on a line idling high and on the same line inverted: the bytes of the 16-bit forward
// frames and the 8-bit answers agree one for one with sigrok's and the generator's, and each
// byte starts within half a bit of sigrok's. sigrok has no 24-bit frames: those are checked against the generator.
#include "plugins/dec_dali/tests/DaliLine.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

struct LineCase {
    uint64_t rate;
    bool inverted;
    uint32_t seed;
    int frames; // forward frames, each answered or not
};

struct Byte {
    uint32_t value;
    int64_t start;
    bool answer;
};

// A capture of forward frames, some answered; bit periods from 0.90 to 1.10 bit and each half
// bit moved by up to 10 % more (kept within 10 % of the nominal half bit).
DaliLine lineOf(const LineCase &c, std::mt19937 &random, bool withDeviceFrames = false)
{
    DaliLine line(c.rate, c.inverted);
    std::uniform_real_distribution<double> scaleOf(0.90, 1.10);
    std::uniform_real_distribution<double> answerGap(3000, 9000);
    std::uniform_real_distribution<double> nextGap(9500, 20000);
    line.IdleUs(15000);
    for (int k = 0; k < c.frames; ++k) {
        std::vector<uint8_t> bytes;
        const int count = withDeviceFrames && (random() & 1) ? 3 : 2;
        for (int b = 0; b < count; ++b) {
            const uint8_t value = uint8_t(random() & 0xFF);
            bytes.push_back(value);
        }
        const double scale = scaleOf(random);
        line.Frame(bytes, scale, &random, 0.10);
        if (random() % 3 != 0) {
            const double gap = answerGap(random);
            line.IdleUs(gap);
            const uint8_t answer = uint8_t(random() & 0xFF);
            const double answerScale = scaleOf(random);
            line.Frame({answer}, answerScale, &random, 0.10);
        }
        const double gap = nextGap(random);
        line.IdleUs(gap);
    }
    return line;
}

// The bytes of our records: each byte record's frame value split into its bytes.
std::vector<Byte> ourBytes(const std::vector<Record> &records)
{
    std::vector<Byte> bytes;
    for (const Record &r : records) {
        const uint32_t kind = r.first >> 28, v = r.first & 0xFFFFFF;
        const bool wide = v > 0xFFFF;
        if (kind == 0x3)
            bytes.push_back({wide ? (v >> 16) & 0xFF : (v >> 8) & 0xFF, r.second, false});
        else if (kind == 0x2)
            bytes.push_back({wide ? (v >> 8) & 0xFF : v & 0xFF, r.second, false});
        else if (kind == 0x1)
            bytes.push_back({v & 0xFF, r.second, false});
        else if (kind == 0xA)
            bytes.push_back({v & 0xFF, r.second, true});
    }
    return bytes;
}

} // namespace

class DaliSigrokTest : public PluginHostFixture, public ::testing::WithParamInterface<LineCase>
{
protected:
    DaliSigrokTest() : PluginHostFixture("dec_dali", 1000000) {}

    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        PluginHostFixture::SetUp();
    }

    QString rawFile(const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString("capture%1.bin").arg(files++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_P(DaliSigrokTest, BytesAgreeWithSigrok)
{
    const LineCase c = GetParam();
    // The decoder reads the bus as it is (idling high); sigrok reads the same frames on the line
    // of the case, with the polarity option that line needs.
    std::mt19937 random(c.seed);
    const DaliLine line = lineOf(c, random);
    LineCase plainCase = c;
    plainCase.inverted = false;
    std::mt19937 again(c.seed);
    const DaliLine plain = lineOf(plainCase, again);
    ASSERT_EQ(plain.Changes().size(), line.Changes().size());
    const std::vector<Byte> mine = ourBytes(Decode(plain.ToCapture(20000), c.rate));
    const QStringList input = SigrokRawInput(rawFile(line.RawBytes(20000)), c.rate, 8);
    const QString decoder = QString("dali:dali=0:polarity=%1").arg(c.inverted ? "active-high" : "active-low");
    const SigrokResult sr = RunSigrokDecoder(input, decoder, "dali=raw");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<Byte> theirs;
    for (const SigrokAnnotation &a : sr.annotations) {
        const bool answer = a.text.startsWith("Reply: ");
        if (!answer && !a.text.startsWith("Raw data: "))
            continue;
        bool ok = false;
        const uint32_t value = a.text.section(' ', -1).toUInt(&ok, 16);
        ASSERT_TRUE(ok) << a.text.toStdString();
        theirs.push_back({value, a.start, answer});
    }
    ASSERT_FALSE(theirs.empty());
    std::vector<Byte> sent;
    for (const DaliLine::Sent &f : plain.Frames())
        for (size_t b = 0; b < f.bytes.size(); ++b)
            sent.push_back({f.bytes[b], f.byteStarts[b], f.bytes.size() == 1});
    ASSERT_EQ(mine.size(), sent.size());
    ASSERT_EQ(mine.size(), theirs.size());
    const double halfBit = double(line.BitSamples()) / 2;
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].value, sent[i].value) << i;
        EXPECT_EQ(mine[i].value, theirs[i].value) << i;
        EXPECT_EQ(mine[i].answer, theirs[i].answer) << i;
        EXPECT_NEAR(double(mine[i].start), double(theirs[i].start), halfBit) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DaliSigrokTest,
                         ::testing::Values(LineCase{1000000, false, 1, 30}, LineCase{1000000, true, 2, 30},
                                           LineCase{250000, false, 3, 30}, LineCase{2000000, true, 4, 20}));

TEST(DaliGenerated, FramesOfTwentyFourBitsAgreeWithTheGenerator)
{
    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, "dec_dali"));
    for (const uint32_t seed : {7u, 8u}) {
        const LineCase c{1000000, false, seed, 40};
        std::mt19937 random(c.seed);
        const DaliLine line = lineOf(c, random, true);
        const Capture capture = line.ToCapture(20000);
        host.SetCapture(&capture, c.rate);
        const int n = host.Analysis();
        ASSERT_GT(n, 0);
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        std::vector<uint32_t> starts;
        std::vector<int64_t> at;
        for (const Record &r : records)
            if ((r.first >> 28) == 0xF) {
                starts.push_back(r.first & 0xFFFFFF);
                at.push_back(r.second);
            }
        ASSERT_EQ(starts.size(), line.Frames().size());
        for (size_t k = 0; k < starts.size(); ++k) {
            uint32_t v = 0;
            for (uint8_t b : line.Frames()[k].bytes)
                v = v << 8 | b;
            EXPECT_EQ(starts[k], v) << k;
            EXPECT_EQ(at[k], line.Frames()[k].firstEdge) << k;
        }
    }
}
