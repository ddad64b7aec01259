// The three framings decoded from generated buses: every word, channel and position against the
// generator's sequence, phases without clock, short and long phases, the rate estimate and its
// alignment, and the refusals.
#include "plugins/dec_i2s/tests/I2sHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace I2sBus;

namespace {

std::vector<uint32_t> words(int n, int bits, uint32_t seed)
{
    std::vector<uint32_t> w;
    uint32_t x = seed;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        w.push_back((x ^ (x >> 13)) & I2sMask(bits));
    }
    // Both extremes and a word with only the top bit.
    if (n > 3) {
        w[1] = I2sMask(bits);
        w[2] = 1u << (bits - 1);
        w[3] = 0;
    }
    return w;
}

void pushWord(std::vector<Record> &r, int bits, uint32_t value, bool right, int64_t position)
{
    const uint32_t flag = right ? 0x10000 : 0;
    if (bits <= 16) {
        r.emplace_back(0x02000000 | flag | value, position);
    } else {
        r.emplace_back(0x06000000 | flag, position);
        r.emplace_back(value, position);
    }
}

struct FramingCase {
    const char *name;
    Framing framing;
    int bits;
    int clocks;
};

class I2sFramingTest : public I2sHostFixture, public ::testing::WithParamInterface<FramingCase>
{
};

TEST_P(I2sFramingTest, EveryWordChannelAndPositionFromTheGeneratorsSequence)
{
    const FramingCase &c = GetParam();
    const std::vector<uint32_t> w = words(12, c.bits, uint32_t(c.bits * 31 + c.clocks));
    Configure(c.framing, c.bits);
    Generated g;
    const std::vector<Record> got = DecodeSignal(Alternating(c.framing, c.bits, c.clocks, w), &g);

    std::vector<Record> expected;
    expected.emplace_back(0x40000000, 0);
    const uint32_t mask = I2sMask(c.bits);
    if (c.framing == kI2s) {
        // The first word: the bits from the second rising edge on, left-aligned.
        pushWord(expected, c.bits, (w[0] << 1) & mask, g.right[0], 3 * 2);
        for (size_t k = 1; k < w.size(); ++k)
            pushWord(expected, c.bits, w[k], g.right[k], g.phaseStarts[k]);
    } else {
        for (size_t k = 1; k < w.size(); ++k) {
            uint32_t v = w[k];
            if (c.clocks < c.bits) {
                // Missing low bits are 0: the first (left) or last (right) bits that were sent.
                const int sent = c.clocks;
                v = c.framing == kLeftJustified ? (v >> (c.bits - sent)) << (c.bits - sent)
                                                : (v & ((1u << sent) - 1)) << (c.bits - sent);
                v &= mask;
            }
            pushWord(expected, c.bits, v, g.right[k], g.phaseStarts[k]);
        }
    }
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Framings, I2sFramingTest,
    ::testing::Values(FramingCase{"i2s16x16", kI2s, 16, 16}, FramingCase{"i2s16x32", kI2s, 16, 32},
                      FramingCase{"i2s20x24", kI2s, 20, 24}, FramingCase{"i2s24x32", kI2s, 24, 32},
                      FramingCase{"i2s32x32", kI2s, 32, 32}, FramingCase{"left16x16", kLeftJustified, 16, 16},
                      FramingCase{"left16x32", kLeftJustified, 16, 32}, FramingCase{"left20x24", kLeftJustified, 20, 24},
                      FramingCase{"left24x32", kLeftJustified, 24, 32}, FramingCase{"left32x32", kLeftJustified, 32, 32},
                      FramingCase{"left16x12", kLeftJustified, 16, 12}, FramingCase{"right16x16", kRightJustified, 16, 16},
                      FramingCase{"right16x32", kRightJustified, 16, 32},
                      FramingCase{"right20x24", kRightJustified, 20, 24},
                      FramingCase{"right24x32", kRightJustified, 24, 32},
                      FramingCase{"right32x32", kRightJustified, 32, 32},
                      FramingCase{"right16x12", kRightJustified, 16, 12}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(I2sHostFixture, RightJustifiedWideWordKeepsAllThirtyTwoBitsReceived)
{
    // 24 data bits in 32 clocks, the leading 8 bits not zero: the value record holds them too.
    Signal s = Alternating(kRightJustified, 32, 32, {0xA5123456, 0x5A654321, 0xC3ABCDEF, 0x3C000001});
    s.dataBits = 32; // the generator sends all 32 bits
    Configure(kRightJustified, 24);
    Generated g;
    const std::vector<Record> got = DecodeSignal(s, &g);
    ASSERT_EQ(got.size(), 1u + 2 * 3);
    EXPECT_EQ(got[2].first, 0x5A654321u);
    EXPECT_EQ(got[4].first, 0xC3ABCDEFu);
    EXPECT_EQ(got[6].first, 0x3C000001u);
}

TEST_F(I2sHostFixture, PhasesWithoutClockGiveIdleRecordsInTheJustifiedFramings)
{
    for (Framing f : {kLeftJustified, kRightJustified}) {
        Signal s = Alternating(f, 16, 32, {0x1111, 0x2222, 0x3333, 0x4444, 0x5555});
        s.phases[2].clocks = 0;
        Configure(f, 16);
        Generated g;
        const std::vector<Record> got = DecodeSignal(s, &g);
        ASSERT_EQ(got.size(), 5u) << f;
        EXPECT_EQ(got[0], Record(0x40000000, 0));
        EXPECT_EQ(got[1].first & 0xFFFF, 0x2222u);
        EXPECT_EQ(got[2], Record(0x40000000, g.phaseStarts[2]));
        EXPECT_EQ(got[3].first & 0xFFFF, 0x4444u);
        EXPECT_EQ(got[4].first & 0xFFFF, 0x5555u);
    }
}

TEST_F(I2sHostFixture, SameFrameGivesOppositeChannelFlagsInTheTwoJustifiedFramings)
{
    // One capture, WS high in the odd phases: left-justified calls those right-channel words,
    // right-justified calls the even (WS low) phases right-channel words.
    const Generated g = Generate(Alternating(kLeftJustified, 16, 32, {1, 2, 3, 4}));
    Configure(kLeftJustified, 16);
    const std::vector<Record> left = Decode(g.capture, kI2sRate);
    Configure(kRightJustified, 16);
    const std::vector<Record> right = Decode(g.capture, kI2sRate);
    ASSERT_EQ(left.size(), right.size());
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_NE(left[i].first & 0x10000, right[i].first & 0x10000) << i;
}

TEST_F(I2sHostFixture, WsThatNeverChanges)
{
    Signal s = Alternating(kLeftJustified, 16, 32, {7});
    s.phases.clear();
    for (int i = 0; i < 8; ++i)
        s.phases.push_back(Phase{0x1234, 32});
    s.firstRight = false;
    // All phases on one level: a capture of one WS level only.
    std::vector<LevelChange> changes;
    for (int c = 0; c < 100; ++c) {
        changes.push_back({c * 4, 0, false});
        changes.push_back({c * 4 + 2, 0, true});
    }
    const Capture flat = Capture::FromLevels(changes, 400);
    for (Framing f : {kLeftJustified, kRightJustified}) {
        Configure(f, 16);
        EXPECT_TRUE(Decode(flat, kI2sRate).empty()) << f;
    }
    Configure(kI2s, 16);
    EXPECT_EQ(Decode(flat, kI2sRate), std::vector<Record>({Record(0x40000000, 0)}));
}

TEST_F(I2sHostFixture, RefusedSettingsDecodeNothing)
{
    const Generated g = Generate(Alternating(kI2s, 16, 32, words(6, 16, 5)));
    for (uint32_t bits : {0u, 33u, 40u, 63u}) {
        Configure(kI2s, 0);
        host.Cfg().dwSettings[0] |= bits;
        EXPECT_EQ(Run(g.capture, kI2sRate), 0) << bits;
    }
    Configure(kI2s, 16);
    host.Cfg().dwSettings[0] |= 3u << 24; // mode 3
    EXPECT_EQ(Run(g.capture, kI2sRate), 0);
    Configure(kI2s, 16);
    host.Cfg().iChannelMap[2] = 200; // no such capture channel
    EXPECT_EQ(Run(g.capture, kI2sRate), 0);
}

// The Information cell of the report's first line: "Sample Rate: ..." with the audio rate.
QString rateLine(DecodeHost &host)
{
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    if (table.rows.empty() || table.rows[0].cells.isEmpty())
        return {};
    return table.rows[0].cells.back();
}

TEST_F(I2sHostFixture, RateFromTheRecordCountAndItsAlignment)
{
    const Generated g = Generate(Alternating(kI2s, 16, 32, words(200, 16, 9)));
    Configure(kI2s, 16);
    ASSERT_GT(Run(g.capture, kI2sRate), 0);
    // The record-count estimate: records over twice the span from the idle record at 0.
    const double m = double(host.Positions().size());
    const double span = double(host.Positions().back() - host.Positions().front());
    struct Case {
        int32_t target;  // the estimate the sample rate is chosen for
        const char *raw; // the report's text without alignment
        const char *aligned;
    } cases[] = {{47990, "Sample Rate: 47.99 KHz - 16 bit", "Sample Rate: 48.00 KHz - 16 bit"},
                 {46000, "Sample Rate: 46.00 KHz - 16 bit", "Sample Rate: 44.10 KHz - 16 bit"},
                 {46050, "Sample Rate: 46.05 KHz - 16 bit", "Sample Rate: 44.10 KHz - 16 bit"},
                 {400000, "Sample Rate: 400.00 KHz - 16 bit", "Sample Rate: 400.00 KHz - 16 bit"},
                 {800, "Sample Rate: 800.00 Hz - 16 bit", "Sample Rate: 800.00 Hz - 16 bit"}};
    for (const Case &c : cases) {
        const uint64_t sampleRate = uint64_t(double(c.target) * 2.0 * span / m + 0.5);
        Configure(kI2s, 16);
        Run(g.capture, sampleRate);
        EXPECT_EQ(rateLine(host), c.raw) << c.target;
        Configure(kI2s, 16, 1u << 30);
        Run(g.capture, sampleRate);
        EXPECT_EQ(rateLine(host), c.aligned) << c.target;
    }
}

} // namespace
