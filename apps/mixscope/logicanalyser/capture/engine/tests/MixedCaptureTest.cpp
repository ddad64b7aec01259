// Mixed-signal device-memory captures end to end: the controller programs a simulated analyser
// whose memory holds a raw image Python wrote (frames in chunks with their trailers, or the
// series' interleaved words with its trailer), polls its converter status words, reads the
// memory on the conversion thread, and lands the logic transitions in the window's lists, the
// analog records in the controller and their envelopes.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/SimulatedAnalysers.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "common/triggers/LaTrigFwBlocks.h"

#include <algorithm>

namespace {

class MixedCapture : public SimulatedAnalysers<ConvertTest>
{
protected:
    // One analyser whose memory holds the image, its converter status over three polls.
    void PlugImage(const std::vector<char> &image, bool series)
    {
        PlugWith(
            1,
            [&](sim::SimAnalyser &analyser, int) {
                analyser.capture().setMemoryImage(std::vector<uint8_t>(image.begin(), image.end()));
                sim::SimCapture::AnalogStatus status;
                status.unfinishedPolls = 3;
                status.series = series;
                status.blocks = static_cast<uint32_t>(image.size() / 32768 + 1);
                analyser.capture().setAnalogStatus(status);
            },
            [series](sim::SimAnalyser::Config &c) {
                if (series) {
                    c.modelId = 500;
                    c.capture.stacked = true;
                }
            });
    }

    // Logic channels 0-3 and analog channel 0; a mode whose device-memory variant (its id + 1)
    // the stand-in store carries (which image is loaded does not matter to the simulated
    // analyser), then a single-level trigger's block, so that the start keeps that mode.
    void Arm(ZUV_LaCapture &capture, int64_t rate, int64_t analogRate, int64_t depth)
    {
        capture.SetCaptureLists(&lists);
        capture.SetAnalogLists(&envelopes);
        capture.setVMIndex(vmSlots.data(), 1);
        LaCaptureConfig config = Config(rate);
        config.iLASel = 0x000F;
        config.iDsoSel = 0x0001;
        config.i64DsoSampleRate = analogRate;
        capture.ApplyCaptureConfig(config);
        capture.SetMemoryDepth(depth);
        capture.setLaMode(2729);
        capture.CurrentTrigger().trigType = 2;
        capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    }

    void RunClean(ZUV_LaCapture &capture, CaptureRecorder &rec)
    {
        RunToEnd(capture, rec);
        for (const auto &shown : dialogs.shown())
            ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
    }

    // The controller's record of channel 0 holds the samples, its envelope one maximum and
    // minimum per 10,000 of them.
    void ExpectChannel0(ZUV_LaCapture &capture, int records, const std::vector<int16_t> &samples)
    {
        int count = 0;
        const AnalogChannelData *r = capture.GetSeriesAnalogData(&count);
        ASSERT_EQ(count, records);
        ASSERT_EQ(r[0].sampleCount, int64_t(samples.size()));
        EXPECT_EQ(std::vector<int16_t>(r[0].samples.begin(), r[0].samples.begin() + r[0].sampleCount), samples);
        ASSERT_EQ(envelopes.count(), records);
        const int blocks = int((samples.size() + 9999) / 10000);
        ASSERT_EQ(envelopes.maxima(0).size(), blocks);
        for (int b = 0; b < blocks; ++b) {
            const auto first = samples.begin() + 10000 * b;
            const auto last = samples.begin() + std::min<int64_t>(int64_t(samples.size()), 10000 * (b + 1));
            EXPECT_EQ(envelopes.maxima(0)[b], quint16(*std::max_element(first, last))) << b;
            EXPECT_EQ(envelopes.minima(0)[b], quint16(*std::min_element(first, last))) << b;
        }
    }

    TestCaptureWindow window;
    CaptureLists lists;
    AnalogEnvelopeLists envelopes;
};

} // namespace

TEST_F(MixedCapture, OtherModelsDeviceMemoryLandsInListsRecordsAndEnvelopes)
{
    const QJsonObject want = python({"device_chunks", path(""), "32752", "32", "1"});
    const std::vector<char> image = readFile("chunks0.bin");
    ASSERT_EQ(image.size(), size_t(1 << 20));
    PlugImage(image, false);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    Arm(capture, 100000000, 100000000, int64_t(image.size()));
    RunClean(capture, rec);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    ExpectChannel0(capture, 16, JsonSamples(want["analog0"]));
    int count = 0;
    EXPECT_TRUE(capture.GetSeriesAnalogData(&count)[1].samples.empty()) << "channel 1 is not captured";
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(MixedCapture, SeriesDeviceMemoryLandsInListsRecordsAndEnvelopes)
{
    const QJsonObject want = python({"series_files", path(""), "trailer", "1"});
    const std::vector<char> image = readFile("series_dev0.bin");
    PlugImage(image, true);
    if (HasFatalFailure())
        return;
    window.model = 500;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    Arm(capture, 500000000, 125000000, int64_t(image.size()));
    RunClean(capture, rec);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    ExpectChannel0(capture, 4, JsonSamples(want["lane0"]));
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_TRUE(tempFiles().isEmpty());
}

// The run time writes the series' 160-byte status record whatever model the window reports: a
// window that reports another model gets a failed start, never a status read past its buffer.
TEST_F(MixedCapture, ASeriesInstrumentBehindAnotherModelsWindowFailsTheStartSafely)
{
    PlugImage(std::vector<char>(4096, 1), true);
    if (HasFatalFailure())
        return;
    window.model = 403;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    Arm(capture, 500000000, 125000000, 4096);
    capture.BeginCapture();
    capture.CheckDsoReady();
    EXPECT_FALSE(capture.IsRunning());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Device H/W Failed");
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}

// Mapped lists whose files cannot be made (the temporary folder is a file here) end the capture
// without an overview, never with a read of lists that are not there.
TEST_F(MixedCapture, ListsThatCannotBeMappedEndTheCaptureWithoutAnOverview)
{
    QFile blocker(path("work/Temp"));
    QDir(path("work/Temp")).removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PlugLogic(1, [](int, int64_t i) { return 0x8000u | static_cast<uint32_t>((i / 37) & 0xFF); }, 2, 0);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    lists.UseMappedLists();
    CaptureSummary overview;
    capture.SetCaptureLists(&lists);
    capture.SetOverviewLists(&overview);
    capture.setVMIndex(vmSlots.data(), 1);
    capture.ApplyCaptureConfig(Config(100000000));
    capture.SetMemoryDepth(1 << 20);
    CaptureRecorder rec(capture);
    RunToEnd(capture, rec);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
    EXPECT_EQ(overview.BlockCount(), 0u);
    EXPECT_TRUE(lists.HasFailed() || lists.EntryCount() == 0);
}
