#pragma once
// A simulated streaming analyser (family 4, model 403) behind the USB layer on virtual time,
// the run time bound by name from its private copy and the instrument connected into a slot;
// the program's clock and boxes scripted.

#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "sim/stream/SimStreamAnalyser.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <memory>

class StreamingAnalyser : public ::testing::Test
{
protected:
    // Plugs the analyser with the capture it streams, loads the run time and connects it.
    void Connect(const sim::SimStreamPlan &streamPlan)
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        clock.setAutoAdvance(true);
        sim::SimAnalyser::Config c;
        c.modelId = 403;
        c.capture = capture;
        plan = streamPlan;
        analyser = std::make_shared<sim::SimStreamAnalyser>(c);
        analyser->setPlan(plan);
        bench.registry.plug("sim:01", analyser);
        ASSERT_TRUE(RunTimeSlots::Bind(lib.folder()));
        ASSERT_TRUE(RuntimeLibraryLoader::connectSlot(slot, 0, 0, 4));
    }
    void TearDown() override { RunTimeSlots::Release(slot); }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    StreamLibrary lib; // its own USB stand-ins, in place until the run time is unloaded
    StreamBench &bench = lib;
    sim::SimStreamPlan plan;
    // The capture side's layout and packing, as set before Connect.
    sim::SimCapture::Config capture = [] {
        sim::SimCapture::Config c;
        c.family = 4;
        return c;
    }();
    std::shared_ptr<sim::SimStreamAnalyser> analyser;
    int32_t slot = -1;
};
