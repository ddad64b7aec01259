// The setters' clamps and change flags, against a four-channel instrument's tables.
#include "common/scope/TrigParamStandard.h"
#include "common/scope/tests/ScopeDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Checks that the setters clamp their arguments, re-fit the values that depend on them and return
// the right change flags. A table of cases goes through one loop: take a fresh record from
// ScopeDevice(), prepare it, make one call, compare the flags, then look at the fields. Later
// tests compare saved bytes to show that refused calls change nothing, and turn persistence on and
// off to show that the earlier settings return. Times are in picoseconds across ten divisions, so
// points divided by sample rate and by ten give the expected time/div.
struct RuleCase
{
    // Printed with a failing flag comparison and as the trace for the field checks, since the loop
    // gives no other hint which case failed.
    const char *what;
    std::function<void(CtrlPanelParam &)> setup;
    // The call under test. Where just some of the bits matter, the lambda masks the result itself,
    // so flags then holds the masked value.
    std::function<uint32_t(CtrlPanelParam &)> act;
    uint32_t flags;
    // May be nullptr when the flags alone decide the case; the loop tests it before calling.
    std::function<void(const CtrlPanelParam &)> check;
};

// Stands in for an empty setup. The loop calls setup without testing it, and calling an empty
// std::function would throw.
void Nothing(CtrlPanelParam &) {}

} // namespace

// Some expected numbers, traced: the first hold-off step is a tenth of a division, 10 us at 100
// us/div. At 1 ns/div a tenth would be 100 ps, so the least value of 60 ns (60000) applies
// instead. At 10 s, which is 10000000000000, a step up has nowhere to go and returns 0. While
// running, the horizontal position stops at 5 x 100 us = 500000000 on the positive side.
TEST(SettingsRules, EdgeCasesAndTheirFlags)
{
    // In the time-base cases 0x1 marks time/div, 0x2 the sample rate and 0x4 the record length;
    // among the channel cases 0x10 is volt/div and 0x20 the position. 0x80000000 asks for a
    // re-arm, which is why acquisition mode returns 0x80000080 normally but plain 0x80 in
    // validation mode.
    const RuleCase cases[] = {
        {"record length below the list goes to its first entry", Nothing,
         [](CtrlPanelParam &p) { return p.SetRecordLength(7); }, 0x80000006,
         [](const CtrlPanelParam &p) {
             // 7 is under the smallest entry, so the request is raised to 1000 instead of being
             // refused.
             EXPECT_EQ(p.i64RecordLength, 1000);
             // In time/div mode the rate gives way: 1000 points over 10 x 100 us, or 1 ms, need 1
             // MS/s.
             EXPECT_EQ(p.i64SampleRate, 1000000);
             // Time/div is kept, so the flags hold 0x4 and 0x2 but not 0x1. With iHorzMode 0, two
             // cases further on, it is the other way round: 100,000 points at the kept 10 MS/s
             // last 10 ms, which makes 1 ms/div.
             EXPECT_EQ(p.i64TimeDiv, 100000000);
         }},
        {"record length already set", Nothing, [](CtrlPanelParam &p) { return p.SetRecordLength(10000); }, 0, nullptr},
        {"record length without time/div mode re-fits time/div",
         [](CtrlPanelParam &p) { p.iHorzMode = 0; },
         [](CtrlPanelParam &p) { return p.SetRecordLength(100000); }, 0x80000005,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TimeDiv, 1000000000); }},
        {"two channels, 8 bits, 8 GB, digital on: 250,000,000 points",
         [](CtrlPanelParam &p) {
             // A set 0x100 bit means the channel is off, so this and the next line leave channels
             // 0 and 1 on.
             p.i64ChannelWord[2] |= 0x100;
             p.i64ChannelWord[3] |= 0x100;
             p.bDigitalOn = 1;
             // Outside time/div mode the new length re-fits time/div as well; the call masks its
             // result to 0x4 so that this case judges the length alone.
             p.iHorzMode = 0;
         },
         [](CtrlPanelParam &p) { return p.SetRecordLength(1000000000) & 0x4; }, 0x4,
         [](const CtrlPanelParam &p) {
             // Read after the call, with the two channels and the digital inputs as set up, so the
             // list's end shows the limit for just this state.
             EXPECT_EQ(p.GetRecordLengthList().last(), 250000000);
             // The request for 1,000,000,000 points falls back to that last entry.
             EXPECT_EQ(p.i64RecordLength, 250000000);
         }},
        {"hold-off up from 0 at 100 us/div", Nothing, [](CtrlPanelParam &p) { return p.StepTrigHoldoff(1); },
         0x80002000, [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TrigHoldoff, 10000000); }},
        {"hold-off up from 0 at 1 ns/div", [](CtrlPanelParam &p) { p.i64TimeDiv = 1000; },
         [](CtrlPanelParam &p) { return p.StepTrigHoldoff(1); }, 0x80002000,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TrigHoldoff, 60000); }},
        {"hold-off down below the least is off", [](CtrlPanelParam &p) { p.i64TrigHoldoff = 10000000; },
         [](CtrlPanelParam &p) { return p.StepTrigHoldoff(-1); }, 0x80002000,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TrigHoldoff, 0); }},
        {"hold-off up stops at 10 s", [](CtrlPanelParam &p) { p.i64TrigHoldoff = 10000000000000; },
         [](CtrlPanelParam &p) { return p.StepTrigHoldoff(1); }, 0, nullptr},
        {"position while running: five divisions", Nothing,
         [](CtrlPanelParam &p) { return p.SetHorzPos(1000000000000000); }, 0x2008,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64HorzPos, 500000000); }},
        {"position while running: at least -50 s", Nothing,
         [](CtrlPanelParam &p) { return p.SetHorzPos(std::numeric_limits<int64_t>::min()); }, 0x2008,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64HorzPos, -50000000000000); }},
        {"position while stopped: the acquisition's limits",
         [](CtrlPanelParam &p) {
             // Stopping matters here: while running, the limit would be five divisions and 900
             // would pass unchanged.
             p.iRunState = 0;
             // With these limits the request for 900 ends at 200, the upper one.
             p.SetHorzPosLimits(-100, 200);
         },
         [](CtrlPanelParam &p) { return p.SetHorzPos(900); }, 0x2008,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64HorzPos, 200); }},
        {"position in roll mode: never negative", [](CtrlPanelParam &p) { p.uModeFlags = ModeFlag::kRoll; },
         [](CtrlPanelParam &p) { return p.SetHorzPos(-5); }, 0, nullptr},
        {"acquisition mode outside validation", Nothing, [](CtrlPanelParam &p) { return p.SetAcquireMode(0x200); },
         0x80000080, nullptr},
        {"acquisition mode in validation mode: no re-arm", [](CtrlPanelParam &p) { p.uModeFlags = 0x10; },
         [](CtrlPanelParam &p) { return p.SetAcquireMode(0x200); }, 0x80, nullptr},
        {"average count in validation free run: no re-arm", [](CtrlPanelParam &p) { p.uModeFlags = 0x20; },
         [](CtrlPanelParam &p) { return p.SetAverageCount(16); }, 0x80, nullptr},
        {"math volt/div of item 1", Nothing, [](CtrlPanelParam &p) { return p.SetMathVoltDiv(0, 1); }, 0, nullptr},
        {"math volt/div of the current item clamps its position",
         [](CtrlPanelParam &p) { p.listMathItem[0].dbPosition = 50; },
         [](CtrlPanelParam &p) { return p.SetMathVoltDiv(12, -1); }, 0x80020000,
         [](const CtrlPanelParam &p) {
             // An item of -1 means the current one, here item 0. The case before it names item 1
             // and gets 0 back, with no change flagged.
             EXPECT_EQ(p.listMathItem[0].i64VoltDiv, 1000);
             // The setup writes 50 straight into the field, past any setter, so the clamp to 10
             // must come from the volt/div change itself.
             EXPECT_EQ(p.listMathItem[0].dbPosition, 10.0);
         }},
        {"time/div whose rate stays", Nothing, [](CtrlPanelParam &p) { return p.SetTimeDiv(100000000); }, 0x1,
         nullptr},
        {"time/div not in the list", Nothing, [](CtrlPanelParam &p) { return p.SetTimeDiv(123); }, 0, nullptr},
        {"time/div with a new rate", Nothing, [](CtrlPanelParam &p) { return p.SetTimeDiv(1000000); }, 0x80000003,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64SampleRate, 1000000000); }},
        {"top rate keeps a shorter time/div and interpolates",
         [](CtrlPanelParam &p) {
             // A million points at 1 GS/s last 1 ms, which would fit 100 us/div, far longer than
             // the 1 ns/div set on the next line.
             p.i64RecordLength = 1000000;
             p.i64TimeDiv = 1000;
         },
         [](CtrlPanelParam &p) { return p.SetSampleRate(1000000000); }, 0x80000002,
         [](const CtrlPanelParam &p) {
             // The shorter time/div survives the rate change, hence 0x80000002 without the 0x1
             // bit.
             EXPECT_EQ(p.i64TimeDiv, 1000);
             // The effective rate is twice the real 1 GS/s; the extra points come from
             // interpolation.
             EXPECT_EQ(p.i64EffectiveRate, 2000000000);
         }},
        {"rate not in the list", Nothing, [](CtrlPanelParam &p) { return p.SetSampleRate(3); }, 0, nullptr},
        {"rate step down", Nothing, [](CtrlPanelParam &p) { return p.StepSampleRate(1); }, 0x80000003,
         [](const CtrlPanelParam &p) {
             // Rates are listed largest first, so a step of +1 goes down, from 10 to 5 MS/s.
             EXPECT_EQ(p.i64SampleRate, 5000000);
             // The 10,000 points now last 2 ms, so time/div doubles to 200 us.
             EXPECT_EQ(p.i64TimeDiv, 200000000);
         }},
        {"wheel in to the next real rate", Nothing, [](CtrlPanelParam &p) { return p.WheelTimeDiv(true); },
         0x80000003,
         [](const CtrlPanelParam &p) {
             // Zooming in looks for the next higher rate in the list rather than the next time/div
             // step, going from 10 to 25 MS/s.
             EXPECT_EQ(p.i64SampleRate, 25000000);
             // 10,000 points at 25 MS/s last 400 us, giving 40 us/div, a value between the usual
             // 1-2-5 steps.
             EXPECT_EQ(p.i64TimeDiv, 40000000);
         }},
        {"time/div step up", Nothing, [](CtrlPanelParam &p) { return p.StepTimeDiv(1); }, 0x80000003,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TimeDiv, 200000000); }},
        {"time/div at least", Nothing, [](CtrlPanelParam &p) { return p.SetTimeDivAtLeast(150000000); }, 0x80000003,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64TimeDiv, 200000000); }},
        {"channel off changes the count", Nothing, [](CtrlPanelParam &p) { return p.SetChannelOn(0, false); },
         0x107,
         [](const CtrlPanelParam &p) {
             // Off is stored as a set bit, so a channel that was just turned off tests true here.
             EXPECT_TRUE(p.i64ChannelWord[0] & 0x100);
             // The panel mask must drop the channel too. The 0x7 in the expected flags covers
             // length, rate and time/div, which can all move when the channel count changes.
             EXPECT_EQ(p.iPanelMask[0], 0);
         }},
        {"channel on in roll and demo mode",
         [](CtrlPanelParam &p) {
             // The channel must start off, or turning it on would be no change.
             p.i64ChannelWord[1] |= 0x100;
             p.uModeFlags = ModeFlag::kRoll;
             // Demo mode brings in the 0x800 bit, the one the demo signal setters return. The call
             // masks the result, so other bits are left untested here.
             p.bDemo = 1;
         },
         [](CtrlPanelParam &p) { return p.SetChannelOn(1, true) & 0x80000906; }, 0x80000906, nullptr},
        {"volt/div clamps the position", [](CtrlPanelParam &p) { p.dbPosition[2] = 11.0; },
         [](CtrlPanelParam &p) { return p.SetVoltDiv(0, 2); }, 0x80000030,
         [](const CtrlPanelParam &p) {
             // Index 0 is the largest volt/div, as the list runs largest first; that is also why
             // StepVoltDiv(1, 3) below ends at a smaller value.
             EXPECT_EQ(p.i64VoltDiv[2], 100000000);
             // The position was put at 11 by hand, out of range, and is pulled back to 10. That
             // adds 0x20 to the 0x10 for volt/div.
             EXPECT_EQ(p.dbPosition[2], 10.0);
         }},
        {"volt/div by value", Nothing, [](CtrlPanelParam &p) { return p.SetVoltDivValue(-1, 50000000); }, 0x80000010,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64VoltDiv[0], 50000000); }},
        {"volt/div step: the next entry of the largest-first list", Nothing,
         [](CtrlPanelParam &p) { return p.StepVoltDiv(1, 3); }, 0x80000010,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64VoltDiv[3], 500000); }},
        {"position clamped to the offset range", Nothing, [](CtrlPanelParam &p) { return p.SetPosition(25.0, 1); },
         0x20, [](const CtrlPanelParam &p) { EXPECT_EQ(p.dbPosition[1], 10.0); }},
        {"position step", Nothing, [](CtrlPanelParam &p) { return p.StepPosition(1, 0); }, 0x20,
         [](const CtrlPanelParam &p) { EXPECT_DOUBLE_EQ(p.dbPosition[0], 1.1); }},
        {"probe", Nothing, [](CtrlPanelParam &p) { return p.SetProbe(2, 1, 1.0); }, 0x110,
         [](const CtrlPanelParam &p) {
             // The raw setting stays at 100000 and the shown volt/div is that times the probe
             // factor, so going from factor 10 to 1 brings 1000000 down to 100000.
             EXPECT_EQ(p.i64VoltDiv[2], 100000);
             EXPECT_EQ(p.iProbeType[2], 1);
         }},
        {"trigger type sets the protocol flag", Nothing, [](CtrlPanelParam &p) { return p.SetTrigType(0x2005); },
         0x80001000, [](const CtrlPanelParam &p) { EXPECT_EQ(p.bProtocolTrig, 1); }},
        {"trigger level without an object", Nothing, [](CtrlPanelParam &p) { return p.SetTrigLevel(0, 5); },
         0x80002000, nullptr},
        {"digital on", Nothing, [](CtrlPanelParam &p) { return p.SetDigitalChOn(true); }, 0x84,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.bDigitalOn, 1); }},
        {"linked level bars", [](CtrlPanelParam &p) { p.wCursorFlags[1] = 0x1000; },
         [](CtrlPanelParam &p) { return p.SetHBarCursor(1, 0, 1.5f); }, 0x400,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.fHBar2[1], 2.5f); }},
        {"time bar 2", Nothing, [](CtrlPanelParam &p) { return p.SetVBarCursor(3, 1, 7); }, 0x400,
         [](const CtrlPanelParam &p) {
             // The second argument picks the bar: 1 is bar 2, 0 is bar 1.
             EXPECT_EQ(p.i64VBar2[3], 7);
             // Bar 1 keeps its place because the bars are not linked here. In the linked case
             // above, flag 0x1000 carries bar 2 along, ending 1.0 above bar 1.
             EXPECT_EQ(p.i64VBar1[3], -50000000);
         }},
        {"cursor set outside the panels", Nothing, [](CtrlPanelParam &p) { return p.SetVBarCursor(4, 0, 7); }, 0,
         nullptr},
        {"demo frequency with a channel selects it", Nothing,
         [](CtrlPanelParam &p) { return p.SetDemoFrequency(-5, 3); }, 0x800,
         [](const CtrlPanelParam &p) {
             // A negative frequency is raised to 0, while the offset case below may go to -1.
             EXPECT_EQ(p.listDemoSignal[3].i64Frequency, 0);
             // Naming a channel also makes it the current one. A channel of -1, as in the
             // amplitude case, uses the current channel instead, and 1000000 steps by 100000 to
             // 1100000.
             EXPECT_EQ(p.iCurChannel, 3);
         }},
        {"demo amplitude steps by the second digit", Nothing,
         [](CtrlPanelParam &p) { return p.StepDemoAmplitude(1, -1); }, 0x800,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.listDemoSignal[0].i64Amplitude, 1100000); }},
        {"demo frequency stepped below 1 is 0", [](CtrlPanelParam &p) { p.listDemoSignal[0].i64Frequency = 1; },
         [](CtrlPanelParam &p) { return p.StepDemoFrequency(-1, 0); }, 0x800,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.listDemoSignal[0].i64Frequency, 0); }},
        {"demo offset may go negative", Nothing, [](CtrlPanelParam &p) { return p.StepDemoOffset(-1, 0); }, 0x800,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.listDemoSignal[0].i64Offset, -1); }},
        {"zoom view", Nothing, [](CtrlPanelParam &p) { return p.SetZoomView(2); }, 0x300, nullptr},
        {"validation mode", Nothing, [](CtrlPanelParam &p) { return p.SetValidationMode(1); }, 0xFFF8FFFF,
         [](const CtrlPanelParam &p) {
             // Entering validation sets both 0x10, the mode, and 0x20, its free run. The returned
             // flags are all bits but 0x70000.
             EXPECT_EQ(p.uModeFlags, 0x30u);
             EXPECT_EQ(p.iValidationMode, 1);
         }},
        {"EV run outside validation", Nothing, [](CtrlPanelParam &p) { return p.SetEVRun(true); }, 0, nullptr},
        {"run state in validation", [](CtrlPanelParam &p) { p.uModeFlags = 0x90; },
         [](CtrlPanelParam &p) { return p.SetRunState(true); }, 0x80000000,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.uModeFlags, 0x10u); }},
        {"FFT zoom in", Nothing, [](CtrlPanelParam &p) { return p.ZoomFftSpan(0.5, 0.5, true, 0); }, 1,
         [](const CtrlPanelParam &p) {
             // Zooming in halves the span of 500,000,000 about its middle: 250,000,000 less
             // 125,000,000 is the new start.
             EXPECT_EQ(p.listFftItem[0].i64StartFreq, 125000000);
             EXPECT_EQ(p.listFftItem[0].i64EndFreq, 375000000);
             // The new span of 250,000,000 over ten divisions. An FFT call on a valid item returns
             // 1 even if nothing moves, as the pan below 0 shows; an item outside the list returns
             // 0.
             EXPECT_EQ(p.listFftItem[0].i64SpanPerDiv, 25000000);
         }},
        {"FFT pan below 0 does nothing", Nothing, [](CtrlPanelParam &p) { return p.PanFftSpan(-1, 0); }, 1,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.listFftItem[0].i64StartFreq, 0); }},
        {"FFT phase offset clamped", [](CtrlPanelParam &p) { p.listFftItem[0].iVertUnit = 3; },
         [](CtrlPanelParam &p) { return p.MoveFftOffset(-10000, 0); }, 1,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.listFftItem[0].i64RefLevel[3], 270); }},
        {"FFT item outside the list", Nothing, [](CtrlPanelParam &p) { return p.MoveFftOffset(1, 1); }, 0, nullptr},
        {"roll mode", Nothing, [](CtrlPanelParam &p) { return p.SetRollMode(true); }, 0xFFFFFFFF,
         [](const CtrlPanelParam &p) {
             // Roll mode moves the rate from 10 down to 1 MS/s, the last entry of the re-made
             // list.
             EXPECT_EQ(p.i64SampleRate, 1000000);
             // 10,000 points at 1 MS/s last 10 ms, hence 1 ms/div.
             EXPECT_EQ(p.i64TimeDiv, 1000000000);
             EXPECT_EQ(p.listSampleRate.last(), 1000000);
         }},
    };
    for (const RuleCase &c : cases) {
        // A new record for each case, so no case sees what an earlier one changed and their order
        // does not matter.
        CtrlPanelParam p = ScopeDevice();
        // Must come before act: the setup may break the record's own limits on purpose so that the
        // setter has something to correct.
        c.setup(p);
        const uint32_t flags = c.act(p);
        EXPECT_EQ(flags, c.flags) << c.what << std::hex << ": 0x" << flags;
        if (c.check) {
            // The checks inside the lambdas do not name their case, so the trace adds it to their
            // failure messages.
            SCOPED_TRACE(c.what);
            c.check(p);
        }
    }
}

// A channel outside 0..255 (an argument, or a current channel a file left behind) and an
// unusable probe factor change nothing.
TEST(SettingsRules, ChannelsOutsideTheArraysAndBadProbeFactorsChangeNothing)
{
    using Act = std::function<uint32_t(CtrlPanelParam &)>;
    // An argument of -1 means the current channel, which the loop makes unusable. The other
    // entries pass a bad index directly, so both ways of reaching outside the arrays are covered.
    const std::pair<const char *, Act> acts[] = {
        {"position", [](CtrlPanelParam &p) { return p.SetPosition(1.0, -1); }},
        {"position 256", [](CtrlPanelParam &p) { return p.SetPosition(1.0, 256); }},
        {"position step", [](CtrlPanelParam &p) { return p.StepPosition(1, -1); }},
        {"channel on", [](CtrlPanelParam &p) { return p.SetChannelOn(-1, false); }},
        {"channel on -7", [](CtrlPanelParam &p) { return p.SetChannelOn(-7, false); }},
        {"volt/div", [](CtrlPanelParam &p) { return p.SetVoltDiv(0, -1); }},
        {"volt/div negative", [](CtrlPanelParam &p) { return p.SetVoltDiv(0, -2); }},
        {"volt/div value", [](CtrlPanelParam &p) { return p.SetVoltDivValue(-1, 100000000); }},
        {"volt/div step", [](CtrlPanelParam &p) { return p.StepVoltDiv(1, -1); }},
        {"probe", [](CtrlPanelParam &p) { return p.SetProbe(1, 1.0); }},
        {"demo on", [](CtrlPanelParam &p) { return p.SetDemoSignalOn(0, -1); }},
        {"demo function", [](CtrlPanelParam &p) { return p.SetDemoFunction(2, 999); }},
        {"demo offset", [](CtrlPanelParam &p) { return p.SetDemoOffset(2, -3); }},
        {"demo step", [](CtrlPanelParam &p) { return p.StepDemoFrequency(1, -1); }},
    };
    for (const auto &[what, act] : acts) {
        CtrlPanelParam p = ScopeDevice();
        // 300 lies past the last index of 255, so falling back to the current channel leads
        // nowhere either.
        p.iCurChannel = 300;
        // Comparing the saved bytes covers all that Save writes, without listing the fields one by
        // one.
        const QByteArray before = CtrlPanelParam::Save(p);
        EXPECT_EQ(act(p), 0u) << what;
        EXPECT_EQ(CtrlPanelParam::Save(p), before) << what;
    }
    // NaN fails every ordered comparison and infinity passes a plain "greater than 0" test, so
    // each needs its own entry beside zero and the negative factor.
    for (double factor : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        CtrlPanelParam p = ScopeDevice();
        EXPECT_EQ(p.SetProbe(0, 1, factor), 0u) << factor;
        EXPECT_EQ(p.dbProbeFactor[0], 10.0);
        // A volt/div of 1000000 over the kept factor of 10; a factor that slipped through would
        // show up here.
        EXPECT_EQ(p.RawVoltDiv(0), 100000);
    }
}

// Gives the record settings that persistence cannot keep, turns it on twice and off once, then
// compares with a copy taken beforehand.
TEST(SettingsRules, PersistenceOnThenOffRestoresWhatItSaved)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    auto state = std::make_shared<TrigParam_State>();
    CtrlPanelParam p = ScopeDevice();
    // Ids and objects pair up by position: 0 is the edge trigger and 5 the state trigger. Both are
    // needed, as persistence switches from one to the other and back.
    p.SetTrigParams({0, 5}, {edge, state});
    p.iAdcBits = 12;
    // iAdcBits was written directly, so the tables must be rebuilt before the later calls and the
    // copy use them.
    p.UpdateRateTables();
    p.bDigitalOn = 1;
    p.SetTrigType(5);
    // Three divisions before zero at 100 us/div: inside the limits, and not 0, so a position that
    // was lost would be noticed.
    p.SetHorzPos(-300000000);
    // Taken by value after all the setup, as SetPersistence alters p itself.
    const CtrlPanelParam before = p;

    const uint32_t on = p.SetPersistence(2, true);
    // Masked because other bits may be set as well; these are the ones that must be present.
    EXPECT_EQ(on & 0x80001284, 0x80001284u);
    EXPECT_TRUE(p.uModeFlags & ModeFlag::kPersistence);
    EXPECT_EQ(p.iPersistLevel, 2);
    EXPECT_EQ(p.iAdcBits, 8);
    // The shortest entry of the length list, as in the first case of the table above.
    EXPECT_EQ(p.i64RecordLength, 1000);
    EXPECT_EQ(p.iTrigType, 0);
    EXPECT_EQ(p.bDigitalOn, 0);
    EXPECT_EQ(p.bPersistSaved, 1);
    // The second call must not save again, or turning persistence off would bring back the reduced
    // settings instead of the user's.
    EXPECT_EQ(p.SetPersistence(3, true), 0x80001284u); // already on: nothing more

    const uint32_t off = p.SetPersistence(0, false);
    EXPECT_EQ(off & 0x80001284, 0x80001284u);
    EXPECT_FALSE(p.uModeFlags & ModeFlag::kPersistence);
    EXPECT_EQ(p.iAdcBits, before.iAdcBits);
    EXPECT_EQ(p.i64RecordLength, before.i64RecordLength);
    EXPECT_EQ(p.i64SampleRate, before.i64SampleRate);
    EXPECT_EQ(p.i64TimeDiv, before.i64TimeDiv);
    EXPECT_EQ(p.iTrigType, 5);
    EXPECT_EQ(p.bProtocolTrig, before.bProtocolTrig);
    EXPECT_EQ(p.bDigitalOn, 1);
    EXPECT_EQ(p.i64HorzPos, before.i64HorzPos);
    // The rates come from the same tables as the ADC bits, so they must be rebuilt on the way
    // back; restoring the fields alone would leave a list for 8 bits.
    EXPECT_EQ(p.listSampleRate, before.listSampleRate);
}
