// The power-sequence test over acquisitions of two rails 2 ms apart: which specs it reads from
// the settings, how each is judged against its limits, the verdicts and statistics it keeps and
// the overview, detail and waveform-view records it gives.
#include "libs/scopeapi/powerseq/PowerSeqDetailReport.h"
#include "libs/scopeapi/powerseq/PowerSeqTest.h"
#include "libs/scopeapi/powerseq/tests/PowerSeqFixtures.h"
#include "common/scope/TrigParamStandard.h"

#include <QColor>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

using namespace pstest;

namespace {

// Takes a test through the order it needs, settings, then the record, then `runs` analyses of one
// and the same wave, all in the constructor. The tests then only read the results.
struct Analysed
{
    PowerSeqTest test;
    CtrlPanelParam ctrl = Device();
    WAVE_DATA wave = RailWave();

    explicit Analysed(const QList<PowerSeqSetting> &settings, int runs = 1)
    {
        EXPECT_TRUE(test.SetSettings(settings));
        EXPECT_TRUE(test.ApplyToCtrlPanel(ctrl));
        for (int i = 0; i < runs; ++i)
            EXPECT_TRUE(test.Analyse(&wave, &ctrl, QString(), nullptr, nullptr));
    }
    // Inside this struct the name hides the row builder pstest::Spec. The reference points into
    // the test's own list, so it must not be kept across another analysis or ClearResult.
    const PowerSeqSpec &Spec(int i, int acquisition = 0) const { return test.Acquisitions()[acquisition][i]; }
};

TEST(PowerSeqSpecs, WithoutATimingCheckThereAreNoSpecsAndTheAcquisitionPasses)
{
    // `false` leaves the section out altogether, which is not the same as a section without rows.
    Analysed a(RailSettings({}, false));
    ASSERT_EQ(a.test.GetTestCount(), 1);
    EXPECT_EQ(a.test.GetTestFailCount(), 0);
    ASSERT_EQ(a.test.Overview().size(), 1);
    // In the overview a result of 1 is a pass and 2 a fail. With nothing to check the acquisition
    // still counts as a test and passes.
    EXPECT_EQ(a.test.Overview()[0].result, 1);
    EXPECT_TRUE(a.test.Overview()[0].failedSpecs.isEmpty());
    EXPECT_TRUE(a.test.Acquisitions()[0].isEmpty());
}

TEST(PowerSeqSpecs, AMeasurementValueOf33EndsTheList)
{
    Analysed a(RailSettings({Spec("first", "VCC1", "VCC2", 0), Spec("stop", "VCC1", "VCC2", 33),
                             Spec("after", "VCC1", "VCC2", 0)}));
    // Measurement 33 is an end mark and not a code: "stop" gives no spec, and "after" is not read
    // although its row is valid.
    ASSERT_EQ(a.test.Acquisitions()[0].size(), 1);
    EXPECT_EQ(a.Spec(0).name, QStringLiteral("first"));
    EXPECT_TRUE(a.Spec(0).measured);
}

TEST(PowerSeqSpecs, ATimingCheckOfFewerThanElevenColumnsIsRefused)
{
    PowerSeqTest test;
    QList<PowerSeqSetting> list = RailSettings({Spec("a", "VCC1", "VCC2", 0)});
    ASSERT_TRUE(test.SetSettings(list));
    for (int columns : {0, 5, 10}) {
        QList<PowerSeqSetting> bad = list;
        // RailSettings puts the "[TimingCheck]" section last, so this changes only its column
        // count; the row still has its eleven values. `bad` is a copy, and `list` stays good for
        // the next round.
        bad.last().secondCode = columns;
        EXPECT_FALSE(test.SetSettings(bad)) << columns;
    }
    // The settings taken before stay.
    CtrlPanelParam ctrl = Device();
    ASSERT_TRUE(test.ApplyToCtrlPanel(ctrl));
    WAVE_DATA w = RailWave();
    test.Analyse(&w, &ctrl, QString(), nullptr, nullptr);
    EXPECT_EQ(test.Acquisitions()[0].size(), 1);
}

TEST(PowerSeqSpecs, ParsedFieldsAndLimitTexts)
{
    const QList<PowerSeqSpec> specs = PowerSeqTest::ParsePowerSeqSpecs(
        RailSettings({Spec("delay", "VCC1", "VCC2", 0, qlonglong(1900000000), qlonglong(2100000000), Rule(0, 0.25),
                           Rule(2, 1200), 1, 3),
                      Spec("high", "VCC1", "VCC2", 4, 5),
                      Spec("count", "VCC1", "", 8, 2.9),
                      Spec("vmax", "VCC1", "", 12, qlonglong(1200000)),
                      Spec("slew", "VCC1", "", 11, 1500),
                      Spec("rise", "VCC1", "", 19, 1, 2), Spec("fall", "VCC1", "", 20, 1, 2)}));
    ASSERT_EQ(specs.size(), 7);
    const PowerSeqSpec &d = specs[0];
    EXPECT_EQ(d.type, 256);
    EXPECT_EQ(d.description, QStringLiteral("about delay"));
    EXPECT_TRUE(d.hasMin && d.hasMax);
    // Time limits are given in picoseconds: 1,900,000,000 ps is 1.9 ms.
    EXPECT_EQ(d.minText, QStringLiteral("1.900ms"));
    EXPECT_EQ(d.maxText, QStringLiteral("2.100ms"));
    EXPECT_EQ(d.ruleKindA, 0);
    // With rule kind 0 the value is a fraction of the swing, shown as 25.0% in the detail table;
    // with kind 2 it is millivolts, so 1200 is shown as 1.2 V.
    EXPECT_DOUBLE_EQ(d.ruleValueA, 0.25);
    EXPECT_EQ(d.ruleKindB, 2);
    EXPECT_DOUBLE_EQ(d.ruleValueB, 1200);
    EXPECT_EQ(d.edgeIndexA, 1);
    EXPECT_EQ(d.edgeIndexB, 3);
    // Parsing does not look up labels. Channels stay at -1 until an analysis finds them.
    EXPECT_EQ(d.channelA, -1);
    EXPECT_FALSE(d.measured);
    EXPECT_TRUE(specs[1].labelB.isEmpty()); // one-channel codes drop label B
    // The row gave 5 as its lower limit only, so the upper one reads as not given.
    EXPECT_EQ(specs[1].maxText, QStringLiteral("---"));
    // A missing rule cell is kept as kind -1, since 0 is a real kind.
    EXPECT_EQ(specs[1].ruleKindA, -1);
    // A limit on a count is cut to a whole number: 2.9 becomes 2, not 3.
    EXPECT_EQ(specs[2].minText, QStringLiteral("2"));
    // Voltage limits are in microvolts, so 1,200,000 is 1.2 V, while the slew limit of 1500 below
    // is in thousandths of a volt per microsecond.
    EXPECT_EQ(specs[3].minText, QStringLiteral("1.2 V"));
    EXPECT_EQ(specs[4].minText, QStringLiteral("1.500V/us"));
    for (int i : {5, 6}) { // rise and fall time limits have no text
        EXPECT_TRUE(specs[i].minText.isEmpty());
        EXPECT_TRUE(specs[i].maxText.isEmpty());
    }
}

TEST(PowerSeqVerdicts, LimitsAreStrict)
{
    // The measured delay first, then limits at and around it.
    Analysed probe(RailSettings({Spec("delay", "VCC1", "VCC2", 0)}));
    ASSERT_TRUE(probe.Spec(0).measured);
    const double v = probe.Spec(0).value;
    // The tolerance of 1e7 ps is 10 us, ten samples at 1 MS/s.
    EXPECT_NEAR(v, 2e9, 1e7);
    struct Row
    {
        const char *what;
        QVariant min, max;
        int outcome; // 1 pass, 2 fail, 0 none
    };
    // The wave is generated alike for each row, so the delay comes out as exactly `v` and a limit
    // can be set equal to it. A step of 1 ps is enough for the lone limits, as a double near 2e9
    // resolves far less than that.
    const Row rows[] = {
        {"around the value", v - 1e6, v + 1e6, 1},
        {"equal to the lower limit", v, v + 1e6, 2},
        {"equal to the upper limit", v - 1e6, v, 2},
        {"strictly above a lone lower limit", v - 1, QVariant(), 1},
        {"below a lone upper limit", QVariant(), v + 1, 1},
        {"above a lone upper limit", QVariant(), v - 1, 2},
        {"no limits", QVariant(), QVariant(), 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Analysed a(RailSettings({Spec("delay", "VCC1", "VCC2", 0, r.min, r.max)}));
        const PowerSeqSpec &s = a.Spec(0);
        EXPECT_TRUE(s.measured);
        EXPECT_EQ(s.failed, r.outcome == 2);
        // A spec without limits has no outcome, and the acquisition then passes.
        EXPECT_EQ(a.test.Overview()[0].result, r.outcome == 2 ? 2 : 1);
        EXPECT_EQ(a.test.GetTestFailCount(), r.outcome == 2 ? 1 : 0);
        // Without limits neither count moves, so pass and fail together can be fewer than the
        // acquisitions.
        EXPECT_EQ(a.test.SpecCounts()[0].pass, r.outcome == 1 ? 1 : 0);
        EXPECT_EQ(a.test.SpecCounts()[0].fail, r.outcome == 2 ? 1 : 0);
        EXPECT_EQ(a.test.Overview()[0].failedSpecs, r.outcome == 2 ? QStringLiteral("delay") : QString());
    }
}

TEST(PowerSeqVerdicts, FailedNamesAreJoinedAndCountsAccumulate)
{
    // Limits of 1 ps against a delay of about 2e9 ps: as an upper limit it has to fail, as a lower
    // limit it has to pass.
    Analysed a(RailSettings({Spec("one", "VCC1", "VCC2", 0, QVariant(), 1.0), Spec("ok", "VCC1", "VCC2", 0, 1.0),
                             Spec("two", "VCC1", "VCC2", 0, QVariant(), 1.0)}),
               2);
    EXPECT_EQ(a.test.GetTestCount(), 2);
    // Counts acquisitions and not specs: two specs fail in each of two acquisitions, which gives 2
    // and not 4.
    EXPECT_EQ(a.test.GetTestFailCount(), 2);
    // Names are joined in row order by a comma without a space; the passing "ok" between them is
    // left out.
    EXPECT_EQ(a.test.Overview()[1].failedSpecs, QStringLiteral("one,two"));
    ASSERT_EQ(a.test.SpecCounts().size(), 3);
    EXPECT_EQ(a.test.SpecCounts()[0].fail, 2);
    EXPECT_EQ(a.test.SpecCounts()[1].pass, 2);
    ASSERT_TRUE(a.test.ClearResult());
    // Clearing also resets the counts, unlike loading a blob, which keeps them.
    EXPECT_EQ(a.test.GetTestCount(), 0);
    EXPECT_TRUE(a.test.Overview().isEmpty() && a.test.SpecCounts().isEmpty() && a.test.Acquisitions().isEmpty());
}

TEST(PowerSeqVerdicts, AnUnmeasuredSpecNeverFailsAndMarksTheMiddleHalf)
{
    // A delay from VCC1 to a label no channel has, with limits it could not meet; and one on a
    // logic input the acquisition lacks.
    sim::SignalModel model;
    // With 1000 samples the middle half runs from sample 250 to 750, the marks expected below.
    WAVE_DATA w = RailWave(2e-3, 1000);
    PowerSeqTest test;
    ASSERT_TRUE(test.SetSettings(RailSettings({Spec("nolabel", "VCC1", "NONE", 0, 1.0, 2.0)})));
    CtrlPanelParam ctrl = Device();
    ASSERT_TRUE(test.ApplyToCtrlPanel(ctrl));
    ASSERT_TRUE(test.Analyse(&w, &ctrl, QString(), nullptr, nullptr));
    const PowerSeqSpec &s = test.Acquisitions()[0][0];
    EXPECT_FALSE(s.measured);
    // Each label is looked up by itself: A is found although B is not.
    EXPECT_EQ(s.channelA, 8192);
    EXPECT_EQ(s.channelB, -1);
    EXPECT_EQ(s.position1, 250);
    EXPECT_EQ(s.position2, 750);
    // The limits of 1 to 2 ps are not judged without a measured value, so the spec neither fails
    // the acquisition nor adds to its own counts.
    EXPECT_EQ(test.Overview()[0].result, 1);
    EXPECT_TRUE(test.Overview()[0].failedSpecs.isEmpty());
    EXPECT_EQ(test.SpecCounts()[0].pass + test.SpecCounts()[0].fail, 0);

    QList<EV_PARAM_RECORD> records;
    // The second index of 7 is accepted; the range checks tried below fall on the acquisition and
    // the spec.
    ASSERT_TRUE(test.GetParamRecords(0, 7, 0, &records));
    ASSERT_EQ(records.size(), 1);
    // The record counts channels from 0, so 8192 in the spec becomes 0 here.
    EXPECT_EQ(records[0].channelA, 0);
    EXPECT_DOUBLE_EQ(records[0].position1, 250);
    EXPECT_DOUBLE_EQ(records[0].position2, 750);
    EXPECT_EQ(records[0].valid, 0);
    for (auto bad : {std::pair<int, int>{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_FALSE(test.GetParamRecords(bad.first, 0, bad.second, &records));
    // A refused call neither clears the caller's list nor adds to it.
    EXPECT_EQ(records.size(), 1);
}

TEST(PowerSeqVerdicts, TheWaveformRecordOfAMeasuredDelayMarksBothCrossings)
{
    Analysed a(RailSettings({Spec("delay", "VCC1", "VCC2", 0, 1.9e9, 2.1e9)}));
    QList<EV_PARAM_RECORD> records;
    ASSERT_TRUE(a.test.GetParamRecords(0, 0, 0, &records));
    const EV_PARAM_RECORD &r = records[0];
    EXPECT_EQ(r.channelA, 0);
    EXPECT_EQ(r.channelB, 1);
    // The 90 % crossings, by sample: 1.9 ms and 3.9 ms at 1 us a sample.
    EXPECT_NEAR(r.position1, 1900, 10);
    EXPECT_NEAR(r.position2, 3900, 10);
    // Levels are in microvolts: 90 % of 3.3 V is 2.97 V, reached 0.9 ms into the 1 ms ramp that
    // starts at 1 ms, hence sample 1900. B's ramp is the same 2 ms later.
    EXPECT_NEAR(r.level1, 2.97e6, 50000);
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.pass, 1);
    // The row gave no rule, so this text was filled in by the analysis.
    EXPECT_FALSE(a.Spec(0).ruleTextA.isEmpty());
}

TEST(PowerSeqVerdicts, NothingChangesWithoutSettingsOrAValidAcquisition)
{
    PowerSeqTest test;
    CtrlPanelParam ctrl = Device();
    WAVE_DATA w = RailWave();
    // Analyse returns true here although it kept nothing, so its result does not tell that an
    // acquisition was recorded.
    EXPECT_TRUE(test.Analyse(&w, &ctrl, QString(), nullptr, nullptr));
    // A section without rows is still a valid list. From here on the settings are present, and
    // only the missing or empty wave can be what stops the analysis.
    ASSERT_TRUE(test.SetSettings(RailSettings({})));
    EXPECT_TRUE(test.Analyse(nullptr, &ctrl, QString(), nullptr, nullptr));
    w.dataPresent = false;
    EXPECT_TRUE(test.Analyse(&w, &ctrl, QString(), nullptr, nullptr));
    EXPECT_EQ(test.GetTestCount(), 0);
    EXPECT_TRUE(test.Overview().isEmpty());
}

TEST(PowerSeqModels, OverviewOfAcquisitionsAndOfSpecs)
{
    Analysed a(RailSettings({Spec("late", "VCC1", "VCC2", 0, QVariant(), 1.0)}), 2);
    // Flavour 0 gives a row for each acquisition and flavour 1, further down, a row for each spec.
    // The caller owns the model it gets.
    std::unique_ptr<QStandardItemModel> m(a.test.GetOverviewModel(0));
    ASSERT_EQ(m->rowCount(), 2);
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::EditRole).toString(), QStringLiteral("Error Spec."));
    EXPECT_TRUE(m->index(0, 0).data(Qt::EditRole).toString().endsWith(QLatin1Char(')')));
    EXPECT_FALSE(m->index(1, 0).data(Qt::EditRole).toString().contains(QLatin1Char('(')));
    // The user role carries the plain time value, so a view need not read it back from the text.
    EXPECT_EQ(m->index(0, 0).data(Qt::UserRole).toLongLong(), a.test.Overview()[0].time);
    EXPECT_EQ(m->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("Fail"));
    EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->index(1, 2).data(Qt::EditRole).toString(), QStringLiteral("late"));
    std::unique_ptr<QStandardItemModel> s(a.test.GetOverviewModel(1));
    ASSERT_EQ(s->rowCount(), 1);
    EXPECT_EQ(s->headerData(1, Qt::Horizontal, Qt::EditRole).toString(), QStringLiteral("Pass Count"));
    EXPECT_EQ(s->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("0"));
    EXPECT_EQ(s->index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("2"));
}

TEST(PowerSeqModels, DetailModelOutOfRangeIsTheEmptyOneByThree)
{
    PowerSeqTest test;
    // With no acquisitions even -1, which asks for the last one, is out of range. The caller still
    // gets a model and never null.
    for (int i : {-1, -2, 0, 1}) {
        std::unique_ptr<QAbstractItemModel> m(test.GetDetailModel(i));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->rowCount(), 1) << i;
        EXPECT_EQ(m->columnCount(), 3) << i;
    }
}

TEST(PowerSeqModels, DetailColumns)
{
    // Before analysis (a never-measured spec) and after it, from the same rows.
    const QList<QList<QVariant>> rows = {
        Spec("delay", "VCC1", "VCC2", 0, 1.9e9, 2.1e9, Rule(0, 0.25), Rule(2, 1200), QVariant(), 3),
        Spec("high", "VCC1", "", 4)};
    // Parsed only, never analysed, so these specs have no value, no channels and no verdict.
    PowerSeqSpecList never = PowerSeqTest::ParsePowerSeqSpecs(RailSettings(rows));
    PowerSeqDetailReport before(&never, 0);
    ASSERT_EQ(before.rowCount(), 2);
    ASSERT_EQ(before.columnCount(), 14);
    auto text = [](const QAbstractItemModel &m, int r, int c) { return m.index(r, c).data().toString(); };
    EXPECT_EQ(text(before, 0, 4), QStringLiteral("CH A Rise to CH B Rise"));
    // An unmeasured value reads as dashes, while the verdict cell next to it has no data at all.
    EXPECT_EQ(text(before, 0, 7), QStringLiteral("---"));
    EXPECT_FALSE(before.index(0, 8).data().isValid());
    EXPECT_EQ(text(before, 0, 9), QStringLiteral("25.0%"));
    EXPECT_EQ(text(before, 0, 10), QStringLiteral("1.2 V"));
    // Edge index A was not given in the row; B was, as 3.
    EXPECT_EQ(text(before, 0, 11), QStringLiteral("---"));
    EXPECT_EQ(text(before, 0, 12), QStringLiteral("3 time(s)"));
    // From column 7 on, the cells are gray as long as the spec has not been measured.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(before.index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(c >= 7 ? Qt::gray : Qt::black)) << c;
    EXPECT_EQ(text(before, 1, 9), QStringLiteral("---"));

    // Measured: the same rules, B's edge index back to 0 (the rail has one rise).
    // Rule kind 0 is the engine's default (A at 90 %, 1.9 ms); B at 1.2 V of 3.3 V (3.3636 ms).
    Analysed a(RailSettings({Spec("delay", "VCC1", "VCC2", 0, 1.3e9, 1.6e9, Rule(0, 0.25), Rule(2, 1200)),
                             Spec("high", "VCC1", "", 4)}));
    std::unique_ptr<QAbstractItemModel> m(a.test.GetDetailModel(-1));
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(text(*m, 0, 7), a.Spec(0).valueText);
    EXPECT_EQ(text(*m, 0, 8), QStringLiteral("Pass"));
    EXPECT_EQ(m->index(0, 8).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    // Once measured, the cell shows the rule as set and, in brackets, the text the analysis stored
    // for it.
    EXPECT_EQ(text(*m, 0, 9), QStringLiteral("25.0% (") + a.Spec(0).ruleTextA + QLatin1Char(')'));
    // Gray now marks single cells without a setting: both edge indices of row 0, and the B
    // threshold of the one-channel spec in row 1.
    EXPECT_EQ(m->index(0, 11).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_EQ(m->index(0, 12).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_EQ(m->index(0, 9).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(m->index(1, 10).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    // B reaches 1.2 V at 3 ms + 1.2 / 3.3 ms = 3.3636 ms and A its 90 % at 1.9 ms. The difference
    // of 1.4636 ms, or 1.4636e9 ps, lies between the limits of 1.3e9 and 1.6e9, hence the Pass
    // above.
    EXPECT_NEAR(a.Spec(0).value, (1e-3 + 2e-3 + 1.2 / 3.3 * 1e-3 - 1.9e-3) * 1e12, 1e7);
    EXPECT_EQ(m->index(0, 2).data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(m->index(0, 3).data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(m->index(1, 3).data(Qt::UserRole).toInt(), -1);
    // "high" has no limits, so there is no verdict either way: dashes if it was measured, an empty
    // text if not.
    EXPECT_EQ(text(*m, 1, 8), a.Spec(1).measured ? QStringLiteral("---") : QString());
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(text(*m, r, 13), QStringLiteral("1"));
    EXPECT_GT(m->index(0, 0).data(Qt::SizeHintRole).toSize().width(), 20);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Timing Spec."));
    EXPECT_EQ(m->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Waveform Index"));
    EXPECT_FALSE(m->headerData(0, Qt::Vertical).isValid());
    // Headers answer to the display role only; the overview models above are read through the edit
    // role instead. Section 14 is one past the last column.
    EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
    EXPECT_FALSE(m->headerData(14, Qt::Horizontal).isValid());
    EXPECT_FALSE(m->index(0, 0).data(Qt::ToolTipRole).isValid());
}

TEST(PowerSeqApply, TheEdgeTriggerAndTheLabelsGoIntoTheRecord)
{
    PowerSeqTest test;
    ASSERT_TRUE(test.SetSettings(RailSettings({}, false)));
    CtrlPanelParam ctrl = Device();
    ASSERT_TRUE(test.ApplyToCtrlPanel(ctrl));
    EXPECT_EQ(ctrl.iTrigType, 0);
    ASSERT_EQ(ctrl.listTrigParam.size(), 1);
    // The record shares the test's own trigger object and holds no copy, so a change to either is
    // seen by both.
    EXPECT_EQ(ctrl.listTrigParam[0].get(), static_cast<TrigParam *>(&test.EdgeTrigger()));
    EXPECT_EQ(test.EdgeTrigger().iSource, 0);
    EXPECT_EQ(test.EdgeTrigger().iSlope, 0);
    EXPECT_EQ(test.EdgeTrigger().i64Level, 1650000);
    // Gives the channel word counting from 8192, while the trigger source above counts from 0.
    EXPECT_EQ(PowerSeqTest::FindChannelByLabel(ctrl, QStringLiteral("VCC2")), 8193);
    // Labels are matched with their case, and -1 means that no channel has the label.
    EXPECT_EQ(PowerSeqTest::FindChannelByLabel(ctrl, QStringLiteral("vcc2")), -1);
    EXPECT_EQ(ctrl.iValidationMode, 1);
    // A rate the instrument cannot take: false.
    QList<PowerSeqSetting> bad = RailSettings({}, false);
    // The sample rate is the first section that RailSettings writes.
    bad[0].values = {qlonglong(3)};
    // The list itself is accepted: a rate is only checked against the instrument's tables when it
    // is applied.
    ASSERT_TRUE(test.SetSettings(bad));
    // A new record, so nothing applied earlier in this test can affect the outcome.
    CtrlPanelParam other = Device();
    EXPECT_FALSE(test.ApplyToCtrlPanel(other));
}

} // namespace
