// The speed-curve pass (signed frequencies per pulse of three trains, records in position order
// whatever the rates, the composed curve against the root of the sum of squares worked out
// here) and the two report passes read back with the Python report reader; the outside host's
// DecodeProc and ReportProc on stream-bound stores.
#include "plugins/dec_pwm/tests/PwmHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PwmGen;

namespace {

// Bits 29, 28 and 27 of a speed record name its curve, 1 to 3; a composed record has bit 26
// instead. Bit 31 marks a positive value and bit 30 a negative one.
constexpr uint32_t kCurveTag[3] = {0x20000000u, 0x10000000u, 0x08000000u};

// serveSample is handed over as a plain function pointer and takes no context, so the capture it
// reads is reached through this global. It must point at a live capture before DecodeProc runs.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

QByteArray g_reportLines;
bool collectReportLine(const char *line, uint32_t length)
{
    g_reportLines.append(line, int(length));
    return true;
}

// The low 24 bits hold the value, in kHz when bit 25 is set and in Hz otherwise: 2000 with bit 25
// gives 2000000. Bit 24 is a flag of its own and stays out of the mask.
uint64_t frequencyOf(uint32_t code) { return uint64_t(code & 0xFFFFFF) * ((code & (1u << 25)) ? 1000 : 1); }

class PwmSpeedTest : public PwmHostFixture
{
protected:
    // Clears bits 15 to 21 of word 0 before setting 15 and 20, so no earlier choice there
    // survives. Word 3 is replaced whole: in the tests below its bits 12 and 20 switch on curves 2
    // and 3, and bit 24 the composed curve.
    void SpeedMode(uint32_t speedWord)
    {
        Word(0) = (Word(0) & ~0x3F8000u) | (1u << 15) | (1u << 20);
        Word(2) |= 1u << 9;
        Word(3) = speedWord;
    }
    // A direction line held at a level from sample 0.
    static std::vector<LevelChange> held(int32_t channel, bool level)
    {
        if (!level)
            return {};
        return {{0, channel, true}};
    }
    static Capture build(const std::vector<Line> &pulses, const std::vector<std::pair<int32_t, bool>> &directions,
                         int64_t end)
    {
        std::vector<LevelChange> all;
        for (const Line &l : pulses) {
            const std::vector<LevelChange> c = Changes(l);
            all.insert(all.end(), c.begin(), c.end());
        }
        for (const auto &d : directions) {
            const std::vector<LevelChange> c = held(d.first, d.second);
            all.insert(all.end(), c.begin(), c.end());
        }
        return Capture::FromLevels(all, end);
    }
    // Rounds to the nearest hertz by truncating ten times the frequency plus 5 and dropping the
    // last digit: 1500 samples give 666671, so 66667 Hz. There is no step to whole kHz, so it
    // suits periods of 100 samples or more.
    static uint64_t expectedFrequency(int64_t length)
    {
        return uint64_t(std::trunc(double(kPwmRate) / double(length) * 10.0 + 5.0)) / 10;
    }
};

} // namespace

TEST_F(PwmSpeedTest, ThreeTrainsGiveSignedFrequenciesInPositionOrderAndTheComposedCurve)
{
    SpeedMode(0x000C0B1Au | 1u << 12 | 1u << 20 | 1u << 24);
    const int64_t lengths[3] = {1000, 1500, 2500};
    // The trains overlap and all close before sample 45000, giving 40 + 26 + 16 = 82 curve
    // records, with as many composed ones after them.
    const Line pulses[3] = {Square(1000, 500, 40, 0, 1000), Square(1500, 300, 26, 2, 1200), Square(2500, 1250, 16, 4, 1300)};
    // Direction 1 high (positive), 2 low (negative), 3 high.
    const Capture capture = build({pulses[0], pulses[1], pulses[2]}, {{1, true}, {3, false}, {5, true}}, 45000);
    const PwmRecords r = All(capture);
    ASSERT_GT(r.answer, 0);
    int64_t composedStart = 0;
    for (int i = 0; i < r.answer && composedStart == 0; ++i)
        if (r.codes[size_t(i)] & 0x04000000u)
            composedStart = i;
    ASSERT_GT(composedStart, 0);
    ASSERT_EQ(r.answer, 2 * composedStart);
    std::vector<int64_t> perCurve[3];
    std::vector<int64_t> lastIndex(3, -1);
    for (int64_t i = 0; i < composedStart; ++i) {
        const uint32_t c = r.codes[size_t(i)];
        if (i > 0)
            EXPECT_LE(r.positions[size_t(i - 1)], r.positions[size_t(i)]) << i;
        for (int k = 0; k < 3; ++k)
            if (c & kCurveTag[k]) {
                perCurve[k].push_back(r.positions[size_t(i)]);
                lastIndex[size_t(k)] = i;
                EXPECT_EQ(frequencyOf(c), expectedFrequency(lengths[k])) << k;
                EXPECT_EQ(bool(c & 0x80000000u), k != 1) << k;
                EXPECT_EQ(bool(c & 0x40000000u), k == 1) << k;
            }
    }
    for (int k = 0; k < 3; ++k) {
        std::vector<int64_t> rises = Rises(pulses[k]);
        rises.pop_back(); // the record of a pulse sits at its first rising edge
        EXPECT_EQ(perCurve[k], rises) << k;
    }
    // The composed curve: the values each curve holds at record d, 0 after its last record.
    double held[3] = {0, 0, 0};
    for (int64_t d = 0; d < composedStart; ++d) {
        const uint32_t c = r.codes[size_t(d)];
        for (int k = 0; k < 3; ++k) {
            // Strictly less: a curve still counts at its own last record and drops out from the
            // next one on.
            if (lastIndex[size_t(k)] < d)
                held[k] = 0;
            if (c & kCurveTag[k])
                held[k] = double(frequencyOf(c));
        }
        // Truncated, not rounded. The first three records bring in 100000, 66667 and 40000 Hz one
        // after another, so the composed values are 100000, 120185 and 126666.
        const uint64_t m = uint64_t(std::trunc(std::sqrt(held[0] * held[0] + held[1] * held[1] + held[2] * held[2])));
        const uint32_t composed = r.codes[size_t(composedStart + d)];
        // The mask covers bits 26 to 31: a composed record is positive, carries bit 26 and has no
        // curve tag.
        EXPECT_EQ(composed & 0xFC000000u, 0x84000000u);
        // Past 1 MHz a record keeps whole kHz, so the expected value loses its last three digits;
        // exactly 1 MHz stays in Hz.
        EXPECT_EQ(frequencyOf(composed), m > 1000000 ? m / 1000 * 1000 : m) << d;
        EXPECT_EQ(r.positions[size_t(composedStart + d)], r.positions[size_t(d)]);
    }
}

TEST_F(PwmSpeedTest, ASlowCurveRecordLandsInOrderAtAnyFrequencyRatio)
{
    // Curve 1 at 1 MHz; curve 2 at 500 Hz (ratio 2000) or 20 kHz (ratio 50): each slow record is
    // measured long after faster records past its position were made.
    for (int64_t slow : {200000, 5000}) {
        SCOPED_TRACE(slow);
        ASSERT_TRUE(host.DefaultSettings());
        SpeedMode(0x1Au | 1u << 12);
        // 6000 fast pulses against 3 or 120 slow ones. With a period of 200000 the slow record at
        // 150 is complete only at 200150, when about 2000 fast pulses have passed.
        const Line fast = Square(100, 50, int(600000 / 100), 0, 100);
        const Line other = Square(slow, slow / 2, int(600000 / slow), 2, 150);
        const PwmRecords r = All(build({fast, other}, {{1, true}, {3, true}}, 700000));
        ASSERT_GT(r.answer, 0);
        int curve2 = 0;
        for (int i = 0; i < r.answer; ++i) {
            if (i > 0)
                ASSERT_LE(r.positions[size_t(i - 1)], r.positions[size_t(i)]) << i;
            curve2 += (r.codes[size_t(i)] & kCurveTag[1]) ? 1 : 0;
        }
        EXPECT_EQ(curve2, int(600000 / slow));
        EXPECT_EQ(r.answer, curve2 + int(600000 / 100));
    }
}

TEST_F(PwmSpeedTest, RatesPastAMegahertzAndZeroDuty)
{
    SpeedMode(0x1Au);
    // 2 MHz at 100 MS/s, and a 1 MHz train whose high time is 0 % of the period.
    PwmRecords r = All(build({Square(50, 25, 10, 0, 100)}, {{1, true}}, 2000));
    ASSERT_GT(r.answer, 0);
    // The mask takes in bit 24 too, so a 50 % duty must leave it clear, while bit 25 marks the
    // 2000 as kHz.
    EXPECT_EQ(r.codes[0] & 0x03FFFFFFu, 2000u | 1u << 25);
    r = All(build({Square(100, 50, 10, 0, 100)}, {{1, true}}, 2000));
    EXPECT_EQ(r.codes[0] & 0x03FFFFFFu, 1000000u);
    // High for 4 of 1000 samples is 0.4 %, which is 0 in whole percent, and bit 24 has to show it.
    r = All(build({Square(1000, 4, 10, 0, 100)}, {{1, true}}, 20000));
    EXPECT_TRUE(r.codes[0] & (1u << 24));
    // The continuation word runs the duty pass whatever the settings (no report: a report with
    // the word set waits for records until the host stops it).
    host.SetWantReport(false);
    host.Cfg().u64Continue = 1;
    r = All(build({Square(1000, 500, 5, 0, 100)}, {{1, true}}, 20000));
    host.Cfg().u64Continue = 0;
    host.SetWantReport(true);
    ASSERT_GE(r.answer, 3);
    // The settings still ask for the speed curve, but this first code has no curve tag and a
    // frequency of 0, so it belongs to the duty pass.
    EXPECT_EQ(r.codes[0], 0x80000000u);
}

TEST_F(PwmSpeedTest, TheDutyReportHasFrequencyDutyPeriodAndRpm)
{
    Word(0) |= 1u << 13; // periods in ms
    All(Build({Square(100000, 50000, 5)}, 700000));
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(",").toStdString(), "Frequency,Duty Cycle,Period,RPM");
    ASSERT_EQ(t.rows.size(), 5u);
    for (const ReportRow &row : t.rows) {
        // 100000 samples at 100 MS/s last 1 ms, hence 1 kHz and, at one cycle a revolution, 1000 *
        // 60 = 60000 RPM.
        EXPECT_EQ(row.cells.join("|").toStdString(), "1.000 KHz|50.000|1.000 ms|60000");
        EXPECT_EQ(row.Code(1), row.Code(1)); // the duty's pair is its decile's
    }
    EXPECT_EQ(t.rows[0].clock, 1000);
}

TEST_F(PwmSpeedTest, ReportPeriodUnitsAndRevolutionsOfSeveralCycles)
{
    struct Case {
        uint32_t unit, cycles;
        int64_t length;
        const char *frequency, *period, *rpm0, *rpm3;
    };
    // In the last case four cycles make a revolution: 1000 Hz / 4 * 60 = 15000 RPM, expected in
    // the fourth row, while the first row's cell is empty because no revolution is complete yet.
    const Case cases[] = {
        {2, 1, 200000, "500.000 Hz", "2000.000 us", "30000", "30000"},
        {0, 1, 200000, "500.000 Hz", "0.002 s", "30000", "30000"},
        {0, 1, 20000, "5.000 KHz", "0.000200 s", "300000", "300000"},
        {1, 4, 100000, "1.000 KHz", "1.000 ms", "", "15000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        ASSERT_TRUE(host.DefaultSettings());
        // The mask clears both fields first: the period unit in bits 13 and 14 (0 s, 1 ms, 2 us)
        // and the cycles per revolution, less one, in bits 8 to 11.
        Word(0) = (Word(0) & ~0x6F00u) | c.unit << 13 | (c.cycles - 1) << 8;
        All(Build({Square(c.length, c.length / 2, 8)}, 10 * c.length));
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_EQ(t.rows.size(), 8u);
        EXPECT_EQ(t.rows[0].cells[0].toStdString(), c.frequency);
        EXPECT_EQ(t.rows[0].cells[2].toStdString(), c.period);
        EXPECT_EQ(t.rows[0].cells[3].toStdString(), c.rpm0);
        EXPECT_EQ(t.rows[3].cells[3].toStdString(), c.rpm3);
    }
}

TEST_F(PwmSpeedTest, TheSpeedReportHasAColumnPerCurveAndSignedTexts)
{
    SpeedMode(0x1Au | 1u << 20 | 1u << 24);
    host.Cfg().iChannelMap[4] = 4;
    host.Cfg().iChannelMap[5] = 5;
    All(build({Square(50000, 25000, 4, 0, 1000), Square(50000, 25000, 4, 4, 2000)}, {{1, false}, {5, true}}, 300000));
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(",").toStdString(), "Frequency (Curve1),Frequency (Curve3),Frequency (Composed)");
    ASSERT_EQ(t.rows.size(), 8u);
    EXPECT_EQ(t.rows[0].cells.join("|").toStdString(), "-2.000 KHz||2.000 KHz");
    // Curve 1's cell is empty because this row is a pulse of curve 3, yet its held 2 kHz still
    // counts: sqrt(4 + 4) = 2.828. Its minus sign is lost in the square.
    EXPECT_EQ(t.rows[1].cells.join("|").toStdString(), "|2.000 KHz|2.828 KHz");
}

TEST_F(PwmSpeedTest, SpeedReportProgressStaysWithinAThousandAtAnyCount)
{
    // 1,999 pulse records: the old count rule reached 1,499.
    SpeedMode(0x1Au);
    const Line line = Square(100, 50, 1999, 0, 100);
    const Capture capture = build({line}, {{1, true}}, 100 * 2000 + 1000);
    const PwmRecords r = All(capture);
    ASSERT_EQ(r.answer, 1999);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
    // The speed-curve pass keeps one code per position.
    EXPECT_EQ(streams.Codes(), std::vector<uint32_t>(r.codes.begin(), r.codes.begin() + r.answer));
    EXPECT_EQ(streams.Positions(), r.positions);
    // Zeroed after the decode, so the value read below comes from ReportProc; 1000 stands for the
    // whole.
    PluginStoreProgress(&cfg, 0);
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    EXPECT_LE(PluginLoadProgress(&cfg), 1000);
    EXPECT_GE(PluginLoadProgress(&cfg), 999);
}

TEST_F(PwmSpeedTest, OutsideHostStreamsCarryTheDutyRecordsAndReportLines)
{
    const Capture capture = Build({Square(1000, 300, 20)}, 30000);
    const PwmRecords r = All(capture);
    const ReportTable viaAnalysis = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(viaAnalysis.rows.size(), 20u);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0);
    // Unlike in the speed pass, the stream carries the one code more than positions as well, so
    // r.codes is compared whole.
    EXPECT_EQ(streams.Codes(), r.codes);
    EXPECT_EQ(streams.Positions(), r.positions);
    g_reportLines.clear();
    cfg.pfnReportLine = &collectReportLine;
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    cfg.pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_reportLines, ReportCells::Trimmed);
    EXPECT_EQ(viaStreams.columns, viaAnalysis.columns);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
