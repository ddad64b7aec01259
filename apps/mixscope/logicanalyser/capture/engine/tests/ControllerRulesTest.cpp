// The controller's worked examples: setters with one and several instruments, the mode mapping,
// the analog block's memory fields, the trigger cursor's analog delay, the firmware channel
// masks, the selected channels and the last device-memory read.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"

#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/SeriesCaptureInfoPixmap.h"

#include <QDir>
#include <QSignalSpy>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

class ControllerRules : public StandInCapture<::testing::Test>
{
protected:
    std::unique_ptr<ZUV_LaCapture> Controller(int devices, const LaCaptureConfig &config)
    {
        auto capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        capture->setVMIndex(vm, devices);
        capture->ApplyCaptureConfig(config);
        standIn.reset();
        return capture;
    }
};

} // namespace

TEST_F(ControllerRules, ConstructionRatesAndChannels)
{
    ZUV_LaCapture capture(&window);
    EXPECT_EQ(capture.GetCaptureSampleRate(), 50000000);
    capture.setSampleRate(1000000); // no instrument: stored only
    EXPECT_EQ(capture.GetCaptureSampleRate(), 50000000);
    EXPECT_EQ(capture.GetSampleRate(false), 1000000);
    EXPECT_TRUE(standIn.calls().empty());
    auto c = Controller(1, DeviceRamConfig(0x3, 0x1));
    EXPECT_EQ(c->GetSelectedChannels(), (QList<int>{8192, 0, 1}));
}

TEST_F(ControllerRules, SampleRateAboveTwoHundredMegahertzOnlyWithOneInstrument)
{
    for (const auto &[devices, sent] : std::vector<std::pair<int, std::string>>{{1, "500000000"}, {2, "200000000"}}) {
        auto c = Controller(devices, DeviceRamConfig(0xFF, 0));
        c->setSampleRate(500000000);
        EXPECT_EQ(standIn.calls(), (std::vector<std::string>{"paSetSampleRate(1," + sent + ")"}));
        EXPECT_EQ(std::to_string(c->GetSampleRate(false)), sent);
        EXPECT_EQ(std::to_string(c->CurrentTrigger().sampleRate), sent);
    }
}

TEST_F(ControllerRules, ModeIdMappedByAnalogChannelsAndStorage)
{
    struct Row
    {
        uint32_t dso;
        int32_t mode;
        const char *selected;
    };
    const Row rows[] = {{0, LA_WORK_DEVICE_RAM, "paSelectProtocol(1,2230)"},
                        {1, LA_WORK_DEVICE_RAM, "paSelectProtocol(1,2731)"},
                        {1, LA_WORK_PC_RAM, "paSelectProtocol(1,2730)"}};
    for (const Row &r : rows) {
        LaCaptureConfig config = DeviceRamConfig(0xFF, r.dso);
        config.iLaWorkMode = r.mode;
        auto c = Controller(1, config);
        c->setLaMode(2730);
        EXPECT_EQ(standIn.callsOf("paSelectProtocol"), (std::vector<std::string>{r.selected}));
    }
}

TEST_F(ControllerRules, AnalogBlockMemoryCodeAndTriggerOffset)
{
    struct Row
    {
        int64_t depth;
        uint64_t position;
        int32_t code;
        int32_t offset;
    };
    const Row rows[] = {{256ll << 20, 50, 1, 0},
                        {512ll << 20, 50, 0, 0},
                        {1ll << 30, 50, -1, 0},
                        {256ll << 20, 10, 1, -107374182},
                        {256ll << 20, 99, 1, 131533373}};
    for (const Row &r : rows) {
        auto c = Controller(1, DeviceRamConfig(0xFF, 0));
        c->SetMemoryDepth(r.depth);
        c->CurrentTrigger().triggerPosition = r.position;
        uint8_t block[ZUV_LaCapture::kAnalogBlockSize];
        c->BuildAnalogBlock(1, block, nullptr, 0);
        EXPECT_EQ(qFromLittleEndian<qint32>(block + 24), r.code) << r.depth;
        EXPECT_EQ(qFromLittleEndian<qint32>(block + 28), r.offset) << r.depth << " at " << r.position;
        EXPECT_EQ(qFromLittleEndian<qint32>(block + 32), 1) << "not instrument 0";
        EXPECT_EQ(qFromLittleEndian<qint32>(block + 0), 0) << "free run: source 0";
    }
}

TEST_F(ControllerRules, TriggerCursorLosesTheAnalogDelay)
{
    struct Row
    {
        uint32_t dso;
        uint32_t trigType;
        qulonglong at;
        qulonglong shown;
    };
    const Row rows[] = {{1, 2, 1000000, 890000},   // 11 periods of 10 ns
                        {1, 2, 50000, 0},
                        {0, 2, 1000000, 1000000},  // logic only: unchanged
                        {1, 41, 1000000, 800000}}; // analog trigger: 10 periods of 20 ns
    for (const Row &r : rows) {
        LaCaptureConfig config = DeviceRamConfig(0xFF, r.dso);
        auto c = Controller(1, config);
        c->CurrentTrigger().trigType = r.trigType;
        QSignalSpy spy(c.get(), &ZUV_LaCapture::UpdateTrigCursorPos);
        c->on_UpdateTrigPos(r.at, true);
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toULongLong(), r.shown) << r.at << " type " << r.trigType;
        EXPECT_TRUE(spy[0][1].toBool());
    }
}

TEST_F(ControllerRules, FirmwareChannelMasksAfterTheConversion)
{
    for (const auto &[devices, low, high] : std::vector<std::tuple<int, qulonglong, qulonglong>>{
             {4, 0x00FF00FF00FF00FFull, 0}, {5, 0x00FF00FF00FF00FFull, 0xFF}, {1, 0xFF, 0}}) {
        auto c = Controller(devices, DeviceRamConfig(0xFF, 0));
        QSignalSpy spy(c.get(), &ZUV_LaCapture::sig_UpdateDataWidth);
        CaptureRecorder rec(*c);
        c->on_ThreadFinish();
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toULongLong(), low) << devices;
        EXPECT_EQ(spy[0][1].toULongLong(), high) << devices;
        EXPECT_EQ(rec.events, QStringList{"ClearRunning"});
        EXPECT_EQ(rec.progress, (QList<QPair<double, int>>{qMakePair(0.0, 4)}));
        EXPECT_EQ(standIn.callsOf("laStop").size(), size_t(devices));
    }
}

// 3000 bytes left with room for 1 MiB: laRead is asked for 3072 and 3000 are handed out; with
// room for 3050, the 3072 go to a block of the controller's and nothing is written past the
// 3000 handed out.
TEST_F(ControllerRules, LastDeviceReadRoundsUpAndHandsOutWhatIsLeft)
{
    constexpr int64_t kDepth = 1 << 20;
    std::vector<uint8_t> memory(kDepth + 4096);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<uint8_t>(i % 251 + 1);
    for (const quint64 room : {quint64(1) << 20, quint64(3050)}) {
        auto c = Controller(1, DeviceRamConfig(0xFF, 0));
        c->SetMemoryDepth(kDepth);
        standIn.setBytes("laRead", 1, memory.data(), int32_t(memory.size()));
        std::vector<char> buffer(kDepth + 8192, 0x55);
        quint64 len = kDepth - 3000;
        EXPECT_TRUE(c->ReadCaptureData(buffer.data(), &len));
        EXPECT_EQ(len, quint64(kDepth - 3000));
        std::fill(buffer.begin(), buffer.end(), 0x55);
        len = room;
        EXPECT_FALSE(c->ReadCaptureData(buffer.data(), &len)) << "the last read";
        EXPECT_EQ(len, 3000u);
        EXPECT_EQ(standIn.callsOf("laRead").back(), "laRead(1,p,3072)");
        if (room < 3072) {
            EXPECT_EQ(buffer[3000], 0x55) << "nothing past what was handed out";
        }
        EXPECT_EQ(static_cast<uint8_t>(buffer[2999]), memory[2999]);
    }
}

// Without an instrument the run is simulated by the poll: the first tick reports the data ready,
// the next one starts the conversion, which has no data and ends the run.
TEST_F(ControllerRules, WithoutAnInstrumentTheStatusTimerCompletesTheCapture)
{
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    capture.SetCaptureLists(&lists);
    capture.setLAWorkMode(LA_WORK_DEVICE_RAM);
    CaptureRecorder rec(capture);
    capture.BeginCapture();
    capture.CheckDsoReady();
    EXPECT_TRUE(capture.IsRunning());
    ASSERT_TRUE(capture.IsPolling());
    capture.on_CheckDataReady();
    EXPECT_EQ(rec.progress, (QList<QPair<double, int>>{qMakePair(1.0, 1)}));
    EXPECT_TRUE(capture.IsPolling());
    capture.on_CheckDataReady();
    EXPECT_FALSE(capture.IsPolling());
    EXPECT_FALSE(capture.IsRunning());
    EXPECT_EQ(rec.progress, (QList<QPair<double, int>>{qMakePair(1.0, 1), qMakePair(1.0, 1), qMakePair(0.0, 4)}));
    EXPECT_EQ(rec.events, (QStringList{"SetRunning", "ClearRunning"}));
    EXPECT_TRUE(standIn.calls().empty()) << "no instrument: no run-time call";
}

// A stop while running forces the trigger at the written address; a stop after the data are
// ready abandons the rest (once), and the conversion's end then drains the device memory.
TEST_F(ControllerRules, StopsForceTheTriggerThenAbandonTheDataOnce)
{
    std::vector<uint8_t> info(1024, 0);
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<quint32>(ZUV_LaCapture::kFwInfoMagic, info.data() + 4 * i);
    qToLittleEndian<quint32>(0x220, info.data() + 88);
    qToLittleEndian<quint32>(1000, info.data() + 40);
    standIn.setBytes("laReadFWInfo", 1, info.data(), 1024);
    auto c = Controller(1, DeviceRamConfig(0xFF, 0));
    CaptureRecorder rec(*c);
    ASSERT_TRUE(c->RunCapture());
    standIn.reset();
    standIn.setBytes("laReadFWInfo", 1, info.data(), 1024);
    c->StopCapture();
    EXPECT_EQ(standIn.calls(), (std::vector<std::string>{"laReadFWInfo(1,p,1024)", "laSetTrigState(1,1)", "paSetWatchDog(1,1)"}));
    EXPECT_FALSE(c->IsRunning());

    info[48] = 1; // finished at the forced address
    standIn.setBytes("laReadFWInfo", 1, info.data(), 1024);
    c->on_CheckDataReady();
    ASSERT_TRUE(c->IsDataReady());
    rec.events.clear();
    rec.progress.clear();
    c->StopCapture();
    c->StopCapture();
    EXPECT_EQ(rec.events, QStringList{"ClearRunning"});
    EXPECT_EQ(rec.progress, (QList<QPair<double, int>>{qMakePair(0.0, 4)}));
    EXPECT_FALSE(c->IsPolling());

    standIn.reset();
    std::vector<uint8_t> rest(100, 1);
    standIn.setBytes("laRead", 1, rest.data(), int32_t(rest.size()));
    standIn.setResult("laRead", 1, 0);
    quint64 len = 4096;
    std::vector<char> buffer(4096);
    EXPECT_FALSE(c->ReadCaptureData(buffer.data(), &len)) << "abandoned: no more data after this read";
    standIn.reset();
    c->on_ThreadFinish();
    EXPECT_EQ(standIn.calls(), (std::vector<std::string>{"laRead(1,p,20971520)", "laStop(1)"}));
}

// The summary picture the controller hands its window is the capture's own configuration drawn
// in Arial 9: 16 channels at 200 MHz into 1024 MiB of device memory.
TEST_F(ControllerRules, CaptureInfoPictureOfTheControllersConfiguration)
{
    window.memory = 1ull << 30;
    auto c = Controller(1, DeviceRamConfig(0xFFFF, 0));
    LaCaptureConfig config = DeviceRamConfig(0xFFFF, 0);
    config.i64SampleRate = 200000000;
    for (int64_t &t : config.i64Threshold_uv)
        t = 1600000;
    c->ApplyCaptureConfig(config);
    c->SetMemoryDepth(1ll << 30);
    QSignalSpy spy(c.get(), &ZUV_LaCapture::sig_UpdateCaptureInfoPic);
    c->updateCaptureInfoPic();
    ASSERT_EQ(spy.size(), 1);
    const QPixmap picture = spy[0][0].value<QPixmap>();
    LaCaptureConfig filled;
    c->FillCaptureConfig(&filled);
    EXPECT_EQ(filled.iMemoryMB, 1024u);
    EXPECT_EQ(filled.i64SampleRate, 200000000);
    const QPixmap expected = BuildCaptureInfoPixmap(filled, QFont("Arial", 9));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.toImage(), expected.toImage());
    const QString dir = QString(JX_BUILD_DIR) + "/test-output/capture-info";
    QDir().mkpath(dir);
    picture.save(dir + "/controller_16ch_200MHz_1024MiB.png");
}

// The series counts every analog input of its instruments in the summary's analog line, past
// the 16 the other instruments have.
TEST_F(ControllerRules, SeriesSummaryCountsAllThirtyTwoAnalogInputs)
{
    window.model = 500;
    const struct {
        int devices;
        uint32_t analog;
        const char *line;
    } cases[] = {{2, 0xFF, " 8CH@"}, {5, 0xFFFFF, " 20CH@"}};
    for (const auto &k : cases) {
        auto c = Controller(k.devices, DeviceRamConfig(0xFFFF, k.analog));
        LaCaptureConfig filled;
        c->FillCaptureConfig(&filled);
        ASSERT_EQ(filled.iDsoSel, k.analog);
        const QFont font("Arial", 9);
        EXPECT_TRUE(LayoutCaptureInfo(filled, font, 0xFFFFFFFFu).dsText.startsWith(k.line)) << k.line;
        QSignalSpy spy(c.get(), &ZUV_LaCapture::sig_UpdateCaptureInfoPic);
        c->updateCaptureInfoPic();
        ASSERT_EQ(spy.size(), 1);
        const QImage picture = spy[0][0].value<QPixmap>().toImage();
        EXPECT_EQ(picture, BuildSeriesCaptureInfoPixmap(filled, font).toImage());
        if (k.analog > 0xFFFF) {
            EXPECT_NE(picture, BuildCaptureInfoPixmap(filled, font).toImage()) << "16 channels would read 16CH";
        }
    }
}

TEST_F(ControllerRules, AnalogLevelCodesFromTheCalibrationOrTheFixedScale)
{
    struct Row
    {
        uint32_t zuvMode;
        int level;
        int32_t code;
    };
    // Uncalibrated: 2039.854842 - mV / 12.472655 (sensitivity off), 2036.967443 - mV / 6.291004 (on).
    const Row rows[] = {{0, 0, 2039}, {0, 1000, 1959}, {0, -1000, 2120}, {kZuvSenseGroup1, 0, 2036}, {kZuvSenseGroup1, 100, 2021}};
    for (const Row &r : rows) {
        LaCaptureConfig config = DeviceRamConfig(0xFF, 0x1);
        config.ui32ZuvWorkMode = r.zuvMode;
        auto c = Controller(1, config);
        EXPECT_EQ(c->AnalogLevelToCode(2, r.level, false), r.code) << r.level << " mV";
    }
    // Calibrated (marker 0xAA): channel 2's volts per code and zero code from the record, the
    // one-channel scale completed from the several-channel one.
    std::vector<uint8_t> cab(512, 0);
    const float perCode = -0.0125f, zero = -2040.5f;
    std::memcpy(cab.data() + 0 + 4 * 2, &perCode, 4);
    std::memcpy(cab.data() + 64 + 4 * 2, &zero, 4);
    cab[256] = 0xAA;
    auto c = Controller(1, DeviceRamConfig(0xFF, 0x1));
    standIn.setBytes("laReadEEPAnalogCabInfo", 1, cab.data(), 512);
    standIn.setResult("laReadEEPAnalogCabInfo", 1, 1);
    EXPECT_EQ(c->AnalogLevelToCode(2, 500, false), int32_t(std::trunc(0.5 / double(perCode) + 2040.5)));
    const float single = static_cast<float>(double(perCode) * 1.05);
    EXPECT_EQ(c->AnalogLevelToCode(2, 500, true), int32_t(std::trunc(0.5 / double(single) + 2040.5)));
    EXPECT_EQ(c->AnalogSpanToCode(2, 250, false), int32_t(std::trunc(std::fabs(0.25 / double(perCode)))));
}

TEST_F(ControllerRules, SeriesAnalogBlockCarriesEachChannelsStepCouplingAndOffset)
{
    window.model = 500;
    auto c = Controller(2, DeviceRamConfig(0xFFFF, 0x33));
    LP4W_DSO_CH_CFG &cfg = c->SeriesChannelConfig();
    const int64_t voltDiv[4] = {20000000, 1000000, 333333, 1000}; // above the table, exact, between, below
    const int64_t word[4] = {1, 2, 0x10, 0};
    for (int k = 0; k < 4; ++k) {
        cfg.i64VoltDiv[4 + k] = voltDiv[k];
        cfg.dbProbeFactor[4 + k] = 1.0;
        cfg.i64ChWord[4 + k] = word[k];
    }
    uint8_t block[ZUV_LaCapture::kAnalogBlockSize];
    c->BuildAnalogBlock(1, block, nullptr, 0x33);
    EXPECT_EQ(qFromLittleEndian<qint32>(block), 0x20000) << "a series instrument other than the first";
    // Steps 0 (10 V), 3 (1 V), 4 (500 mV, the smallest above 333 mV) and 11 (2 mV).
    EXPECT_EQ(std::vector<int>(block + 36, block + 40), (std::vector<int>{2, 1, 1, 0}));  // range codes
    EXPECT_EQ(std::vector<int>(block + 40, block + 44), (std::vector<int>{0, 0, 2, 13})); // gain codes
    EXPECT_EQ(std::vector<int>(block + 44, block + 48), (std::vector<int>{2, 1, 0, 0}));  // coupling
    EXPECT_EQ(std::vector<int>(block + 48, block + 52), (std::vector<int>{0, 0, 1, 0}));  // bit 4
    // Offset codes: no exact calibration step gives the middle code; the exact 1 V step of an
    // instrument that gave no record reads a zero entry, whose code stands uncorrected.
    const int32_t offsets[4] = {0x8000, 0, 0x8000, 0x8000};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(qFromLittleEndian<qint32>(block + 52 + 4 * k), offsets[k]) << k;
}

// A calibration of zero scale (a record that is marked but empty, or a series instrument that
// gave no record) divides by zero: the codes are held to the 32-bit range, never undefined.
TEST_F(ControllerRules, ZeroScaleCalibrationGivesHeldCodes)
{
    std::vector<uint8_t> cab(512, 0);
    cab[256] = 0xAB; // calibrated, every scale 0
    auto c = Controller(1, DeviceRamConfig(0xFF, 0x1));
    standIn.setBytes("laReadEEPAnalogCabInfo", 1, cab.data(), 512);
    standIn.setResult("laReadEEPAnalogCabInfo", 1, 1);
    EXPECT_EQ(c->AnalogLevelToCode(0, 500, false), INT32_MAX);  // 0.5 / 0 + 0
    EXPECT_EQ(c->AnalogLevelToCode(0, 0, false), 0);            // 0 / 0
    EXPECT_EQ(c->AnalogSpanToCode(0, 250, false), INT32_MAX);
}

// A controller with lists of `entries` alternating samples, their overview and the series'
// envelopes attached.
struct OverviewBench
{
    OverviewBench(TestCaptureWindow &window, uint64_t entries) : capture(&window)
    {
        capture.SetCaptureLists(&lists);
        capture.SetOverviewLists(&overview);
        capture.SetAnalogLists(&analog);
        lists.SetChannelBits(16);
        for (uint64_t i = 0; i < entries; ++i) {
            const uint8_t v[2] = {static_cast<uint8_t>(i & 1), 0};
            lists.AppendEntry(i * 10, v);
        }
    }
    CaptureLists lists;
    CaptureSummary overview;
    AnalogEnvelopeLists analog;
    ZUV_LaCapture capture; // last: it goes first
};

// The overview after a conversion: blocks of 10,000 entries (25,000 give three), and for the
// series' analog channels the highest and lowest sample of each block.
TEST_F(ControllerRules, OverviewInBlocksOfTenThousand)
{
    OverviewBench bench(window, 25000);
    ZUV_LaCapture &capture = bench.capture;
    CaptureSummary &overview = bench.overview;
    AnalogEnvelopeLists &analog = bench.analog;
    auto *records = new AnalogChannelData[2];
    records[1].samples.resize(12000);
    for (size_t i = 0; i < records[1].samples.size(); ++i)
        records[1].samples[i] = static_cast<int16_t>(100 + i % 1000);
    records[1].samples[10500] = 3;
    records[1].sampleCount = 12000;
    capture.SetSeriesAnalogData(records, 2, 1000000);
    capture.BuildOverview();
    EXPECT_EQ(overview.BlockCount(), 3u);
    ASSERT_EQ(analog.count(), 2);
    EXPECT_TRUE(analog.maxima(0).isEmpty());
    EXPECT_EQ(analog.maxima(1), (QVector<quint16>{1099, 1099}));
    EXPECT_EQ(analog.minima(1), (QVector<quint16>{100, 3}));
}

// After a file load the view has built the logic overview from what it read; the engine builds
// again only the series' envelopes, from the loaded analog samples.
TEST_F(ControllerRules, AfterALoadOnlyTheAnalogEnvelopesAreBuiltAgain)
{
    OverviewBench bench(window, 15000);
    ZUV_LaCapture &capture = bench.capture;
    CaptureSummary &overview = bench.overview;
    AnalogEnvelopeLists &analog = bench.analog;
    auto *records = new AnalogChannelData[1];
    records[0].samples.assign(10001, 500);
    records[0].samples[10000] = -7;
    records[0].sampleCount = 10001;
    capture.SetSeriesAnalogData(records, 1, 1000000);
    capture.AfterLoad();
    EXPECT_EQ(overview.BlockCount(), 0u) << "the view's loader owns the logic overview";
    ASSERT_EQ(analog.count(), 1);
    EXPECT_EQ(analog.maxima(0), (QVector<quint16>{500, quint16(-7)}));
    EXPECT_EQ(analog.minima(0), (QVector<quint16>{500, quint16(-7)}));
}

// The window may close while the conversion reads: the controller waits for it before its
// buffer goes.
TEST_F(ControllerRules, DestroyedDuringTheConversionWaitsForIt)
{
    CaptureLists lists;
    auto c = Controller(1, DeviceRamConfig(0xFFFF, 0));
    std::vector<uint8_t> memory(4 << 20, 0x5A);
    standIn.setBytes("laRead", 1, memory.data(), int32_t(memory.size()));
    c->SetCaptureLists(&lists);
    c->SetMemoryDepth(4 << 20);
    ASSERT_TRUE(c->RunCapture());
    c->StopCapture(); // forced: the data are ready at the next poll
    std::vector<uint8_t> info(1024, 0);
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<quint32>(ZUV_LaCapture::kFwInfoMagic, info.data() + 4 * i);
    info[48] = 1;
    qToLittleEndian<quint32>(0x220, info.data() + 88);
    standIn.setBytes("laReadFWInfo", 1, info.data(), 1024);
    c->on_CheckDataReady();
    c->on_CheckDataReady();
    EXPECT_FALSE(c->IsPolling());
    c.reset(); // with the conversion started, perhaps still running
    // A constant 0x5A5A: its first sample and the closing one at the end of the 4 MiB.
    ASSERT_EQ(lists.EntryCount(), 2u) << "the conversion ran to its end";
    EXPECT_EQ(lists.TimeStamp(1), (uint64_t(4) << 20) / 2 * 10000);
}
