// Device set-up of a capture on the recording stand-in run time: the call order for one and
// two devices, and the parameter-block rules (masks, logic modes, thresholds, over-sampling,
// pass counts, the firmware block's length), each a row of a table. Captures are demo captures,
// which a stop ends at the first empty read.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pacapture_test {
namespace {

namespace B = PAParamBlock;

// Answers the capture from plain members and notes what it was asked. A test sets option before
// the capture starts; the two results are atomic because the capture runs in another thread than
// the test that reads them.
class TestHost : public PACaptureHost
{
public:
    bool RateOptionSupported(uint32_t, uint64_t, uint8_t) override { return option; }
    // Adding 1 + slot makes the sum depend on the slot and still counts slot 0: one read for slot
    // 3 gives 4.
    void ReadStatusItem19(int slot) override { statusReads.fetch_add(1 + slot); }
    void AdjustTuningBlock(uint8_t *dst, const uint8_t *src, uint64_t, bool, bool) override
    {
        // Passes the 180 bytes on unchanged, so the host has no influence on the tuning values.
        std::copy(src, src + 180, dst);
        adjusted.store(true);
    }
    bool option = false;
    std::atomic<int> statusReads{0};
    std::atomic<bool> adjusted{false};
};

class CaptureSetup : public StandInWorld
{
protected:
    // Writes the baseline parameter block that deviceSetUp's expected calls are derived from. A
    // rule of the table changes single fields afterwards, so a changed value here has to be
    // followed there.
    void SetUp() override
    {
        StandInWorld::SetUp();
        uint8_t *p = session.GetParamData();
        B::Put<uint32_t>(p, 4, 2240);
        B::Put<uint16_t>(p, 10, 1650);
        B::Put<uint16_t>(p, 12, 2500);
        B::Put<uint64_t>(p, 16, 100000000);
        // The F sits in bits 32-35, the four bits that drop out when the upper bits move down: the
        // expected mask is 0x0ABC000012345678. A mask passed on unchanged or shifted as a whole
        // would give another number.
        B::Put<uint64_t>(p, 32, 0xABC0000F12345678ull);
        p[28] = 0;
        // The digits differ so that a swap would show: 5 from this byte, then 7 and 9 from the
        // next, are the values of the first three paSetDDRParam calls expected.
        p[48] = 0x35;
        p[49] = 0x97;
        p[56] = 0;
        p[57] = 0;
        p[357] = 0;
    }

    // Runs a demo capture over the slots to its set-up's end and stops it; the calls recorded.
    std::vector<std::string> runSetUp(std::vector<int> slotList)
    {
        // The capture gets a list ended by -1 and the negated number of slots: {3} becomes {3, -1}
        // with -1, and {0, 1} becomes {0, 1, -1} with -2. The list is a local copy that lives
        // until join has returned.
        slotList.push_back(-1);
        auto *c = new PACapture(slotList.data(), -int(slotList.size() - 1), &session, nullptr, PACapture::kAnalyser,
                                nullptr, nullptr, &host);
        start(c);
        // Index size - 2 is the last real slot, as the final entry is the -1. Its read queue is
        // the last call the order tests compare, so stopping before it could cut the sequence
        // short.
        EXPECT_TRUE(waitForCall("paInitReadQueue(" + std::to_string(slotList[slotList.size() - 2])));
        c->Stop(false);
        EXPECT_TRUE(join());
        // Taken after join, so the calls of the shutdown are included as well.
        return standIn.calls();
    }

    // Both end calls are included and matched by prefix. If the closing call never comes, the
    // result runs on to the last call, and a comparison with the expected list fails instead of
    // passing on a part.
    static std::vector<std::string> between(const std::vector<std::string> &calls, const std::string &from,
                                            const std::string &to)
    {
        std::vector<std::string> out;
        bool on = false;
        for (const std::string &c : calls) {
            if (c.rfind(from, 0) == 0)
                on = true;
            if (on)
                out.push_back(c);
            if (on && c.rfind(to, 0) == 0)
                break;
        }
        return out;
    }
    // Compares the whole text, arguments included, whereas between matches prefixes. An expected
    // string must therefore be complete down to its closing bracket.
    static bool has(const std::vector<std::string> &calls, const std::string &call)
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    TestHost host;
};

// Lists the calls the baseline block leads to for slot s, in the order they must come. The tests
// compare it as a whole, so the repeated calls, such as the second paSetPassCnt and the later
// paSetDDRParam values, belong to the sequence. The offset 12 threshold, 2500, is expected for
// index 1 only; indexes 0, 2 and 3 take the 1650 of offset 10.
std::vector<std::string> deviceSetUp(int s, const std::string &fan)
{
    const std::string a = "(" + std::to_string(s);
    return {
        "paSetSchmittEnable" + a + ",0)",
        "paSetGlitchFilter" + a + ",0,0,0)",
        "paSetSampleRate" + a + ",100000000)",
        "paSetLAThresholdEx" + a + ",1650,0)",
        "paSetLAThresholdEx" + a + ",2500,1)",
        "paSetLAThresholdEx" + a + ",1650,2)",
        "paSetLAThresholdEx" + a + ",1650,3)",
        "paSetPassCnt" + a + ",0)",
        "paSetTrigDelay" + a + ",0)",
        "paSendCmd" + a + ",6,0,0)",
        "paEnableExtPin" + a + ",0)",
        // Bits 36-63 move down to 32-59.
        "paSetChMaskLo" + a + "," + std::to_string(0x0ABC000012345678ull) + ")",
        "paSetChMaskHi" + a + ",0)",
        "paSetDDRParam" + a + ",0,5)",
        "paSetDDRParam" + a + ",2,7)",
        "paSetDDRParam" + a + ",3,9)",
        "paSetInfo" + a + ",4114," + fan + ")",
        "paSetDDRParam" + a + ",3,0)",
        "paSetDDRParam" + a + ",2,4)",
        "paEnablePureLAMode" + a + ",0)",
        "paEnableLAMode" + a + ",0)",
        "paEnableNoPAMode" + a + ",0)",
        "paSetVoltDetect" + a + ",0)",
        "paSetFreqOut" + a + ",0)",
        "paSetTrigIn" + a + ",0)",
        "paSetStateMode" + a + ",1,3)",
        "paSetStateMode" + a + ",0,2)",
        "paSetBlockSize" + a + ",4096)",
        "paSetTimeOutValue" + a + ",0)",
        "paSetPassCnt" + a + ",0)",
        "paSetWatchDog" + a + ",0)",
        "laSetTrigState" + a + ",0)",
        "paSendCmd" + a + ",1,p,4)",
    };
}

TEST_F(CaptureSetup, OneDeviceInOrderThenItsReadQueue)
{
    const auto calls = runSetUp({3});
    const std::string fan = std::to_string(FanControlLevel());
    auto want = deviceSetUp(3, fan);
    want.push_back("paInitReadQueue(3,4096,32768)");
    EXPECT_EQ(between(calls, "paSetSchmittEnable(3", "paInitReadQueue(3"), want);
    EXPECT_EQ(host.statusReads.load(), 4);   // once, for slot 3
    // The end: the queue stopped and closed, the watchdog on again.
    const auto tail = callsAfter("paStop(3)");
    EXPECT_TRUE(has(tail, "paCloseReadQueue(3)"));
    EXPECT_TRUE(has(tail, "paSetWatchDog(3,1)"));
}

TEST_F(CaptureSetup, TwoDevicesOneAfterTheOtherThenBothQueues)
{
    const auto calls = runSetUp({0, 1});
    const std::string fan = std::to_string(FanControlLevel());
    auto want = deviceSetUp(0, fan);
    const auto second = deviceSetUp(1, fan);
    want.insert(want.end(), second.begin(), second.end());
    // Both queues come after both device set-ups, so opening slot 0's queue before slot 1 is
    // configured would fail the comparison.
    want.push_back("paInitReadQueue(0,4096,32768)");
    want.push_back("paInitReadQueue(1,4096,32768)");
    EXPECT_EQ(between(calls, "paSetSchmittEnable(0", "paInitReadQueue(1"), want);
}

// One row of the table: prepare alters the baseline block, the host or the module's record, then
// every string in present must occur among the calls and none in absent may. Order and number of
// occurrences are not checked.
struct SetUpRule
{
    const char *name;
    std::function<void(uint8_t *param, TestHost &host)> prepare;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class SetUpRules : public CaptureSetup, public ::testing::WithParamInterface<SetUpRule>
{
};

TEST_P(SetUpRules, CallsFollowTheParameterBlock)
{
    // SetUp has already written the baseline, and the capture is not yet constructed, so the row's
    // changes win and are in place when it starts.
    GetParam().prepare(session.GetParamData(), host);
    const auto calls = runSetUp({0});
    for (const std::string &c : GetParam().present)
        EXPECT_TRUE(has(calls, c)) << c;
    for (const std::string &c : GetParam().absent)
        EXPECT_FALSE(has(calls, c)) << c;
}

// Sets the id together with byte 28, since the rows check the two in combination. With that byte
// at 1, the ids 850, 860, 0x210060E and 0x310060E expect the full mask and paEnableLAMode 1, while
// 2240 expects neither. The id is captured by value because the lambda outlives this call.
auto logicId(uint32_t id)
{
    return [id](uint8_t *p, TestHost &) {
        B::Put<uint32_t>(p, 4, id);
        p[28] = 1;
    };
}

// All 64 bits set, which shows that the block's own mask is not used.
const std::string kAllOnes = "paSetChMaskLo(0," + std::to_string(~uint64_t(0)) + ")";

// Each row changes only what its rule depends on, often on both sides of a limit. For
// over-sampling the baseline gives 4, and two doublings bring it down to 2. OptionBits sets 0x86,
// that is bits 1, 2 and 7, and expects three calls to turn from 0 to 1. The row's name becomes
// part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, SetUpRules,
    ::testing::Values(
        SetUpRule{"Id850", logicId(850), {kAllOnes, "paEnablePureLAMode(0,1)", "paEnableLAMode(0,1)"}, {}},
        SetUpRule{"Id860", logicId(860), {kAllOnes, "paEnablePureLAMode(0,1)", "paEnableLAMode(0,1)"}, {}},
        SetUpRule{"Id210060E", logicId(0x210060E), {kAllOnes, "paEnablePureLAMode(0,1)", "paEnableLAMode(0,1)"}, {}},
        SetUpRule{"Id310060E", logicId(0x310060E), {kAllOnes, "paEnablePureLAMode(0,1)", "paEnableLAMode(0,1)"}, {}},
        SetUpRule{"OtherIdIncludeWaveform", logicId(2240), {"paEnablePureLAMode(0,1)", "paEnableLAMode(0,0)"},
                  {kAllOnes}},
        SetUpRule{"TwoGHzDoubleRateShiftsByFour",
                  [](uint8_t *p, TestHost &) {
                      // At exactly 2 GHz the whole mask moves down by four bits, giving
                      // 0x0ABC0000F1234567: the F is kept and the lowest digit, 8, is lost.
                      B::Put<uint64_t>(p, 16, 2000000000);
                      p[56] = 1;
                  },
                  {"paSetChMaskLo(0," + std::to_string(0xABC0000F12345678ull >> 4) + ")"}, {}},
        SetUpRule{"JustBelowTwoGHzMovesTheHighBits",
                  [](uint8_t *p, TestHost &) {
                      // One hertz less with the same byte 56 brings back the baseline's mask, so
                      // the rate alone decides between the two rows.
                      B::Put<uint64_t>(p, 16, 1999999999);
                      p[56] = 1;
                  },
                  {"paSetChMaskLo(0," + std::to_string(0x0ABC000012345678ull) + ")"}, {}},
        SetUpRule{"Threshold9999Unchanged10000Raised",
                  [](uint8_t *p, TestHost &) {
                      // Both sides of the limit in one run: 9999 passes unchanged, while 10000 is
                      // sent as 100000, ten times the value.
                      B::Put<uint16_t>(p, 10, 9999);
                      B::Put<uint16_t>(p, 12, 10000);
                  },
                  {"paSetLAThresholdEx(0,9999,0)", "paSetLAThresholdEx(0,100000,1)", "paSetLAThresholdEx(0,9999,3)"},
                  {}},
        SetUpRule{"SchmittEightGroups",
                  [](uint8_t *p, TestHost &) {
                      // With this byte set, the thresholds come from eight 32-bit values at
                      // offsets 360 to 388. Group 7, for example, reads 1007 from 388, and the
                      // 1650 at offset 10 must no longer be sent for group 0.
                      p[357] = 1;
                      for (int i = 0; i < 8; ++i)
                          B::Put<int32_t>(p, 360 + 4 * i, 1000 + i);
                  },
                  {"paSetSchmittEnable(0,1)", "paSetLAThresholdEx(0,1000,0)", "paSetLAThresholdEx(0,1007,7)"},
                  {"paSetLAThresholdEx(0,1650,0)"}},
        SetUpRule{"OverSamplingRatio1", [](uint8_t *, TestHost &) {}, {"paSetDDRParam(0,2,4)"}, {}},
        SetUpRule{"OverSamplingRatio1WithOption", [](uint8_t *, TestHost &h) { h.option = true; },
                  {"paSetDDRParam(0,2,5)"}, {"paSetDDRParam(0,2,4)"}},
        // 750 MHz over the 250 MHz trigger clock: ratio 3, two doublings.
        SetUpRule{"OverSamplingRatio3", [](uint8_t *p, TestHost &) { B::Put<uint64_t>(p, 16, 750000000); },
                  {"paSetDDRParam(0,2,2)"}, {"paSetDDRParam(0,2,4)"}},
        SetUpRule{"Id2000PassCount", [](uint8_t *p, TestHost &) { B::Put<uint32_t>(p, 4, 2000); },
                  {"paSetPassCnt(0,16711681)", "paSetDDRParam(0,4,32)"}, {}},
        SetUpRule{"Id210044CPassCount", [](uint8_t *p, TestHost &) { B::Put<uint32_t>(p, 4, 0x210044C); },
                  {"paSetPassCnt(0,16711681)", "paSetDDRParam(0,4,32)"}, {}},
        SetUpRule{"OtherIdNoPassCount", [](uint8_t *, TestHost &) {}, {}, {"paSetPassCnt(0,16711681)"}},
        SetUpRule{"OptionBits",
                  [](uint8_t *p, TestHost &) { p[56] = 0x86; },
                  {"paSetVoltDetect(0,1)", "paSetFreqOut(0,1)", "paSetTrigIn(0,1)"}, {}},
        SetUpRule{"TuningBlock", [](uint8_t *p, TestHost &) { p[57] = 1; }, {"paTuningParam(0,0,p)"}, {}},
        SetUpRule{"NegativeBlockLengthIsItsSize",
                  [](uint8_t *, TestHost &) { moduleRecord().fwConfigResult = -4; }, {"paSendCmd(0,1,p,4)"},
                  {"paSendCmd(0,1,p,-4)"}}),
    [](const ::testing::TestParamInfo<SetUpRule> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pacapture_test
