// The pieces of the SMBus self test that need no EV test: the byte blocks against a Python packer
// written from their tables, the settings and acquisition records, the scenario flags and result
// lines, the report check on hand-made models, and the cut of the text into a caller's buffer.
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"
#include "libs/scopeapi/selftest/SelfTestText.h"
#include "libs/scopeapi/selftest/smbus/SmbusTraceSim.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

// Runs the packer script and returns the bytes it prints as one line of tag, space and hex digits.
// The checks are EXPECT because the function has to return a value, so each caller must assert the
// size of the result before indexing it.
QByteArray PythonHex(const QStringList &args, const QByteArray &tag)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopeapi/selftest/smbus/tests/smbus_blocks.py", args);
    EXPECT_TRUE(run.ok()) << run;
    const QByteArray line = run.out.trimmed();
    EXPECT_TRUE(line.startsWith(tag + " ")) << line.left(40).constData();
    return QByteArray::fromHex(line.mid(tag.size() + 1));
}

// Covers all eight combinations of version and strict, and stops at the first differing byte so
// that the message names its offset.
TEST(SmbusSelfTestBlocks, TheLimitBlockEqualsThePackerForEveryVersionNormalAndStrict)
{
    for (int version = 0; version < 4; ++version)
        for (int strict = 0; strict < 2; ++strict) {
            SCOPED_TRACE(testing::Message() << "version " << version << " strict " << strict);
            QByteArray block(kSmbusLimitBlockBytes, char(0x5A)); // stale bytes must be cleared
            FillSmbusLimitBlock(reinterpret_cast<uint8_t *>(block.data()), uint8_t(version), strict != 0);
            const QByteArray expected = PythonHex({"limit", QString::number(version), QString::number(strict)}, "limit");
            // The loop below indexes both arrays up to this size, so a short packer result has to
            // end the test here.
            ASSERT_EQ(expected.size(), kSmbusLimitBlockBytes);
            for (int k = 0; k < kSmbusLimitBlockBytes; ++k)
                ASSERT_EQ(uint8_t(block[k]), uint8_t(expected[k])) << "byte " << k;
        }
    FillSmbusLimitBlock(nullptr, 0, false); // no block, nothing written
}

// Compares the raw bytes of the appended entries, padding included, so a field that is left unset
// shows up as well as a wrong one.
TEST(SmbusSelfTestBlocks, TheDecoderEntriesEqualThePacker)
{
    for (int version : {0, 1, 3}) {
        SCOPED_TRACE(version);
        CtrlPanelParam p;
        _BUS_DECODE_CFG earlier;
        std::memset(&earlier, 0x11, sizeof earlier);
        p.listBus.append(earlier); // appended behind what is there
        AddSmbusDecoderEntries(p, uint8_t(version));
        // One earlier entry plus two new ones: the new entries sit at indexes 1 and 2, which the
        // copies below rely on.
        ASSERT_EQ(p.listBus.size(), 3);
        // Both entries are joined into one array in the order in which the packer prints them.
        // Offset 1400, for example, is then reported as entry 1, byte 64.
        QByteArray ours(reinterpret_cast<const char *>(&p.listBus[1]), sizeof(_BUS_DECODE_CFG));
        ours += QByteArray(reinterpret_cast<const char *>(&p.listBus[2]), sizeof(_BUS_DECODE_CFG));
        const QByteArray expected = PythonHex({"decoders", QString::number(version)}, "decoders");
        ASSERT_EQ(expected.size(), 2 * 1336);
        for (int k = 0; k < ours.size(); ++k)
            ASSERT_EQ(uint8_t(ours[k]), uint8_t(expected[k])) << "entry " << k / 1336 << " byte " << k % 1336;
    }
}

// Two builders are checked for each version: the record for the version check, whose limit block
// stays empty, and the record for the simulated exchange, which brings its own limits and
// acquisition values.
TEST(SmbusSelfTestBlocks, TheSettingsRecordsCarryTheBusAndTheVersion)
{
    for (int version = 0; version < 4; ++version) {
        SCOPED_TRACE(version);
        std::unique_ptr<EV_SETTINGS> s = MakeSmbusVersionSettings(uint8_t(version));
        EXPECT_EQ(s->iBusType, 8u);
        EXPECT_EQ(s->iLineCount, 2u);
        EXPECT_EQ(s->general.iClockCount, 500u); // the record's default
        EXPECT_EQ(s->lines[0].sSource, 0);
        EXPECT_EQ(s->lines[1].sSource, 1);
        EXPECT_EQ(s->lines[1].i64Threshold, 0);
        EXPECT_EQ(s->lines[2].sSource, 0);
        EXPECT_EQ(s->limitBlock[0], 0); // the test fills its own defaults
        EXPECT_EQ(qFromLittleEndian<uint64_t>(s->busBlockA + 8), 3300000u);
        EXPECT_EQ(qFromLittleEndian<uint64_t>(s->busBlockA + 16), 300000u);
        // Version 0 alone sets this byte to 2 in the version check record; the scenario record
        // further down has 0 there for every version.
        EXPECT_EQ(s->busBlockA[25], version == 0 ? 2 : 0);
        EXPECT_EQ(s->busBlockA[28], version);
        EXPECT_EQ(s->busBlockA[29], 'S');
        EXPECT_EQ(qFromLittleEndian<uint64_t>(s->busBlockA), 0u);

        // Strict is switched on together with version 3 only, so the single condition on the limit
        // at offset 8 covers both the strict and the normal value.
        std::unique_ptr<EV_SETTINGS> r = MakeSmbusScenarioSettings(uint8_t(version), version == 3);
        EXPECT_EQ(r->general.i64SampleRate, 500000000u);
        EXPECT_EQ(r->general.i64ClockPeriod, 10000000u);
        EXPECT_EQ(r->general.iClockCount, 1000u);
        for (int line = 0; line < 2; ++line) {
            EXPECT_EQ(r->lines[line].sSource, line);
            EXPECT_EQ(r->lines[line].ucProbeKind, 0);
            EXPECT_EQ(r->lines[line].ucProbeAtten, 1);
            EXPECT_EQ(r->lines[line].i64Threshold, 1075000);
        }
        EXPECT_EQ(qFromLittleEndian<uint64_t>(r->busBlockA), 500000000u);
        EXPECT_EQ(qFromLittleEndian<uint64_t>(r->busBlockA + 16), 100000u);
        EXPECT_EQ(r->busBlockA[25], 0);
        EXPECT_EQ(r->busBlockA[28], version);
        EXPECT_EQ(r->busBlockA[29], 'S');
        EXPECT_EQ(r->limitBlock[0], 1);
        EXPECT_EQ(qFromLittleEndian<uint64_t>(r->limitBlock + 8), version == 3 ? 100000u : 10000u);
    }
}

// Packs the simulated traces into an acquisition record and reads them back through the wave
// class, so the buffer layout and the sample width are tested together.
TEST(SmbusSelfTestBlocks, TheAcquisitionReadsBackAsTheTracesInMillivolts)
{
    SmbusTraceSim sim;
    sim.BuildTransaction();
    std::unique_ptr<WAVE_DATA> w = MakeSmbusWaveData(sim.scl(), sim.sda());
    ASSERT_NE(w, nullptr);
    // Two channels of 199260 samples at two bytes each share one buffer, which makes 797040 bytes.
    EXPECT_EQ(w->bufferSizes.value(0), 4 * 199260);
    EXPECT_TRUE(w->dataPresent);
    for (int channel = 0; channel < 2; ++channel) {
        std::unique_ptr<WaveBase> wave(w->CreateWave(channel));
        ASSERT_NE(wave, nullptr);
        const QVector<int16_t> &trace = channel == 0 ? sim.scl() : sim.sda();
        ASSERT_EQ(wave->GetLength(), trace.size());
        // A step of 997 checks 200 samples per channel. It has no common factor with the 5050
        // samples of one simulated clock, so the checks fall on different places of the clock
        // cycle.
        for (int k = 0; k < trace.size(); k += 997)
            ASSERT_EQ(wave->GetSample(k), trace[k]) << "channel " << channel << " sample " << k;
        // With this scale a code of 3300 stands for 3.3 V: no zero shift, a probe factor of 1 and
        // a thousandth of a volt per code.
        const WaveScaleRecord &s = w->scaleRecords[channel];
        EXPECT_EQ(s.voltsPerCode, 0.001);
        EXPECT_EQ(s.probeFactor, 1.0);
        EXPECT_EQ(s.zeroCode, 0.0);
    }
    CtrlPanelParam p;
    MakeSmbusScenarioPanel(p, 0);
    EXPECT_EQ(p.iChannelCount, 2);
    EXPECT_EQ(p.iGroupCount, 1);
    EXPECT_EQ(p.i64SampleRate, 500000000);
    EXPECT_EQ(p.listBus.size(), 2);
}

// Python's % operator follows the same %g rules as C: six significant digits, trailing zeros
// dropped, and an exponent for very small or large values. So 99009.90099 prints as 99009.9 and
// 1234567 as 1.23457e+06.
TEST(SmbusSelfTestResult, MeasuredValuesPrintAsCsPercentG)
{
    const QList<double> values = {-1, 0, 4960000, 99009.9, 99009.90099, 1234567, 123456, 0.000012345, 3.3e6,
                                  72345.6789, -123.5, 1e-5, 5e15};
    // Python stops reading its own options after the -c code, so a negative value such as -1
    // reaches the script as data. The script prints one line per value, in order.
    QStringList args = {"-c", "import sys\nfor a in sys.argv[1:]: print('%g' % float(a))"};
    for (double v : values)
        args << QString::number(v, 'r', 17);
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> expected = run.out.trimmed().split('\n');
    // Lines and values are paired by index below, so a missing line has to stop the test first.
    ASSERT_EQ(expected.size(), values.size());
    for (int k = 0; k < values.size(); ++k)
        EXPECT_EQ(FormatSmbusValue(values[k]).toStdString(), expected[k].toStdString());
    EXPECT_EQ(FormatSmbusValue(4960000), "4.96e+06");
}

// A scenario as a correct SMBus test on the exchange gives it (version 3, not strict).
SmbusScenarioData GoodScenario(uint8_t version = 3, bool strict = false)
{
    // Counters take a value, a sample minimum, a sample maximum and a pass flag. The times and the
    // frequency have no sample range and pass 0 for both.
    SmbusScenarioData d;
    d.name = "screenshot-pass";
    d.version = version;
    d.strict = strict;
    d.samples = 199260;
    d.evOk = true;
    d.decodeFields = 18;
    // The first value of each parameter is the expected minimum and the others are the maximum, so
    // both ends of the accepted range are exercised. In strict mode only that first value fails,
    // which leaves exactly one failure per parameter that has values.
    for (int k = 0; k < kSmbusTimeParams; ++k) {
        const SmbusTimeExpectation e = SmbusExpectedTime(k, version);
        for (int n = 0; n < e.count; ++n)
            d.time[k].Add(n == 0 ? e.min : e.max, 0, 0, !strict || n > 0);
    }
    // The values from the loop are dropped before ten equal ones go in; without the reset they
    // would be counted on top.
    d.time[2] = SmbusCounter();
    for (int n = 0; n < 10; ++n)
        d.time[2].Add(400000, 0, 0, !strict || n > 0);
    for (int n = 0; n < 32; ++n)
        d.freq.Add(99009.9, 0, 0, !strict || n > 0);
    for (int n = 0; n < 42; ++n)
        d.vlow.Add(5000, 0, 790000, !strict || n > 0);
    // The VHigh sample minimum lies 10 mV above the threshold of the version: 2110000 uV for
    // version 0 and 1360000 uV for the others.
    const double vih = version == 0 ? 2100000 : 1350000;
    for (int n = 0; n < 43; ++n)
        d.vhigh.Add(3280000, vih + 10000, 3300000, !strict || n > 0);
    // The report fields hold what a complete run gives: 15 overview rows, a detail for each of
    // them, and 3 START rows.
    d.removedItemsEmpty = true;
    d.reportsOk = true;
    d.overviewRows = 15;
    d.detailItems = 15;
    d.startRows = 3;
    return d;
}

// Each case changes one good scenario and states the three flags separately, so a change that
// leaks into an unrelated flag is caught.
TEST(SmbusSelfTestResult, TheFlagsFollowCountsRangesAndVerdicts)
{
    struct Case
    {
        const char *what;
        std::function<void(SmbusScenarioData &)> change;
        // The expected countsOk, numericOk and resultOk, in this order.
        bool counts, numeric, result;
    };
    // Adding a value also raises the count, so an added value that is out of range clears both
    // countsOk and numericOk, while editing an extreme clears numericOk alone. A fail count
    // touches only resultOk. Without any VLow value the counts are not judged, so the extra
    // frequency of 1 Hz shows in numericOk only. A failed pipeline clears all three.
    const std::vector<Case> cases = {
        {"as expected", [](SmbusScenarioData &) {}, true, true, true},
        {"17 decoded fields", [](SmbusScenarioData &d) { d.decodeFields = 17; }, false, true, true},
        {"19 decoded fields", [](SmbusScenarioData &d) { d.decodeFields = 19; }, false, true, true},
        {"one tLOW too many", [](SmbusScenarioData &d) { d.time[5].Add(4700000, 0, 0, true); }, false, true, true},
        {"tBUF above its range", [](SmbusScenarioData &d) { d.time[11].Add(5600000, 0, 0, true); }, false, false, true},
        {"a failed tSU;DAT", [](SmbusScenarioData &d) { d.time[3].fail = 1; }, true, true, false},
        {"a failed frequency", [](SmbusScenarioData &d) { d.freq.fail = 1; }, true, true, false},
        {"a failed VHigh", [](SmbusScenarioData &d) { d.vhigh.fail = 2; }, true, true, false},
        {"33 frequencies", [](SmbusScenarioData &d) { d.freq.Add(99000, 0, 0, true); }, false, true, true},
        {"frequency low", [](SmbusScenarioData &d) { d.freq.Add(98800, 0, 0, true); }, false, false, true},
        {"VLow sample maximum above 800 mV", [](SmbusScenarioData &d) { d.vlow.sampleMax = 800001; }, true, false, true},
        {"VHigh sample minimum far above VIH", [](SmbusScenarioData &d) { d.vhigh.sampleMin = 1400001; }, true, false, true},
        {"no VLow at all: counts not asked", [](SmbusScenarioData &d) { d.vlow = SmbusCounter(); d.freq.Add(1, 0, 0, true); }, true, false, true},
        {"a removed item measured", [](SmbusScenarioData &d) { d.removedItemsEmpty = false; }, false, true, true},
        {"reports not right", [](SmbusScenarioData &d) { d.reportsOk = false; }, false, true, true},
        {"pipeline failed", [](SmbusScenarioData &d) { d.evOk = false; }, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, because the change works on the scenario in place.
        SmbusScenarioData d = GoodScenario();
        c.change(d);
        const SmbusScenarioFlags f = EvaluateSmbusScenario(d);
        EXPECT_EQ(f.countsOk, c.counts);
        EXPECT_EQ(f.numericOk, c.numeric);
        EXPECT_EQ(f.resultOk, c.result);
    }
    // Version 0 measures its edges between 650 and 2250 mV: the version 3 rise times are too short.
    SmbusScenarioData v0 = GoodScenario(0);
    EXPECT_TRUE(EvaluateSmbusScenario(v0).all());
    v0.time[7].Add(40000, 0, 0, true);
    // Setting the count by hand leaves the recorded extremes alone, so the 40000 added above still
    // counts against the range.
    v0.time[7].count = 36;
    EXPECT_FALSE(EvaluateSmbusScenario(v0).numericOk);
}

// Strict limits turn the verdict round: resultOk then asks for at least one failure in every
// parameter, times and voltages alike.
TEST(SmbusSelfTestResult, StrictNeedsAFailureInEveryParameter)
{
    SmbusScenarioData d = GoodScenario(3, true);
    EXPECT_TRUE(EvaluateSmbusScenario(d).all());
    d.time[9].fail = 0;
    EXPECT_FALSE(EvaluateSmbusScenario(d).resultOk);
    // Starts again from a good strict scenario, so that the missing VLow failure is the only
    // reason for the verdict.
    d = GoodScenario(3, true);
    d.vlow.fail = 0;
    EXPECT_FALSE(EvaluateSmbusScenario(d).resultOk);
    // The counts do not depend on the verdicts: the same scenario still has the right number of
    // values.
    EXPECT_TRUE(EvaluateSmbusScenario(d).countsOk);
}

// Fills only three counters, so the lines show both forms: real extremes, and -1 in each value
// field of a counter that never got a value.
TEST(SmbusSelfTestResult, TheLinesNameEveryCounter)
{
    SmbusScenarioData d;
    d.name = "strict-fail";
    d.version = 3;
    d.samples = 199260;
    // A single value is its own minimum and maximum, and its false pass flag gives fail=1.
    d.time[1].Add(4960000, 0, 0, false);
    d.freq.Add(99009.9, 0, 0, true);
    d.vlow.Add(4321.5, -12, 791000, true);
    const QStringList lines = SmbusScenarioLines(d, EvaluateSmbusScenario(d));
    // One header, twelve times, one frequency, two voltages and two closing lines make 18. The
    // indexes below follow from this order.
    ASSERT_EQ(lines.size(), 1 + 12 + 1 + 2 + 2);
    EXPECT_EQ(lines[0], "scenario=strict-fail spec=3 samples=199260 decode_fields=0 counts_ok=0 numeric_ok=0 result_ok=0");
    EXPECT_EQ(lines[1], "time[0] count=0 min_ps=-1 max_ps=-1 fail=0");
    EXPECT_EQ(lines[2], "time[1] count=1 min_ps=4.96e+06 max_ps=4.96e+06 fail=1");
    EXPECT_EQ(lines[12], "time[11] count=0 min_ps=-1 max_ps=-1 fail=0");
    EXPECT_EQ(lines[13], "freq count=1 min_hz=99009.9 max_hz=99009.9 fail=0");
    EXPECT_EQ(lines[14], "VLow count=1 mean_min_uV=4321.5 mean_max_uV=4321.5 sample_min_uV=-12 sample_max_uV=791000 fail=0");
    EXPECT_EQ(lines[15], "VHigh count=0 mean_min_uV=-1 mean_max_uV=-1 sample_min_uV=-1 sample_max_uV=-1 fail=0");
    EXPECT_EQ(lines[16], "removed_items_empty=0");
    EXPECT_EQ(lines[17], "reports_ok=0 overview_rows=0 detail_items=0 detail_start_rows=0");
}

// The overview and detail models of a correct test on the exchange.
struct Reports
{
    // Group and parameter of each overview row, in display order; the row number is the key for
    // the detail model too.
    QList<QPair<int, int>> rows;
    // Both models and the check take their counts from this function, so they agree unless a test
    // changes one side. Group 1 uses the expected time counts; the others get made-up ones, such
    // as 11 for pair (2, 1).
    std::function<int(int, int)> count = [](int g, int p) { return g == 1 ? SmbusExpectedTime(p, 3).count : 10 + p; };
    QString verdict = "Pass";
    QString detailVerdict = "Pass";
    int detailRows = 3;
    QString emptyRowVerdict; // when set, the last START row has no values and shows this verdict

    // One row in group 0, twelve in group 1 and two in group 2 give the 15 rows of a complete
    // report.
    Reports()
    {
        rows << qMakePair(0, 0);
        for (int p = 0; p < 12; ++p)
            rows << qMakePair(1, p);
        rows << qMakePair(2, 0) << qMakePair(2, 1);
    }
    // Fills only column 8, the count, and column 9, the verdict. The caller owns the returned
    // model.
    QStandardItemModel *overview() const
    {
        auto *m = new QStandardItemModel(rows.size(), 10);
        for (int r = 0; r < rows.size(); ++r) {
            m->setItem(r, 8, new QStandardItem(QString::number(count(rows[r].first, rows[r].second))));
            m->setItem(r, 9, new QStandardItem(verdict));
        }
        return m;
    }
    QStandardItemModel *detail(int r) const
    {
        auto *m = new QStandardItemModel(detailRows, 12);
        const int total = count(rows[r].first, rows[r].second);
        // The first START row carries the whole count and the others 0, so the rows add up to the
        // number in the overview.
        for (int dr = 0; dr < detailRows; ++dr) {
            m->setItem(dr, 10, new QStandardItem(dr == 0 ? QString::number(total) : QString("0")));
            m->setItem(dr, 11, new QStandardItem(detailVerdict));
        }
        // A place-holder in column 9 beside a real count; the good report has it too and must
        // still pass.
        if (detailRows > 0)
            m->setItem(0, 9, new QStandardItem("---"));
        // Replaces the cells of the last row, and setItem deletes the items they held. At least
        // two rows are needed, because row 0 carries the total.
        if (!emptyRowVerdict.isEmpty() && detailRows > 1) {
            m->setItem(detailRows - 1, 10, new QStandardItem("---"));
            m->setItem(detailRows - 1, 11, new QStandardItem(emptyRowVerdict));
        }
        return m;
    }
    // Runs the check with three START rows expected; the detail model for a row is built only when
    // the callback asks for it.
    bool check(bool strict, int *items) const
    {
        std::unique_ptr<QStandardItemModel> o(overview());
        return CheckSmbusReports(o.get(), rows, 3, [this](int r) { return detail(r); }, count, strict, items);
    }
};

// Each block spoils one property of a good report, so a refusal can be traced to that property.
// The items output tells how far the walk over the rows came.
TEST(SmbusSelfTestResult, TheReportCheckWantsFifteenDistinctRowsAndExactVerdicts)
{
    int items = -1;
    Reports good;
    EXPECT_TRUE(good.check(false, &items));
    EXPECT_EQ(items, 15);
    EXPECT_FALSE(good.check(true, &items)); // "Pass" where "Fail" is expected

    Reports strict;
    strict.verdict = strict.detailVerdict = "Fail";
    EXPECT_TRUE(strict.check(true, &items));

    Reports duplicate;
    // Pair (1, 3) already stands in row 4. The number of rows stays 15, so only the check for
    // distinct pairs can refuse this.
    duplicate.rows[14] = qMakePair(1, 3);
    EXPECT_FALSE(duplicate.check(false, &items));

    Reports sixteen;
    sixteen.rows << qMakePair(2, 1);
    EXPECT_FALSE(sixteen.check(false, &items));
    // The walk covers all sixteen rows, and the surplus still makes the check fail.
    EXPECT_EQ(items, 16);

    Reports lower;
    // Verdicts are compared with case, in the overview here and in the detail model below.
    lower.verdict = "pass";
    EXPECT_FALSE(lower.check(false, &items));
    Reports lowerDetail;
    lowerDetail.detailVerdict = "pass";
    EXPECT_FALSE(lowerDetail.check(false, &items));

    Reports invalid;
    // Parameters of group 1 run from 0 to 11, so 12 is the first invalid one. Rows 0 to 4 are
    // counted before it.
    invalid.rows[5] = qMakePair(1, 12);
    EXPECT_FALSE(invalid.check(false, &items));
    EXPECT_EQ(items, 5); // the walk ends at the invalid pair

    // A START row in which the parameter has no values shows no count and no verdict.
    Reports emptyRow;
    emptyRow.emptyRowVerdict = "---";
    EXPECT_TRUE(emptyRow.check(false, &items));
    Reports emptyRowWithAVerdict;
    emptyRowWithAVerdict.emptyRowVerdict = "Pass";
    EXPECT_FALSE(emptyRowWithAVerdict.check(false, &items));

    Reports fewDetailRows;
    fewDetailRows.detailRows = 2;
    EXPECT_FALSE(fewDetailRows.check(false, &items));

    std::unique_ptr<QStandardItemModel> o(good.overview());
    // Only the overview cell changes; the count function and the detail model keep the old number
    // for this row.
    o->setItem(3, 8, new QStandardItem("9"));
    EXPECT_FALSE(CheckSmbusReports(o.get(), good.rows, 3, [&](int r) { return good.detail(r); }, good.count, false,
                                   &items));
    // Without an overview model the check fails before it needs a detail model, so the callback
    // can be empty, and items is reset to 0.
    EXPECT_FALSE(CheckSmbusReports(nullptr, good.rows, 3, {}, good.count, false, &items));
    EXPECT_EQ(items, 0);
    std::unique_ptr<QStandardItemModel> o2(good.overview());
    // The detail models have three START rows where two are asked for: too many rows are refused
    // just like too few.
    EXPECT_FALSE(CheckSmbusReports(o2.get(), good.rows, 2, [&](int r) { return good.detail(r); }, good.count, false,
                                   &items));
}

TEST(SmbusSelfTestResult, TheTextIsCutToTheBufferAndTerminated)
{
    char out[8];
    // The filler makes a missing terminator visible, as well as a write behind the end of the
    // text.
    std::memset(out, 'x', sizeof out);
    CopySelfTestText("config-version=0", out, 8);
    // Eight bytes hold seven characters and the terminator.
    EXPECT_STREQ(out, "config-");
    std::memset(out, 'x', sizeof out);
    CopySelfTestText("ab", out, 8);
    EXPECT_STREQ(out, "ab");
    // Bytes behind the terminator stay as they were: the text fills bytes 0 to 2 and the rest is
    // not cleared.
    EXPECT_EQ(out[3], 'x');
    // The size argument is the limit, not the real length of the array: with 2, one character and
    // the terminator fit.
    CopySelfTestText("abc", out, 2);
    EXPECT_STREQ(out, "a");
    CopySelfTestText("", out, 8);
    EXPECT_STREQ(out, "");
}

} // namespace
