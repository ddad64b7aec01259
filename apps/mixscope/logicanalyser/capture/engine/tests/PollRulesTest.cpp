// The device-memory poll rules as a table of status-block fixtures answered by the recording
// stand-in run time: each fixture gives the flag and the progress of the poll's report.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace RL = RuntimeLibraryLoader;

namespace {

// Progress values in the table are fractions of this depth, 268,435,456. It must stay a
// compile-time constant: quotients of it go in braces into 32-bit fields, which C++ allows only
// for constants that fit.
constexpr int64_t kDepth = 256ll << 20;
constexpr int kSlot = 2;

// The kind picks the block's size, the run-time call that returns it and the window's model.
enum class Kind { Logic, Series, OtherAnalog };

struct Word
{
    // A byte offset into the block, not a word index: 88 is the 23rd 32-bit word.
    int at;
    uint32_t value;
};

struct PollCase
{
    const char *name;
    Kind kind;
    std::vector<Word> words;       // over a zeroed block (the logic block starts with its magic)
    bool transitional;
    bool stopped;                  // the user's stop came before the poll
    // Compared whole, so a case must include the high bits too: 0x1000000 for the transitional
    // logic case, 0x2000000 for the stopped ones.
    int flag;
    double progress;
};

std::vector<uint8_t> Block(const PollCase &c)
{
    std::vector<uint8_t> b(c.kind == Kind::Logic ? 1024 : c.kind == Kind::Series ? 160 : 32, 0);
    if (c.kind == Kind::Logic)
        for (int i = 0; i < 8; ++i)
            qToLittleEndian<quint32>(ZUV_LaCapture::kFwInfoMagic, b.data() + 4 * i);
    if (c.kind == Kind::OtherAnalog)
        qToLittleEndian<quint32>(0x1000040u, b.data() + 20); // the converters are ready
    // Written last so that a case can replace what was set above: the busy block of the converter
    // test puts 0x1C0 at offset 20 over the ready word.
    for (const Word &w : c.words)
        qToLittleEndian<quint32>(w.value, b.data() + w.at);
    return b;
}

// The failing fixture further down uses 0x200, so the 0x20 bit alone separates good from failed.
constexpr uint32_t kGood = 0x220; // word 88: memory status good beside the check-word bits
constexpr uint32_t kArmed = 1u << 16, kTriggered = 1u << 18;

// Logic progress is the word at 40 times 16 over the depth: kDepth / 16 / 4 gives 0.25. Series
// progress is what the words at 24 and 20 leave: 1 - 1/8 - 1/8 = 0.75 once triggered. While
// waiting, the word at 20 must not count; read as -16 it would move the result by 6e-8, beyond the
// tolerance. For the other analog kind the low half of the word at 12 counts blocks of 32768 still
// to come, 8192 to the depth; before arming the high half is added, 2 + 16 = 18 blocks.
const PollCase kCases[] = {
    {"LogicArmedQuarterWritten", Kind::Logic, {{88, kGood}, {56, kArmed}, {40, kDepth / 16 / 4}}, false, false, 8, 0.25},
    {"LogicTriggered", Kind::Logic, {{88, kGood}, {56, kArmed | kTriggered}, {40, kDepth / 16 / 2}}, false, false, 9, 0.5},
    {"LogicNotArmed", Kind::Logic, {{88, kGood}}, false, false, 7, 0.0},
    {"LogicTransitional", Kind::Logic, {{88, kGood}, {56, kArmed}}, true, false, 8 | 0x1000000, 0.0},
    {"LogicFinished", Kind::Logic, {{88, kGood}, {48, 1}, {40, kDepth / 16}}, false, false, 1, 1.0},
    {"LogicStopped", Kind::Logic, {{88, kGood}, {56, kTriggered}, {40, kDepth / 32}}, false, true, 9 | 0x2000000, 0.5},
    {"SeriesWaiting", Kind::Series, {{8, 1u << 30}, {24, kDepth / 4}, {20, 0xFFFFFFF0u}}, false, false, 8, 0.75},
    {"SeriesTriggered", Kind::Series, {{8, 1u << 29}, {24, kDepth / 8}, {20, kDepth / 8}}, true, false, 9, 0.75},
    {"SeriesIdle", Kind::Series, {}, false, false, 7, 1.0},
    {"SeriesFinished", Kind::Series, {{8, 1}}, false, false, 1, 1.0},
    {"SeriesStopped", Kind::Series, {{8, 1u << 29}}, false, true, 9 | 0x2000000, 1.0},
    {"OtherNotArmed", Kind::OtherAnalog, {{12, 0x00020000u | 0x10}}, false, false, 7, 1.0 - (2.0 + 16.0) * 32768 / kDepth},
    // T = (50 x 256 MiB / 100) / 32768 - 1 = 4095 blocks after the trigger.
    {"OtherTriggeredEarly", Kind::OtherAnalog, {{12, 0x80000000u | 10}}, false, false, 9, 1.0 - 10.0 * 32768 / kDepth},
    {"OtherTriggeredLate", Kind::OtherAnalog, {{12, 0x80000000u | 4094}}, false, false, 8, 1.0 - 4094.0 * 32768 / kDepth},
    {"OtherFinished", Kind::OtherAnalog, {{12, 0x8000u}}, false, false, 1, 1.0},
};

class PollRules : public StandInCapture<::testing::TestWithParam<PollCase>>
{
protected:
    // A controller on kSlot with the configuration given.
    std::unique_ptr<ZUV_LaCapture> Controller(const LaCaptureConfig &config)
    {
        auto capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[1] = {kSlot};
        capture->setVMIndex(vm, 1);
        capture->ApplyCaptureConfig(config);
        return capture;
    }
};

} // namespace

TEST_P(PollRules, FixtureGivesFlagAndProgress)
{
    const PollCase &c = GetParam();
    window.model = c.kind == Kind::Series ? 500 : 403;
    const std::vector<uint8_t> block = Block(c);
    if (c.kind == Kind::Logic) {
        standIn.setBytes("laReadFWInfo", kSlot, block.data(), int32_t(block.size()));
        standIn.setResult("laReadFWInfo", kSlot, 1024);
    } else {
        // Keyed by 24, the call's second argument, where the logic read is keyed by the slot.
        standIn.setBytes("paGetInfo", 24, block.data(), int32_t(block.size()));
        standIn.setResult("paGetInfo", 24, 1);
    }
    auto owned = Controller(DeviceRamConfig(0xFFFF, c.kind == Kind::Logic ? 0 : 0x3));
    ZUV_LaCapture &capture = *owned;
    capture.SetMemoryDepth(kDepth);
    if (c.transitional)
        capture.CurrentTrigger().captureFlags |= kCaptureFlagTransitional;
    ASSERT_TRUE(capture.RunCapture());
    CaptureRecorder rec(capture);
    if (c.stopped)
        capture.StopCapture();
    // Drops whatever was reported up to and including the stop, so the single entry checked below
    // belongs to this one poll.
    rec.progress.clear();
    capture.on_CheckDataReady();
    ASSERT_EQ(rec.progress.size(), 1);
    EXPECT_EQ(rec.progress[0].second, c.flag);
    EXPECT_NEAR(rec.progress[0].first, c.progress, 1e-12);
    // Ready goes with a flag of exactly 1: a stopped capture, 9 | 0x2000000, is still not ready
    // after this poll.
    EXPECT_EQ(capture.IsDataReady(), c.flag == 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Google Test builds test names from these strings, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, PollRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PollCase> &info) { return std::string(info.param.name); });

// The memory-status failure ends the recording and raises its box once a capture, however many
// polls meet it.
TEST_F(PollRules, DeviceFailedBoxOncePerCapture)
{
    PollCase c{"", Kind::Logic, {{88, 0x200}, {56, kArmed}}, false, false, 0, 0};
    const std::vector<uint8_t> block = Block(c);
    standIn.setBytes("laReadFWInfo", kSlot, block.data(), int32_t(block.size()));
    auto owned = Controller(DeviceRamConfig(0xFF, 0));
    ZUV_LaCapture &capture = *owned;
    ASSERT_TRUE(capture.RunCapture());
    capture.on_CheckDataReady();
    capture.on_CheckDataReady();
    EXPECT_TRUE(capture.IsDataReady());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Device failed");
    EXPECT_EQ(dialogs.shown()[0].text,
              "Detecting device memory status failed, please contact your sales for detail information!");
    EXPECT_EQ(dialogs.shown()[0].font.family(), "Arial");
    EXPECT_EQ(dialogs.shown()[0].font.pointSize(), 9);
}

// The analog converters: ready on 0x1000040 at once; a failing status read shows its box.
TEST_F(PollRules, AdcReadyOnItsStatusWordAndUnknownWhenTheReadFails)
{
    PollCase ready{"", Kind::OtherAnalog, {}, false, false, 0, 0};
    const std::vector<uint8_t> block = Block(ready);
    standIn.setBytes("paGetInfo", 24, block.data(), int32_t(block.size()));
    standIn.setResult("paGetInfo", 24, 1);
    auto owned = Controller(DeviceRamConfig(0xFF, 1));
    ZUV_LaCapture &capture = *owned;
    // Clears the calls recorded while the controller was set up, so that the check below sees only
    // the read made by CheckAdcReady. The answers are scripted again after it.
    standIn.reset();
    standIn.setBytes("paGetInfo", 24, block.data(), int32_t(block.size()));
    standIn.setResult("paGetInfo", 24, 1);
    EXPECT_TRUE(capture.CheckAdcReady(kSlot));
    EXPECT_EQ(standIn.callsOf("paGetInfo"), (std::vector<std::string>{"paGetInfo(2,24,p)"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    standIn.setResult("paGetInfo", 24, 0);
    EXPECT_FALSE(capture.CheckAdcReady(kSlot));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Device H/W Failed");
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("\r\n(Status = Unknown)")) << qPrintable(dialogs.shown()[0].text);

    // Never ready: fifty polls a tenth of a second apart, then the code.
    standIn.setResult("paGetInfo", 24, 1);
    PollCase busy{"", Kind::OtherAnalog, {{20, 0x1C0}}, false, false, 0, 0};
    const std::vector<uint8_t> busyBlock = Block(busy);
    standIn.setBytes("paGetInfo", 24, busyBlock.data(), int32_t(busyBlock.size()));
    const qint64 before = clock.elapsedMs();
    EXPECT_FALSE(capture.CheckAdcReady(kSlot));
    // Exactly 50 x 100 ms on the scripted clock, so the last poll is followed by a wait as well;
    // 49 waits would give 4900. The box count of 2 includes the one from the failed read above.
    EXPECT_EQ(clock.elapsedMs() - before, 5000);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.endsWith("\r\n(Error Code = 0x7)")) << qPrintable(dialogs.shown()[1].text);
}
