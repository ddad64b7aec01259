// A decoder's quick environment applied to the capture settings: its sample rate, one
// threshold per port group, the transitional storage choice and the channels it records.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/ChannelLimitTable.h"
#include "apps/mixscope/logicanalyser/capture/LaQuickEnvSetting.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"

#include <algorithm>

void ZUV_LaCapture::QuickEnvValues(int64_t *sampleRate, int64_t thresholds[16])
{
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    if (sampleRate)
        *sampleRate = config.i64SampleRate;
    for (int k = 0; thresholds && k < 16; ++k)
        thresholds[k] = ThresholdFromMicrovolts(config.i64Threshold_uv[k]);
}

int64_t ZUV_LaCapture::MaxSampleRate(int channels) const
{
    int64_t best = 200000000; // every channel count records at 200 MHz
    for (const ChannelLimitRow &row : ChannelLimitTable)
        if (row.key == 0 && channels <= row.channels)
            best = std::max(best, row.sampleRate);
    const int64_t device = m_pWindow ? m_pWindow->GetMaxSampleRate(0, 0) : 0;
    return device > 0 ? std::min(best, device) : best;
}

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
