// Mixed-signal device-memory captures end to end: the controller programs a simulated analyser
// whose memory holds a raw image Python wrote (frames in chunks with their trailers), polls its
// converter status words, reads the memory on the conversion thread, and lands the logic
// transitions in the window's lists, the analog records in the controller and their envelopes.
#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/SimulatedAnalysers.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/shell/common/AnalogEnvelopeLists.h"
#include "common/triggers/LaTrigFwBlocks.h"

namespace {

class MixedCapture : public SimulatedAnalysers<ConvertTest>
{
};

} // namespace

TEST_F(MixedCapture, OtherModelsDeviceMemoryLandsInListsRecordsAndEnvelopes)
{
    const QJsonObject want = python({"device_chunks", path(""), "32752", "32", "1"});
    const std::vector<char> image = readFile("chunks0.bin");
    ASSERT_EQ(image.size(), size_t(1 << 20));
    PlugWith(1, [&](sim::SimAnalyser &analyser, int) {
        analyser.capture().setMemoryImage(std::vector<uint8_t>(image.begin(), image.end()));
        sim::SimCapture::AnalogStatus status;
        status.unfinishedPolls = 3;
        status.blocks = 32;
        analyser.capture().setAnalogStatus(status);
    });
    if (HasFatalFailure())
        return;
    TestCaptureWindow window;
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    AnalogEnvelopeLists envelopes;
    capture.SetCaptureLists(&lists);
    capture.SetAnalogLists(&envelopes);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(100000000);
    config.iLASel = 0x000F;
    config.iDsoSel = 0x0001;
    config.i64DsoSampleRate = 100000000;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(int64_t(image.size()));
    // A mode whose device-memory variant (its id + 1) the stand-in store carries: which image is
    // loaded does not matter to the simulated analyser. Then a single-level trigger's block, so
    // that the start keeps that mode.
    capture.setLaMode(2729);
    capture.CurrentTrigger().trigType = 2;
    capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    CaptureRecorder rec(capture);
    RunToEnd(capture, rec);
    for (const auto &shown : dialogs.shown())
        ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
    if (HasFatalFailure())
        return;

    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    int count = 0;
    const AnalogChannelData *records = capture.GetSeriesAnalogData(&count);
    ASSERT_EQ(count, 16);
    const std::vector<int16_t> analog = JsonSamples(want["analog0"]);
    ASSERT_EQ(records[0].sampleCount, int64_t(analog.size()));
    EXPECT_EQ(std::vector<int16_t>(records[0].samples.begin(), records[0].samples.begin() + records[0].sampleCount), analog);
    EXPECT_TRUE(records[1].samples.empty());
    ASSERT_EQ(envelopes.count(), 16);
    const int blocks = int((analog.size() + 9999) / 10000);
    ASSERT_EQ(envelopes.maxima(0).size(), blocks);
    for (int b = 0; b < blocks; ++b) {
        const auto first = analog.begin() + 10000 * b;
        const auto last = analog.begin() + std::min<int64_t>(int64_t(analog.size()), 10000 * (b + 1));
        EXPECT_EQ(envelopes.maxima(0)[b], quint16(*std::max_element(first, last))) << b;
        EXPECT_EQ(envelopes.minima(0)[b], quint16(*std::min_element(first, last))) << b;
    }
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
    EXPECT_TRUE(tempFiles().isEmpty());
}

namespace {

class SeriesCapture : public MixedCapture
{
protected:
    QJsonObject want;
    std::vector<char> image;
    TestCaptureWindow window;
    CaptureLists lists;
    AnalogEnvelopeLists envelopes;

    void Start(ZUV_LaCapture &capture, CaptureRecorder &rec)
    {
        capture.SetCaptureLists(&lists);
        capture.SetAnalogLists(&envelopes);
        capture.setVMIndex(vmSlots.data(), 1);
        LaCaptureConfig config = Config(500000000);
        config.iLASel = 0x000F;
        config.iDsoSel = 0x0001;
        config.i64DsoSampleRate = 125000000;
        capture.ApplyCaptureConfig(config);
        capture.SetMemoryDepth(int64_t(image.size()));
        capture.setLaMode(2729);
        capture.CurrentTrigger().trigType = 2;
        capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
        RunToEnd(capture, rec);
    }

    void SetUp() override
    {
        MixedCapture::SetUp();
        want = python({"series_files", path(""), "trailer", "1"});
        image = readFile("series_dev0.bin");
        PlugWith(
        1,
        [&](sim::SimAnalyser &analyser, int) {
            analyser.capture().setMemoryImage(std::vector<uint8_t>(image.begin(), image.end()));
            sim::SimCapture::AnalogStatus status;
            status.unfinishedPolls = 3;
            status.series = true;
            status.blocks = 2;
            analyser.capture().setAnalogStatus(status);
        },
        [](sim::SimAnalyser::Config &c) {
            c.modelId = 500; // the series
            c.capture.stacked = true;
        });
    }
};

} // namespace

TEST_F(SeriesCapture, DeviceMemoryLandsInListsRecordsAndEnvelopes)
{
    if (HasFatalFailure())
        return;
    window.model = 500;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    Start(capture, rec);
    for (const auto &shown : dialogs.shown())
        ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    int count = 0;
    const AnalogChannelData *records = capture.GetSeriesAnalogData(&count);
    ASSERT_EQ(count, 4);
    const std::vector<int16_t> lane = JsonSamples(want["lane0"]);
    ASSERT_EQ(records[0].sampleCount, int64_t(lane.size()));
    EXPECT_EQ(std::vector<int16_t>(records[0].samples.begin(), records[0].samples.begin() + records[0].sampleCount), lane);
    ASSERT_EQ(envelopes.count(), 4);
    ASSERT_EQ(envelopes.maxima(0).size(), 1);
    EXPECT_EQ(envelopes.maxima(0)[0], quint16(*std::max_element(lane.begin(), lane.end())));
    EXPECT_EQ(envelopes.minima(0)[0], quint16(*std::min_element(lane.begin(), lane.end())));
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_TRUE(tempFiles().isEmpty());
}

// The run time writes the series' 160-byte status record whatever model the window reports: a
// window that reports another model gets a failed start, never a status read past its buffer.
TEST_F(SeriesCapture, AWindowReportingAnotherModelFailsTheStartSafely)
{
    if (HasFatalFailure())
        return;
    window.model = 403;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(500000000);
    config.iLASel = 0x000F;
    config.iDsoSel = 0x0001;
    config.i64DsoSampleRate = 125000000;
    capture.ApplyCaptureConfig(config);
    capture.setLaMode(2729);
    capture.CurrentTrigger().trigType = 2;
    capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    capture.BeginCapture();
    capture.CheckDsoReady();
    EXPECT_FALSE(capture.IsRunning());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Device H/W Failed");
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}
