// The pass's sample record: the on-screen part of each channel that is on, as ADC codes, or
// sin(x)/x points at the fastest time bases.
#include "libs/scopecalc/scopecalc.h"

#include "common/scope/wave/WaveBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The running number the hardware library gives each acquisition it reads.
int64_t AcquisitionMarkOf(const WAVE_DATA &w) { return w.i64Item31; }

// Codes 50 to 52 and 56 to 67 are 8-bit; any other code, including the 0 used for a channel
// without one, counts as 16-bit.
int AdcBitsOf(int waveType)
{
    return (waveType >= 50 && waveType <= 52) || (waveType >= 56 && waveType <= 67) ? 8 : 16;
}

// Samples on screen; a rate of 0 or above 10^12 S/s has no whole-picosecond period, and such an
// acquisition takes the plain path.
int64_t ScreenSamples(int64_t timePerDiv, int64_t sampleRate)
{
    if (sampleRate <= 0 || sampleRate > 1000000000000LL)
        return std::numeric_limits<int64_t>::max();
    // Both steps round down. At 10^9 S/s the period is 1000 ps, so 10000 ps per division spans
    // 100000 ps, or 100 samples. The span is capped because ten times a huge time base would
    // overflow.
    const int64_t period = 1000000000000LL / sampleRate;
    const int64_t span = timePerDiv > std::numeric_limits<int64_t>::max() / 10 ? std::numeric_limits<int64_t>::max()
                                                                               : timePerDiv * 10;
    return span / period;
}

constexpr int kInterpolatedFirst = 200;
constexpr int kInterpolatedEnd = 600;
constexpr int kInterpolatedCells = 4096;

} // namespace

// Rebuilds the sample record from m_waveData, replacing the previous one. m_pointCounts gains one
// entry per channel, so its index remains the channel number. The acquisition mark is taken even
// when there are no channels to convert.
void JxMeasurement::WaveBase2DSDATA(const CtrlPanelParam &settings)
{
    m_pointCounts.clear();
    m_dsData.reset(new DSDATA);
    DSDATA &d = *m_dsData;

    const int64_t screen = ScreenSamples(settings.i64TimeDiv, m_waveData.analogSampleRate);
    m_acqMark = AcquisitionMarkOf(m_waveData);
    const int64_t n = int64_t(m_waveData.buffers.size()) * m_waveData.channelsPerDevice;
    if (n < 1) {
        d.channelMask = 0;
        return;
    }
    const int channels = int(std::min<int64_t>(n, DSDATA::kChannels));
    uint32_t mask = 0;
    for (int c = 0; c < channels; ++c) {
        // An off channel still appends a count of 0; skipping that would shift the counts of the
        // channels after it.
        if (uint64_t(settings.i64ChannelWord[c]) & CtrlPanelParam::kChannelOff) {
            m_pointCounts.append(0);
            continue;
        }
        d.unitCode[c] = settings.iProbeType[c];
        mask |= uint32_t(1) << (c % 32);
        std::unique_ptr<WaveBase> wave(m_waveData.CreateWave(c));
        // Either list may be shorter than the channel count, in which case a default record or
        // code 0 stands in.
        const WaveScaleRecord cal = c < m_waveData.scaleRecords.size() ? m_waveData.scaleRecords[c] : WaveScaleRecord();
        const int type = c < m_waveData.analogCodes.size() ? m_waveData.analogCodes[c] : 0;
        m_adcBits = AdcBitsOf(type);
        const int maxCode = (1 << m_adcBits) - 1;
        const int64_t length = wave ? wave->GetLength() : 0;

        // One sample beyond each screen edge, within the wave.
        int64_t first = 0, last = -1;
        if (length > 0) {
            first = int64_t(wave->PixelToIndex(settings, 0, 0, 1));
            last = int64_t(wave->PixelToIndex(settings, 1, 0, 1));
            first = first > 0 ? first - 1 : 0;
            if (last < length - 1)
                last += 1;
            // first is bounded before last because std::clamp needs its lower limit no greater
            // than its upper. With 1000 samples and screen edges at 1200 and 1500, both become
            // 999, leaving one sample.
            first = std::min(first, length - 1);
            last = std::clamp<int64_t>(last, first, length - 1);
        }
        d.centre[c] = cal.zeroCode;
        d.offset[c] = cal.offset;
        d.scale[c] = cal.voltsPerCode;
        d.probe[c] = cal.probeFactor;

        if (m_sinxOn && screen <= 100 && length > 0) {
            d.flags = DSDATA::kInterpolated;
            // For first 99 and last 201, k is 100, s is 0 and the factor is 400 / 99 = 4. The
            // minimum of 50 also keeps the divisor k - 1 above zero.
            const int64_t k = std::max<int64_t>(last - first - 2, 50);
            const int64_t s = std::max<int64_t>(first - k, 0);
            wave->Interpolate(*wave, int(s), int(k));
            d.interpFactor = int(400 / (k - 1));
            d.samples[c] = new int32_t[kInterpolatedCells]();
            m_defaultStart = 0;
            int accepted = 0;
            // Points outside 0 to maxCode - 1 are dropped and later ones close up, so a cell's
            // index equals p - 200 only while nothing has been dropped.
            for (int p = kInterpolatedFirst; p < kInterpolatedEnd; ++p) {
                const int v = wave->GetInterpolated(p) / 1000;
                if (v >= 0 && v < maxCode)
                    d.samples[c][accepted++] = v;
            }
            m_pointCounts.append(accepted - 1);
            m_defaultEnd = accepted - 1;
        } else {
            const int64_t count = length > 0 ? last - first + 1 : 0;
            // At least one zeroed cell is allocated, so an on channel without samples still has a
            // valid pointer.
            d.samples[c] = new int32_t[size_t(std::max<int64_t>(count, 1))]();
            for (int64_t i = 0; i < count; ++i)
                d.samples[c][i] = wave->GetSample(int(first + i));
            m_defaultStart = 0;
            m_defaultEnd = count;
            m_pointCounts.append(count);
            d.flags = 0;
        }
    }
    d.channelMask = mask;
}
