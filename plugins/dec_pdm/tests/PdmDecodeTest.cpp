// The PDM decoder over generated captures: the samples of held lines and patterns, the Python
// CIC decimator on the Python sigma-delta modulator's streams (mono and stereo, both edges, clocks starting low or high),
// the channel tags and time order, the rates in both modes, clock detection, the markers, and
// the settings that refuse a decode.
#include "plugins/dec_pdm/tests/PdmHostFixture.h"

#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <QList>

#include <string>

using namespace PdmGen;

namespace {

// Bits 20 to 23 hold the channel mode, 0 here and 1 in kStereo. The low byte holds only the two
// colour indexes, 1 and 3.
constexpr uint32_t kMono = 0x31;
constexpr uint32_t kStereo = 0x100031;
// The first seven entries of the decoder's decimation table, so one index serves both the settings
// and the expected R.
constexpr int kR[7] = {16, 24, 32, 48, 64, 96, 128};
// Packs the second settings word: rates(3072, 48, 4) is 0x04300C00.
uint32_t rates(int clockKHz, int audioKHz, int index) { return uint32_t(clockKHz) | uint32_t(audioKHz) << 16 | uint32_t(index) << 24; }

// Cycles through the pattern until n bits are out, cutting the last round short if needed. The
// pattern must not be empty, as its size is the divisor.
std::vector<int> repeat(std::vector<int> pattern, int n)
{
    std::vector<int> bits;
    for (int i = 0; i < n; ++i)
        bits.push_back(pattern[size_t(i) % pattern.size()]);
    return bits;
}

// The Python decimator's samples for each stream at rate r.
std::vector<std::vector<int>> pythonCic(int r, const std::vector<std::vector<int>> &streams)
{
    // One line per stream: R, a space, then the bits as 0 and 1 characters.
    QByteArray cases;
    for (const auto &bits : streams) {
        cases += QByteArray::number(r) + ' ';
        for (int b : bits)
            cases += b ? '1' : '0';
        cases += '\n';
    }
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("plugins/framework/audio/tests/cic3_model.py", {{"cases.txt", cases}});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<std::vector<int>> out;
    // Stops after one line per stream, so that the empty piece behind a final line break does not
    // count as another stream.
    for (const QByteArray &line : run.out.split('\n')) {
        if (int(out.size()) == int(streams.size()))
            break;
        std::vector<int> s;
        // Takes the number behind a colon, 816 from 15:816. Without a colon indexOf answers -1,
        // and the whole word is read.
        for (const QByteArray &w : line.split(' '))
            if (!w.isEmpty())
                s.push_back(w.mid(w.indexOf(':') + 1).toInt());
        out.push_back(s);
    }
    return out;
}

// The bits of the Python sigma-delta modulator for a sine of the given amplitude, cycles per bit
// and phase.
std::vector<int> pythonSigmaDelta(int bits, double amplitude, double cyclesPerBit, double phase = 0)
{
    // 17 significant digits carry a double through text unchanged, so the model computes with
    // exactly the values given here.
    const QByteArray line = QByteArray::number(bits) + ' ' + QByteArray::number(amplitude, 'g', 17) + ' ' +
                            QByteArray::number(cyclesPerBit, 'g', 17) + ' ' + QByteArray::number(phase, 'g', 17) + '\n';
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("plugins/dec_pdm/tests/sigma_delta_model.py", {{"cases.txt", line}});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<int> out;
    // Any character other than 1 counts as a 0 bit, which is why the line end is trimmed first;
    // the length check below catches stray ones.
    for (char c : run.out.trimmed())
        out.push_back(c == '1' ? 1 : 0);
    EXPECT_EQ(int(out.size()), bits);
    return out;
}

class PdmDecodeTest : public PdmHostFixture
{
protected:
    // The third cell of the first report row, or an empty string when the report has none, so that
    // a comparison fails instead of reading past the cells.
    QString information()
    {
        const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
        if (table.rows.empty() || table.rows[0].cells.size() < 3)
            return {};
        return table.rows[0].cells[2];
    }
};

} // namespace

TEST_F(PdmDecodeTest, HeldLinesAndPatternsGiveTheFiltersSettledSamples)
{
    // A held 1 at R = 16 gives 16 * 17 * 18 / 6 = 816 first and settles at 16 cubed, 4096. At R =
    // 32 the cube is 32768, one more than 16 bits hold, and 32767 is expected. Three ones to one
    // zero average half of full scale, 16383.
    struct Case {
        int index;
        std::vector<int> pattern;
        std::vector<int> expected; // the last one repeats to the end
    } cases[] = {
        {0, {1}, {816, 3536, 4096}},
        {0, {0}, {-816, -3536, -4096}},
        {2, {1}, {5983, 27807, 32767}}, // R = 32 no longer wraps to -32768
        {2, {0}, {-5983, -27807, -32767}},
        {4, {1, 1, 1, 0}, {16383}},
    };
    for (const Case &c : cases) {
        const int r = kR[c.index];
        Configure(kMono, rates(3072, 48, c.index));
        Signal s;
        s.left = repeat(c.pattern, 6 * r);
        const std::vector<Record> rec = All(Generate(s).capture);
        const std::vector<int> got = SamplesOf(rec, 1);
        ASSERT_EQ(got.size(), 6u) << r;
        // A third-order filter has settled by its third sample, so from index 2 on the last
        // expected value must hold.
        for (size_t i = 2; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.expected.back()) << r << " sample " << i;
        // The case with index 4 lists only the settled value; expected[1] does not exist there.
        if (c.index != 4) {
            EXPECT_EQ(got[0], c.expected[0]) << r;
            EXPECT_EQ(got[1], c.expected[1]) << r;
        }
        // One record per latched bit between the two markers.
        ASSERT_EQ(rec.size(), size_t(6 * r + 2));
        EXPECT_EQ(rec.front(), Record(0xF0000000u, 0));
        EXPECT_EQ(rec.back(), Record(0xF0000000u, 0));
        // Record 0 is the start marker, which puts the R-th bit at index R.
        EXPECT_EQ(rec[size_t(r)].first & 0x100, 0x100u) << "the R-th bit carries the sample";
        EXPECT_EQ(rec[1].first & 0x100, 0u);
    }
}

struct StreamCase {
    const char *name;
    bool stereo;
    bool second; // mono: falling latch; stereo: left on falling
    bool clockHigh;
    int clockKHz;
    int index;
};

class PdmStreamTest : public PdmDecodeTest, public ::testing::WithParamInterface<StreamCase>
{
};

TEST_P(PdmStreamTest, SamplesAgreeWithThePythonDecimatorOnSigmaDeltaStreams)
{
    const StreamCase &c = GetParam();
    const int r = kR[c.index];
    // Enough bits for 60 samples in each channel.
    const int bits = 60 * r;
    Signal s;
    s.halfPeriod = 5;
    // Two half periods of 5 samples make a clock period of 10, so 3072 kHz needs a capture rate of
    // 30.72 MHz.
    const uint64_t rate = uint64_t(c.clockKHz) * 1000 * 2 * 5;
    s.stereo = c.stereo;
    s.leftOnFalling = c.second;
    s.clockStartsHigh = c.clockHigh;
    // One sine period lasts 20 samples on the left and 13 on the right. With amplitude and phase
    // differing too, swapped channels could not pass for each other.
    s.left = pythonSigmaDelta(bits, 0.6, 1.0 / (20.0 * r));
    if (c.stereo)
        s.right = pythonSigmaDelta(bits, 0.3, 1.0 / (13.0 * r), 1.0);
    uint32_t mode = c.stereo ? kStereo : kMono;
    // In stereo 0x200 puts the left channel on the falling edge; in mono 0x100 latches on it.
    if (c.second)
        mode |= c.stereo ? 0x200u : 0x100u;
    Configure(mode, rates(c.clockKHz, 48, c.index));
    const Generated g = Generate(s);
    const std::vector<Record> rec = All(g.capture, rate);
    // Mono on the falling edge is tagged as the right channel.
    const uint32_t monoTag = c.second ? 2 : 1;
    std::vector<std::vector<int>> streams = {s.left};
    if (c.stereo)
        streams.push_back(s.right);
    const auto expected = pythonCic(r, streams);
    ASSERT_EQ(expected.size(), streams.size());
    EXPECT_EQ(SamplesOf(rec, c.stereo ? 1 : monoTag), expected[0]);
    if (c.stereo) {
        EXPECT_EQ(SamplesOf(rec, 2), expected[1]);
    }
    // Every bit in time order at its edge, each tag where the generator latched it.
    std::vector<int64_t> left, right;
    // The loop leaves out both markers, whose position 0 would break the strictly rising order.
    // Starting at -1 allows a first edge at 0.
    int64_t previous = -1;
    for (size_t i = 1; i + 1 < rec.size(); ++i) {
        EXPECT_GT(rec[i].second, previous) << i;
        previous = rec[i].second;
        ((rec[i].first >> 28) == 1 ? left : right).push_back(rec[i].second);
    }
    EXPECT_EQ(left, g.leftEdges);
    EXPECT_EQ(right, g.rightEdges);
    // The rates the report names.
    const int audio = c.clockKHz / r;
    // The snapping rule by hand: 75 is 13 from 88 but 27 from 48, and 37 is 5 from 32 but 7 from
    // 44.
    const int snapped = audio == 48 ? 48 : audio == 75 ? 88 : audio == 37 ? 32 : audio;
    EXPECT_EQ(information().toStdString(),
              "Baseband Sampling Rate:" + std::to_string(snapped) + " KHz, Decimation Rate: " + std::to_string(r) +
                  ", " + (c.stereo ? "Stereo" : "Mono"));
}

// Between them the cases cover both latch edges in mono, both channel orders in stereo, clocks
// starting low and high, and R of 64 and 128.
INSTANTIATE_TEST_SUITE_P(
    Streams, PdmStreamTest,
    ::testing::Values(StreamCase{"MonoRising3072", false, false, false, 3072, 4},
                      StreamCase{"MonoFallingHighClock3072", false, true, true, 3072, 4},
                      StreamCase{"StereoLeftRising4800", true, false, false, 4800, 4},
                      StreamCase{"StereoLeftFallingHighClock4800", true, true, true, 4800, 6},
                      StreamCase{"StereoLeftRising3072x64", true, false, true, 3072, 4}),
    [](const ::testing::TestParamInfo<StreamCase> &i) { return std::string(i.param.name); });

TEST_F(PdmDecodeTest, RatesInBothModesSnapToTheirTables)
{
    // With bit 29 set the index is ignored and R comes from the clock: 3072 / 44 = 69 and 3072 /
    // 40 = 76 both snap to 64, while 3200 / 40 = 80 is a tie and goes up to 96. The given audio
    // rate is reported as it is, even 40, which is in no table.
    struct Case {
        uint32_t mode;
        int clock, audio, index;
        const char *info;
    } cases[] = {
        {kStereo, 3072, 0, 4, "Baseband Sampling Rate:48 KHz, Decimation Rate: 64, Stereo"},
        {kMono, 2822, 0, 4, "Baseband Sampling Rate:44 KHz, Decimation Rate: 64, Mono"},
        {kMono, 4800, 0, 4, "Baseband Sampling Rate:88 KHz, Decimation Rate: 64, Mono"},
        {kMono | (1u << 29), 3072, 44, 0, "Baseband Sampling Rate:44 KHz, Decimation Rate: 64, Mono"},
        {kMono | (1u << 29), 3072, 40, 0, "Baseband Sampling Rate:40 KHz, Decimation Rate: 64, Mono"},
        {kMono | (1u << 29), 3200, 40, 0, "Baseband Sampling Rate:40 KHz, Decimation Rate: 96, Mono"},
    };
    Signal s;
    s.left = repeat({1, 0}, 256);
    s.right = repeat({1, 0}, 256);
    for (const Case &c : cases) {
        // Bit 20 of the mode; the generator has to lay out the edges as the decoder will read
        // them.
        s.stereo = c.mode & 0x100000;
        Configure(c.mode, rates(c.clock, c.audio, c.index));
        All(Generate(s).capture);
        EXPECT_EQ(information().toStdString(), c.info) << c.clock << "/" << c.audio;
    }
}

TEST_F(PdmDecodeTest, ClockDetectionMeasuresTheFirstRisingEdges)
{
    // A half period of 25 samples at 200 MHz: rising edges 50 samples apart, a 4000 kHz clock;
    // at x16 that is 250 kHz, snapped to 192 (the stored 4800 kHz would give 384).
    Signal s;
    s.halfPeriod = 25;
    s.left = repeat({1, 0, 0}, 64);
    // Bit 26 turns detection on. The stored 4800 differs from the real 4000, so the report shows
    // which of the two was used.
    Configure(kMono | (1u << 26), rates(4800, 48, 0));
    All(Generate(s).capture, 200000000);
    EXPECT_EQ(information().toStdString(), "Baseband Sampling Rate:192 KHz, Decimation Rate: 16, Mono");
    // A single rising edge keeps the stored clock.
    std::vector<LevelChange> one = {{100, 0, true}};
    // 4800 / 16 is 300, which is 84 from 384 and 108 from 192, hence 384.
    All(Capture::FromLevels(one, 1000), 200000000);
    EXPECT_EQ(information().toStdString(), "Baseband Sampling Rate:384 KHz, Decimation Rate: 16, Mono");
}

TEST_F(PdmDecodeTest, MarkersNoClockAndALastRightBit)
{
    Configure(kStereo, rates(3072, 48, 0));
    int answer = 0;
    // Only the data line changes, so nothing is latched. The answer leaves out the start marker
    // and is 0.
    std::vector<Record> rec = All(Capture::FromLevels({{50, 1, true}}, 1000), kPdmRate, &answer);
    EXPECT_EQ(answer, 0) << "no clock edge: the start marker alone";
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].first, 0xF0000000u);

    // Left on rising, right on falling; the capture ends right after a right-channel edge.
    Signal s;
    // Three bits per channel stay below R = 16, so no sample completes. The records reach the
    // stores through the flush at the end of the run and hold just the channel tag and the bit.
    s.stereo = true;
    s.left = {1, 0, 1};
    s.right = {0, 1, 1};
    const Generated g = Generate(s);
    rec = All(g.capture, kPdmRate, &answer);
    ASSERT_EQ(rec.size(), 8u);
    // Six bits and the end marker; the eighth record, the start marker, is not counted.
    EXPECT_EQ(answer, 7);
    const uint32_t expected[6] = {0x10000001, 0x20000000, 0x10000000, 0x20000001, 0x10000001, 0x20000001};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rec[size_t(i + 1)].first, expected[i]) << i;
    EXPECT_EQ(rec[6].second, g.rightEdges.back());
    EXPECT_EQ(rec[5].second, g.leftEdges.back());
    EXPECT_LT(rec[5].second, rec[6].second) << "the last right bit after the left one before it";
    EXPECT_EQ(rec[7].first, 0xF0000000u);
}

TEST_F(PdmDecodeTest, SettingsWithoutADecodeAreRefused)
{
    Signal s;
    s.left = repeat({1, 0}, 64);
    const Capture capture = Generate(s).capture;
    // Index 13 is the first past the 13 table entries. Clock channel 200 comes with decodable
    // settings, so its refusal has to come from the checks ahead of them.
    struct Case {
        const char *name;
        uint32_t mode, rates;
        uint64_t rate;
        int clockChannel;
    } cases[] = {
        {"decimation index 13", kMono, rates(3072, 48, 13), kPdmRate, 0},
        {"decimation index 15", kMono, rates(3072, 48, 15), kPdmRate, 0},
        {"audio rate 0 given", kMono | (1u << 29), rates(3072, 0, 0), kPdmRate, 0},
        {"capture rate 0", kMono, rates(3072, 48, 0), 0, 0},
        {"clock channel 200", kMono, rates(3072, 48, 0), kPdmRate, 200},
    };
    for (const Case &c : cases) {
        Configure(c.mode, c.rates);
        host.Cfg().iChannelMap[0] = c.clockChannel;
        Run(capture, c.rate);
        EXPECT_EQ(host.RawCount(), -1) << c.name;
        // Back to channel 0, so that the decode after the loop does not inherit channel 200.
        host.Cfg().iChannelMap[0] = 0;
    }
    // The same capture with settings the dialog writes decodes.
    Configure(kMono, rates(3072, 48, 0));
    // 64 latched bits plus the end marker.
    EXPECT_EQ(Run(capture, kPdmRate), 65);
}
