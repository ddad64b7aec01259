// The I2S framing against Debian's sigrok i2s decoder on the same generated captures: every word
// after the first (sigrok sees the first one whole, the decoder from its priming edge on) with its
// channel and position, and sigrok's WAVE output (Python's wave) against the decoder's file
// (libsndfile), sample for sample.
#include "plugins/dec_i2s/tests/I2sHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "plugins/framework/audio/tests/WaveRead.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace I2sBus;

namespace {

struct Word {
    bool right;
    uint64_t value;
    int64_t start;
    bool operator==(const Word &o) const { return right == o.right && value == o.value && start == o.start; }
};
std::ostream &operator<<(std::ostream &out, const Word &w)
{
    return out << (w.right ? "R:" : "L:") << std::hex << w.value << std::dec << "@" << w.start;
}

struct SigrokCase {
    const char *name;
    int bits;
    int clocks;
};

class I2sSigrokTest : public I2sHostFixture, public ::testing::WithParamInterface<SigrokCase>
{
};

TEST_P(I2sSigrokTest, WordsChannelsPositionsAndWaveSamplesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    std::vector<uint32_t> w;
    uint32_t x = uint32_t(c.bits * 977 + c.clocks);
    for (int i = 0; i < 40; ++i) {
        x = x * 1103515245u + 12345u;
        w.push_back((x ^ (x >> 11)) & I2sMask(c.bits));
    }
    w[3] = 1u << (c.bits - 1);
    w[4] = I2sMask(c.bits);
    const Generated g = Generate(Alternating(kI2s, c.bits, c.clocks, w));

    QTemporaryDir dir;
    const QString raw = dir.filePath("bus.bin");
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.capture.ToRaw(1));
    }
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, kI2sRate, 3), "i2s:sck=0:ws=1:sd=2", "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<Word> theirs;
    const QRegularExpression word("^(Left|Right) channel: ([0-9a-fA-F]+)$");
    for (const SigrokAnnotation &a : sr.annotations) {
        const QRegularExpressionMatch m = word.match(a.text);
        if (!m.hasMatch())
            continue;
        // sigrok keeps every bit of the phase, left-aligned: the data bits are the top ones.
        theirs.push_back({m.captured(1) == "Right", m.captured(2).toULongLong(nullptr, 16) >> (c.clocks - c.bits),
                          a.start});
    }

    Configure(kI2s, c.bits, 0, 0x40);
    const std::vector<Record> ours = Decode(g.capture, kI2sRate);
    std::vector<Word> mine;
    for (size_t i = 0; i < ours.size(); ++i) {
        const uint32_t code = ours[i].first;
        if (code & 0x40000000)
            continue;
        if (c.bits <= 16)
            mine.push_back({bool(code & 0x10000), code & 0xFFFF, ours[i].second});
        else
            mine.push_back({bool(code & 0x10000), ours[++i].first, ours[i].second});
    }
    ASSERT_GE(theirs.size(), 30u);
    ASSERT_GE(mine.size(), 30u);
    // The first word: sigrok from its first clock, the decoder from its second rising edge.
    const size_t n = std::min(theirs.size(), mine.size());
    const std::vector<Word> a(theirs.begin() + 1, theirs.begin() + long(n));
    const std::vector<Word> b(mine.begin() + 1, mine.begin() + long(n));
    EXPECT_EQ(a, b);

    // sigrok's WAVE output against the decoder's file, from the second sample on (the first word
    // again) and as far as both go; sigrok writes each phase's bits as they came (32-bit
    // container), the decoder its data bits in their own width: the bit patterns are compared.
    const QString wav = dir.filePath("sigrok.wav");
    QStringList args = SigrokRawInput(raw, kI2sRate, 3);
    args << "-P" << "i2s:sck=0:ws=1:sd=2" << "-B" << "i2s=wav";
    {
        // The binary output is the program's standard output, bytes as they come.
        QProcess p;
        p.start("sigrok-cli", args);
        ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p.readAllStandardOutput());
    }
    const QStringList files = WavFiles();
    ASSERT_EQ(files.size(), 1);
    int theirWidth = 0, ourWidth = 0;
    const std::vector<int64_t> s1 = WaveRead::Samples(wav, "wave", &theirWidth);
    const std::vector<int64_t> s2 = WaveRead::Samples(host.DataFolder() + files[0], "frames", &ourWidth);
    ASSERT_GT(theirWidth, 0);
    ASSERT_GE(s1.size(), 4u);
    ASSERT_GE(s2.size(), 4u);
    const size_t m = std::min(s1.size(), s2.size());
    const int64_t mask = (int64_t(1) << ourWidth) - 1;
    EXPECT_EQ(theirWidth, 32);
    for (size_t i = 1; i < m; ++i)
        EXPECT_EQ((s1[i] >> (c.clocks - c.bits)) & mask, s2[i] & mask) << i;
}

INSTANTIATE_TEST_SUITE_P(Widths, I2sSigrokTest,
                         ::testing::Values(SigrokCase{"b16x16", 16, 16}, SigrokCase{"b16x32", 16, 32},
                                           SigrokCase{"b24x32", 24, 32}, SigrokCase{"b32x32", 32, 32}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
