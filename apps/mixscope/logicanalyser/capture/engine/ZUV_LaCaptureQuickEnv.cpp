// A decoder's quick environment applied to the capture settings: its sample rate, one
// threshold per port group, the transitional storage choice and the channels it records.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/records/capture/ChannelLimitTable.h"
#include "apps/mixscope/records/capture/LaQuickEnvSetting.h"
#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/StartRules.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/QuickEnvSetting.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "common/triggers/LaTrigRecord.h"

#include <algorithm>
#include <cstring>

// Reads the values back through the same capture configuration that ApplyQuickEnv fills, with
// thresholds converted from microvolts. Either pointer may be null, and that part is then left
// out.
void ZUV_LaCapture::QuickEnvValues(int64_t *sampleRate, int64_t thresholds[16])
{
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    if (sampleRate)
        *sampleRate = config.i64SampleRate;
    for (int k = 0; thresholds && k < 16; ++k)
        thresholds[k] = ThresholdFromMicrovolts(config.i64Threshold_uv[k]);
}

// Takes the highest rate among the key 0 rows that allow at least this many channels, then caps it
// by what the window reports for the device.
int64_t ZUV_LaCapture::MaxSampleRate(int channels) const
{
    int64_t best = 200000000; // every channel count records at 200 MHz
    for (const ChannelLimitRow &row : ChannelLimitTable)
        if (row.key == 0 && channels <= row.channels)
            best = std::max(best, row.sampleRate);
    // A report of 0 or less, or no window, sets no cap. A real one can bring the result below the
    // 200 MHz floor: a device limit of 100000000 returns 100000000.
    const int64_t device = m_pWindow ? m_pWindow->GetMaxSampleRate(0, 0) : 0;
    return device > 0 ? std::min(best, device) : best;
}

// Lays the decoder's wishes over the present configuration and applies the result in one go.
// Channels are added to both masks and none is removed, a rate of 0 or less keeps the present one,
// and a false fTransitional leaves the storage flag as it is.
void ZUV_LaCapture::ApplyQuickEnv(const LaQuickEnvSetting &setting)
{
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    if (setting.i64SampleRate > 0)
        config.i64SampleRate = setting.i64SampleRate;
    for (int k = 0; k < 16; ++k)
        config.i64Threshold_uv[k] = ThresholdToMicrovolts(int32_t(setting.i64Threshold[k]));
    // The decoder's inputs are recorded; with analog recording also the analog channels the
    // view labels: its rails' channels, or the inputs' own when it names no rails.
    for (int c : setting.channels)
        if (c >= 0 && c < 32)
            config.iLASel |= 1u << c;
    if (setting.fAnalog)
        for (int c : setting.labelChannels.isEmpty() ? setting.channels : setting.labelChannels)
            if (c >= 0 && c < 32)
                config.iDsoSel |= 1u << c;
    // The storage choice lives in the trigger record's capture flags, before the widths follow it.
    if (setting.fTransitional)
        m_Trig.captureFlags |= kCaptureFlagTransitional;
    ApplyCaptureConfig(config);
    updateCaptureInfoPic();
}

// Unlike ApplyQuickEnv, this writes the members and the instrument directly and builds a new
// trigger record. Without an instrument the paSet calls guarded by present are skipped while the
// members are still set, so the settings hold either way.
bool ZUV_LaCapture::applyQuickEnv(QuickEnvSetting env)
{
    const uint32_t slot = m_uiSlot[0];
    const bool present = Present();
    m_i32ClockMode = 0;
    int64_t rate = env.i64SampleRate;
    // A rate of 0 asks for a default: 200 MHz with analog recording, otherwise one chosen by the
    // number of logic channels and the storage choice.
    if (rate == 0)
        rate = env.fAnalogCapture ? 200000000
                                  : defaultLaSampleRate(static_cast<int>(env.logicChannels.size()), env.fTransitional);
    rate = LimitedRate(rate);
    // Written back because the trigger record takes its rate from env again further down; it must
    // be the limited rate, not the one asked for.
    env.i64SampleRate = rate;
    if (present)
        AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(rate));
    m_i64SampleRate = rate;

    // The trigger position is the one value kept from the old record. It has to be saved before
    // the memset wipes it.
    const uint64_t p = m_Trig.triggerPosition;
    m_FwTrigBlock.clear();
    std::memset(&m_Trig, 0, sizeof m_Trig);
    m_Trig.trigType = static_cast<uint32_t>(env.iTrigType);
    m_Trig.sampleRate = static_cast<uint64_t>(rate);
    m_Trig.triggerPosition = p;

    // The low 32 bits of the first threshold serve all 16 port groups; the environment's other
    // thresholds are not read here.
    const int32_t t = static_cast<int32_t>(env.i64Threshold[0] & 0xFFFFFFFF);
    for (int i = 0; i < 16; ++i) {
        if (present)
            AnalyserPort::paSetLAThresholdEx(slot, t, i);
        m_i32Threshold[i] = t;
    }
    m_iChWidth = 16;

    const uint32_t previousId = m_iUniqueID;
    m_iUniqueID = 2730;
    if (present) {
        // The mode is chosen from m_iDsoSel as it stands before the environment's own channels are
        // put in below. With no analog channel it is 2230; otherwise the storage mode decides
        // between 2731 and 2730.
        const int32_t mode = m_iDsoSel != 0 ? (m_iLaWorkMode == LA_WORK_DEVICE_RAM ? 2731 : 2730) : 2230;
        AnalyserPort::selectProtocol(slot, mode);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[0], 0);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[1], 1);
        AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(LimitedRate(m_i64SampleRate)));
        AnalyserPort::paEnablePureLAMode(slot, 0);
        AnalyserPort::paEnableLAMode(slot, 0);
        AnalyserPort::paEnableNoPAMode(slot, 1);
        AnalyserPort::paEnableExtPin(slot, 0);
    }
    if (previousId != 2730)
        m_FwTrigBlock.clear();

    // A rising edge on channel 0 as the first level, completed there.
    jx::triggers::LaTrigRecord &la = *jx::triggers::LaRecordOf(m_Trig);
    jx::triggers::ResetLaTrigRecord(la);
    la.startLevels = 1;
    la.finalLevels = 1;
    la.levelIdMask[0] = 1;
    la.levelRise[0].low |= 1u;
    MakeStandardLaBlock();

    // Type and position are written again after the reset and the block building, so the record
    // ends up with the environment's values whatever those calls left in it.
    m_Trig.trigType = static_cast<uint32_t>(env.iTrigType);
    m_Trig.triggerPosition = p;
    if (env.fTransitional)
        m_Trig.captureFlags |= kCaptureFlagTransitional;
    if (present)
        AnalyserPort::paSetPassCnt(slot, m_Trig.passCount);
    m_Trig.sampleRate = static_cast<uint64_t>(env.i64SampleRate);
    m_Trig.captureFlags |= 1u;

    // Without fClearMasks the channels below are added to those already selected.
    if (env.fClearMasks)
        m_iLASel = m_iDsoSel = 0;
    // A channel number outside 0 to 31 gives no bit, which also avoids an undefined shift.
    auto bit = [](int c) { return (c >= 0 && c < 32) ? (1u << c) : 0u; };
    // No logic channels means channels 0 to 3 in both masks. Logic channels without analog ones go
    // into both masks too: 0 and 2 add 5 to each. Only when both lists are filled does each mask
    // get its own list.
    if (env.logicChannels.isEmpty()) {
        m_iLASel |= 0xF;
        m_iDsoSel |= 0xF;
    } else if (env.analogChannels.isEmpty()) {
        for (int c : env.logicChannels) {
            m_iLASel |= bit(c);
            m_iDsoSel |= bit(c);
        }
    } else {
        for (int c : env.logicChannels)
            m_iLASel |= bit(c);
        for (int c : env.analogChannels)
            m_iDsoSel |= bit(c);
    }
    // Taken before ChannelLimitMask rewrites m_iLASel below, so it keeps the selection as it was
    // asked for.
    m_u64ChannelMask = m_iLASel;

    // The kind of capture settles the storage choice, whatever fTransitional set above: logic only
    // turns transitional storage on and clears the analog mask, while analog recording turns it
    // off.
    if (!env.fAnalogCapture) {
        int32_t info[64] = {};
        // Without an instrument, or when the query fails, the limits that are not extended apply.
        const bool extended = present && AnalyserPort::paGetInfo(slot, 25, info) && info[0] != 0;
        m_iDsoSel = 0;
        // Only channels 0 to 15 go into the limit, so higher logic channels drop out here.
        m_iLASel = ChannelLimitMask(static_cast<uint64_t>(m_i64SampleRate), static_cast<uint16_t>(m_iLASel & 0xFFFF),
                                    true, extended);
        m_Trig.captureFlags |= kCaptureFlagTransitional;
        const int64_t r = SamplesPerClock(m_i64SampleRate);
        // More than 32 bits per clock need the wide path. With 4 samples per clock, 8 channels
        // make exactly 32 and stay at width 32, while 9 make 36 and take 64.
        m_iDataWidth = CountBits(m_iLASel & 0xFFFF) * r > 32 ? 64 : 32;
        if (present)
            AnalyserPort::paSetChWidth(slot, ChWidthForRate(m_i64SampleRate, m_iDataWidth));
    } else {
        m_Trig.captureFlags &= ~kCaptureFlagTransitional;
        // A rate of 0 asks for the analog rate nearest to the logic rate that the selected analog
        // channels allow, so both must be settled first.
        m_i64DsoSampleRate = env.i64DsoSampleRate != 0
                                 ? env.i64DsoSampleRate
                                 : static_cast<int64_t>(NearestAnalogRate(static_cast<uint64_t>(m_i64SampleRate), m_iDsoSel));
    }
    SendTrigBlocks(m_FwTrigBlock.data(), static_cast<int32_t>(m_FwTrigBlock.size()));
    EmitCaptureInfo();
    emit sig_UpdateMemory(static_cast<int>(m_i64MemoryDepth >> 20));
    updateCaptureInfoPic();
    // Stored last, so that the table's entry for this type holds the final flags, rate and
    // position.
    m_TrigTable.SetRecord(env.iTrigType, &m_Trig);
    return true;
}
