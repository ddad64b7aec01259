// The controller's glitch filters: the hardware dialog's result, the software filter's width and
// text, and its worker's runs on real capture lists, whose reports arrive once per run.
#include "core/data/CaptureLists.h"
#include "core/data/TempNameSource.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWGlitchFilter.h"
#include "testing/TimeFactor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <vector>

namespace {

// Runs the controller's software filter on lists the fixture owns. The controller gets only a
// pointer to them, so a test's controller must go before the fixture does, which holds as each
// test keeps it in a local.
class GlitchFilters : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path();
        // Temporary files land in this test's own folder, and the counter gives each request a new
        // name: Jx0.tmp, Jx1.tmp and so on.
        previousNames = jx::data::SetTempNameFunction([folder, this] {
            return folder + QStringLiteral("/Jx%1.tmp").arg(nameCounter++);
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it is taken out before the folder and
        // the counter it uses are destroyed.
        jx::data::SetTempNameFunction(previousNames);
        StandInCapture::TearDown();
    }

    // Channel 0 with a 1-sample glitch at 100 MHz (10 ns per sample).
    void FillLists()
    {
        // One character per sample: entry 4 is the lone high sample, entries 9 to 12 are a high
        // run of four, 13 entries in all.
        const char levels[] = "0000100001111";
        lists.Clear();
        lists.m_u16SampleBytes = 1;
        lists.m_u16ChannelBits = 8;
        std::vector<uint64_t> ts;
        std::vector<uint8_t> samples;
        for (int i = 0; levels[i]; ++i) {
            // Time stamps are in picoseconds, so the 13 entries run from 0 to 120000. The step
            // must agree with the sample rate set in Controller, or a width given in samples would
            // not match the data.
            ts.push_back(uint64_t(i) * 10000);
            samples.push_back(uint8_t(levels[i] - '0'));
        }
        lists.m_pTimeStamps->AppendArray(ts.data(), int32_t(ts.size()));
        lists.m_pSamples->AppendArray(samples.data(), int32_t(samples.size()));
        lists.m_i64LastTimeStamp = int64_t(ts.back());
        ASSERT_TRUE(lists.PrepareForRead());
    }

    std::unique_ptr<ZUV_LaCapture> Controller(bool withData)
    {
        auto c = std::make_unique<ZUV_LaCapture>(&window);
        c->setSampleRate(100000000);
        c->SetSWFilterFolder(dir.path() + "/Temp/");
        if (withData) {
            FillLists();
            c->SetCaptureLists(&lists);
            c->SetCaptureDataPresent(true);
        }
        return c;
    }

    // The progress flags of the runs until `runs` have ended (bounded, never a fixed sleep).
    static std::vector<int> Flags(QSignalSpy &spy, int runs)
    {
        QElapsedTimer bound;
        bound.start();
        // The second signal argument is the progress flag. A run ends with 21 or, at width 0, with
        // 22, so counting the values from 21 up counts ended runs.
        auto ended = [&] {
            int n = 0;
            for (const QList<QVariant> &args : spy)
                n += args[1].toInt() >= 21;
            return n;
        };
        // Events are pumped here so that reports queued from the worker can arrive. When the bound
        // passes first, the flags so far are returned and it is left to the caller's checks to
        // notice.
        while (ended() < runs && bound.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::vector<int> flags;
        for (const QList<QVariant> &args : spy)
            flags.push_back(args[1].toInt());
        return flags;
    }

    QTemporaryDir dir;
    int nameCounter = 0;
    jx::data::TempNameFunction previousNames;
    CaptureLists lists;
};

// One byte per channel: only element 0 is set, the other 127 are zero.
uint8_t g_channelZero[128] = {1};

} // namespace

TEST_F(GlitchFilters, TwoSamplesAtOneHundredMegahertzIsTwentyThousandPicoseconds)
{
    auto c = Controller(true);
    c->SetNewCaptureData(true);
    QSignalSpy progress(c.get(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    c->onSWFilterUpdate(g_channelZero, 0, 2.0);
    // At 100 MHz a sample lasts 10000 ps, so 2 samples make 20000 ps: longer than the 10000 ps
    // glitch at entry 4, shorter than the 40000 ps run from entry 9.
    EXPECT_EQ(c->SWFilter().Job().dWidthPs, 20000.0);
    EXPECT_TRUE(c->SWFilter().Job().fSaveUnfiltered);
    EXPECT_EQ(c->SWFilter().Job().aiEnable[0], 1);
    // Called only to wait: the lists may be read once the run has ended.
    Flags(progress, 1);
    EXPECT_FALSE(c->NewCaptureData());
    // The glitch of one sample went; the later run of four stayed.
    const char want[] = "0000000001111";
    for (int i = 0; want[i]; ++i)
        EXPECT_EQ(*lists.m_pSamples->GetAt(uint64_t(i)) & 1, want[i] - '0') << i;
}

TEST_F(GlitchFilters, EachRunReportsEveryStepOnce)
{
    auto c = Controller(true);
    QSignalSpy progress(c.get(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    c->SetNewCaptureData(true);
    c->onSWFilterUpdate(g_channelZero, 0, 2.0);
    const std::vector<int> first = Flags(progress, 1);
    // The start, the worker's progress, its save of the unfiltered samples and its replace of
    // the lists, once each and in that order, and the end with the filter on.
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first.front(), 17);
    EXPECT_EQ(std::count(first.begin(), first.end(), 17), 1);
    // The one step without a fixed count: 18 is the worker's progress and may come several times,
    // while the others come once.
    EXPECT_GE(std::count(first.begin(), first.end(), 18), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 19), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 20), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 21), 1);
    EXPECT_LT(std::find(first.begin(), first.end(), 19), std::find(first.begin(), first.end(), 20));
    EXPECT_EQ(first.back(), 21);
    // Flags counts every end the spy holds, so without this the first run's 21 would satisfy the
    // wait at once.
    progress.clear();
    // A finished run leaves this mark down, so it is raised again to give the second run the same
    // start as the first.
    c->SetNewCaptureData(true);
    c->on_UpdateSWFilter();
    // The worker's signals were connected once: the second run reports as the first did.
    EXPECT_EQ(Flags(progress, 1), first);
}

TEST_F(GlitchFilters, OutputSizeForTheSaveIsTheRunsSizeWhileTheFilterIsActive)
{
    auto c = Controller(true);
    // No run has taken place yet, so there is no filtered output to save.
    EXPECT_EQ(c->SWFilterOutputSize(), 0);
    QSignalSpy progress(c.get(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    c->SetNewCaptureData(true);
    c->onSWFilterUpdate(g_channelZero, 0, 2.0);
    Flags(progress, 1);
    EXPECT_EQ(c->SWFilterOutputSize(), 13); // the 13 entries the run's block files hold
    // Off: the save takes the lists as they are.
    c->onSWFilterUpdate(g_channelZero, 0, 0.0);
    EXPECT_EQ(c->SWFilterOutputSize(), 0);
}

TEST_F(GlitchFilters, FlagsWithoutWidthShowZeroAndRunWithWidthZero)
{
    auto c = Controller(true);
    // The lists stay attached and filled; only the mark that data are present is taken away, so
    // accepting the dialog stores the setting without starting a run.
    c->SetCaptureDataPresent(false);
    QSignalSpy text(c.get(), &ZUV_LaCapture::sig_SWFilterDisplayUpdate);
    QSignalSpy progress(c.get(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    // Queued before the call that opens the dialog. The cast to a reference throws if some other
    // dialog appears, so the wrong one cannot be accepted unnoticed.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dialog = dynamic_cast<SWGlitchFilter &>(d);
        dialog.ChannelBox(0)->setChecked(true);
        dialog.findChild<QPushButton *>("pbOk")->click();
    });
    c->onSWGlitchFilterChanged(nullptr); // accepted while no data are there: nothing runs yet
    EXPECT_EQ(progress.count(), 0);
    c->SetCaptureDataPresent(true);
    c->onSWFilterUpdate(g_channelZero, 0, 0.0);
    EXPECT_EQ(text.takeLast()[0].toString(), QString("0"));
    EXPECT_EQ(c->SWFilter().Job().dWidthPs, 0.0);
    EXPECT_FALSE(c->SWFilterActive());
    const std::vector<int> flags = Flags(progress, 1);
    // Stops the test here when no report came, as back() on an empty vector is undefined.
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags.back(), 22);
    // Entry 4 is the glitch that a width of 2 samples removes; it must still be high.
    EXPECT_EQ(*lists.m_pSamples->GetAt(4) & 1, 1); // width 0 rewrites nothing
}

TEST_F(GlitchFilters, TextOfTheSettingAndNoCaptureUpdatesOnlyTheText)
{
    auto c = Controller(false);
    QSignalSpy text(c.get(), &ZUV_LaCapture::sig_SWFilterDisplayUpdate);
    QSignalSpy progress(c.get(), &ZUV_LaCapture::sig_UpdateWFTConvertProgress);
    // The type picks the unit: 0 samples, 1 ms, 2 us, 3 ns. Type 7 has no unit, so the text is the
    // number and the space after it.
    for (const auto &[type, value, want] : std::vector<std::tuple<int, double, const char *>>{
             {2, 1.5, "1.5 us"}, {0, 3, "3 samples"}, {1, 0.25, "0.25 ms"}, {3, 100, "100 ns"}, {7, 2, "2 "}}) {
        c->onSWFilterUpdate(g_channelZero, type, value);
        EXPECT_EQ(c->onCalSWGlitchFilterDisplay().toStdString(), want);
        EXPECT_EQ(text.takeLast()[0].toString().toStdString(), want);
    }
    EXPECT_EQ(progress.count(), 0);
    EXPECT_FALSE(c->SWFilter().IsBusy());
    bool any = false;
    EXPECT_TRUE(c->onCheckSWFilterSetting(&any));
    EXPECT_TRUE(any);
    // With no channel enabled the text is "0" even though the width is 1.5, and the check reports
    // no active setting.
    const uint8_t none[128] = {};
    c->onSWFilterUpdate(none, 2, 1.5);
    EXPECT_EQ(text.takeLast()[0].toString(), QString("0"));
    EXPECT_FALSE(c->onCheckSWFilterSetting(nullptr));
}

TEST_F(GlitchFilters, HardwareDialogWithNoChannelsDisablesTheFilter)
{
    auto c = Controller(false);
    // Start values other than zero, so that the zero expected after Clear and OK shows the
    // dialog's result was taken over.
    c->GlitchFilter()[0] = 0x3;
    c->GlitchFilter()[16] = 4;
    QSignalSpy text(c.get(), &ZUV_LaCapture::sig_UpdateGlitchFilter);
    QSignalSpy data(c.get(), &ZUV_LaCapture::sig_UpdateGlitchFilterData);
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QPushButton *>("bnClear")->click();
        d.findChild<QPushButton *>("bnOK")->click();
    });
    c->onGlitchFilterChanged(nullptr);
    ASSERT_EQ(text.count(), 1);
    EXPECT_TRUE(text[0][1].toBool());
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data[0][1].toInt(), 16);
    EXPECT_EQ(c->GlitchFilter()[0], 0);
    // The spy was not cleared, so a count still at 1 means the rejected dialog added no signal.
    dialogs.rejectNextDialog();
    c->onGlitchFilterChanged(nullptr);
    EXPECT_EQ(text.count(), 1); // a cancelled dialog tells nothing
}
