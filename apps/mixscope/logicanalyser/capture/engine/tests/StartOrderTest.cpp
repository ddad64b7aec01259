// The start sequence as the run time sees it: a recording stand-in bound by name logs every call
// of a one-instrument and a three-instrument start, compared with the order the start follows.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/settings/SystemConfig.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace RL = RuntimeLibraryLoader;

namespace {

class StartOverStandIn : public StandInCapture<::testing::Test>
{
protected:
    // The device-memory, logic-only configuration of these starts: 16 channels at 100 MHz.
    static LaCaptureConfig Config()
    {
        LaCaptureConfig config = DeviceRamConfig(0xFFFF, 0);
        // Every entry gets its own level, so the log shows which entry reached which instrument.
        // Entries 0 and 1 are sent as 1000 and 1100 (microvolts divided by 1000), and the third of
        // three instruments gets entries 4 and 5, sent as 1400 and 1500.
        for (int i = 0; i < 16; ++i)
            config.i64Threshold_uv[i] = 1000000 + 100000 * i;
        return config;
    }

    // Compares the whole log in order: the counts must match first, which also keeps expected[i]
    // in range, and then each call must begin with its expected text. A failed ASSERT_EQ leaves
    // only this helper, so the calling test goes on.
    static void ExpectPrefixes(const std::vector<std::string> &calls, const std::vector<std::string> &expected)
    {
        ASSERT_EQ(calls.size(), expected.size()) << Joined(calls);
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].rfind(expected[i], 0), 0u) << i << ": " << calls[i] << " (expected " << expected[i] << ")";
    }

    static std::string Joined(const std::vector<std::string> &calls)
    {
        std::string out;
        for (const std::string &c : calls)
            out += c + "\n";
        return out;
    }

};

} // namespace

TEST_F(StartOverStandIn, OneInstrumentStartFollowsTheStartOrder)
{
    ZUV_LaCapture capture(&window);
    int vm[1] = {3};
    capture.setVMIndex(vm, 1);
    capture.ApplyCaptureConfig(Config());
    // 256 shifted left by 20 bits is 268435456; the log shows this depth as the 256 in
    // laSetTrigPos(3,256,50,0).
    capture.SetMemoryDepth(256ll << 20);
    CaptureRecorder rec(capture);
    standIn.reset();
    ASSERT_TRUE(capture.RunCapture());
    EXPECT_TRUE(capture.IsRunning());
    EXPECT_TRUE(capture.IsPolling());
    // Read from the same function at test time, so the expected paSetInfo call holds whatever the
    // fan level is.
    const std::string fan = std::to_string(FanControlLevel());
    ExpectPrefixes(standIn.calls(), {
        // the default trigger block (free run) is made for the first run
        "paSetTrigIn(3,0)", "paEnablePureLAMode(3,0)", "paEnableLAMode(3,0)", "paEnableExtPin(3,0)",
        "paSetWatchDog(3,0)", "paSelectProtocol(3,2230)", "paSetWatchDog(3,1)",
        "paSetLAThresholdEx(3,1000,0)", "paSetLAThresholdEx(3,1100,1)", "paSetSampleRate(3,100000000)",
        "paSetPassCnt(3,0)", "paSetLAThresholdEx(3,1000,0)", "paSetLAThresholdEx(3,1100,1)",
        // the run
        "paSetZUVWorkMode(3,0)", "laStop(3)", "paSetStateModeEx(3,0,p)", "paSetSampleRate(3,100000000)",
        "paSetDSOSampleRate(3,50000000)", "paSetSchmittEnable(3,0)", "paSetChMask(3,65535)",
        "paSetChMaskLo(3,65535)", "paSetGlitchFilter(3,p,16,0)", "paSetPassCnt(3,0)", "paSetDDRParam(3,3,0)",
        "paSetInfo(3,4114," + fan + ")", "paSetSchmittEnable(3,0)", "paSetChWidth(3,16)",
        "paSetLAThresholdEx(3,1000,0)", "paSetLAThresholdEx(3,1100,1)", "paEnablePureLAMode(3,1)",
        "paEnableLAMode(3,1)", "paEnableNoPAMode(3,1)",
        "paSetWatchDog(3,0)", "paSelectProtocolOC(3,2230,100000000,0,0)", "paSetWatchDog(3,1)",
        "paSetLAThresholdEx(3,1000,0)", "paSetLAThresholdEx(3,1100,1)", "paSetSampleRate(3,100000000)",
        "paSetWatchDog(3,0)", "paSetTrigDelay(3,-1)", "paSendCmd(3,6,0,0)",
        // device memory
        "paSetDDRParam(3,0,0)", "laSetTrigState(3,0)", "laSetTrigPos(3,256,50,0)", "paSendCmd(3,13,p,84)",
        "paSendCmd(3,1,p,412)", "laRun(3)"});
    EXPECT_TRUE(rec.events.isEmpty()) << "running: nothing ended";
}

TEST_F(StartOverStandIn, ThreeInstrumentsAreStoppedThenStartedLastFirst)
{
    window.connected = false; // no arming wait: the stand-in's blocks are empty
    ZUV_LaCapture capture(&window);
    int vm[3] = {4, 5, 6};
    capture.setVMIndex(vm, 3);
    capture.ApplyCaptureConfig(Config());
    capture.SetMemoryDepth(256ll << 20);
    standIn.reset();
    ASSERT_TRUE(capture.RunCapture());
    const std::vector<std::string> calls = standIn.calls();
    std::vector<std::string> stops, runs;
    for (const std::string &c : calls) {
        if (c.rfind("laStop(", 0) == 0)
            stops.push_back(c);
        if (c.rfind("laRun(", 0) == 0)
            runs.push_back(c);
    }
    // Both lists keep the log's order, so equality also rules out a repeated or an extra stop or
    // run.
    EXPECT_EQ(stops, (std::vector<std::string>{"laStop(4)", "laStop(5)", "laStop(6)"}));
    EXPECT_EQ(runs, (std::vector<std::string>{"laRun(6)", "laRun(5)", "laRun(4)"}));
    // Every stop comes before the first call that programs an instrument for the run.
    auto index = [&](const std::string &prefix) {
        return std::find_if(calls.begin(), calls.end(), [&](const std::string &c) { return c.rfind(prefix, 0) == 0; })
               - calls.begin();
    };
    // The list above has laStop(6) as the last stop, so comparing this one covers all three.
    EXPECT_LT(index("laStop(6)"), index("paSetStateModeEx(6"));
    EXPECT_LT(index("laRun(6)"), index("paSetStateModeEx(5"));
    // For the first instrument only the device-memory part is held back until the others run. The
    // full arguments matter here, because the same function is also called earlier in a start with
    // 3 in place of the first 0.
    EXPECT_LT(index("laRun(5)"), index("paSetDDRParam(4,0,0)"));

    // Instrument 2 of three, as the secondary start programs it.
    const std::string fan = std::to_string(FanControlLevel());
    std::vector<std::string> second;
    bool on = false;
    // Cuts out one unbroken slice, from the work mode call of instrument 6 to its laRun, both
    // included. Calls to other instruments are not filtered out, so one landing in between would
    // fail the comparison.
    for (const std::string &c : calls) {
        if (c == "paSetZUVWorkMode(6,0)")
            on = true;
        if (on)
            second.push_back(c);
        if (on && c == "laRun(6)")
            break;
    }
    // Unlike the lone start, this slice has no laStop and no protocol selection, and it adds
    // paSetTrigIn(6,1) and paSetAutoRef(6,1) before the trigger delay.
    ExpectPrefixes(second, {
        "paSetZUVWorkMode(6,0)", "paSetStateModeEx(6,0,p)", "paSetSampleRate(6,100000000)",
        "paSetDSOSampleRate(6,50000000)", "paSetSchmittEnable(6,0)", "paSetChMask(6,65535)", "paSetChMaskLo(6,65535)",
        "paSetChWidth(6,16)", "paSetGlitchFilter(6,p,16,0)", "paSetPassCnt(6,0)", "paSetDDRParam(6,3,0)",
        "paSetInfo(6,4114," + fan + ")", "paSetLAThresholdEx(6,1400,0)", "paSetLAThresholdEx(6,1500,1)",
        "paEnablePureLAMode(6,1)", "paEnableLAMode(6,1)", "paEnableNoPAMode(6,1)", "paSetWatchDog(6,0)",
        "paSetDDRParam(6,0,0)", "laSetTrigState(6,0)", "laSetTrigPos(6,256,50,0)", "paSetTrigIn(6,1)",
        "paSetAutoRef(6,1)", "paSetTrigDelay(6,-1)", "paSendCmd(6,6,0,0)", "paSendCmd(6,13,p,84)",
        "paSendCmd(6,1,p,412)", "laRun(6)"});
    // Instrument 0 with others: the automatic reference off before its start.
    EXPECT_LT(index("paSetAutoRef(4,0)"), index("laRun(4)"));
}

TEST_F(StartOverStandIn, AWidthBlockThatCannotBeRetimedIsNotSentAndTheStartEnds)
{
    window.model = 500; // the series retimes its width block for the run
    ZUV_LaCapture capture(&window);
    int vm[1] = {3};
    capture.setVMIndex(vm, 1);
    LaCaptureConfig config = Config();
    config.iDsoSel = 0;
    config.i64SampleRate = 2000000000000ll; // beyond what the width encoder times
    capture.ApplyCaptureConfig(config);
    jx::triggers::ClauseTrigRecord &trig = capture.CurrentTrigger();
    trig.trigType = 5;
    // A recognisable block of the full firmware size stands for one left from earlier settings;
    // the start must not fall back on it.
    const std::vector<uint8_t> oldBlock(sizeof(jx::triggers::LaTrigFwBlock), 0x5A);
    capture.SetFwTrigBlock(oldBlock);
    // The recorder has to exist before BeginCapture(), which is where the SetRunning event
    // expected below comes from.
    CaptureRecorder rec(capture);
    capture.BeginCapture();
    standIn.reset();
    EXPECT_FALSE(capture.RunCapture());
    // Makes sure the loop below has at least one command to look at, so it cannot pass on an empty
    // list.
    EXPECT_TRUE(standIn.callsOf("paSendCmd").size() >= 1);
    for (const std::string &c : standIn.callsOf("paSendCmd"))
        EXPECT_EQ(c.rfind("paSendCmd(3,1,", 0), std::string::npos) << "the old width block went out: " << c;
    EXPECT_TRUE(standIn.callsOf("laRun").empty());
    EXPECT_FALSE(capture.IsRunning());
    EXPECT_FALSE(capture.IsPolling());
    EXPECT_EQ(rec.events, (QStringList{"SetRunning", "ClearRunning"}));
    // Must stop the test here when nothing was recorded, since last() needs a non-empty list.
    ASSERT_FALSE(rec.progress.isEmpty());
    EXPECT_EQ(rec.progress.last(), qMakePair(0.0, 4));
}
