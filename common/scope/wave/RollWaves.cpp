/*
 * Reads samples out of tightly packed roll-mode frames and maps screen x to sample indices and
 * back, counting from the newest sample. The ZD5TWaveRoll constructor finds the channel's bit
 * position and passes it to RollGroup::At; GetSample then masks the word that WordAt returns. The
 * screen conversions go to RollTimebase together with the group's length. When the constructor
 * returns early that length stays 0, and GetSample gives 0 for every index.
 */
#include "common/scope/wave/RollWaves.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/PackedChannel.h"
#include "common/scope/wave/SampleFormats.h"

#include <algorithm>
#include <cmath>

using jx::scope::SatAdd;
using jx::scope::TruncToI64;

RollGroup RollGroup::At(int bitInFrame, int frameBits, int64_t size)
{
    RollGroup g;
    if (frameBits <= 0)
        return g;
    g.byte[0] = bitInFrame / 8;
    g.bit[0] = bitInFrame % 8;
    // 12-bit frames with the value at bit 0 form groups of 3 bytes, the values at byte 0 bit 0 and
    // byte 1 bit 4. Two frames are enough because the frame sizes in RollFormatOf are multiples of
    // 4 bits.
    if (frameBits % 8 != 0) {
        g.framesPerGroup = 2;
        g.byte[1] = (bitInFrame + frameBits) / 8;
        g.bit[1] = (bitInFrame + frameBits) % 8;
    }
    g.bytesPerGroup = g.framesPerGroup * frameBits / 8;
    g.length = size > 0 ? size * 8 / frameBits : 0;
    return g;
}

uint32_t RollGroup::WordAt(const uint8_t *bytes, int64_t i) const
{
    const int64_t group = i / framesPerGroup;
    const int k = int(i % framesPerGroup);
    // The shift is at most 7, so at least 25 bits remain, enough for a 16-bit sample. The load may
    // run past the last sample into the buffer's padding.
    return LoadLe32(bytes + group * bytesPerGroup + byte[k]) >> bit[k];
}

RollTimebase::RollTimebase(int64_t sampleRate, int64_t acqHorzPosition, int64_t skewPs)
    : horz(acqHorzPosition), skew(skewPs)
{
    if (sampleRate > 0) {
        // Whole picoseconds, rounded down: a rate above 10^12 gives 0, which the conversions treat
        // as having no timebase.
        period = 1000000000000LL / sampleRate;
        rate = double(sampleRate);
    }
}

double RollTimebase::TimeToIndex(int64_t time, int64_t length) const
{
    if (period <= 0)
        return 0.0;
    return ClampIndex(double(length - SatAdd(time, horz) / period), length);
}

double RollTimebase::IndexToTime(int64_t index) const
{
    if (period <= 0)
        return 0.0;
    return 1e12 / rate * double(index) - double(horz) + double(skew);
}

double RollTimebase::PixelToIndex(const CtrlPanelParam &param, int x, int width, int64_t length) const
{
    if (period <= 0 || width <= 0)
        return 0.0;
    // The screen is 10 divisions wide. At x 900 of 1000, with 1000000 ps a division, i64HorzPos 0
    // and a period of 1000 ps, back is 1000000 ps and the index is length - 1000.
    const int64_t back =
        TruncToI64(double(width - x) * 10 / width * double(param.i64TimeDiv) + double(param.i64HorzPos));
    return ClampIndex(double(length - back / period), length);
}

double RollTimebase::IndexToPixel(const CtrlPanelParam &param, double index, int width, int64_t length) const
{
    if (period <= 0 || param.i64TimeDiv == 0)
        return 0.0;
    const double back = std::trunc(double(period) * (double(length) - index) - double(param.i64HorzPos));
    return std::trunc(width - back / 10 / double(param.i64TimeDiv) * width);
}

ZD5TWaveRoll::ZD5TWaveRoll(const WAVE_DATA *wave, int channel)
    : WaveBase(wave, channel), m_timebase(wave->analogSampleRate, wave->acqHorzPosition, 0)
{
    const int code = channel >= 0 && channel < wave->analogCodes.size() ? wave->analogCodes[channel] : 0;
    RollSampleFormat format;
    if (!RollFormatOf(code, &format) || wave->channelsPerDevice <= 0 || channel < 0 || m_timebase.period <= 0)
        return;
    const int e = LowerEnabledChannels(*wave, channel);
    int64_t size = 0;
    m_bytes = wave->DeviceBytes(channel / wave->channelsPerDevice, &size);
    // A slot that would end beyond the frame leaves the view empty: in an 8-bit frame with one
    // lower channel enabled, 8 + 8 exceeds 8.
    if (!m_bytes || e * format.bits + format.bits > format.frameBits)
        return;
    m_group = RollGroup::At(e * format.bits, format.frameBits, size);
    m_group.length = std::min<int64_t>(m_group.length, 0x7FFFFFFF);
    m_mask = (1u << format.bits) - 1;
    // Moves 12-bit codes to the top of a 16-bit range: 0xABC reads as 0xABC0.
    m_leftShift = format.bits == 12 ? 4 : 0;
}

int ZD5TWaveRoll::GetSample(int index) const
{
    if (index < 0 || index >= m_group.length)
        return 0;
    return int((m_group.WordAt(m_bytes, index) & m_mask) << m_leftShift);
}

double ZD5TWaveRoll::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    return m_timebase.PixelToIndex(param, x, width, m_group.length);
}

double ZD5TWaveRoll::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_timebase.IndexToPixel(param, index, width, m_group.length);
}
