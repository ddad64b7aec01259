// The measurement engine on oscilloscope acquisitions: logic inputs from the acquisition's logic
// views, analog channels as 8192 + n with the acquisition's calibration. Analog cases play
// supply rails and clocks through the simulated oscilloscope's signal model and front end; their
// geometry and expected results come from scope_cases.py, which derives them from the straight
// lines and periods alone.
#include "core/measure/LaMeasScopeInput.h"
#include "core/measure/LaMeasThread.h"
#include "core/measure/JxAnalogMeasCodes.h"
#include "core/measure/tests/MeasFixtures.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "sim/scope/SignalModel.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace meastest;

namespace {

// The script runs on the first call and its name and value lines are kept for the rest of the
// process. EXPECT is used because ASSERT cannot return from a function that yields a value, so
// after a failed run the map holds just what the output contained.
std::map<std::string, int64_t> &Cases()
{
    static std::map<std::string, int64_t> cases = [] {
        const jxtest::PythonRun run = jxtest::RunPythonScript("core/measure/tests/scope_cases.py");
        EXPECT_TRUE(run.ok()) << run;
        return jxtest::NameValueLines<int64_t>(run.out);
    }();
    return cases;
}
// Looks the name up with find so that a misspelt one fails the test and yields 0, where operator[]
// would quietly add an entry.
int64_t C(const char *name)
{
    const auto it = Cases().find(name);
    EXPECT_NE(it, Cases().end()) << name;
    return it == Cases().end() ? 0 : it->second;
}
// Turns the script's whole nanoseconds into the seconds that the signal tables use: 1,500,000
// becomes 0.0015.
double Ns(const char *name) { return double(C(name)) * 1e-9; }

// 16 logic inputs (code 56: a frame of four analog samples of one channel, then the logic word);
// logic sample i reads words[i], one every `periodPs`.
WAVE_DATA LogicAcquisition(const std::vector<uint16_t> &words, int64_t rate = 1000000000)
{
    WAVE_DATA w;
    const size_t n = words.size();
    w.digitalSampleRate = rate;
    // Each logic sample shares its frame with four analog ones, so the analog rate and the record
    // length are four times the logic figures. At the default 1 GS/s a logic sample lasts 1 ns.
    w.analogSampleRate = 4 * rate;
    w.recordLength = int64_t(4 * n);
    w.channelsPerDevice = 1;
    // A frame is 8 bytes, with the logic word at offsets 4 and 5, low byte first. Word 3 therefore
    // lies in bytes 28 and 29.
    WaveBuffer buffer = MakeWaveBuffer(int64_t(8 * n));
    for (size_t i = 0; i < n; ++i) {
        (*buffer)[8 * i + 4] = uint8_t(words[i] & 0xFF);
        (*buffer)[8 * i + 5] = uint8_t(words[i] >> 8);
    }
    w.buffers.append(buffer);
    w.bufferSizes.append(int64_t(8 * n));
    w.analogCodes.append(0);
    w.scaleRecords.append(WaveScaleRecord());
    // One entry for each logic input, all with the same code, because the 16 inputs share one word
    // in the frame.
    for (int c = 0; c < 16; ++c)
        w.digitalCodes.append(56);
    w.dataPresent = true;
    return w;
}

// Logic words from each channel's change times (ns at 1 ns a sample, the channel high from each
// odd-numbered change to the next).
std::vector<uint16_t> Words(size_t n, const std::map<int, std::vector<int>> &changes)
{
    std::vector<uint16_t> words(n, 0);
    for (const auto &ch : changes) {
        // Takes the changes in pairs, a rise and the fall after it. A rise without a fall stays
        // high to the end: {100, 105, 1000} with n = 6000 sets samples 100 to 104 and 1000 to
        // 5999.
        for (size_t k = 0; k < ch.second.size(); k += 2) {
            const int from = ch.second[k];
            const int to = k + 1 < ch.second.size() ? ch.second[k + 1] : int(n);
            // Stops at n, so a change beyond the record is cut off. The OR lets several channels
            // share a word.
            for (int i = from; i < to && i < int(n); ++i)
                words[size_t(i)] |= uint16_t(1u << ch.first);
        }
    }
    return words;
}

// A worker over one acquisition.
struct ScopeWorker
{
    WAVE_DATA wave;
    LaMeasScopeInput input;
    LaMeasThread thread;

    // The body has to work on the member wave, since the parameter has already been moved from.
    // The default minimum level time of 10,000 ps is ten samples at 1 GS/s, so the logic tests
    // must keep their levels at least that long or pass a smaller value.
    explicit ScopeWorker(WAVE_DATA w, int64_t minLevelPs = 10000) : wave(std::move(w))
    {
        input.Build(wave);
        input.BindTo(thread);
        thread.SetMinLevelTime(minLevelPs);
        thread.BeginRun();
    }
    LA_RUNTIME_MEAS_VAR Compute(LA_RUNTIME_MEAS_VAR r)
    {
        thread.Compute(r);
        return r;
    }
};

// The largest 64-bit time, used as an end that no record here reaches, so that a request runs to
// the end of its data.
constexpr uint64_t kAll = ~uint64_t(0);

// Edge indices count from 0, so edgeA = 1 asks for the second matching edge of A. For the next and
// previous types, edgeB counts from A's edge outwards instead of from the window start.
LA_RUNTIME_MEAS_VAR Req(int32_t type, int32_t a, int32_t b, uint64_t start = 0, uint64_t end = kAll, int edgeA = 0,
                        int edgeB = 0)
{
    LA_RUNTIME_MEAS_VAR r = Request(type, a, b, start, end);
    r.edgeA = edgeA;
    r.edgeB = edgeB;
    return r;
}

// ---- Logic ------------------------------------------------------------------------------------

struct LogicRow
{
    const char *what;
    std::map<int, std::vector<int>> changes; // ns
    LA_RUNTIME_MEAS_VAR request;
    int64_t minLevelPs;
    // When this is false the value is not compared, and the 0 in such rows is only a filler.
    bool valid;
    double value; // ps
};

TEST(ScopeLogicTiming, EdgeTimingTable)
{
    // Each value is B's edge time minus A's, so it is negative when B comes first. With edge index
    // 1, A's rises are at 1000 and 5000 ns, and 3000 - 5000 gives -2,000,000 ps. In the
    // window-start row the rise at 1000 ns must count: 5000 - 1000 is 4000 ns, while skipping it
    // would use the rise at 4000 and give 1000 ns.
    const std::vector<LogicRow> rows = {
        {"A rise to B rise", {{0, {1000}}, {1, {3000}}}, Req(kChkRiseToRise, 0, 1), 10000, true, 2000000},
        {"a 5 ns pulse is no edge at 10,000 ps", {{0, {100, 105, 1000}}, {1, {3000}}}, Req(kChkRiseToRise, 0, 1), 10000, true,
         2000000},
        {"the 5 ns pulse counts at 1,000 ps", {{0, {100, 105, 1000}}, {1, {3000}}}, Req(kChkRiseToRise, 0, 1), 1000, true,
         2900000},
        {"the second A rise with edge index 1", {{0, {1000, 4000, 5000}}, {1, {3000}}},
         Req(kChkRiseToRise, 0, 1, 0, kAll, 1), 10000, true, -2000000},
        {"a window after every transition", {{0, {1000}}, {1, {3000}}}, Req(kChkRiseToRise, 0, 1, 6000000), 10000, false, 0},
        {"a transition at the window start", {{0, {1000, 2000, 4000}}, {1, {5000}}},
         Req(kChkRiseToRise, 0, 1, 1000000), 10000, true, 4000000},
        {"simultaneous rises", {{2, {1500}}, {3, {1500}}}, Req(kChkRiseToRise, 2, 3), 10000, true, 0},
        {"277 finds the next B rise", {{0, {2000}}, {1, {3000}}}, Req(kChkRiseToNextRise, 0, 1), 10000, true, 1000000},
        {"277 retried as 281", {{0, {3000}}, {1, {1000}}}, Req(kChkRiseToNextRise, 0, 1), 10000, true, -2000000},
        {"no retry with edge index B 1", {{0, {3000}}, {1, {1000}}}, Req(kChkRiseToNextRise, 0, 1, 0, kAll, 0, 1), 10000,
         false, 0},
        // B passes three transitions before A's rise (rise, fall, rise) and falls and rises again:
        // the next B rise at or after A's is B's rise at 2600 ns.
        {"B followed through an odd number of transitions", {{0, {2000}}, {1, {200, 600, 1000, 2300, 2600}}},
         Req(kChkRiseToNextRise, 0, 1), 10000, true, 600000},
        // A falls at 3000 ns; B rose at 500, 1200 and 2500 ns: the second-latest is 1200 ns.
        {"283 the second-latest B rise", {{0, {100, 3000}}, {1, {500, 800, 1200, 2000, 2500, 2800}}},
         Req(kChkFallToPrevRise, 0, 1, 0, kAll, 0, 1), 10000, true, -1800000},
    };
    for (const LogicRow &row : rows) {
        SCOPED_TRACE(row.what);
        // The record is 6000 samples of 1 ns, so it ends at 6,000,000 ps, exactly where the window
        // of the "after every transition" row begins. Changes added to the table have to lie below
        // 6000.
        ScopeWorker w(LogicAcquisition(Words(6000, row.changes)), row.minLevelPs);
        ASSERT_TRUE(w.input.Lists());
        const LA_RUNTIME_MEAS_VAR r = w.Compute(row.request);
        EXPECT_EQ(r.valid != 0, row.valid);
        if (row.valid) {
            EXPECT_DOUBLE_EQ(r.value, row.value);
        }
    }
}

TEST(ScopeLogicTiming, PhaseDelayOfAQuarterPeriod)
{
    // A: 4 us period clock; B the same clock 1 us later.
    std::vector<int> a, b;
    // Each entry toggles the channel, so the step is half the period: rises at 500, 4500, 8500 ns
    // and so on. The ten changes end with a fall at 18,500 ns, which leaves both channels low at
    // the end of the record.
    for (int t = 500; t < 20000; t += 2000)
        a.push_back(t);
    for (int t : a)
        b.push_back(t + 1000);
    ScopeWorker w(LogicAcquisition(Words(24000, {{0, a}, {1, b}})));
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kMeasPhaseDelay, 0, 1));
    ASSERT_TRUE(r.valid);
    // A lag of 1000 ns in a period of 4000 ns is a quarter.
    EXPECT_EQ(r.textAvg, QStringLiteral("25.000%"));
}

TEST(ScopeLogicTiming, TheTransitionListIsTheAcquisitionsChanges)
{
    ScopeWorker w(LogicAcquisition(Words(100, {{0, {10, 20}}, {5, {20, 40}}})));
    const CaptureLists *l = w.input.Lists();
    ASSERT_TRUE(l);
    // Time 0, the changes at 10, 20 (both channels at once), 40 ns, and the close at 100 ns.
    const std::vector<std::pair<uint64_t, uint16_t>> expected = {
        {0, 0}, {10000, 1}, {20000, 32}, {40000, 0}, {100000, 0}};
    // An entry is made per change of the whole word, not per channel. At 20 ns channel 0 falls and
    // channel 5 rises, which is one entry with the value 1 << 5 = 32.
    ASSERT_EQ(l->EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(l->TimeStamp(i), expected[i].first) << i;
        EXPECT_EQ(l->Sample(i)[0] | (l->Sample(i)[1] << 8), expected[i].second) << i;
    }
    EXPECT_EQ(w.input.LogicPeriodPs(), 1000u);
}

TEST(ScopeLogicTiming, LogicCodesWithoutLogicChannelsGiveNoResult)
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Square, 1.0, 1e6);
    sim::WaveFill fill;
    // Just analog channel 0 is switched on, so the acquisition carries no logic data. Lists() must
    // then be null, and requests for logic channels must come back invalid instead of failing on
    // the absent list.
    fill.mask = 1;
    WAVE_DATA wave;
    sim::FillWaveData(wave, model, fill);
    ScopeWorker w(wave);
    EXPECT_FALSE(w.input.Lists());
    for (int32_t type : {int32_t(kChkRiseToRise), int32_t(kChkRiseToNextRise), int32_t(kChkHighTime),
                         int32_t(kMeasEdgeCount), int32_t(kChkAtHigh)})
        EXPECT_FALSE(w.Compute(Req(type, 0, 1)).valid) << type;
}

TEST(ScopeRun, AnEmptyListIsDoneWithCountZeroAndAStopLeavesLaterItemsUntouched)
{
    ScopeWorker w(LogicAcquisition(Words(6000, {{0, {1000}}, {1, {3000}}})));
    // Starts at -1 so that a signal reporting 0 items can be told from no signal at all.
    int done = -1;
    // A connection to a lambda without a receiver object is direct, so done is already set when
    // RunInCallingThread returns.
    QObject::connect(&w.thread, &LaMeasThread::Done, [&](LA_RUNTIME_MEAS_VAR *, int n) { done = n; });
    w.thread.SetRecords(nullptr, 0);
    w.thread.RunInCallingThread();
    EXPECT_EQ(done, 0);

    std::vector<LA_RUNTIME_MEAS_VAR> items = {Req(kChkRiseToRise, 0, 1), Req(kChkRiseToRise, 0, 1)};
    items[1].textMin = QStringLiteral("untouched");
    w.thread.SetRecords(items.data(), 2);
    w.thread.RunInCallingThread();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(items[0].valid);
    EXPECT_TRUE(items[1].valid);

    std::vector<LA_RUNTIME_MEAS_VAR> stopped = {Req(kChkRiseToRise, 0, 1), Req(kChkRiseToRise, 0, 1)};
    stopped[1].textMin = QStringLiteral("untouched");
    w.thread.SetRecords(stopped.data(), 2);
    // The stop is given after the records are set and before the run starts, so the run must not
    // clear it on entry. The earlier run over the same two requests shows that both would
    // otherwise be valid.
    w.thread.onForceStop();
    w.thread.RunInCallingThread();
    // The stop ends the walk of the first item and the loop after it.
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(stopped[1].valid);
    // The marker text survives only if the second item was never computed.
    EXPECT_EQ(stopped[1].textMin, QStringLiteral("untouched"));
}

// ---- Analog -----------------------------------------------------------------------------------

// Two rails (and a flat channel) through the simulator's 8-bit front end.
WAVE_DATA Rails(bool bFirst)
{
    const double v = double(C("rail_mv")) / 1000;
    // A straight ramp from 0 V at s to v at e, then held. The last point, at 1 s, keeps the level
    // defined beyond the ramp.
    auto rail = [&](const char *s, const char *e) {
        return sim::TableWave({{0, 0}, {Ns(s), 0}, {Ns(e), v}, {1.0, v}});
    };
    sim::SignalModel model;
    // Rail a is the earlier one, so bFirst exchanges the two ramps and makes channel 1 rise before
    // channel 0. Everything else stays the same, which is why the expected delay only changes its
    // sign.
    model[0] = bFirst ? rail("rail_b_start_ns", "rail_b_end_ns") : rail("rail_a_start_ns", "rail_a_end_ns");
    model[1] = bFirst ? rail("rail_a_start_ns", "rail_a_end_ns") : rail("rail_b_start_ns", "rail_b_end_ns");
    model[2] = sim::Wave(sim::Waveform::Dc, 0, 0, 1.0);
    sim::WaveFill fill;
    fill.mask = 0x7;
    fill.samples = C("rail_samples");
    fill.rate = C("rail_rate");
    for (int c = 0; c < 3; ++c) {
        fill.voltDiv[c] = int32_t(C("rail_volt_div_uv"));
        fill.offsetDiv[c] = -3.0;
    }
    WAVE_DATA w;
    sim::FillWaveData(w, model, fill);
    return w;
}

TEST(ScopeAnalogTiming, RailsTwoMillisecondsApartAtTheirNinetyPercentCrossings)
{
    ScopeWorker w(Rails(false));
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kChkRiseToRise, A0, A1));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("rail_delay_ps")), double(C("rail_delay_tol_ps")));
    EXPECT_NEAR(r.levelA, double(C("rail_level_uv")), double(C("rail_level_tol_uv")));
    EXPECT_NEAR(r.levelB, double(C("rail_level_uv")), double(C("rail_level_tol_uv")));
    EXPECT_TRUE(r.textLevelA.endsWith(QLatin1String("V"))) << r.textLevelA.toStdString();
    // Both rails have the same height and front end settings, so their levels must also agree as
    // text.
    EXPECT_EQ(r.textLevelA, r.textLevelB);
}

// Absolute rules: the value is millivolts, turned into a code by the exact inverse of the
// channel's conversion, on both levels of each side.
TEST(ScopeAnalogTiming, AbsoluteRulesReadMillivoltsThroughTheExactInverse)
{
    ScopeWorker w(Rails(false));
    LA_RUNTIME_MEAS_VAR q = Req(kChkRiseToRise, A0, A1);
    q.thresModeA = q.thresModeB = 2;
    // The expected delay is the one used for the 90 percent crossings: the two ramps have the same
    // shape, so moving the level moves both crossings equally. 1650 mV comes back as 1,650,000 uV
    // in the levels.
    q.thresA1 = q.thresA2 = q.thresB1 = q.thresB2 = 1650;
    const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("rail_delay_ps")), double(C("rail_delay_tol_ps")));
    EXPECT_NEAR(r.levelA, 1650000, double(C("rail_level_tol_uv")));
    EXPECT_NEAR(r.levelB, 1650000, double(C("rail_level_tol_uv")));
    // Half way up A's ramp: 1.5 ms, in picoseconds from the record's start.
    EXPECT_NEAR(double(r.markA), (Ns("rail_a_start_ns") + Ns("rail_a_end_ns")) / 2 * 1e12,
                double(C("rail_delay_tol_ps")));
}

TEST(ScopeAnalogTiming, NextEdgeRetriedAsThePreviousOneWhenBRoseFirst)
{
    ScopeWorker w(Rails(true));
    LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kChkRiseToNextRise, A0, A1));
    ASSERT_TRUE(r.valid);
    // The retry looks for the previous edge, but the result must keep the type the caller asked
    // for.
    EXPECT_EQ(r.type, kChkRiseToNextRise);
    EXPECT_NEAR(r.value, -double(C("rail_delay_ps")), double(C("rail_delay_tol_ps")));
    // With edgeB = 1 there is no retry, as in the logic table, and B has no rise after A's, so the
    // result is invalid where the request above gave a negative delay.
    r = w.Compute(Req(kChkRiseToNextRise, A0, A1, 0, kAll, 0, 1));
    EXPECT_FALSE(r.valid);
}

TEST(ScopeAnalogTiming, AFlatChannelGivesNoThresholdResult)
{
    ScopeWorker w(Rails(false));
    // A level given as a share of the swing has nothing to cross on a flat channel, so each type
    // must report no result rather than a time of 0.
    for (int32_t type : {int32_t(kChkRiseToRise), int32_t(kChkRiseToNextRise), int32_t(kChkSlewRate),
                         int32_t(kChkRiseTime), int32_t(kMeasAPeriod)})
        EXPECT_FALSE(w.Compute(Req(type, A0 + 2, A0 + 2)).valid) << type;
    // One flat side is enough to make the request invalid, even though A0 has a usable edge.
    EXPECT_FALSE(w.Compute(Req(kChkRiseToRise, A0, A0 + 2)).valid);
}

WAVE_DATA Fast(const sim::ChannelSignal &s, int32_t voltDivUv = 500000, double offsetDiv = 0)
{
    sim::SignalModel model;
    model[0] = s;
    sim::WaveFill fill;
    fill.mask = 1;
    fill.samples = C("fast_samples");
    fill.rate = C("fast_rate");
    fill.voltDiv[0] = voltDivUv;
    fill.offsetDiv[0] = offsetDiv;
    WAVE_DATA w;
    sim::FillWaveData(w, model, fill);
    return w;
}

TEST(ScopeAnalogTiming, RiseTimeOfAHundredSampleRampIsEightySamples)
{
    const double t0 = Ns("ramp_start_ns"), t1 = t0 + Ns("ramp_ns");
    ScopeWorker w(Fast(sim::TableWave({{0, 0}, {t0, 0}, {t1, 3.3}, {1.0, 3.3}}), 500000, -3.0));
    LA_RUNTIME_MEAS_VAR q = Req(kChkRiseTime, A0, A0);
    q.thresModeA = q.thresModeB = 1;
    // Levels at 0.1 and 0.9 leave 80 percent of the ramp between them: 80 of its 100 samples, or
    // 80,000 ps at 1 ns a sample.
    q.thresA1 = q.thresA2 = 0.1;
    q.thresB1 = q.thresB2 = 0.9;
    const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
    ASSERT_TRUE(r.valid);
    // The engine gives times in picoseconds, for both programs alike.
    EXPECT_NEAR(r.value, double(C("ramp_rise_samples")) * 1000, 2000) << r.textMin.toStdString();
    // This is tighter than the tolerance above on the low side: 79.9 ns is within 2000 ps of the
    // expected time, but its text would not start with "80.".
    EXPECT_TRUE(r.textMin.startsWith(QLatin1String("80.")) && r.textMin.endsWith(QLatin1String("ns")))
        << r.textMin.toStdString();
}

TEST(ScopeAnalogFigures, OneMegahertzSquare)
{
    ScopeWorker w(Fast(sim::Wave(sim::Waveform::Square, 1.5, double(C("square_hz")))));
    LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kMeasAPeriod, A0, A0));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("square_period_ps")), double(C("square_period_tol_ps")));
    r = w.Compute(Req(kMeasAFrequency, A0, A0));
    ASSERT_TRUE(r.valid);
    // Allows 0.2 percent, which is 2000 Hz at 1 MHz.
    EXPECT_NEAR(r.value, double(C("square_hz")), double(C("square_hz")) * 0.002);
    // The count depends on the range, so it is taken over the script's window, for which the exact
    // number of edges is known, and compared without a tolerance.
    r = w.Compute(Req(kMeasAEdgeCount, A0, A0, uint64_t(C("square_window_start_ps")), uint64_t(C("square_window_end_ps"))));
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.value, double(C("square_edges")));
}

TEST(ScopeAnalogFigures, EdgeCountOfASingleStepHasNoResult)
{
    // One rise of 10 ns, from -1 V to 1 V at 1 us, and no fall. The combined count needs both
    // kinds of edge, so it gives no result here instead of 1.
    ScopeWorker w(Fast(sim::TableWave({{0, -1.0}, {1e-6, -1.0}, {1.01e-6, 1.0}, {1.0, 1.0}})));
    EXPECT_TRUE(w.Compute(Req(kMeasARisingEdgeCount, A0, A0)).valid);
    EXPECT_FALSE(w.Compute(Req(kMeasAFallingEdgeCount, A0, A0)).valid);
    EXPECT_FALSE(w.Compute(Req(kMeasAEdgeCount, A0, A0)).valid);
}

TEST(ScopeAnalogFigures, VMaxOnASineAndThePositivePeakToPeakText)
{
    ScopeWorker w(Fast(sim::Wave(sim::Waveform::Sine, 1.0, double(C("sine_hz"))), int32_t(C("sine_volt_div_uv"))));
    LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kChkVMax, A0, A0));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("sine_peak_uv")), double(C("sine_peak_tol_uv")));
    // The script gives the peak as a sample index; at 1 ns a sample, 1000 turns it into the
    // picoseconds of markA.
    const double peakPs = double(C("sine_peak_sample")) * 1000;
    EXPECT_NEAR(double(r.markA), peakPs, double(C("sine_peak_sample_tol")) * 1000);
    r = w.Compute(Req(kMeasAVPeakToPeak, A0, A0));
    ASSERT_TRUE(r.valid);
    EXPECT_LT(r.value, 0); // a code difference: codes run opposite to the voltage
    EXPECT_FALSE(r.textAvg.startsWith(QLatin1Char('-'))) << r.textAvg.toStdString();
    EXPECT_TRUE(r.textAvg.endsWith(QLatin1String("V"))) << r.textAvg.toStdString();
}

TEST(ScopeAnalogFigures, DutyIsTheHighShareAndTheLowShareWhicheverEdgeClosesTheCycle)
{
    const double high = Ns("duty_high_ns"), period = Ns("duty_period_ns");
    // The signal starts high, so the first edge in the record is a fall. Each transition takes 1
    // ns, and the low part ends 1 ns before the period does, so the edges barely shift the two
    // shares. The script gives these in thousandths.
    sim::ChannelSignal s = sim::TableWave({{0, 1.0}, {high, 1.0}, {high + 1e-9, -1.0}, {period - 1e-9, -1.0}, {period, 1.0}});
    ScopeWorker w(Fast(s));
    LA_RUNTIME_MEAS_VAR r = w.Compute(Req(kMeasAHighDuty, A0, A0));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("duty_high_permille")) / 1000, 0.01);
    r = w.Compute(Req(kMeasALowDuty, A0, A0));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.value, double(C("duty_low_permille")) / 1000, 0.01);
}

TEST(ScopeAnalogInput, CodesRunOppositeToTheVoltageWithTheAcquisitionsCalibration)
{
    // Codes 0..255 of one channel at 10 mV a code around code 128, probe factor 10.
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::RampUp, 1.2, 1e6);
    sim::WaveFill fill;
    fill.mask = 1;
    WAVE_DATA wave;
    sim::FillWaveData(wave, model, fill);
    // The calibration is changed after the fill and before Build, so the converted record has to
    // take it from the acquisition's scale records. A factor other than 1 and an offset other than
    // 0 make a dropped term show up.
    wave.scaleRecords[0].probeFactor = 10.0;
    wave.scaleRecords[0].offset = 0.05;
    LaMeasScopeInput in;
    in.Build(wave);
    // There is an entry for each of the four channels, on or off, so that an index into Analog()
    // is the channel number.
    ASSERT_EQ(in.Analog().size(), 4u);
    const AnalogChannelData &rec = in.Analog()[0];
    EXPECT_EQ(rec.samplePeriodPs, 1000);
    ASSERT_EQ(rec.sampleCount, 1000);
    std::unique_ptr<WaveBase> view(wave.CreateWave(0));
    const WaveScaleRecord &s = wave.scaleRecords[0];
    // The step of 37 spreads 28 checks over the record and lands on its last sample, 27 * 37 =
    // 999.
    for (int i = 0; i < 1000; i += 37) {
        const int raw = view->GetSample(i);
        // Mirrors the 8-bit code, so that a higher voltage has a lower code: raw 200 becomes 55.
        EXPECT_EQ(rec.samples[size_t(i)], 255 - raw);
        // The offset is added before the probe factor is applied. With 0.01 V a code and zero code
        // 128, raw 200 is 10 * (0.01 * 72 + 0.05) = 7.7 V, and the mirrored code must convert back
        // to the same voltage.
        const double volts = s.probeFactor * (s.voltsPerCode * (raw - s.zeroCode) + s.offset);
        EXPECT_NEAR(jxmeas::CodeMicroVolts(rec.samples[size_t(i)], rec), volts * 1e6, 1e-6);
    }
    // Channels that are off hold no samples.
    EXPECT_TRUE(in.Analog()[1].samples.empty());
}

} // namespace
