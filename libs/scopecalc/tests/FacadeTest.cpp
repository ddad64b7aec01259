// The analysis facade: one pass of all four workers over a simulated four-channel acquisition,
// the pass's edge cases, the ordinal look-up and the dialog registry.
#include "libs/scopecalc/tests/FacadeHost.h"

#include "libs/scopecalc/tests/DecodeInputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

MeasItem Frequency(int source)
{
    MeasItem e;
    e.name = "Freq";
    e.type = 0;
    e.source1 = source;
    return e;
}

MathItem Math(int op, int s1, int s2) { return MathEntry(op, s1, s2); }
CtrlPanelSubItem Fft(int source) { return FftEntry(source, 2, 0); }

// The ordinal-only queries, bound as a host binds them.
bool Busy(DsoAnalysis &a)
{
    return reinterpret_cast<DsoAnalysisOrdinalNo::Query>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kIsRunSingleBusy))(&a);
}
bool MathRunning(DsoAnalysis &a)
{
    return reinterpret_cast<DsoAnalysisOrdinalNo::Query>(
        DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kIsMathThreadRunning))(&a);
}

sim::SignalModel FourSignals()
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Square, 0.4, 1e6);
    model[1] = sim::Wave(sim::Waveform::Sine, 0.3, 2e6);
    model[2] = sim::Wave(sim::Waveform::Square, 1.0, 1e5, 1.5);
    model[3] = sim::Wave(sim::Waveform::Square, 1.0, 5e4, 1.5);
    return model;
}

class Facade : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        host.settings = FacadeSettings(400000);
        host.settings.listMeasItem = {Frequency(0)};
        host.settings.listMeasState = {1};
        host.settings.listMathItem = {Math(0, 0, 1)};
        host.settings.listFftItem = {Fft(1)};
        host.wave = FacadeAcquisition(FourSignals(), 4000);
        facade = MakeFacade();
    }

public:
    ScriptedClock &Clock() { return clock; }
    void RunPass(bool notify = false, WAVE_DATA *wave = nullptr, bool useHostWave = true)
    {
        WAVE_DATA w = host.wave;
        facade->Run_Single(host.settings, useHostWave ? &w : wave, notify, QByteArray(), false);
    }
    template <typename F> F Ordinal(int n) { return reinterpret_cast<F>(DsoAnalysisOrdinal(n)); }
};

TEST_F(Facade, OnePassOverFourChannelsGivesRowsMathFftAndDecodeHandlers)
{
    // The decode worker finds the plug-ins under the current folder's plugin/x64/.
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.path() + "/plugin/x64"));
    ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i2c.so", root.path() + "/plugin/x64/dec_i2c.so"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const QString i2c = LaDecodeInfoLoader::ReadDecodeNameFromDLL(root.path() + "/plugin/x64/dec_i2c.so");
    ASSERT_FALSE(i2c.isEmpty());
    host.settings.listBus = {BusDecode(i2c.toLatin1().constData(), {2, 3}, true, 1500)};

    RunPass();
    QDir::setCurrent(previous);

    QStandardItemModel *model = Ordinal<DsoAnalysisOrdinalNo::Model>(DsoAnalysisOrdinalNo::kGetMeasModel)(facade.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_FALSE(facade->GetMeasResultArray().isEmpty());
    const QList<WAVE_CAL_DATA> math = facade->GetMathWaveResult();
    ASSERT_EQ(math.size(), 1);
    EXPECT_TRUE(math[0].valid);
    EXPECT_EQ(math[0].values.size(), 4000);
    const QList<WAVE_CAL_DATA> fft = facade->GetFFTWaveResult();
    ASSERT_EQ(fft.size(), 1);
    EXPECT_TRUE(fft[0].valid);
    EXPECT_EQ(fft[0].values.size(), 2048 / 2 + 1);
    const QList<dso::LaDecodeHandler *> handlers = facade->GetLaDecodeHandler();
    EXPECT_EQ(handlers.size(), 1);
    qDeleteAll(handlers);
    EXPECT_EQ(facade->GetLaDecodeName(), QStringList{i2c});
    EXPECT_EQ(host.passStarts, 1);
    EXPECT_TRUE(host.kinds.isEmpty()); // without notify the host reads the getters afterwards
    EXPECT_FALSE(Busy(*facade));
}

TEST_F(Facade, NotifyReportsEachKindOnce)
{
    RunPass(true);
    QList<int> kinds = host.kinds;
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (QList<int>{0, 1, 2, 3}));
}

// ---- The pass's edge cases, one row each.

struct EdgeCase
{
    const char *name;
    std::function<void(Facade &f, DsoAnalysis &a, FacadeHost &h)> check;
};

class FacadeEdge : public Facade, public ::testing::WithParamInterface<EdgeCase>
{
protected:
    void Check() { GetParam().check(*this, *facade, host); }
};

TEST_P(FacadeEdge, Holds) { Check(); }

const EdgeCase kEdgeCases[] = {
    {"NullWaveRunsWithoutDataAndKeepsTheStoredAcquisition",
     [](Facade &f, DsoAnalysis &a, FacadeHost &h) {
         f.RunPass();
         const QList<WAVE_CAL_DATA> before = a.GetMathWaveResult();
         h.settings.listMathItem = {Math(1, 0, 1)};
         a.Run_Single(h.settings, nullptr, false, QByteArray(), false);
         EXPECT_EQ(h.passStarts, 2);
         EXPECT_EQ(a.GetWaveDataSettings().i64Item31, 1);
         EXPECT_EQ(a.GetWaveDataSettings().bufferSizes, h.wave.bufferSizes);
         // The workers passed without data: the math list is the last computed one, copied again.
         ASSERT_EQ(a.GetMathWaveResult().size(), 1);
         EXPECT_EQ(a.GetMathWaveResult()[0].values, before[0].values);
         EXPECT_FALSE(a.MathWorker()->NoDataPending());
     }},
    {"AnOverlappingCallReturnsAtOnceButStillRestoresTheResults",
     [](Facade &, DsoAnalysis &a, FacadeHost &h) {
         QByteArray seen;
         bool busy = false;
         h.onPassStarting = [&] {
             busy = Busy(a);
             WAVE_DATA w = h.wave;
             a.Run_Single(h.settings, &w, true, QByteArray("restored"), true);
             seen = a.UpdateMeasResult();
         };
         WAVE_DATA w = h.wave;
         a.Run_Single(h.settings, &w, false, QByteArray(), false);
         EXPECT_TRUE(busy);
         EXPECT_EQ(seen, QByteArray("restored"));
         EXPECT_EQ(h.passStarts, 1); // the inner call started nothing
     }},
    {"AWorkerStillBusyStartsNothingButTheNotifyFlagsAreSet",
     [](Facade &, DsoAnalysis &a, FacadeHost &h) {
         a.FFTWorker()->SetStartCal(); // a pass pending on a loop that does not run
         WAVE_DATA w = h.wave;
         a.Run_Single(h.settings, &w, false, QByteArray(), false);
         EXPECT_EQ(h.passStarts, 0);
         EXPECT_FALSE(Busy(a));
         EXPECT_FALSE(MathRunning(a));
         for (VirtualAnalysisTh *w2 : {static_cast<VirtualAnalysisTh *>(a.MeasurementWorker()),
                                       static_cast<VirtualAnalysisTh *>(a.MathWorker()),
                                       static_cast<VirtualAnalysisTh *>(a.FFTWorker()),
                                       static_cast<VirtualAnalysisTh *>(a.DecodeWorker())})
             EXPECT_FALSE(w2->NotifyOn());
         EXPECT_EQ(a.GetWaveDataSettings().bufferSizes.size(), 0); // nothing stored
     }},
    {"ForceInitialFollowsTag1035ButNotTheTrigger",
     [](Facade &f, DsoAnalysis &a, FacadeHost &h) {
         auto &e = f;
         e.RunPass();
         e.RunPass();
         EXPECT_FALSE(a.ForceInitial());
         h.settings.i64VoltDiv[1] += 1000;
         e.RunPass();
         EXPECT_TRUE(a.ForceInitial());
         h.settings.i64TrigHoldoff += 5000;
         if (TrigParam *t = h.settings.GetTrigParam())
             t->SetLevel(0, t->GetLevel(0) + 100000);
         e.RunPass();
         EXPECT_FALSE(a.ForceInitial());
     }},
    {"PruningHandsTheHostThreeEntriesAtStateZero",
     [](Facade &, DsoAnalysis &a, FacadeHost &h) {
         h.settings.listMeasItem = {Frequency(0), Frequency(1), Frequency(2), Frequency(3)};
         h.settings.listMeasState = {1, 2, 0, 3};
         const MEAS_SETTINGS r = a.GetMeasSettings();
         EXPECT_EQ(r.listMeasState, (QList<int32_t>{1, 2, 0, 3}));
         ASSERT_EQ(h.measChanged.size(), 1);
         EXPECT_EQ(h.measChanged[0].listMeasState, (QList<int32_t>{0, 0, 0}));
         ASSERT_EQ(h.measChanged[0].listMeasItem.size(), 3);
         EXPECT_EQ(h.measChanged[0].listMeasItem[1].source1, 2);
         EXPECT_EQ(h.measChanged[0].listMeasItem[2].source1, 3);
     }},
    {"KindFourIsRefusedAndKindZeroTakesTheTableFirst",
     [](Facade &f, DsoAnalysis &a, FacadeHost &h) {
         f.RunPass();
         EXPECT_EQ(a.NotifyThResultReady(4), 0);
         EXPECT_TRUE(h.kinds.isEmpty());
         auto model = reinterpret_cast<DsoAnalysisOrdinalNo::Model>(DsoAnalysisOrdinal(14));
         QStandardItemModel *before = model(&a);
         QStandardItemModel *during = nullptr;
         h.onResult = [&](int) { during = model(&a); };
         EXPECT_EQ(a.NotifyThResultReady(0), 1);
         EXPECT_EQ(h.kinds, QList<int>{0});
         EXPECT_NE(during, nullptr);
         EXPECT_NE(during, before);
     }},
    {"StopAllWithNoWorkerStartedSleepsOnceAndLeavesTheForwardersEmpty",
     [](Facade &f, DsoAnalysis &a, FacadeHost &h) {
         ScriptedClock &clock = f.Clock();
         const qint64 begun = clock.elapsedMs();
         reinterpret_cast<DsoAnalysisOrdinalNo::Stop>(DsoAnalysisOrdinal(2))(&a, true);
         EXPECT_EQ(clock.elapsedMs() - begun, 100);
         EXPECT_EQ(DsoAnalysis::CurrentInstance(), nullptr);
         // A pass now reaches no facade: the workers see a default record and no acquisition.
         f.RunPass();
         EXPECT_TRUE(a.GetMathWaveResult().isEmpty());
         EXPECT_TRUE(a.GetFFTWaveResult().isEmpty());
         EXPECT_EQ(h.measChanged.size(), 0);
     }},
    {"UpdateNewFFTSettingOnlyTellsTheHost",
     [](Facade &, DsoAnalysis &a, FacadeHost &h) {
         _FFT_SETTINGS s;
         s.listFftCh = {Fft(3), Fft(2)};
         a.UpdateNewFFTSetting(s);
         ASSERT_EQ(h.fftChanged.size(), 1);
         EXPECT_EQ(h.fftChanged[0].listFftCh.size(), 2);
         ASSERT_EQ(a.GetFFTSettings().listFftCh.size(), 1);
         EXPECT_EQ(a.GetFFTSettings().listFftCh[0].iSource, -1);
     }},
    {"AnEmptyDecodeListHasNoNames",
     [](Facade &, DsoAnalysis &a, FacadeHost &) { EXPECT_TRUE(a.GetLaDecodeName().isEmpty()); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FacadeEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase> &i) { return std::string(i.param.name); });

TEST_F(Facade, DefaultsAfterConstruction)
{
    ASSERT_EQ(facade->GetMathSettings().listMathCh.size(), 1);
    const MathItem m = facade->GetMathSettings().listMathCh[0];
    EXPECT_EQ(m.iSource1, -1);
    EXPECT_EQ(m.iSource2, -1);
    EXPECT_EQ(m.iDisplay, 1);
    EXPECT_EQ(m.i64VoltDiv, 1000000);
    EXPECT_EQ(m.i64Display1, -1);
    ASSERT_EQ(facade->GetFFTSettings().listFftCh.size(), 1);
    EXPECT_EQ(facade->GetFFTSettings().listFftCh[0].iPeakCount, 5);
    EXPECT_EQ(DsoAnalysis::CurrentInstance(), facade.get());
    EXPECT_EQ(DsoAnalysisOrdinal(3), nullptr);
    EXPECT_EQ(DsoAnalysisOrdinal(15), nullptr);
    EXPECT_EQ(Ordinal<DsoAnalysisOrdinalNo::Model>(14)(facade.get()), nullptr);
    EXPECT_FALSE(facade->GetSinXStat());
    EXPECT_FALSE(facade->StartMeasurementThread_SettingsOnly());
}

TEST_F(Facade, TheCurrentInstanceNeverOutlivesItsFacade)
{
    auto second = MakeFacade();
    EXPECT_EQ(DsoAnalysis::CurrentInstance(), second.get());
    second.reset();
    EXPECT_EQ(DsoAnalysis::CurrentInstance(), nullptr);
}

TEST_F(Facade, StartOperationsRefuseARunningWorker)
{
    using namespace DsoAnalysisOrdinalNo;
    for (int start : {kStartMeasurementThread, kStartMathThread, kStartFFTThread, kStartDecodeThread}) {
        EXPECT_TRUE(Ordinal<Query>(start)(facade.get())) << start;
        EXPECT_FALSE(Ordinal<Query>(start)(facade.get())) << start;
        EXPECT_TRUE(Ordinal<Query>(start + 1)(facade.get())) << start;
    }
    facade->TerminateMathTh(true);
    EXPECT_FALSE(Ordinal<Query>(kIsMathThreadRunning)(facade.get()));
}

// ---- Dialogs through the registry.

struct TestMathDialog : AnalysisSettingsDialog
{
    explicit TestMathDialog(const AnalysisDialogArgs &a) : args(a) {}
    int exec() override
    {
        // Apply as the math dialog does: the host gets the settings, then the analysis re-runs.
        open = true;
        chosen.listMathCh = {Math(JxMath::kSubtract, 0, 1)};
        args.applyMath(chosen);
        args.update();
        open = false;
        return 1;
    }
    void close() override { open = false; }
    void show() override { hidden = false; }
    void hide() override { hidden = true; }
    bool isHidden() const override { return hidden; }
    _MATH_SETTINGS GetMathSettings() const override { return chosen; }

    AnalysisDialogArgs args;
    _MATH_SETTINGS chosen;
    bool open = false;
    bool hidden = false;
};

AnalysisSettingsDialog *MakeTestMathDialog(const AnalysisDialogArgs &args) { return new TestMathDialog(args); }

TEST_F(Facade, AMathDialogAppliesItsSettingsAndReRunsThePassWithNotify)
{
    RunPass();
    const QList<WAVE_CAL_DATA> added = facade->GetMathWaveResult();
    // Nothing registered: opening does nothing.
    facade->OpenMathUI(host.settings, QFont());
    EXPECT_TRUE(host.mathChanged.isEmpty());

    RegisterAnalysisDialog(AnalysisDialogKind::Math, MakeTestMathDialog);
    facade->OpenMathUI(host.settings, QFont());
    RegisterAnalysisDialog(AnalysisDialogKind::Math, nullptr);
    ASSERT_EQ(host.mathChanged.size(), 1);
    EXPECT_EQ(host.mathChanged[0].listMathCh[0].iOperation, JxMath::kSubtract);
    QList<int> kinds = host.kinds;
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (QList<int>{0, 1, 2, 3}));
    const QList<WAVE_CAL_DATA> subtracted = facade->GetMathWaveResult();
    ASSERT_EQ(subtracted.size(), 1);
    ASSERT_EQ(subtracted[0].values.size(), added[0].values.size());
    EXPECT_NE(subtracted[0].values, added[0].values);
    EXPECT_EQ(facade->GetMathSettings().listMathCh[0].iOperation, JxMath::kSubtract);
    EXPECT_FALSE(facade->isMathUIExist());
}

} // namespace
