/*
 * Resamples two waveform channels into one bit per capture sample. The host's time base turns the
 * capture positions into seconds, the source turns those into point indexes, and the two ends fix
 * where point 0 lies in the capture. The ratio of point rate to sample rate then decides whether
 * points are skipped or repeated. The record is written only after the last check, so a refused
 * call leaves it as it was.
 */
#include "plugins/framework/samples/WaveformToBits.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The zero defaults stand when the host does not answer: position 0 is then time 0, and data mode
// 0 leaves 8-bit points unreadable.
struct TimeBase {
    uint32_t dataMode = 0;
    int64_t origin = 0;
    double offsetSeconds = 0;
    int64_t offsetPs = 0;
};

TimeBase hostTimeBase()
{
    uint64_t words[4] = {};
    TimeBase t;
    if (!GetMsgInfo(kMsgHostValues7, words))
        return t;
    t.dataMode = uint32_t(words[0] >> 32);
    t.origin = int64_t(words[1]);
    // The word carries the bit pattern of a double, so it is copied; a cast would convert the
    // integer's value.
    std::memcpy(&t.offsetSeconds, &words[2], sizeof t.offsetSeconds);
    t.offsetPs = int64_t(words[3]);
    return t;
}

// The voltage of point i of a channel, by the source's sample type and the host's data mode.
struct ChannelReader {
    ChannelReader(const WaveformSource &s, int32_t channel, uint32_t mode)
        : type(s.Type()), mode(mode), data(s.ChannelData(channel)), offset(s.Offset(channel)),
          scale(s.Scale(channel)), position(s.Position(channel))
    {
    }
    // The formulas differ in order: raw 138, scale 2, offset 5 give 25 in 8-bit mode 2, which adds
    // the offset last, while raw 10, offset 4, scale 2 give 12 in mode 1, which subtracts it
    // first.
    double operator()(int64_t i) const
    {
        switch (type) {
        case WaveformSource::SampleType::kInt8:
            if (mode == 2)
                return (double(static_cast<const uint8_t *>(data)[i]) - 128.0) * scale + offset;
            return (double(static_cast<const int8_t *>(data)[i]) - offset) * scale;
        case WaveformSource::SampleType::kInt16: {
            const double v = static_cast<const int16_t *>(data)[i];
            return mode != 0 ? v * scale + offset : ((v - offset) * scale + position) * 1000.0;
        }
        case WaveformSource::SampleType::kDouble:
            break;
        }
        return static_cast<const double *>(data)[i];
    }
    WaveformSource::SampleType type;
    uint32_t mode;
    const void *data;
    double offset, scale, position;
};

} // namespace

bool WaveformToBits(WaveformBitsRecord &record, int32_t channelA, int32_t channelB, double threshold)
{
    const WaveformSource *source = WaveformSourceOf(record.cfg);
    if (!source || !source->ChannelValid(channelA) || !source->ChannelValid(channelB))
        return false;
    const int64_t points = source->PointCount(1);
    const double rate = double(record.cfg->u64SampleRate);
    const double interval = source->PointInterval();
    // Written as a negated comparison so that a NaN interval is refused too.
    if (points <= 0 || rate <= 0 || !(interval > 0) || !source->ChannelData(channelA) ||
        !source->ChannelData(channelB))
        return false;

    const TimeBase tb = hostTimeBase();
    const auto timeOf = [&](int64_t pos) {
        return double(pos - tb.origin) / rate + tb.offsetSeconds + double(tb.offsetPs) / 1e12;
    };
    // The two indexes give a line that is followed back to point 0: positions 1000 and 2000 at
    // points 50 and 550 give base 1000 - 1000 * 50 / 500 = 900.
    const int64_t i0 = source->TimeToIndex(timeOf(record.first));
    const int64_t i1 = source->TimeToIndex(timeOf(record.last));
    // Both ends on one point give no slope: point 0 is then taken to lie at the first position.
    const int64_t base =
        i1 == i0 ? record.first
                 : int64_t(double(record.first) - double(record.last - record.first) * double(i0) / double(i1 - i0));

    const double r = (1.0 / interval) / rate; // points per capture sample
    int64_t step = 1, perPoint = 1;
    double fraction = 0;
    if (r > 1) {
        // At r = 2.5 step is 2 and fraction 1.0, so sum passes 1 on every second bit and the loop
        // advances 2, then 3 points.
        step = int64_t(r);
        fraction = r - double(step);
        if (fraction != 0)
            fraction += 0.5;
    } else {
        // At r = 0.25 each point fills 4 bits; fraction stays 0, so no point is skipped.
        perPoint = std::max<int64_t>(1, int64_t(1.0 / r));
    }

    // With step above 1 fewer bits are written than allocated: 10 points at step 2 fill 5 of 10,
    // and the rest stay 0.
    std::vector<uint8_t> bits(size_t(perPoint * points), 0);
    int64_t written = 0;
    // 8-bit points in another data mode still succeed, but with all bits 0 and written 0.
    const bool readable = source->Type() != WaveformSource::SampleType::kInt8 || tb.dataMode == 1 || tb.dataMode == 2;
    if (readable) {
        const ChannelReader a(*source, channelA, tb.dataMode), b(*source, channelB, tb.dataMode);
        double sum = 0;
        for (int64_t p = 0; p < points && written < int64_t(bits.size()); p += step) {
            const uint8_t bit = a(p) - b(p) > threshold ? 1 : 0;
            for (int64_t k = 0; k < perPoint && written < int64_t(bits.size()); ++k) {
                bits[size_t(written++)] = bit;
                sum += fraction;
                if (sum > 1) {
                    ++p;
                    sum = 0;
                }
            }
        }
    }
    record.bits = std::move(bits);
    record.base = base;
    record.written = written;
    // Needs the moved-in bits for its upper limit, which is at least 0 because points and perPoint
    // are at least 1. Position 2000 with base 900 becomes index 1100.
    record.last = std::clamp<int64_t>(record.last - base, 0, int64_t(record.bits.size()) - 1);
    return true;
}
