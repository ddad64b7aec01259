// The analyser's 32-channel side of the settings record: channels from 32 up are refused by
// every setter, channels below act as on the full record.
#include "common/scope/LaCtrlPanelParam.h"

#include <gtest/gtest.h>

namespace {

// Builds a record whose volt/div list runs from largest to smallest. The offset lists run parallel
// to it, so one index serves all of them: index 3 is 1000000 with limits of ±15000000 and a step
// of 100000.
LaCtrlPanelParam seriesRecord()
{
    LaCtrlPanelParam p;
    for (int64_t s : {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000}) {
        p.listVoltDiv << s;
        const int64_t o = s >= 2000000 ? 150000000 : s >= 200000 ? 15000000 : 1500000;
        p.listOffsetMax << o;
        p.listOffsetMin << -o;
        p.listOffsetStep << s / 10;
    }
    // Fills one channel more than the analyser takes, so channel 32 holds settings as usable as
    // those of channel 31. A refusal there then comes from the channel number and not from an
    // empty volt/div or probe factor.
    for (int ch = 0; ch < LaCtrlPanelParam::kLaChannels + 1; ++ch) {
        p.i64VoltDiv[ch] = 1000000;
        p.dbProbeFactor[ch] = 1.0;
        p.iProbeType[ch] = 0;
        p.dbPosition[ch] = 0.0;
    }
    return p;
}

} // namespace

TEST(LaCtrlPanelParam, StartsWithThirtyTwoChannels)
{
    EXPECT_EQ(LaCtrlPanelParam().iChannelCount, 32);
}

TEST(LaCtrlPanelParam, RefusesChannelsFromThirtyTwoUp)
{
    // Takes the first refused number, its neighbour, the last index of the arrays and a negative
    // one. -1 is left out because the setters read it as the current channel.
    for (int ch : {32, 33, 255, -2}) {
        LaCtrlPanelParam p = seriesRecord();
        const LaCtrlPanelParam before = p;
        // SetOffset and SetProbe take no channel argument and work on iCurChannel, so the refused
        // number has to be placed there for them to meet it.
        p.iCurChannel = ch;
        EXPECT_EQ(p.SetChannelOn(ch, false), 0u) << ch;
        EXPECT_EQ(p.SetVoltDiv(0, ch), 0u) << ch;
        EXPECT_EQ(p.StepVoltDiv(1, ch), 0u) << ch;
        EXPECT_EQ(p.StepOffset(1, ch), 0u) << ch;
        EXPECT_EQ(p.SetOffset(1.0), 0u) << ch;
        EXPECT_EQ(p.SetProbe(0, 10.0), 0u) << ch;
        // A return of 0 alone would not show that the record was left as it was, so the stored
        // values are compared too. -2 has no array element to compare.
        if (ch >= 0) {
            EXPECT_EQ(p.i64ChannelWord[ch], before.i64ChannelWord[ch]);
            EXPECT_EQ(p.i64VoltDiv[ch], before.i64VoltDiv[ch]);
            EXPECT_EQ(p.dbPosition[ch], before.dbPosition[ch]);
            EXPECT_EQ(p.dbProbeFactor[ch], before.dbProbeFactor[ch]);
        }
    }
}

TEST(LaCtrlPanelParam, ChannelThirtyOneTakesEverySetter)
{
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 31;
    // Bit 0x100 of the channel word marks a channel as off. The answer is masked here because the
    // setter may report further flags beside it.
    EXPECT_EQ(p.SetChannelOn(31, false) & 0x100u, 0x100u);
    EXPECT_TRUE(p.i64ChannelWord[31] & 0x100);
    EXPECT_EQ(p.StepVoltDiv(1, -1) & 0x10u, 0x10u); // 1 V to 500 mV
    EXPECT_EQ(p.i64VoltDiv[31], 500000);
    // Raising the factor from 1 to 10 multiplies the volt/div by ten, 500000 to 5000000, so the
    // answer carries 0x10 for the volt/div besides 0x100.
    EXPECT_EQ(p.SetProbe(1, 10.0), 0x110u);
    EXPECT_EQ(p.i64VoltDiv[31], 5000000);
    // Positions are held in divisions. A step is a tenth of the volt/div in this record, so one
    // step up from 0 gives 0.1 at whatever volt/div the lines above have left.
    EXPECT_EQ(p.StepOffset(1, 31), 0x20u);
    EXPECT_DOUBLE_EQ(p.dbPosition[31], 0.1);
    // SetOffset replaces the position: the result is -1.5, not the 0.1 from before with -1.5
    // added.
    EXPECT_EQ(p.SetOffset(-1.5), 0x20u);
    EXPECT_DOUBLE_EQ(p.dbPosition[31], -1.5);
}

// A positive step goes towards the end of the list, to smaller values, and a negative one towards
// its start. Beyond either end there is no entry, so the step answers 0 and the volt/div stays put
// rather than wrapping round.
TEST(LaCtrlPanelParam, ListEndsChangeNothing)
{
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 3;
    p.i64VoltDiv[3] = 100000; // the smallest step of the list
    EXPECT_EQ(p.StepVoltDiv(1, -1), 0u);
    p.i64VoltDiv[3] = 10000000; // the largest
    EXPECT_EQ(p.StepVoltDiv(-1, -1), 0u);
    EXPECT_EQ(p.i64VoltDiv[3], 10000000);
}

// Each setter answers as the oscilloscope's record does with its validation bits clear, the
// re-arm bit always set where that record sets it; with the bits set, the analyser still does.
TEST(LaCtrlPanelParam, FlagsAreTheScopeRecordsWithTheRearmBitAlways)
{
    using Setter = uint32_t (*)(CtrlPanelParam &, bool analyser);
    // The static type of the reference picks which record's setter runs, so both paths can use the
    // same kind of object. The casts are valid because every object passed in below is a
    // LaCtrlPanelParam. The lambdas capture nothing, which lets them convert to the plain function
    // pointer Setter.
    const std::pair<const char *, Setter> setters[] = {
        {"volt/div", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).SetVoltDiv(2, 31) : p.SetVoltDiv(2, 31); }},
        {"volt/div step", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).StepVoltDiv(1, 31) : p.StepVoltDiv(1, 31); }},
        {"sample rate", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).SetSampleRate(10000000) : p.SetSampleRate(10000000); }},
        {"record length", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).SetRecordLength(1 << 30) : p.SetRecordLength(1 << 30); }},
        {"channel off", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).SetChannelOn(31, false) : p.SetChannelOn(31, false); }},
        {"probe", [](CtrlPanelParam &p, bool a) { return a ? static_cast<LaCtrlPanelParam &>(p).SetProbe(1, 10.0) : p.SetProbe(31, 1, 10.0); }},
    };
    for (const auto &[name, set] : setters) {
        LaCtrlPanelParam scope = seriesRecord(), la = seriesRecord();
        for (LaCtrlPanelParam *p : {&scope, &la}) {
            // The oscilloscope's SetProbe is told channel 31, while the analyser's takes the
            // current channel. Both reach the same one through this line.
            p->iCurChannel = 31;
            p->listSampleRate = {1000000, 10000000, 100000000};
            p->listRecordLength = {1000, 10000, 100000};
            p->i64SampleRate = 1000000;
            p->i64RecordLength = 1000;
            p->i64MemorySize = int64_t(1) << 40;
        }
        // The bits go to the analyser's record alone; the scope record keeps them clear and so
        // gives the flags to expect.
        la.uModeFlags = ModeFlag::kValidation | ModeFlag::kValidationFreeRun;
        const uint32_t expected = set(scope, false);
        const uint32_t got = set(la, true);
        // Without this check two refusals, 0 and 0, would count as agreement.
        EXPECT_NE(expected, 0u) << name;
        EXPECT_EQ(got, expected) << name;
        EXPECT_EQ(la.uModeFlags, ModeFlag::kValidation | ModeFlag::kValidationFreeRun) << name;
        // The counter-check needs a fresh record, since the setter has already changed the other
        // two and a second identical call might find nothing to change.
        if (expected & ChangeFlag::kRearm) {
            // The oscilloscope in a validation mode would not re-arm.
            LaCtrlPanelParam validating = seriesRecord();
            validating.iCurChannel = 31;
            validating.listSampleRate = {1000000, 10000000, 100000000};
            validating.listRecordLength = {1000, 10000, 100000};
            validating.i64SampleRate = 1000000;
            validating.i64RecordLength = 1000;
            validating.i64MemorySize = int64_t(1) << 40;
            validating.uModeFlags = ModeFlag::kValidation | ModeFlag::kValidationFreeRun;
            EXPECT_EQ(set(validating, false) & ChangeFlag::kRearm, 0u) << name;
        }
    }
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 31;
    EXPECT_EQ(p.SetVoltDiv(2, 31), 0x80000010u);
    EXPECT_EQ(p.SetVoltDiv(2, 32), 0u);
}

TEST(LaCtrlPanelParam, AProbeOfTenScalesTheListStep)
{
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 4;
    p.i64VoltDiv[4] = p.listVoltDiv[5];
    // 272 is 0x110, the pair of flags for probe and volt/div. The volt/div goes from 200000 to
    // 2000000.
    EXPECT_EQ(p.SetProbe(1, 10.0), 272u);
    EXPECT_EQ(p.i64VoltDiv[4], p.listVoltDiv[5] * 10);
    // The result is 1000 divided by the factor: 1000 / 10 is 100 and 1000 / 0.1 is 10000.
    EXPECT_DOUBLE_EQ(LaCtrlPanelParam::InverseProbeFactor(10), 100);
    EXPECT_DOUBLE_EQ(LaCtrlPanelParam::InverseProbeFactor(0.1), 10000);
}
