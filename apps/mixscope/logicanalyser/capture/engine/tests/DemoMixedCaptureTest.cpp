// The run time's demo analyser behind the real firmware store and its default pack, captured with
// the controller's default mixed-signal setup (logic channels 0-3, analog channels 0 and 1, both
// at 50 MHz): its mixed-signal mode's frames go through the frame decoder, so the controller holds
// the two analog channels' samples and the lists the demo's logic channels 0-3.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "libs/fwstore/packtool/DemoCapture.h"
#include "testing/RequireOrSkip.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/EventLoopWait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace demo_mixed_capture_test {

// The demo analyser has no serial: that is what makes it the demo for the controller.
class DemoWindow : public TestCaptureWindow
{
public:
    QString SerialText(int) override { return {}; }
};

class DemoMixedCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the real firmware store and its default packs are not built");
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        clock.setAutoAdvance(true);
        RunTimeSlots::Reset();
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        ASSERT_TRUE(RunTimeSlots::ConnectIntoSlotZero(slot, -1, 4));
    }
    void TearDown() override { RunTimeSlots::Release(slot); }

    // A demo capture in the storage mode given, run to its end the window's way.
    void Capture(ZUV_LaCapture &capture, CaptureRecorder &rec, int workMode)
    {
        int vm[1] = {slot};
        capture.SetCaptureLists(&lists);
        capture.setVMIndex(vm, 1);
        capture.setLAWorkMode(workMode);
        capture.BeginCapture();
        capture.CheckDsoReady();
        ASSERT_TRUE(capture.IsRunning());
        for (int poll = 0; poll < 20 && capture.IsPolling(); ++poll)
            capture.on_CheckDataReady();
        ASSERT_TRUE(WaitUntil([&] { return rec.cleared; }));
    }

    // The volts a record's sample stands for, as the analog rows compute them.
    static double Volts(const AnalogChannelData &r, int64_t i)
    {
        return (r.samples[size_t(i)] - r.zeroLevel) * r.scale + r.offset;
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::Real};
    DemoWindow window;
    CaptureLists lists;
    int32_t slot = -1;
};

// Both storage modes select a mixed-signal mode of their own (2730 and 2731); each hands out the
// frames.
class DemoMixedCaptureModes : public DemoMixedCapture, public ::testing::WithParamInterface<int>
{
};

TEST_P(DemoMixedCaptureModes, TheAnalogChannelsHoldTheDemosSineAndTriangle)
{
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    ASSERT_EQ(capture.LaSel(), 15u);
    ASSERT_EQ(capture.DsoSel(), 3u);
    Capture(capture, rec, GetParam());
    if (HasFatalFailure())
        return;
    for (const auto &shown : dialogs.shown())
        EXPECT_TRUE(shown.title == "Demo Mode") << shown.title.toStdString() << ": " << shown.text.toStdString();

    int count = 0;
    const AnalogChannelData *records = capture.GetSeriesAnalogData(&count);
    ASSERT_NE(records, nullptr) << "a demo capture with analog channels hands over analog records";
    ASSERT_EQ(count, 16);
    uint64_t trigger = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(trigger, duration);
    const double pi = std::acos(-1.0);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const AnalogChannelData &r = records[c];
        ASSERT_EQ(r.sampleCount, int64_t(duration));
        EXPECT_EQ(r.samplePeriodPs, 20000);
        EXPECT_EQ(r.flags & 1, 0) << "not clipped";
        double worst = 0;
        for (int64_t i = 0; i < r.sampleCount; i += 97) {
            const uint64_t phase = uint64_t(i) % kDemoTrianglePeriod;
            const double rise = double(phase) / (kDemoTrianglePeriod / 2);
            const double want = c == 0 ? 1.5 * std::sin(2 * pi * double(i) / kDemoSinePeriod)
                                       : (phase < kDemoTrianglePeriod / 2 ? 2.0 * rise : 2.0 * (2.0 - rise));
            worst = std::max(worst, std::fabs(Volts(r, i) - want));
        }
        EXPECT_LT(worst, 0.02) << "within two converter steps";
    }
    for (int c = 2; c < 16; ++c)
        EXPECT_TRUE(records[c].samples.empty()) << c;
    EXPECT_EQ(capture.DsoSampleRate(), 50000000);

    // The logic lists: the demo's channels 0-3, one sample period of 20 ns apart.
    lists.PrepareForRead();
    std::vector<std::pair<uint64_t, uint32_t>> want;
    for (const DemoChange &change : changes)
        if (want.empty() || (change.value & 0xF) != want.back().second)
            want.emplace_back(change.time * 20000, change.value & 0xF);
    ASSERT_GE(lists.EntryCount(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(lists.TimeStamp(i), want[i].first) << i;
        ASSERT_EQ(uint32_t(lists.Sample(i)[0]), want[i].second) << i;
    }
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}

INSTANTIATE_TEST_SUITE_P(StorageModes, DemoMixedCaptureModes, ::testing::Values(int(LA_WORK_PC_RAM), int(LA_WORK_DEVICE_RAM)));

// Without analog channels the demo stays the logic trace capture of all its channels.
TEST_F(DemoMixedCapture, WithoutAnalogChannelsTheDemoIsItsLogicTrace)
{
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    int vm[1] = {slot};
    capture.setVMIndex(vm, 1);
    LaCaptureConfig config;
    capture.FillCaptureConfig(&config);
    config.iLASel = 0xFFFF;
    config.iDsoSel = 0;
    capture.ApplyCaptureConfig(config);
    Capture(capture, rec, LA_WORK_PC_RAM);
    if (HasFatalFailure())
        return;
    int count = -1;
    EXPECT_EQ(capture.GetSeriesAnalogData(&count), nullptr);
    EXPECT_EQ(count, 0);
    uint64_t trigger = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(trigger, duration);
    lists.PrepareForRead();
    ASSERT_GE(lists.EntryCount(), changes.size());
    for (size_t i = 0; i < changes.size(); ++i) {
        uint32_t v = 0;
        std::memcpy(&v, lists.Sample(i), 2);
        ASSERT_EQ(lists.TimeStamp(i), changes[i].time * 20000) << i;
        ASSERT_EQ(v, changes[i].value & 0xFFFF) << i;
    }
}

} // namespace demo_mixed_capture_test
