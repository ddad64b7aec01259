// The decoder against Debian's sigrok spdif decoder on the same generated captures: after
// sigrok's lock-in subframes, every subframe's preamble, 24-bit audio word (aux and audio as
// sigrok composes them) and parity bit, and sigrok's bit-rate guess against the frame rate the
// decoder measured; a line of under three samples an interval, which sigrok does not read, against
// sigrok on the same stream at 100 MS/s.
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

// Under three samples an interval (44.1 kHz frames at 16 MS/s: 2.83) sigrok's lock-in takes the
// one-interval pulses of two and of three samples for two widths and reads nothing; the same
// stream at 100 MS/s it reads. With the measured rate the slow line reads as sigrok reads the fast
// one: every subframe's preamble, 24-bit word and parity bit, and the one bad parity only.
TEST_F(SpdifHostFixture, UnderThreeSamplesTheMeasuredRateReadsWhatSigrokReadsOfTheStreamAt100MHz)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    std::vector<int32_t> a, b;
    uint32_t x = 7;
    for (int i = 0; i < 276; ++i) {
        x = x * 1103515245u + 12345u;
        a.push_back(int32_t(x >> 8) >> 8);
        x = x * 1103515245u + 12345u;
        b.push_back(int32_t(x >> 8) >> 8);
    }
    Signal signal;
    signal.subframes = Frames(a, b, 24, true, 180, 192, 0x5555, 0x0F0F);
    signal.subframes[41].badParity = true;
    signal.lead = 3;
    signal.unit = 100000000.0 / (44100 * 128);
    const Generated fast = Generate(signal);
    signal.unit = 16000000.0 / (44100 * 128);
    const Generated slow = Generate(signal);

    QTemporaryDir dir;
    const QString raw = dir.filePath("line.bin");
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fast.capture.ToRaw(1));
    }
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, 100000000, 1), "spdif:data=0", "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    // sigrok's subframes by the index of the subframe whose preamble it starts at.
    std::map<size_t, Sub> theirs;
    int64_t current = -1;
    for (const SigrokAnnotation &an : sr.annotations) {
        if (an.text.startsWith("Preamble ")) {
            current = -1;
            for (size_t k = 0; k < fast.times.size(); ++k)
                if (std::llabs(fast.times[k].preamble - an.start) <= 2)
                    current = int64_t(k);
            if (current >= 0)
                theirs[size_t(current)].preamble = an.text.mid(9);
        } else if (an.text.startsWith("Audio 0x") && current >= 0) {
            theirs[size_t(current)].audio = an.text.mid(8).toUInt(nullptr, 16);
        } else if (an.text.startsWith("P: ") && current >= 0) {
            theirs[size_t(current)].parity = an.text.mid(3).toInt();
        }
    }
    ASSERT_GE(theirs.size(), signal.subframes.size() - 2);

    Configure(2);
    const std::vector<Record> ours = Decode(slow.capture, 16000000);
    ASSERT_EQ(ours.size(), 2 + 9 * signal.subframes.size());
    const char *letters[3] = {"B", "M", "W"};
    int errors = 0;
    for (size_t k = 0; k < signal.subframes.size(); ++k) {
        const size_t i = 1 + 9 * k;
        ASSERT_EQ(ours[i].second, slow.times[k].preamble) << k;
        errors += int((ours[i + 8].first >> 17) & 1);
        const auto it = theirs.find(k);
        if (it == theirs.end())
            continue; // a lock-in subframe sigrok did not decode
        const uint32_t aux = ours[i + 2].first >> 16;
        EXPECT_EQ(it->second.preamble.toStdString(), letters[ours[i].first >> 16]) << k;
        EXPECT_EQ(it->second.audio, (ours[i + 4].first << 4) | aux) << k;
        EXPECT_EQ(it->second.parity, int((ours[i + 8].first >> 16) & 1)) << k;
    }
    EXPECT_EQ(errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpdifSigrokTest,
                         ::testing::Values(SigrokCase{"at48k", 48000, 8}, SigrokCase{"at44k1", 44100, 10}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
