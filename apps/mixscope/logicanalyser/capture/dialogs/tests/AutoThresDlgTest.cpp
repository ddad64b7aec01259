// The automatic threshold dialog on the built run time, loaded by name through the binding: a
// demonstration model with the run time's own histogram, and a simulated analyser whose
// histograms the test writes. The expected levels, texts and thresholds come from an
// independent Python computation of the float32 rule (hist_levels.py).
#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_AutoThresDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ZuvConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "sim/analyser/SimAnalyser.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace RL = RuntimeLibraryLoader;

namespace {

// Bin -> count for one channel's histogram of one set.
using Bins = std::map<int, uint32_t>;

class AutoThres : public ::testing::Test
{
protected:
    void TearDown() override { RunTimeSlots::Release(slot); }

    void Bind()
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
    }

    void ConnectDemo()
    {
        Bind();
        if (HasFatalFailure())
            return;
        // The family's demonstration model (403) without a start-up image, which the stand-in
        // firmware store does not carry; the histogram mode has one.
        ASSERT_TRUE(RunTimeSlots::ConnectIntoSlotZero(slot, -1, 4));
    }

    // A family-4 analyser whose histogram mode answers with the given histograms (both sets).
    void ConnectSimulated(const std::map<int, Bins> &channels)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.serial = "SIM-HIST1";
        auto analyser = std::make_shared<sim::SimAnalyser>(c);
        std::vector<uint32_t> words(2 * 8192, 0);
        for (const auto &[channel, bins] : channels)
            for (const auto &[bin, count] : bins)
                for (int set = 0; set < 2; ++set)
                    words[static_cast<size_t>(set * 8192 + channel * 512 + bin)] = count;
        {
            auto lock = analyser->captureLock();
            analyser->capture().setHistogram(words);
        }
        bench.registry.plug("sim:01", analyser);
        Bind();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(RL::realDeviceCount, 1);
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    }

    // The Python computation over a histogram block as the dialog reads it.
    static QJsonObject Expected(const ZUV_ADC_HIST &hist, int n, uint32_t mask)
    {
        QJsonObject request{{"n", n}, {"mask", static_cast<int>(mask)}};
        for (int set = 0; set < 2; ++set) {
            QJsonObject channels;
            for (int c = 0; c < kZuvHistChannels; ++c) {
                QJsonObject bins;
                for (int k = 0; k < kZuvHistBins; ++k)
                    if (hist.set[set][c][k])
                        bins.insert(QString::number(k), static_cast<qint64>(hist.set[set][c][k]));
                if (!bins.isEmpty())
                    channels.insert(QString::number(c), bins);
            }
            request.insert(set == 0 ? "set1" : "set2", channels);
        }
        QTemporaryFile file;
        EXPECT_TRUE(file.open());
        file.write(QJsonDocument(request).toJson());
        file.flush();
        const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(HIST_LEVELS), file.fileName()});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    static ZUV_ADC_HIST BlockOf(const std::map<int, Bins> &channels)
    {
        ZUV_ADC_HIST hist;
        std::memset(&hist, 0, sizeof hist);
        for (const auto &[channel, bins] : channels)
            for (const auto &[bin, count] : bins)
                hist.set[0][channel][bin] = hist.set[1][channel][bin] = count;
        return hist;
    }

    // Every cell, every activity flag and both group results against the computation.
    static void ExpectLike(const ZUV_AutoThresDlg &dlg, const QJsonObject &expected, int n)
    {
        const QTableWidget *table = Child<QTableWidget>(dlg, "tbResult");
        const QJsonArray channels = expected["channels"].toArray();
        ASSERT_EQ(channels.size(), n);
        for (int i = 0; i < n; ++i) {
            const QJsonObject c = channels[i].toObject();
            EXPECT_EQ(table->item(i, 0)->text(), c["pk"].toString()) << "channel " << i;
            EXPECT_EQ(table->item(i, 1)->text(), c["amp"].toString()) << "channel " << i;
            EXPECT_EQ(dlg.IsChannelActive(i), c["active"].toBool()) << "channel " << i;
        }
        const QJsonArray groups = expected["groups"].toArray();
        for (int g = 0; g < groups.size(); ++g) {
            const QJsonObject e = groups[g].toObject();
            int32_t mv = -1;
            EXPECT_EQ(dlg.GetGroupThreshold(g, mv), e["found"].toBool()) << "group " << g;
            EXPECT_EQ(mv, e["mv"].toInt()) << "group " << g;
            EXPECT_EQ(Child<QLabel>(dlg, g == 0 ? "lbRecThres1" : "lbRecThres2")->text(), e["text"].toString());
        }
    }

    static bool WaitForEvaluation(ZUV_AutoThresDlg &dlg)
    {
        return WaitUntil([&] { return dlg.isEnabled(); });
    }

    ScriptedModalDialogs dialogs;
    StreamBench bench; // in place before the run time is loaded and until it is unloaded
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    int32_t slot = -1;
};

} // namespace

TEST_F(AutoThres, DemonstrationModelRecommends174VAndReports1744mV)
{
    ConnectDemo();
    if (HasFatalFailure())
        return;
    ZUV_AutoThresDlg dlg(slot, 16, 0xFFFF);
    EXPECT_FALSE(dlg.isEnabled());
    dlg.DetectNow();

    int32_t mv = 0;
    EXPECT_TRUE(dlg.GetGroupThreshold(0, mv));
    EXPECT_EQ(mv, 1744);
    EXPECT_EQ(Child<QLabel>(dlg, "lbRecThres1")->text(), "1.74V");
    // Both 8-channel groups of a 16-channel model look alike.
    EXPECT_TRUE(dlg.GetGroupThreshold(1, mv));
    EXPECT_EQ(mv, 1744);
    EXPECT_EQ(Child<QLabel>(dlg, "lbRecThres2")->text(), "1.74V");
    const QTableWidget *table = Child<QTableWidget>(dlg, "tbResult");
    EXPECT_EQ(table->item(0, 0)->text(), "3.29V\t(0.1V, 3.39V)");
    EXPECT_EQ(table->item(0, 1)->text(), "3.29V\t(0.1V, 3.39V)");
    EXPECT_TRUE(dlg.IsChannelActive(0));
    EXPECT_TRUE(Child<QPushButton>(dlg, "bnApply")->isEnabledTo(&dlg));
    EXPECT_FALSE(dlg.isEnabled()); // usable only after a background measurement

    // The rest against the computation over the block the run time delivers.
    ZUV_ADC_HIST block;
    std::memset(&block, 0, sizeof block);
    ASSERT_TRUE(RL::selectProtocol(slot, 22));
    ASSERT_TRUE(RL::paGetInfo(slot, 27, &block));
    ExpectLike(dlg, Expected(block, 16, 0xFFFF), 16);
    ShowAndGrab(dlg, "ZUV_AutoThresDlg_demo");
}

TEST_F(AutoThres, ConfigDialogsQuickDetectionSetsTheThresholds)
{
    ConnectDemo();
    if (HasFatalFailure())
        return;
    LaCaptureConfig c;
    c.iLaWorkMode = LA_WORK_DEVICE_RAM;
    c.iLASel = 0xFFFF;
    c.i64SampleRate = 200000000;
    c.i64DsoSampleRate = 50000000;
    c.iMemoryMB = 64;
    c.iLaChCnt = 16;
    c.iDsoChCnt = 16;
    c.i64DevMemory = 1024u << 20;
    c.i64MaxSampleRate = 2000000000;
    c.iDevCnt = 1;
    c.iThresMax_uv = 20000000;
    c.iThresMin_uv = -20000000;
    c.iThresStep_uv = 10000;
    c.iDevSlot = static_cast<uint32_t>(slot);
    ZuvConfigDlg config(c, 0);
    Child<QToolButton>(config, "bnAutoThres")->click();
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty()); // the quick run found thresholds: no dialog shown
    EXPECT_EQ(Child<QSlider>(config, "slThresGrp1")->value(), (1744000 + 20000000) / 10000);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(config, "spThresGrp1")->value(), 1.74);
    Child<QPushButton>(config, "bnOK")->click();
    EXPECT_EQ(config.GetCaptureConfig().i64Threshold_uv[0], 1740000);
}

TEST_F(AutoThres, SimulatedAnalyserTwoTogglingChannelsGiveTheirMidLevel)
{
    // 3.3 V / 0 V and 3.0 V / 0.2 V; a steady 15 V channel; an unchecked channel whose low high
    // level would pull the threshold down.
    const std::map<int, Bins> channels = {{0, {{222, 1000}, {255, 1000}}},
                                          {1, {{225, 700}, {253, 1300}}},
                                          {2, {{100, 10}, {105, 500}, {110, 10}}},
                                          {3, {{240, 1000}, {255, 1000}}}};
    const uint32_t mask = 0xFFF7;
    ConnectSimulated(channels);
    if (HasFatalFailure())
        return;
    ZUV_AutoThresDlg dlg(slot, 16, mask);
    dlg.StartDetection();
    ASSERT_TRUE(WaitForEvaluation(dlg));
    const QJsonObject expected = Expected(BlockOf(channels), 16, mask);
    ExpectLike(dlg, expected, 16);
    EXPECT_EQ(expected["groups"].toArray()[0].toObject()["text"].toString(), "1.59V");
    const QTableWidget *table = Child<QTableWidget>(dlg, "tbResult");
    EXPECT_EQ(table->item(0, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(table->item(2, 0)->foreground().color(), QColor(185, 122, 87));
    EXPECT_EQ(table->item(5, 0)->foreground().color(), QColor(Qt::lightGray));
    EXPECT_EQ(table->item(3, 0)->background().style(), Qt::Dense4Pattern);
    EXPECT_EQ(Child<QLabel>(dlg, "lbRecThres2")->text(), "---");
    EXPECT_TRUE(Child<QPushButton>(dlg, "bnApply")->isEnabled());
    EXPECT_FALSE(dlg.IsChannelChecked(3));
    ShowAndGrab(dlg, "ZUV_AutoThresDlg_simulated");
}

TEST_F(AutoThres, SimulatedAnalyserLevelsTooCloseGiveNoThreshold)
{
    // 1.6 V / 3.3 V together with 0.0 V / 1.8 V: 0.2 V between the lowest high and the highest low.
    const std::map<int, Bins> channels = {{0, {{239, 1000}, {222, 1000}}}, {1, {{255, 1000}, {237, 1000}}}};
    ConnectSimulated(channels);
    if (HasFatalFailure())
        return;
    ZUV_AutoThresDlg dlg(slot, 16, 0xFFFF);
    dlg.StartDetection();
    ASSERT_TRUE(WaitForEvaluation(dlg));
    ExpectLike(dlg, Expected(BlockOf(channels), 16, 0xFFFF), 16);
    EXPECT_EQ(Child<QLabel>(dlg, "lbRecThres1")->text(), "---");
    int32_t mv = -1;
    EXPECT_FALSE(dlg.GetGroupThreshold(0, mv));
    EXPECT_EQ(mv, 0);
    EXPECT_FALSE(Child<QPushButton>(dlg, "bnApply")->isEnabled());
    EXPECT_TRUE(dlg.IsChannelActive(0));
}

// A pack without the instrument's histogram mode (model 220 stores it under 0x2200016, which the
// stand-in store lacks): the repeating measurement tells of it in one box, never a stream of
// them, and Cancel still ends the dialog.
TEST_F(AutoThres, MissingHistogramModeShowsOneBoxAcrossRepeatedMeasurements)
{
    sim::SimAnalyser::Config c;
    c.modelId = 220;
    c.serial = "SIM-220";
    bench.registry.plug("sim:01", std::make_shared<sim::SimAnalyser>(c));
    Bind();
    if (HasFatalFailure())
        return;
    // The binding prepares family-4 instruments only; this one is connected by hand.
    ASSERT_TRUE(RunTimeSlots::ConnectIntoSlotZero(slot, 0, 1));
    ZUV_AutoThresDlg dlg(slot, 16, 0xFFFF);
    // Three background measurements, as the open dialog repeats them; what each worker asked
    // the GUI to show is shown before the next.
    for (int round = 0; round < 3; ++round) {
        dlg.StartDetection();
        ASSERT_TRUE(WaitUntil([&] { return dlg.MeasurementFinished(); })) << round;
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "dwNewUniqueID Err");
    EXPECT_EQ(dialogs.shown()[0].text, QString("UID=%1").arg(0x2200016));
    Child<QPushButton>(dlg, "bnCancel")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(AutoThres, DestroyedWhileMeasuringWaitsForTheMeasurement)
{
    ConnectSimulated({{0, {{222, 1000}, {255, 1000}}}});
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 3; ++i) {
        auto dlg = std::make_unique<ZUV_AutoThresDlg>(slot, 16, 0xFFFF);
        dlg->StartDetection();
        dlg.reset(); // waits for the worker, which still writes into the dialog's buffer
    }
    // The run time is free for the next measurement.
    ZUV_AutoThresDlg again(slot, 16, 0xFFFF);
    again.DetectNow();
    int32_t mv = 0;
    EXPECT_TRUE(again.GetGroupThreshold(0, mv));
    EXPECT_EQ(mv, 1644); // halfway between 3.29 V and 0 V
    EXPECT_TRUE(again.IsChannelActive(0));
}

TEST(AutoThresLayout, EightChannelsShowOneGroupAndCountsAbove16AreLimited)
{
    ZUV_AutoThresDlg eight(32, 8, 0xFF);
    EXPECT_TRUE(Child<QLabel>(eight, "lbRecThres2")->isHidden());
    EXPECT_FALSE(Child<QLabel>(eight, "lbRecThres1")->isHidden());
    EXPECT_EQ(Child<QTableWidget>(eight, "tbResult")->rowCount(), 8);
    int32_t mv = -1;
    EXPECT_FALSE(eight.GetGroupThreshold(1, mv));

    ZUV_AutoThresDlg wide(32, 32, 0xFFFFFFFF);
    const QTableWidget *table = Child<QTableWidget>(wide, "tbResult");
    EXPECT_EQ(table->rowCount(), 16);
    EXPECT_EQ(table->verticalHeaderItem(15)->text(), "CH-15");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "On/Off");
    EXPECT_FALSE(wide.IsChannelActive(20));
    EXPECT_TRUE(Child<QPushButton>(wide, "bnRefresh")->isHidden());
    EXPECT_EQ(wide.windowTitle(), "Auto Detect");
}

TEST(AutoThresLevels, SpreadOfTenBinsIsNoSignalAndAnEmptySet2FallsBackToSet1)
{
    uint32_t set1[512] = {}, set2[512] = {};
    for (int k = 100; k <= 110; ++k)
        set1[k] = 10;
    ZuvSignalLevels l = FindSignalLevels(set2, set1);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(l.lo, 100);
    EXPECT_EQ(l.hi, 110);
    EXPECT_LT(l.qhi - l.qlo, 11);
    std::memset(set1, 0, sizeof set1);
    l = FindSignalLevels(set2, set1);
    EXPECT_FALSE(l.found);
    set2[221] = set2[254] = 1000;
    l = FindSignalLevels(set2, set1);
    EXPECT_EQ(l.qlo, 221);
    EXPECT_EQ(l.qhi, 254);
}

TEST(AutoThresLevels, CalibrationWithoutMarkerTakesTheDefaults)
{
    uint8_t record[512];
    std::memset(record, 0x5A, sizeof record);
    PrepareHistogramCalibration(record, true);
    EXPECT_EQ(record[256], 0xAA);
    EXPECT_NEAR(HistogramBinVolts(record, 0, 221), 3.39, 0.005);
    EXPECT_NEAR(HistogramBinVolts(record, 15, 254), 0.10, 0.005);
    EXPECT_NEAR(HistogramBinVolts(record, 3, 0), 25.44, 0.01);
    EXPECT_NEAR(HistogramBinVolts(record, 3, 511), -25.55, 0.01);
}
