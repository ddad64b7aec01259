#pragma once
// Simulated analysers behind the USB layer for the controller's capture tests, with the built run
// time bound by name and each instrument connected into a slot of its own.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "sim/analyser/SimAnalyser.h"
#include "sim/stream/SimInstruments.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/EventLoopWait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Simulated family-4 analysers behind the USB layer, the built run time bound by name (beside
// the stand-in firmware store, or the real store with its default packs), each instrument
// connected into a slot of its own.
template <typename Base, AcqlinkLibrary::Store kStore = AcqlinkLibrary::Store::StandIn>
class SimulatedAnalysers : public Base
{
protected:
    // Logic analysers whose memory holds the pattern, with the information block's polls.
    void PlugLogic(int count, const std::function<uint32_t(int, int64_t)> &pattern, int unfinishedPolls, uint8_t triggerOffset)
    {
        PlugWith(count, [&](sim::SimAnalyser &analyser, int d) {
            analyser.capture().setPattern([pattern, d](int64_t i) { return pattern(d, i); });
            sim::SimCapture::InfoBlock info;
            info.unfinishedPolls = unfinishedPolls;
            info.triggerOffset = triggerOffset;
            analyser.capture().setInfoBlock(info);
        });
    }

    // Analysers set up by the test (their configuration, then under their capture lock), then
    // bound and connected.
    void PlugWith(int count, const std::function<void(sim::SimAnalyser &, int)> &prepare,
                  const std::function<void(sim::SimAnalyser::Config &)> &configure = {})
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        clock.setAutoAdvance(true);
        for (int d = 0; d < count; ++d) {
            sim::SimAnalyser::Config c;
            c.modelId = 403;             // a family-4 analyser, as the program drives them
            c.serial = "SIM-000" + std::to_string(d + 1);
            c.capture.family = 3;        // counts in the parameter block, as in the logic-analyser mode it is given
            c.capture.packedBits = 16;
            if (configure)
                configure(c);
            auto analyser = std::make_shared<sim::SimAnalyser>(c);
            {
                auto lock = analyser->captureLock();
                prepare(*analyser, d);
            }
            bench.registry.plug("sim:0" + std::to_string(d + 1), analyser);
            analysers.push_back(analyser);
        }
        Bind(count);
    }

    // The analysers a run without hardware plugs in (JX_SIM_ANALYSER), as they come, then bound
    // and connected.
    void PlugProgramInstruments(int count)
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        clock.setAutoAdvance(true);
        for (const auto &analyser : sim::makeSimInstruments(count)) {
            analysers.push_back(analyser);
            bench.registry.plug("sim:0" + std::to_string(analysers.size()), analyser);
        }
        Bind(count);
    }

    void Bind(int count)
    {
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        ASSERT_EQ(RuntimeLibraryLoader::realDeviceCount, count);
        for (int d = 0; d < count; ++d) {
            int32_t slot = -1;
            ASSERT_TRUE(RuntimeLibraryLoader::connectSlot(slot, d, 0, 4));
            vmSlots.push_back(slot);
        }
    }
    void TearDown() override
    {
        RunTimeSlots::Release(vmSlots);
        Base::TearDown();
    }

    static LaCaptureConfig Config(int64_t rate)
    {
        LaCaptureConfig config;
        config.iLaWorkMode = LA_WORK_DEVICE_RAM;
        config.iLASel = 0xFFFF;
        config.i64SampleRate = rate;
        config.i64DsoSampleRate = 50000000;
        for (int64_t &t : config.i64Threshold_uv)
            t = 1600000;
        return config;
    }

    // Starts the capture the window's way and runs the status timer's ticks until the conversion
    // is started; then waits, bounded, for the conversion's end.
    static void RunToEnd(ZUV_LaCapture &capture, CaptureRecorder &rec)
    {
        capture.BeginCapture();
        capture.CheckDsoReady(); // the scope-ready tick: no stacked oscilloscope
        ASSERT_TRUE(capture.IsRunning());
        ASSERT_TRUE(capture.IsPolling());
        for (int poll = 0; poll < 20 && capture.IsPolling(); ++poll)
            capture.on_CheckDataReady(); // the status timer's ticks
        ASSERT_FALSE(capture.IsPolling());
        ASSERT_TRUE(WaitUntil([&] { return rec.cleared; }));
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    StreamBench bench; // in place before the run time is loaded and until it is unloaded
    AcqlinkLibrary lib{kStore};
    std::vector<std::shared_ptr<sim::SimAnalyser>> analysers;
    std::vector<int32_t> vmSlots;
};

