// Mode A with an active-high pulse on the rising edge against Debian's sigrok tdm_audio decoder
// on the same generated links: every slot value of every frame, in order, with its channel.
#include "plugins/dec_pcm/tests/PcmHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace PcmBus;

namespace {

// Channels count from 1 as in sigrok's text, so the plug-in's slots, which count from 0, get 1
// added before comparing.
struct SlotValue {
    int channel; // 1..C
    uint32_t value;
    bool operator==(const SlotValue &o) const { return channel == o.channel && value == o.value; }
};
std::ostream &operator<<(std::ostream &out, const SlotValue &s)
{
    // Back to decimal at the end, or later numbers on the same stream would print in hex.
    return out << "CH" << s.channel << ":" << std::hex << s.value << std::dec;
}

struct SigrokCase {
    const char *name;
    int channels;
    int bits;
};

class PcmSigrokTest : public PcmHostFixture, public ::testing::WithParamInterface<SigrokCase>
{
};

TEST_P(PcmSigrokTest, SlotValuesAgreeWithTdmAudio)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const SigrokCase &c = GetParam();
    // Shifting a 32-bit 1 by 32 is undefined, so full width takes its own branch; 12 bits give
    // 0xFFF.
    const uint32_t mask = c.bits >= 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    std::vector<Frame> frames;
    uint32_t x = uint32_t(c.channels * 131 + c.bits);
    for (int f = 0; f < 24; ++f) {
        Frame frame;
        for (int ch = 0; ch < c.channels; ++ch) {
            // Unsigned wrap-around keeps the sequence repeatable for each case. The low bits of
            // such a generator repeat soon, so the next line folds higher ones into them.
            x = x * 1664525u + 1013904223u;
            const uint32_t v = (x ^ (x >> 9)) & mask;
            frame.values.push_back(v);
        }
        frames.push_back(frame);
    }
    // Channel 1 is sure to carry both extremes, all ones and all zeros, whatever the sequence
    // gives.
    frames[2].values[0] = mask;
    frames[3].values[0] = 0;
    Format format;
    format.bits = c.bits;
    format.risingLatch = true;
    const Generated g = Build(ModeA(frames, format, true), format);

    QTemporaryDir dir;
    const QString raw = dir.filePath("link.bin");
    {
        // The inner scope closes the file, which flushes it before sigrok-cli reads it.
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.capture.ToRaw(1));
    }
    const std::string decoder = "tdm_audio:clock=0:frame=1:data=2:bps=" + std::to_string(c.bits) +
                                ":channels=" + std::to_string(c.channels);
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(raw, kPcmRate, 3), decoder.c_str(), "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<SlotValue> theirs;
    // Annotations of any other form fail the anchored pattern and are skipped; the value is parsed
    // as hex.
    const QRegularExpression slot("^Channel ([0-9]+): ([0-9a-fA-F]+)$");
    for (const SigrokAnnotation &a : sr.annotations) {
        const QRegularExpressionMatch m = slot.match(a.text);
        if (m.hasMatch())
            theirs.push_back({m.captured(1).toInt(), uint32_t(m.captured(2).toULongLong(nullptr, 16))});
    }

    // Bit 29 selects the rising edge and has to agree with risingLatch above; the count is an
    // index, so 8 channels are passed as 7.
    Configure(0, c.channels - 1, c.bits, 1u << 29);
    std::vector<SlotValue> ours;
    for (const PcmSample &s : Samples(All(g.capture))) {
        EXPECT_FALSE(s.invalid);
        ours.push_back({s.slot + 1, s.value});
    }
    ASSERT_EQ(ours.size(), frames.size() * size_t(c.channels));
    // sigrok goes on counting bits after the last pulse: its slots past our last are left out.
    ASSERT_GE(theirs.size(), ours.size());
    // The check above has to come first: resizing a shorter list would append zeroed entries.
    theirs.resize(ours.size());
    EXPECT_EQ(theirs, ours);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Widths, PcmSigrokTest,
                         ::testing::Values(SigrokCase{"c1b8", 1, 8}, SigrokCase{"c2b16", 2, 16},
                                           SigrokCase{"c4b24", 4, 24}, SigrokCase{"c8b32", 8, 32},
                                           SigrokCase{"c3b12", 3, 12}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
