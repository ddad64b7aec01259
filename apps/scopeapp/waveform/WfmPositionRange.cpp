/*
 * Derives the horizontal position limits of a record from its timing, its trigger sample and, in
 * roll mode, the length of channel 0.
 */
#include "apps/scopeapp/waveform/WfmPositionRange.h"

#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <algorithm>
#include <memory>

int64_t WfmSamplePeriod(int64_t sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    return jx::scope::TruncToI64(1e12 / double(sampleRate));
}

WfmPositionRange WfmPositionRangeOf(const WAVE_DATA &wave)
{
    // Head values: record length, memory length, rate, (digital rate), time/div, position.
    const int64_t position = wave.acqHorzPosition;
    const int64_t p = WfmSamplePeriod(wave.analogSampleRate);
    if (p <= 0)
        return {std::min<int64_t>(0, position), std::max<int64_t>(0, position)};
    using jx::scope::SatAdd;
    using jx::scope::SatMul;
    const int64_t timePerDiv = wave.i64Item7;
    const int64_t trigger = wave.deviceStart[0];
    const int64_t spare = (wave.i64Item4 - wave.recordLength) / 2;
    // At 1000 ps per sample, 4,000,000 ps per division and position 0, five divisions give
    // 20,000,000; a trigger at 50,000 with a spare of 10,000 gives 40,000,000, which wins.
    int64_t upper = std::max(SatAdd(SatMul(timePerDiv, 5), position), SatMul(trigger - spare, p));
    if (wave.flags & kWaveRollFlag) {
        std::unique_ptr<WaveBase> ch0(wave.CreateWave(0));
        if (ch0)
            upper = std::max(upper, SatMul(ch0->GetLength(), p));
    }
    return {kWfmPositionLower, upper};
}
