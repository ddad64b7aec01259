// The analysers a run without hardware plugs in (JX_SIM_ANALYSER) behind the built run time and
// the real firmware store with its default packs: single and stacked device-memory captures and
// a stream to the PC through the real capture path hold their signal model's samples, and a
// start with analog channels finds the converters ready.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/SimulatedAnalysers.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/BissCTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/CANTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/T1STrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SPITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/UARTTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SMBusTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/ESPITrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/I2SLinI3CTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/ProfibusTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/RFFETrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/SENTTrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USB11TrigDialogs.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/USBPDTrigDialogs.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "testing/RequireOrSkip.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace simulated_instruments_test {

constexpr int64_t kDepth = 1 << 20; // 1 MiB of device memory
constexpr int64_t kSamples = kDepth / 2; // 16 channels

class SimulatedInstruments : public SimulatedAnalysers<::testing::Test, AcqlinkLibrary::Store::Real>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the real firmware store and its default packs are not built");
    }

    // Runs the capture to its end; no box may have been shown on the way.
    void RunPolled(ZUV_LaCapture &capture, CaptureRecorder &rec)
    {
        RunPolledToEnd(capture, rec);
        if (!HasFatalFailure())
            ExpectNoBox();
    }

    // The lists' entries (time stamp, sample of `bytes` bytes).
    static std::vector<std::pair<uint64_t, uint64_t>> Entries(const CaptureLists &lists, int bytes)
    {
        std::vector<std::pair<uint64_t, uint64_t>> out;
        for (size_t i = 0; i < lists.EntryCount(); ++i) {
            uint64_t v = 0;
            std::memcpy(&v, lists.Sample(i), static_cast<size_t>(bytes));
            out.emplace_back(lists.TimeStamp(i), v);
        }
        return out;
    }

    // What the lists must hold of `steps` samples, period `periodPs`: an entry where the value
    // changes, then the closing entry the conversion adds: one instrument's at the end of its
    // memory when the last microsecond held no change, the merged instruments' at their last
    // sample.
    template <typename Value>
    static std::vector<std::pair<uint64_t, uint64_t>> Expected(int64_t steps, uint64_t periodPs, bool merged, Value value)
    {
        std::vector<std::pair<uint64_t, uint64_t>> out;
        uint64_t last = 0;
        for (int64_t j = 0; j < steps; ++j) {
            const uint64_t v = value(j);
            if (j == 0 || v != last)
                out.emplace_back(static_cast<uint64_t>(j) * periodPs, v);
            last = v;
        }
        const uint64_t end = static_cast<uint64_t>(merged ? steps - 1 : steps) * periodPs;
        if (merged ? out.back().first != end : out.back().first + 1000000 <= end)
            out.emplace_back(end, last);
        return out;
    }

    void ExpectNoBox()
    {
        for (const auto &shown : dialogs.shown())
            ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
    }

    TestCaptureWindow window;
    CaptureLists lists;
};

// Sixteen channels (two-byte samples in memory) and eight (one-byte samples): the instrument
// packs its memory at the width the run time gave it.
class SingleSimulatedInstrument : public SimulatedInstruments, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(SingleSimulatedInstrument, DeviceMemoryCaptureHoldsTheSignalModel)
{
    const uint32_t channels = GetParam();
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(100000000);
    config.iLASel = channels;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(kDepth);
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;
    ExpectNoBox();
    const int64_t samples = channels > 0xFF ? kSamples : kDepth;
    const int64_t trigger = samples / 2;
    EXPECT_EQ(capture.TriggerAddress(0), trigger);
    EXPECT_TRUE(rec.triggerValid);
    const auto want = Expected(samples, 10000, false, [&](int64_t j) { return sim::simLogicSignal(0, j - trigger) & channels; });
    const auto got = Entries(lists, 2);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the lists differ from the signal model";
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}

INSTANTIATE_TEST_SUITE_P(Widths, SingleSimulatedInstrument, ::testing::Values(0xFFFFu, 0x00FFu));

// Two analysers stacked at 100 kHz: 32-bit samples, instrument 0's logic in the low half; the
// first instrument drops the eight samples its cascade delay asks.
TEST_F(SimulatedInstruments, StackedDeviceMemoryCaptureHoldsBothInstrumentsSignals)
{
    PlugProgramInstruments(2);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 2);
    capture.ApplyCaptureConfig(Config(100000));
    capture.SetMemoryDepth(kDepth);
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;
    ExpectNoBox();
    const int64_t trigger = kSamples / 2;
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(capture.TriggerAddress(d), trigger) << d;
    ASSERT_EQ(lists.m_u16SampleBytes, 4);
    const int64_t skips[2] = {8, 0};
    const auto want = Expected(kSamples - skips[0], 10000000, true, [&](int64_t j) {
        return uint64_t(sim::simLogicSignal(0, j + skips[0] - trigger))
               | uint64_t(sim::simLogicSignal(1, j + skips[1] - trigger)) << 16;
    });
    const auto got = Entries(lists, 4);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].first, want[i].first) << "entry " << i;
        ASSERT_EQ(got[i].second, want[i].second) << "entry " << i;
    }
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}

// A stream to the PC: the ring keeps the window around the trigger, and every sample the lists
// hold is the signal model's at its distance from the trigger.
TEST_F(SimulatedInstruments, PcMemoryStreamHoldsTheSignalModelAroundTheTrigger)
{
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(100000000);
    config.iLaWorkMode = LA_WORK_PC_RAM;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(64 << 20); // a ring of at least 4 MiB
    capture.CurrentTrigger().trigType = 2; // a single-level trigger's block
    capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    RunPolled(capture, rec);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(rec.triggerValid);
    constexpr uint64_t kPeriodPs = 10000;
    const int64_t trigger = static_cast<int64_t>(rec.trigger / kPeriodPs);
    const auto got = Entries(lists, 2);
    ASSERT_GT(got.size(), 100000u);
    const auto steps = static_cast<int64_t>(got.back().first / kPeriodPs) + 1;
    // The trigger word's mark (bit 30) shows on channel 14 of its first sample, as the
    // instruments deliver it.
    const auto want = Expected(steps, kPeriodPs, true, [&](int64_t j) {
        return sim::simLogicSignal(0, j - trigger) | (j == trigger ? 0x4000u : 0u);
    });
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the lists differ from the signal model";
}

// With analog channels chosen the start waits for the converters: the analysers report them
// ready, so the start goes on without the hardware-failure box, and their run state words take
// the device-memory capture to its end.
TEST_F(SimulatedInstruments, CaptureWithAnalogChannelsFindsTheConvertersReadyAndEnds)
{
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(100000000);
    config.iLASel = 0x000F;
    config.iDsoSel = 0x0001;
    config.i64DsoSampleRate = 100000000;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(kDepth);
    capture.setLaMode(2730);
    capture.CurrentTrigger().trigType = 2;
    capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;
    ExpectNoBox();
    EXPECT_EQ(rec.events.first(), "SetRunning");
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}

} // namespace simulated_instruments_test

namespace simulated_instruments_test {

// The window's default modes on the simulated analysers, through the whole path: Go's start
// sequence, the status timer's polls, the read thread or the device reads, the conversion.
class SimulatedDefaultModes : public SimulatedInstruments
{
protected:
    // Every change the lists hold is the signal model's, `step` periods after the one before,
    // with the trigger on one of them; at least `atLeast` of them.
    static void ExpectCountingChanges(const std::vector<std::pair<uint64_t, uint64_t>> &got, uint64_t periodPs,
                                      uint64_t triggerPs, size_t atLeast,
                                      const std::function<uint64_t(int64_t)> &model)
    {
        ASSERT_GT(got.size(), atLeast);
        ASSERT_EQ(triggerPs % periodPs, 0u);
        for (size_t i = 0; i + 1 < got.size(); ++i) {
            const int64_t at = (static_cast<int64_t>(got[i].first) - static_cast<int64_t>(triggerPs)) / static_cast<int64_t>(periodPs);
            ASSERT_EQ(got[i].second, model(at)) << "entry " << i << " at " << got[i].first;
            if (i > 0) {
                ASSERT_EQ(got[i].first - got[i - 1].first, 8 * periodPs) << "entry " << i;
            }
        }
    }
};

// Sixteen channels streamed to the PC with transitional storage (the window's default once the
// analog channels are off): the instrument streams trace words, the ring keeps the window
// around the trigger, and no memory-full end is reported.
TEST_F(SimulatedDefaultModes, TransitionalStreamHoldsTheSignalModel)
{
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(50000000);
    config.iLaWorkMode = LA_WORK_PC_RAM;
    capture.CurrentTrigger().captureFlags |= kCaptureFlagTransitional;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(40 << 20);
    RunPolled(capture, rec);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(capture.IsReadStatus5()) << "the stream ended on a full device memory";
    ASSERT_TRUE(rec.triggerValid);
    ExpectCountingChanges(Entries(lists, 2), 20000, rec.trigger, 1000000,
                          [](int64_t j) { return sim::simLogicSignal(0, j); });
}

// Logic channels 0-3 and analog channels 0 and 1 streamed to the PC at 50 MHz (the window's
// first setup): the LA-mode frames carry the signal model's logic word and both converters'
// codes, period after period, from the trigger on.
TEST_F(SimulatedDefaultModes, MixedSignalStreamHoldsTheLogicAndAnalogSignals)
{
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 1);
    LaCaptureConfig config = Config(50000000);
    config.iLaWorkMode = LA_WORK_PC_RAM;
    config.iLASel = 0x000F;
    config.iDsoSel = 0x0003;
    config.i64DsoSampleRate = 50000000;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(8 << 20);
    capture.setLaMode(2730);
    RunPolled(capture, rec);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(capture.IsReadStatus5());
    ASSERT_TRUE(rec.triggerValid);
    // Seven nibbles a period: the 8 MiB ring holds about 2.4 million periods.
    ExpectCountingChanges(Entries(lists, 2), 20000, 0, 250000, [](int64_t j) { return sim::simLogicSignal(0, j) & 0xFu; });
    int count = 0;
    const AnalogChannelData *records = capture.GetSeriesAnalogData(&count);
    ASSERT_NE(records, nullptr);
    ASSERT_GE(count, 2);
    for (int c = 0; c < 2; ++c) {
        const AnalogChannelData &r = records[c];
        ASSERT_GT(r.sampleCount, 2000000) << "channel " << c;
        ASSERT_LE(static_cast<size_t>(r.sampleCount), r.samples.size());
        for (int64_t t = 0; t < r.sampleCount; ++t)
            ASSERT_EQ(r.samples[static_cast<size_t>(t)], sim::simAnalogCode(sim::simAnalogVolts(0, c, t)))
                << "channel " << c << " sample " << t;
    }
    for (int c = 2; c < count; ++c)
        EXPECT_TRUE(records[c].samples.empty()) << "channel " << c;
}

// Two analysers stacked, sixteen channels each in transitional storage in device memory: each
// memory holds trace words of its instrument's signal, and the merge puts the first
// instrument's channels in the low half and the second's above them.
TEST_F(SimulatedDefaultModes, StackedTransitionalCaptureHoldsBothInstrumentsSignals)
{
    PlugProgramInstruments(2);
    if (HasFatalFailure())
        return;
    ZUV_LaCapture capture(&window);
    CaptureRecorder rec(capture);
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 2);
    capture.CurrentTrigger().captureFlags |= kCaptureFlagTransitional;
    capture.ApplyCaptureConfig(Config(50000000));
    capture.SetMemoryDepth(24 << 20); // more than one 20 MiB chunk of each instrument
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;
    ExpectNoBox();
    ASSERT_EQ(lists.m_u16SampleBytes, 4);
    const auto got = Entries(lists, 4);
    // 24 MiB of trace words: six million changes of each instrument.
    ASSERT_GT(got.size(), 6000000u);
    ASSERT_TRUE(rec.triggerValid);
    constexpr uint64_t kPeriodPs = 20000;
    size_t checked = 0;
    for (size_t i = 0; i + 1 < got.size(); ++i) {
        const int64_t j = (static_cast<int64_t>(got[i].first) - static_cast<int64_t>(rec.trigger)) / static_cast<int64_t>(kPeriodPs);
        const uint16_t low = static_cast<uint16_t>(got[i].second), high = static_cast<uint16_t>(got[i].second >> 16);
        // Each half is its instrument's signal at some sample: instrument 0 counts up, 1 down.
        ASSERT_EQ(low & 0xC000u, 0x8000u) << "entry " << i;
        ASSERT_EQ(high & 0xC000u, 0x8000u) << "entry " << i;
        if (i > 0) {
            const uint16_t pl = static_cast<uint16_t>(got[i - 1].second), ph = static_cast<uint16_t>(got[i - 1].second >> 16);
            ASSERT_TRUE(low == pl || low == (((pl + 1) & 0x3FFFu) | 0x8000u)) << "entry " << i;
            ASSERT_TRUE(high == ph || high == (((ph - 1) & 0x3FFFu) | 0x8000u)) << "entry " << i;
        }
        if (j == 0) {
            EXPECT_EQ(low, sim::simLogicSignal(0, 0)) << "the first instrument's value at the trigger";
        }
        ++checked;
    }
    EXPECT_GT(checked, 6000000u);
}

} // namespace simulated_instruments_test

namespace simulated_instruments_test {

// A protocol trigger chosen in its dialog reaches the instrument: the block the dialog's OK left
// in the engine is among the bytes the run time sent the simulated analyser when the capture
// started.
TEST_F(SimulatedInstruments, AProtocolTriggerChosenInItsDialogIsSentToTheInstrument)
{
    struct Family
    {
        const char *name;
        int type;
        void (*registerDialogs)();
        const char *okButton = "bnOK";   // the simple-trigger dialogs name theirs pbOK
    };
    const Family families[] = {{"BiSS-C", 45, RegisterBissCTrigDialogs},
                               {"CAN", 8, RegisterCANTrigDialogs},
                               {"10BASE-T1S", 48, RegisterT1STrigDialogs},
                               {"SPI", 14, RegisterSPITrigDialogs},
                               {"UART", 15, RegisterUARTTrigDialogs},
                               {"SMBus", 27, RegisterSMBusTrigDialogs},
                               {"ProfiBus", 13, RegisterProfibusTrigDialogs},
                               {"USB 1.1", 16, RegisterUSB11TrigDialogs},
                               {"SENT", 44, RegisterSENTTrigDialogs},
                               {"USB PD", 25, RegisterUSBPDTrigDialogs},
                               {"eSPI", 22, RegisterESPITrigDialogs},
                               {"MIPI RFFE", 35, RegisterRFFETrigDialogs},
                               {"LIN", 11, RegisterI2SLinI3CTrigDialogs},
                               {"I2S", 10, RegisterI2SLinI3CTrigDialogs, "pbOK"}};
    PlugProgramInstruments(1);
    if (HasFatalFailure())
        return;
    for (const Family &f : families) {
        SCOPED_TRACE(f.name);
        ClearTrigDialogs();
        f.registerDialogs();
        ZUV_LaCapture capture(&window);
        CaptureRecorder rec(capture);
        capture.SetCaptureLists(&lists);
        capture.setVMIndex(vmSlots.data(), 1);
        capture.ApplyCaptureConfig(Config(100000000));
        capture.SetMemoryDepth(kDepth);
        const QString ok = QString::fromLatin1(f.okButton);
        dialogs.actOnNextDialog([ok](QDialog &d) { d.findChild<QPushButton *>(ok)->click(); });
        capture.on_TriggerSetting(f.type);
        ASSERT_EQ(capture.CurrentTrigger().trigType, uint32_t(f.type));
        const size_t before = analysers[0]->transfers().size();
        RunToEnd(capture, rec);
        if (HasFatalFailure())
            break;
        // The block as the start made it again for the capture's rate.
        const std::vector<uint8_t> block = capture.FwTrigBlock();
        ASSERT_GT(block.size(), 64u);
        const auto transfers = analysers[0]->transfers();
        const bool sent = std::any_of(transfers.begin() + long(std::min(before, transfers.size())), transfers.end(),
                                      [&](const sim::SimTransfer &t) {
                                          return (t.kind == sim::SimTransfer::BulkOut || t.kind == sim::SimTransfer::ControlOut)
                                                 && std::search(t.data.begin(), t.data.end(), block.begin(), block.end())
                                                        != t.data.end();
                                      });
        EXPECT_TRUE(sent) << "no transfer to the analyser carried the " << block.size() << "-byte trigger block";
    }
    ClearTrigDialogs();
}

} // namespace simulated_instruments_test
