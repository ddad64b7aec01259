// The decoder against Debian's sigrok spdif decoder on the same generated captures: after
// sigrok's lock-in subframes, every subframe's preamble, 24-bit audio word (aux and audio as
// sigrok composes them) and parity bit, and sigrok's bit-rate guess against the frame rate the
// decoder measured.
#include "plugins/dec_spdif/tests/SpdifHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace SpdifStream;

namespace {

struct Sub {
    QString preamble;
    uint32_t audio = 0;
    int parity = -1;
};

struct SigrokCase {
    const char *name;
    uint32_t frameRate;
    double unit;
};

class SpdifSigrokTest : public SpdifHostFixture, public ::testing::WithParamInterface<SigrokCase>
{
};

TEST_P(SpdifSigrokTest, PreamblesAudioAndParityAgreeAfterTheLockIn)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    std::vector<int32_t> a, b;
    uint32_t x = c.frameRate;
    for (int i = 0; i < 300; ++i) {
        x = x * 1103515245u + 12345u;
        a.push_back(int32_t(x >> 8) >> 8);
        x = x * 1103515245u + 12345u;
        b.push_back(int32_t(x >> 8) >> 8);
    }
    Signal signal;
    signal.subframes = Frames(a, b, 24, true, 180, 192, 0x5555, 0x0F0F);
    signal.subframes[41].badParity = true;
    signal.unit = c.unit;
    signal.lead = 3;
    const Generated g = Generate(signal);
    const uint64_t rate = uint64_t(std::llround(double(c.frameRate) * 128 * c.unit));

    QTemporaryDir dir;
    const QString raw = dir.filePath("line.bin");
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.capture.ToRaw(1));
    }
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, rate, 1), "spdif:data=0", "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::map<int64_t, Sub> theirs; // by preamble start
    int64_t current = -1;
    double bitrate = 0;
    const QRegularExpression bitrateText("^Signal Bitrate: (\\d+)");
    for (const SigrokAnnotation &an : sr.annotations) {
        if (an.text.startsWith("Preamble ")) {
            current = an.start;
            theirs[current].preamble = an.text.mid(9);
        } else if (an.text.startsWith("Audio 0x") && current >= 0) {
            theirs[current].audio = an.text.mid(8).toUInt(nullptr, 16);
        } else if (an.text.startsWith("P: ") && current >= 0) {
            theirs[current].parity = an.text.mid(3).toInt();
        } else {
            const QRegularExpressionMatch m = bitrateText.match(an.text);
            if (m.hasMatch())
                bitrate = m.captured(1).toDouble();
        }
    }
    ASSERT_GT(theirs.size(), 500u);

    Configure(2);
    const std::vector<Record> ours = Decode(g.capture, rate);
    const char *letters[3] = {"B", "M", "W"};
    size_t compared = 0;
    for (size_t i = 1; i + 9 <= ours.size(); i += 9) {
        const int64_t start = ours[i].second;
        // sigrok starts a preamble one sample before the change that begins it.
        auto it = theirs.lower_bound(start - 2);
        if (it == theirs.end() || it->first > start + 1)
            continue; // a lock-in subframe sigrok did not decode
        const Sub &s = it->second;
        const uint32_t aux = ours[i + 2].first >> 16;
        const uint32_t value = ours[i + 4].first;
        EXPECT_EQ(s.preamble.toStdString(), letters[ours[i].first >> 16]) << start;
        EXPECT_EQ(s.audio, (value << 4) | aux) << start;
        EXPECT_EQ(s.parity, int((ours[i + 8].first >> 16) & 1)) << start;
        ++compared;
    }
    EXPECT_GE(compared, theirs.size() - 2);
    EXPECT_GE(compared, 590u);

    // sigrok guesses the bit rate from its longest pulse (a preamble's three unit intervals, as
    // it counts samples); the decoder's measured interval, read back from the played frame rate,
    // gives that pulse within the sample or two sigrok's counting adds.
    ASSERT_EQ(PlayedCount(), 1);
    const double frames = double(Le32(Played(0), 24));
    ASSERT_GT(bitrate, 0);
    ASSERT_GT(frames, 0);
    const double unit = double(rate) / frames / 128.0;
    EXPECT_NEAR(1.5 * double(rate) / bitrate, 3 * unit, 3.0);
    EXPECT_NEAR(unit, c.unit, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpdifSigrokTest,
                         ::testing::Values(SigrokCase{"at48k", 48000, 8}, SigrokCase{"at44k1", 44100, 10}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
