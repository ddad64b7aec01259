// The filter rule on short level sequences of channel 0, one entry per sample period, run
// through the worker on its thread: glitches go, a run as long as the width stays.
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterWidth.h"
#include "apps/mixscope/logicanalyser/glitchfilter/tests/SWFilterFixture.h"

#include <string>

namespace {

struct RuleCase
{
    const char *name;
    const char *levels;   // channel 0, one sample per period
    int32_t unit;
    double value;
    uint64_t rate;        // Hz; the sample period is 10^12 / rate ps
    const char *expected;
};

PlainCapture CaptureOf(const std::string &levels, uint64_t rate)
{
    PlainCapture c;
    c.bytes = 1;
    c.channels = 8;
    for (size_t k = 0; k < levels.size(); ++k) {
        c.ts.push_back(k * (1000000000000ull / rate));
        // Channel 1 carries the same levels but is not enabled: it must come through as it was.
        c.samples.push_back(levels[k] == '1' ? 0x03 : 0x00);
    }
    return c;
}

std::string LevelsOf(const PlainCapture &c, uint32_t channel)
{
    std::string s;
    for (uint64_t i = 0; i < c.Count(); ++i)
        s += c.Level(i, channel) ? '1' : '0';
    return s;
}

class SWFilterRules : public SWFilterTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(SWFilterRules, ChannelZeroBecomesExpected)
{
    const RuleCase &r = GetParam();
    const PlainCapture in = CaptureOf(r.levels, r.rate);
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    RunJob(worker, recorder, FilterJob(lists, SWFilterWidthPs(r.unit, r.value, r.rate), {0}, true, Temp()));
    EXPECT_TRUE(recorder.failures.isEmpty());
    const PlainCapture out = PlainCapture::Of(lists);
    EXPECT_EQ(LevelsOf(out, 0), r.expected);
    EXPECT_EQ(LevelsOf(out, 1), r.levels);
    EXPECT_EQ(out.ts, in.ts);
}

const RuleCase kRules[] = {
    {"short_high_pulse", "0000110000", kSWFilterSamples, 3, 1000000000, "0000000000"},
    {"run_equal_to_width_stays", "00000111000", kSWFilterNs, 3, 1000000000, "00000111000"},
    {"run_one_ps_shorter_goes", "00000111000", kSWFilterNs, 3.001, 1000000000, "00000000000"},
    {"two_glitches_in_a_row", "00001010000", kSWFilterSamples, 3, 1000000000, "00000000000"},
    {"negative_glitch", "1111101111", kSWFilterSamples, 3, 1000000000, "1111111111"},
    {"two_samples_at_100MHz", "000010001100", kSWFilterSamples, 2, 100000000, "000000001100"},
    {"width_in_us", "0000011000", kSWFilterUs, 0.0025, 1000000000, "0000000000"},
    {"leading_run_is_no_glitch", "0111111111", kSWFilterSamples, 3, 1000000000, "0111111111"},
    {"level_after_glitch_untouched", "000001000111", kSWFilterSamples, 2, 1000000000, "000000000111"},
};

INSTANTIATE_TEST_SUITE_P(Part, SWFilterRules, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

struct WidthCase
{
    int32_t unit;
    double value;
    uint64_t rate;
    double ps;
};

TEST(SWFilterWidth, UnitsConvertToPicoseconds)
{
    const WidthCase cases[] = {
        {kSWFilterSamples, 2, 100000000, 20000},
        {kSWFilterSamples, 5, 1000000000, 5000},
        {kSWFilterMs, 0.5, 0, 5e8},
        {kSWFilterUs, 1.5, 0, 1.5e6},
        {kSWFilterNs, 2, 0, 2000},
        {7, 2, 0, 2000},                  // any other unit counts as ns
        {kSWFilterSamples, 2, 0, 0},      // no sample rate: no width
    };
    for (const WidthCase &c : cases)
        EXPECT_DOUBLE_EQ(SWFilterWidthPs(c.unit, c.value, c.rate), c.ps) << c.unit << " " << c.value;
}

} // namespace
