// The standard-mode exports over a scripted controller: the waveform getters' bodies on 8-bit,
// 16-bit and math channels, the data busy while a run waits, the setters' effects on the
// settings record, and the edge trigger's replacement while a run's copy holds the old one.
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopeapi/tests/ScriptedHw.h"

#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "sim/scope/SignalModel.h"
#include "testing/ScriptedClock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <thread>

namespace {

// Each test gets a fresh core built over a ScriptedHw. It drives the core through the exported
// functions and checks the outcome against what the fixture can see directly: the record in
// hw->wave or the settings, which the tests read under settingsMutex. acquire() fills that record
// and brings one run to its end, and code() supplies the expected samples without going through an
// export.
class StdExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setAutoAdvance(true);
        hw = new ScriptedHw();
        // If this fails, core stays null. GoogleTest then skips the test body but still calls
        // TearDown.
        ASSERT_NE(DsoAPICore::createWithPort(hw, QStringLiteral("/tmp/")), nullptr);
        core = DsoAPICore::instance();
    }
    void TearDown() override
    {
        // The shutdown comes before destroy(), while there is still a core for it to act on.
        ShutdownDevice();
        DsoAPICore::destroy();
    }
    // A finished run over an acquisition made from the signal model.
    void acquire(int bits)
    {
        sim::SignalModel model;
        model[0] = sim::Wave(sim::Waveform::Sine, 0.3, 1e6);
        model[1] = sim::Wave(sim::Waveform::Dc, 0.0, 0.0, -0.2);
        sim::WaveFill fill;
        fill.mask = 0x3;
        fill.bits = bits;
        fill.samples = 1000;
        // Starting from an empty record lets one test acquire twice, as the raw-code test does
        // with 12 and then 8 bits.
        hw->wave = WAVE_DATA();
        sim::FillWaveData(hw->wave, model, fill);
        hw->script({4});
        // A failed ASSERT here leaves only acquire(); the calling test goes on with its next line.
        ASSERT_TRUE(STD_StartAcquisition());
        ASSERT_EQ(WaitForRest(core), ApiStatus::kDone);
    }
    int code(int ch, int i)
    {
        // CreateWave hands over an object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<WaveBase> v(hw->wave.CreateWave(ch));
        return v->GetSample(i);
    }
    ScriptedClock clock;
    ScriptedHw *hw = nullptr;
    DsoAPICore *core = nullptr;
};

TEST_F(StdExports, VoltsAndMicrovoltsFollowTheScaleAndTheProbeFactor)
{
    acquire(8);
    {
        // The inner block frees the mutex before the exports run, since one thread must not lock a
        // std::mutex twice.
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        core->settings()->dbProbeFactor[0] = 10.0;
    }
    double volts[12];
    std::fill(std::begin(volts), std::end(volts), -99.0);
    EXPECT_EQ(STD_GetWaveformCount(0), 1000);
    // The size is in bytes: 80 / 8 = 10 doubles are written, so volts[10] keeps its -99 marker.
    // The return value is still the full 1000 samples, not the number copied.
    EXPECT_EQ(STD_GetWaveform_Dbl(0, volts, 80), 1000);
    EXPECT_EQ(volts[10], -99.0);
    int32_t micro[5];
    EXPECT_EQ(STD_GetWaveform_Int(0, micro, sizeof micro), 1000);
    const WaveScaleRecord &s = hw->wave.scaleRecords[0];
    for (int i = 0; i < 5; ++i) {
        // With 0.01 V per code, zero code 128 and offset 0, code 138 gives 10 * (0.01 * 10) = 1 V,
        // or 1000000 in the integer getter.
        const double expected = 10.0 * (s.voltsPerCode * (code(0, i) - s.zeroCode) + s.offset);
        EXPECT_NEAR(volts[i], expected, 1e-12) << i;
        // The comparison is exact and the cast truncates, so even a reordering of this arithmetic
        // could move a result by one.
        EXPECT_EQ(micro[i], int32_t(code(0, i) * (s.voltsPerCode * 1e6 * 10.0) +
                                    (s.offset - s.voltsPerCode * s.zeroCode) * 1e6 * 10.0));
    }
    EXPECT_EQ(GetErrorCode(), 0);
}

TEST_F(StdExports, RawCodesKeepTheirWidthAndAMathChannelHasNone)
{
    acquire(12);
    char buffer[64];
    double z = 0, o = 0, g = 0;
    // Above 8 bits a code takes two bytes, so 20 bytes hold ten codes.
    EXPECT_EQ(STD_GetWaveform_Raw(0, buffer, 20, &z, &o, &g), 1000);
    for (int i = 0; i < 10; ++i) {
        uint16_t v;
        std::memcpy(&v, buffer + 2 * i, 2);
        EXPECT_EQ(v, uint16_t(code(0, i))) << i;
    }
    EXPECT_EQ(z, hw->wave.scaleRecords[0].zeroCode);
    EXPECT_EQ(g, hw->wave.scaleRecords[0].voltsPerCode);

    acquire(8);
    std::memset(buffer, 0x5A, sizeof buffer);
    // At 8 bits a code takes one byte: ten are written and buffer[10] keeps the 0x5A fill.
    EXPECT_EQ(STD_GetWaveform_Raw(1, buffer, 10, &z, &o, &g), 1000);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(uint8_t(buffer[i]), uint8_t(code(1, i))) << i;
    EXPECT_EQ(uint8_t(buffer[10]), 0x5A);
    EXPECT_EQ(o, hw->wave.scaleRecords[1].offset);

    // A math channel: no raw codes, the count and the scale all the same.
    hw->wave.analogCodes[1] = 84;
    // The -1 and 0x5A presets show what the call touches: the scale is written, the buffer is not.
    z = o = g = -1;
    std::memset(buffer, 0x5A, sizeof buffer);
    const int n = STD_GetWaveform_Raw(1, buffer, sizeof buffer, &z, &o, &g);
    EXPECT_EQ(GetErrorCode(), ApiError::kSampleWidth);
    EXPECT_EQ(n, code(1, 0) >= 0 ? int(std::unique_ptr<WaveBase>(hw->wave.CreateWave(1))->GetLength()) : 0);
    EXPECT_EQ(uint8_t(buffer[0]), 0x5A);
    EXPECT_EQ(g, hw->wave.scaleRecords[1].voltsPerCode);
    // A channel of no known type: nothing at all.
    hw->wave.analogCodes[1] = 99;
    z = -1;
    EXPECT_EQ(STD_GetWaveform_Raw(1, buffer, sizeof buffer, &z, &o, &g), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kSampleWidth);
    EXPECT_EQ(z, -1);
}

TEST_F(StdExports, ChannelEqualToTheCountIsRefusedByEveryGetter)
{
    // With a finished run in place, a refusal can only come from the channel number. 4 is one past
    // the last channel, so a bound tested with > instead of >= would let it through; the raw
    // getter is tried below the range, with -1.
    acquire(8);
    double d[4];
    int32_t i[4];
    char c[4];
    double z, o, g;
    EXPECT_EQ(STD_GetWaveformCount(4), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);
    EXPECT_EQ(STD_GetWaveform_Dbl(4, d, sizeof d), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);
    EXPECT_EQ(STD_GetWaveform_Int(4, i, sizeof i), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);
    EXPECT_EQ(STD_GetWaveform_Raw(-1, c, sizeof c, &z, &o, &g), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);
}

TEST_F(StdExports, AGetterDuringARunFindsTheDataBusy)
{
    hw->script({1});
    ASSERT_TRUE(STD_StartAcquisition());
    ASSERT_TRUE(hw->waitPolls(2));
    int count = -1, error = -1;
    bool picture = true;
    // The presets are the opposite of the expected results, so a call that never ran would show.
    // Joining at once makes the captured locals safe to read below.
    std::thread([&] {
        count = STD_GetWaveformCount(0);
        error = GetErrorCode();
        picture = STD_SaveWaveformPicture("/tmp/never.png", 100, 100);
    }).join();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(error, ApiError::kDataBusy);
    EXPECT_FALSE(picture);
    // The failure happened on the joined thread, yet this thread reads its code: the last error is
    // shared, not kept per thread.
    EXPECT_EQ(GetErrorCode(), ApiError::kDataBusy);
    EXPECT_TRUE(STD_ForceStop());
    EXPECT_EQ(STD_GetAcquisitionStatus(), ApiStatus::kStopped);
    // At rest but not done: the results are not ready.
    EXPECT_EQ(STD_GetWaveformCount(0), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kStdNotReady);
}

TEST_F(StdExports, SettersChangeTheRecord)
{
    core->refreshDeviceTables();
    // The lock ends with each call, so word() can be used between setters.
    auto word = [this](int ch) {
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        return core->settings()->i64ChannelWord[ch];
    };
    EXPECT_TRUE(STD_SetChBWL(0, 1));
    // The stored low four bits differ from the argument: 1 is stored as 2, and 2 as 1. A refused 7
    // still changes the record, taking the bits from 1 to 0.
    EXPECT_EQ(word(0) & 0xF, 2);
    EXPECT_TRUE(STD_SetChBWL(0, 2));
    EXPECT_EQ(word(0) & 0xF, 1);
    EXPECT_FALSE(STD_SetChBWL(0, 7));
    EXPECT_EQ(GetErrorCode(), ApiError::kValue);
    EXPECT_EQ(word(0) & 0xF, 0);
    EXPECT_TRUE(STD_SetChCoupling(1, 1));
    EXPECT_EQ(word(1) & 0x10, 0x10);
    EXPECT_TRUE(STD_SetChCoupling(1, 0));
    EXPECT_EQ(word(1) & 0x10, 0);

    struct Wait
    {
        int mode;
        bool ok;
        int stored;
    };
    for (const Wait &w : {Wait{0, true, 0}, Wait{1, true, 0}, Wait{2, true, 1}, Wait{3, true, 0}, Wait{4, false, 0}}) {
        {
            // No mode stores 7, so a stored 0 is told apart from an untouched field. The refused
            // mode 4 must leave the 7 in place.
            std::lock_guard<std::mutex> lock(core->settingsMutex());
            core->settings()->iTrigMode = 7;
        }
        EXPECT_EQ(STD_SetTrigWaitMode(w.mode), w.ok) << w.mode;
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        EXPECT_EQ(core->settings()->iTrigMode, w.ok ? w.stored : 7) << w.mode;
    }

    EXPECT_TRUE(STD_SetChOnOff(2, 0));
    EXPECT_TRUE(STD_SetRecordLength(10000));
    int64_t voltDiv;
    double factor;
    {
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        voltDiv = core->settings()->i64VoltDiv[0];
        factor = core->settings()->dbProbeFactor[0];
    }
    EXPECT_TRUE(STD_SetChVoltDiv(0, uint64_t(voltDiv)));
    // The accepted steps scale with the probe factor: at a factor of 10, 2000000 would pass and
    // 3000000 would be refused.
    EXPECT_TRUE(STD_SetChVoltDiv(0, uint64_t(200000 * factor)));
    EXPECT_FALSE(STD_SetChVoltDiv(0, uint64_t(300000 * factor)));
    EXPECT_EQ(GetErrorCode(), ApiError::kValue);
    EXPECT_FALSE(STD_SetChProbeAtten(0, -1.0));
    EXPECT_TRUE(STD_SetChVoltOfs(0, 1.0));
    // No model class until instruments are opened.
    EXPECT_FALSE(STD_SetHwBit(12));
    EXPECT_EQ(GetErrorCode(), ApiError::kResolution);
}

TEST_F(StdExports, TheEdgeTriggerIsOneInstrumentsChannelAndARunKeepsItsOwn)
{
    hw->deviceCount = 0;
    hw->channels = 0;
    EXPECT_FALSE(STD_SetEdgeTrigger(0, 0, 0));
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);

    hw->deviceCount = 2;
    hw->channels = 8;
    // Two instruments share eight channels, four each. The source must lie within one instrument,
    // so 3 is the last one taken and 4 is refused although it is below 8.
    EXPECT_TRUE(STD_SetEdgeTrigger(3, 1, 250000));
    EXPECT_FALSE(STD_SetEdgeTrigger(4, 1, 250000));
    EXPECT_EQ(GetErrorCode(), ApiError::kChannel);
    EXPECT_FALSE(STD_SetEdgeTrigger(0, 3, 250000));
    EXPECT_EQ(GetErrorCode(), ApiError::kValue);

    CtrlPanelParam runCopy;
    {
        std::lock_guard<std::mutex> lock(core->settingsMutex());
        // The copied list holds smart pointers to the trigger objects. The setter must therefore
        // put in a new object; editing the old one in place would change the run's copy too.
        runCopy = *core->settings();
    }
    EXPECT_TRUE(STD_SetEdgeTrigger(1, 2, 500000));
    ASSERT_EQ(runCopy.listTrigParam.size(), 1);
    const auto *old = TrigParamCast<TrigParam_Edge>(runCopy.listTrigParam[0].get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->iSource, 3);
    EXPECT_EQ(old->iSlope, 1);
    EXPECT_EQ(old->i64Level, 250000);
    std::lock_guard<std::mutex> lock(core->settingsMutex());
    const CtrlPanelParam &p = *core->settings();
    EXPECT_EQ(p.iTrigType, 0);
    EXPECT_EQ(p.listTrigType, QList<int32_t>{0});
    ASSERT_EQ(p.listTrigParam.size(), 1);
    const auto *now = TrigParamCast<TrigParam_Edge>(p.listTrigParam[0].get());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->iSource, 1);
    EXPECT_EQ(now->iSlope, 2);
}

TEST_F(StdExports, OtherModesRefuseTheStandardFunctions)
{
    EXPECT_TRUE(SetOPMode(1));
    EXPECT_FALSE(STD_StartAcquisition());
    EXPECT_EQ(GetErrorCode(), ApiError::kStdWrongMode);
    // The returned 0 alone does not tell a refusal; the error code does.
    EXPECT_EQ(STD_GetAcquisitionStatus(), 0);
    EXPECT_EQ(GetErrorCode(), ApiError::kStdWrongMode);
    // The same mode again returns at once.
    EXPECT_TRUE(SetOPMode(1));
    EXPECT_EQ(GetErrorCode(), 0);
    EXPECT_TRUE(SetOPMode(0));
    // The ending is matched by case, so .PNG is refused. No run was made in this test, so the name
    // is checked before the results are.
    EXPECT_FALSE(STD_SaveWaveformPicture("/tmp/a.PNG", 10, 10));
    EXPECT_EQ(GetErrorCode(), ApiError::kPictureType);
}

} // namespace
