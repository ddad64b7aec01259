/*
 * Reads digital channels from the first device's buffer, as single bits or as a bus value. For
 * normal acquisitions DigitalFrames locates the frames, counts the usable sub-samples and does the
 * axis arithmetic, while the channel and bus views precompute one mask per sub-sample and apply it
 * to the frame's word. The roll views locate their bits through RollGroup, and the roll bus
 * translates each sample through a table. An index outside the view's length reads as false or 0.
 */
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/SampleFormats.h"
#include "common/scope/wave/WaveRecords.h"

#include <algorithm>
#include <cmath>

using jx::scope::SatAdd;
using jx::scope::SatMul;
using jx::scope::SatSub;
using jx::scope::TruncToI64;

namespace {

int digitalCodeOf(const WAVE_DATA &wave, int channel)
{
    return channel >= 0 && channel < wave.digitalCodes.size() ? wave.digitalCodes[channel] : 0;
}

// Samples of the digital record: its rate against the analog rate decides.
int64_t digitalRecordLength(const WAVE_DATA &wave)
{
    const int64_t a = wave.analogSampleRate, d = wave.digitalSampleRate;
    if (d <= 0)
        return 0;
    if (a == d)
        return wave.recordLength;
    if (d > a)
        return a > 0 ? SatMul(d / a, wave.recordLength) : 0;
    // The analog rate is the higher one here, so the divisor is at least 1: 1 GS/s against 250
    // MS/s turns 1000 analog samples into 250.
    return wave.recordLength / (a / d);
}

} // namespace

// Holds a reference to the record, which must outlive this object because IndexToTime and
// screenStart read its offsets later. The axis fields are set before the buffer is examined, so an
// early return there leaves length 0 but working conversions, which ZD5TLaBusWaveRoll uses.
DigitalFrames::DigitalFrames(const WAVE_DATA &wave, int code) : m_wave(wave)
{
    if (wave.digitalSampleRate <= 0)
        return;
    m_periodD = 1000000000000LL / wave.digitalSampleRate;
    if (m_periodD <= 0)
        return;
    const DigitalSampleLayout layout = DigitalLayoutOf(code, wave.digitalSampleRate);
    m_sub = 1 << layout.subShift;
    // Counted in sub-samples: record length 1000, no horizontal position and 4 sub-samples per
    // frame give 2000.
    m_origin = SatMul(SatAdd(wave.recordLength / 2, wave.acqHorzPosition / m_periodD), m_sub);
    if (wave.analogSampleRate > 0) {
        const int64_t periodA = 1000000000000LL / wave.analogSampleRate;
        if (periodA > 0)
            m_origin2 = SatMul(SatAdd(wave.recordLength / 2, wave.acqHorzPosition / periodA),
                               wave.digitalSampleRate / wave.analogSampleRate);
    }
    int64_t size = 0;
    m_bytes = wave.DeviceBytes(0, &size);
    if (layout.frameBits == 0 || !m_bytes || size <= 0)
        return;
    const int64_t frameBytes = layout.frameBits / 8;
    // The digital samples fill half a frame: 128 bits with 4 sub-samples give 16 bits each.
    // m_bytesPerSub is then 16 / 4 = 4, and Word(6) rounds 6 down to 4 and reads 16 bytes past
    // m_dataStart, in frame 1.
    m_subBits = layout.frameBits / 2 / m_sub;
    m_bytesPerSub = uint64_t(frameBytes / m_sub);
    if (wave.digitalBase < 0)
        return;
    // The mask works because m_sub is a power of two: base 10 with 4 sub-samples skips 2 frames.
    const int64_t skipped = (wave.digitalBase & ~int64_t(m_sub - 1)) / m_sub; // whole frames
    if (skipped > size / frameBytes)
        return;
    m_dataStart = uint64_t(layout.digitalOffset + skipped * frameBytes);
    // Frames whose digital half lies within the buffer.
    const int64_t room = size - int64_t(m_dataStart) - frameBytes / 2;
    // Adding 1 counts the frame that fits at room 0. With 64 bytes, 16-byte frames and data at 8,
    // room is 48 and 4 frames fit.
    const int64_t frames = room < 0 ? 0 : room / frameBytes + 1;
    m_length = std::min(digitalRecordLength(wave), SatMul(frames, m_sub));
}

double DigitalFrames::TimeToIndex(int64_t time, bool withOrigin, int64_t length) const
{
    if (m_periodD <= 0)
        return 0.0;
    return ClampIndex(double(time) / double(m_periodD) + double(withOrigin ? m_origin : 0), length);
}

double DigitalFrames::IndexToTime(int64_t index, bool withOrigin) const
{
    if (m_periodD <= 0)
        return 0.0;
    const int64_t t = SatMul(index - (withOrigin ? m_origin : 0), m_periodD);
    return double(SatAdd(SatAdd(t, m_wave.digitalSkew), m_wave.trigFineOffset));
}

int64_t DigitalFrames::screenStart(const CtrlPanelParam &param) const
{
    int64_t start = SatSub(SatMul(-5, param.i64TimeDiv), param.i64HorzPos);
    // A positive fine offset moves the left edge by the offset less one period: 100 ps with a 400
    // ps period shifts it by -300 ps.
    if (m_wave.trigFineOffset > 0)
        start = SatAdd(start, m_wave.trigFineOffset - m_periodD);
    return start;
}

double DigitalFrames::PixelToIndex(const CtrlPanelParam &param, int x, int width, int64_t length) const
{
    if (m_periodD <= 0 || width <= 0)
        return 0.0;
    const double span = double(SatMul(10, param.i64TimeDiv));
    const int64_t time = TruncToI64(double(x) / width * span + double(screenStart(param)));
    // Screen conversions use m_origin2, not the m_origin of the time conversions; IndexToPixel
    // must use the same one.
    return ClampIndex(double(time) / double(m_periodD) + double(m_origin2), length);
}

double DigitalFrames::IndexToPixel(const CtrlPanelParam &param, double index, int width) const
{
    const int64_t span = SatMul(10, param.i64TimeDiv);
    if (m_periodD <= 0 || span == 0)
        return 0.0;
    const int64_t t = TruncToI64((index - double(m_origin2)) * double(m_periodD));
    return double(t) / double(span) * width - std::trunc(double(screenStart(param)) / double(span) * width);
}

// ---- normal views

ZD5TLaChWave::ZD5TLaChWave(const WAVE_DATA *wave, int channel) : m_frames(*wave, digitalCodeOf(*wave, channel))
{
    // A channel beyond a sub-sample's bits has no data in these frames.
    if (!m_frames.Valid() || channel < 0 || channel >= m_frames.SubSampleBits() || channel >= 64)
        return;
    m_masks.resize(size_t(m_frames.SubSamples()));
    // Mask k selects the channel in sub-sample k: with 16-bit sub-samples, channel 3 in sub-sample
    // 2 is bit 35.
    for (int k = 0; k < m_frames.SubSamples(); ++k)
        m_masks[size_t(k)] = (uint64_t(1) << channel) << (k * m_frames.SubSampleBits());
    m_length = m_frames.Length();
}

bool ZD5TLaChWave::GetBit(int64_t index) const
{
    if (index < 0 || index >= m_length)
        return false;
    // Word returns the same word for each index within a frame, so the low index bits choose the
    // sub-sample: with 4 per frame, index 6 takes mask 2.
    return (m_frames.Word(index) & m_masks[size_t(index & (m_frames.SubSamples() - 1))]) != 0;
}

double ZD5TLaChWave::TimeToIndex(int64_t time) const { return m_frames.TimeToIndex(time, true, m_length); }

double ZD5TLaChWave::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    return m_frames.PixelToIndex(param, x, width, m_length);
}

double ZD5TLaChWave::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_frames.IndexToPixel(param, index, width);
}

// The first listed channel's code sets the layout for the whole bus.
ZD5TLaBusWave::ZD5TLaBusWave(const WAVE_DATA *wave, const QList<int> &channels)
    : m_frames(*wave, channels.isEmpty() ? 0 : digitalCodeOf(*wave, channels.first()))
{
    if (!m_frames.Valid())
        return;
    const int sub = m_frames.SubSamples();
    // Only channels that fit a sub-sample's field enter the value.
    const int limit = 32 / sub;
    uint64_t mask = 0;
    for (int n : channels)
        if (n >= 0 && n < limit)
            mask |= uint64_t(1) << n;
    m_masks.resize(size_t(sub));
    m_shifts.resize(size_t(sub));
    for (int k = 0; k < sub; ++k) {
        m_shifts[size_t(k)] = k * m_frames.SubSampleBits();
        m_masks[size_t(k)] = mask << m_shifts[size_t(k)];
    }
    m_length = m_frames.Length();
}

int64_t ZD5TLaBusWave::GetValue(int64_t index) const
{
    if (index < 0 || index >= m_length)
        return 0;
    const size_t k = size_t(index & (m_frames.SubSamples() - 1));
    // The shift brings the sub-sample down to bit 0 without closing gaps: channels 1 and 3 both
    // high read as 10.
    return int64_t((m_frames.Word(index) & m_masks[k]) >> m_shifts[k]);
}

double ZD5TLaBusWave::TimeToIndex(int64_t time) const { return m_frames.TimeToIndex(time, true, m_length); }

double ZD5TLaBusWave::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    return m_frames.PixelToIndex(param, x, width, m_length);
}

double ZD5TLaBusWave::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_frames.IndexToPixel(param, index, width);
}

// ---- roll views

ZD5TLaChWaveRoll::ZD5TLaChWaveRoll(const WAVE_DATA *wave, int channel)
    : m_timebase(wave->digitalSampleRate, wave->acqHorzPosition, wave->digitalSkew)
{
    RollSampleFormat format;
    if (!RollFormatOf(digitalCodeOf(*wave, channel), &format) || channel < 0 || m_timebase.period <= 0)
        return;
    // Digital bits follow all analog bits in a roll frame: 2 channels of 8 bits put digital
    // channel 3 at bit 19.
    const int bit = format.channels * format.bits + channel;
    if (bit >= format.frameBits)
        return;
    int64_t size = 0;
    m_bytes = wave->DeviceBytes(0, &size);
    if (m_bytes)
        m_group = RollGroup::At(bit, format.frameBits, size);
}

bool ZD5TLaChWaveRoll::GetBit(int64_t index) const
{
    if (index < 0 || index >= m_group.length)
        return false;
    return (m_group.WordAt(m_bytes, index) & 1u) != 0;
}

double ZD5TLaChWaveRoll::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    return m_timebase.PixelToIndex(param, x, width, m_group.length);
}

double ZD5TLaChWaveRoll::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_timebase.IndexToPixel(param, index, width, m_group.length);
}

ZD5TLaBusWaveRoll::ZD5TLaBusWaveRoll(const WAVE_DATA *wave, const QList<int> &channels)
    : m_frames(*wave, channels.isEmpty() ? 0 : digitalCodeOf(*wave, channels.first()))
{
    RollSampleFormat format;
    if (channels.isEmpty() || !RollFormatOf(digitalCodeOf(*wave, channels.first()), &format) ||
        wave->digitalSampleRate <= 0)
        return;
    int64_t size = 0;
    m_bytes = wave->DeviceBytes(0, &size);
    if (!m_bytes)
        return;
    m_group = RollGroup::At(format.channels * format.bits, format.frameBits, size);
    // One look-up per sample: the 16 digital bits of a frame to the bits of the listed channels.
    m_table.reset(new uint32_t[65536]);
    for (uint32_t w = 0; w < 65536; ++w) {
        uint32_t v = 0;
        // Entry j sets bit j, so a list of channels 1 and 3, both high, gives 3 here. An entry
        // outside 0 to 15 leaves its bit 0 and later entries keep their places; entries from 32 on
        // do not fit the 32-bit value.
        for (int j = 0; j < channels.size() && j < 32; ++j)
            if (channels[j] >= 0 && channels[j] < 16 && (w >> channels[j] & 1u))
                v |= 1u << j;
        m_table[w] = v;
    }
}

int64_t ZD5TLaBusWaveRoll::GetValue(int64_t index) const
{
    if (index < 0 || index >= m_group.length)
        return 0;
    // The mask keeps the look-up within the table's 65536 entries.
    return m_table[m_group.WordAt(m_bytes, index) & 0xFFFF];
}

double ZD5TLaBusWaveRoll::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    // Clamped to the roll group's length, because m_frames measures its own by the normal layout.
    return m_frames.PixelToIndex(param, x, width, m_group.length);
}

double ZD5TLaBusWaveRoll::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_frames.IndexToPixel(param, index, width);
}
