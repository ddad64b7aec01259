// The data-rate detection end to end: the picker's detector thread over the built run time,
// loaded by name through the binding, and a simulated analyser behind the USB layer that sends
// a clock as trace words in the detection's capture mode.
#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cDetectDataRate.h"
#include "apps/mixscope/widgets/tests/I2CSettingsPage.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "sim/analyser/SimDetectorCapture.h"
#include "sim/stream/SimBusTraffic.h"
#include "sim/stream/SimInstruments.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/EventLoopWait.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

// A protocol mode of the family-4 analysers in the stand-in store: the capture runs through the
// run time's protocol reader, as a protocol-analyser window's does.
constexpr uint32_t kProtocolMode = 2240;
// Bounded waits for the detector thread's signal. The thread keeps the program's own pace (10 ms
// a pass, the picker told every 500 ms): with its sleeps returning at once, its signals would
// flood the GUI thread once the analyser is gone.
constexpr int kWaitMs = 20000;

class DetectionOverTheRunTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture.family = 4;
        sim::SimClockSignal signal;
        signal.channel = 3;
        signal.halfPeriod = 1000; // 100 kHz at 200 MHz: 200000 edges per second
        signal.channels = 32;
        analyser = std::make_shared<sim::SimDetectorCapture>(c, signal);
        bench.registry.plug("sim:01", analyser);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        ASSERT_TRUE(RL::load());
        ASSERT_EQ(RL::realDeviceCount, 1);
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
        ASSERT_TRUE(RL::selectProtocol(slot, kProtocolMode));
        CurrentDeviceSlot = slot;
    }
    void TearDown() override
    {
        cChannelWidget::StopDataRateDetect();
        if (slot >= 0)
            RL::releaseSlot(slot, false);
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        CurrentDeviceSlot = 0;
    }

    ScriptedModalDialogs dialogs;
    StreamBench bench; // in place before the run time is loaded and until it is unloaded
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<sim::SimDetectorCapture> analyser;
    int32_t slot = -1;
};

// The analysers a run without hardware plugs in with bus traffic on their inputs
// (JX_SIM_LA_SIGNALS=bus), as the protocol-analyser window's settings pages find them.
class DetectionOnTheSimulatedBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        analyser = sim::makeSimInstruments(1, sim::SimLogic::Bus).front();
        bench.registry.plug("sim:01", analyser);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        ASSERT_TRUE(RL::load());
        ASSERT_EQ(RL::realDeviceCount, 1);
        ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
        ASSERT_TRUE(RL::selectProtocol(slot, kProtocolMode));
        CurrentDeviceSlot = slot;
    }
    void TearDown() override
    {
        cChannelWidget::StopDataRateDetect();
        if (slot >= 0)
            RL::releaseSlot(slot, false);
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        CurrentDeviceSlot = 0;
    }

    ScriptedModalDialogs dialogs;
    StreamBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::shared_ptr<sim::SimStreamAnalyser> analyser;
    int32_t slot = -1;
};

} // namespace

TEST_F(DetectionOverTheRunTime, AClockOnChannel3ShowsItsRateAndUnpluggingShowsNoneInRed)
{
    I2CSettingsPage settings(3, 4);
    QWidget &page = settings.page;
    cChannelWidget *picker = settings.picker;
    page.show();
    picker->onTimeOut(); // the debounce timer's run: a detection on the first row's channel
    ASSERT_NE(cChannelWidget::Detector(), nullptr);
    EXPECT_EQ(cChannelWidget::Detector()->Channel(), 3);

    auto *freq = picker->findChild<QLabel *>("m_Freq");
    auto *getRate = picker->findChild<QPushButton *>("m_GetBitrateBtn");
    ASSERT_TRUE(freq && getRate);
    // The text changes only on the thread's signal, delivered in this thread.
    ASSERT_TRUE(WaitUntil([&] { return freq->text() == "100 KHz (200 Kbps)"; })) << qPrintable(freq->text());
    EXPECT_TRUE(analyser->detectionMode()) << "the capture was set up in the detection's mode";
    EXPECT_GT(analyser->runs(), 0);
    EXPECT_EQ(cChannelWidget::Detector()->Channel(), 3);
    EXPECT_TRUE(freq->styleSheet().isEmpty());
    EXPECT_TRUE(getRate->isEnabled());
    QTest::mouseClick(getRate, Qt::LeftButton);
    EXPECT_EQ(picker->GetBitRate(), 200000);
    SaveWidgetGrab(page.grab(), "channel_picker_measured_rate");

    // The run time's open handle holds the model weakly: with the test's reference gone too, the
    // analyser is gone as when its cable is pulled.
    bench.registry.unplug("sim:01");
    analyser.reset();
    ASSERT_TRUE(WaitUntil([&] { return freq->text() == "--- KHz"; })) << qPrintable(freq->text());
    EXPECT_EQ(cChannelWidget::Detector()->Rate(), -1);
    EXPECT_EQ(freq->styleSheet(), "QLabel { color : red; }");
    EXPECT_FALSE(getRate->isEnabled());
    SaveWidgetGrab(page.grab(), "channel_picker_analyser_unplugged");
}

// The traffic comes in bursts with a long idle bus between them, as the protocol-analyser window
// lists it: the page's clock preview still finds the clock on SCL (channel 0) and its rate, the
// step of 160 ns the protocol engines see the traffic at (8 steps high, 8 low).
TEST_F(DetectionOnTheSimulatedBus, TheI2CPageFindsTheClockOfTheBursts)
{
    I2CSettingsPage settings(0, 1);
    QWidget &page = settings.page;
    cChannelWidget *picker = settings.picker;
    // As the protocol analyser's I2C page counts them: 32-bit trace words.
    picker->DetectChannelCount = 17;
    page.show();
    picker->onTimeOut();
    ASSERT_NE(cChannelWidget::Detector(), nullptr);
    auto *freq = picker->findChild<QLabel *>("m_Freq");
    ASSERT_TRUE(freq);
    constexpr int kEdgesPerSecond = 781250; // an edge every 8 steps of 160 ns
    ASSERT_TRUE(WaitUntil([&] { return cChannelWidget::Detector()->Rate() > 0 && freq->text() != "--- KHz"; }, kWaitMs))
        << qPrintable(freq->text()) << " after " << analyser->runs() << " runs";
    const int rate = cChannelWidget::Detector()->Rate();
    EXPECT_NEAR(rate, kEdgesPerSecond, kEdgesPerSecond / 100);
    EXPECT_EQ(freq->text(), QString("%1 KHz (%2 Kbps)").arg(rate / 2000).arg(rate / 1000));
    EXPECT_TRUE(freq->styleSheet().isEmpty());
    SaveWidgetGrab(page.grab(), "channel_picker_simulated_bus");
}
