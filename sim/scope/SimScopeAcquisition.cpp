// The simulated oscilloscope's acquisition engine: what the register image sets (rate, front end,
// resolution, depth, trigger), the block of one acquisition, and the statistics over it.
#include "sim/scope/SimScope.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

constexpr uint32_t kTrailerMarker = 0x55AA00FFu;
constexpr size_t kTrailerBytes = 16;
constexpr int64_t kTriggerSearch = int64_t(1) << 20;
// The most an edge trigger waits: a 50 ms supply rail at the top rate, and a bound on the work.
constexpr int64_t kTriggerSearchMost = int64_t(1) << 26;

// The samples an edge trigger waits on `sig` at `rate`: an edge that one whole repetition of the
// input does not bring never comes, so the search spans one repetition, and at least 2^20 samples.
int64_t triggerSearchSpan(const ChannelSignal &sig, double rate)
{
    double repeat = 0.0;
    if (sig.kind == Waveform::Table)
        repeat = sig.table.empty() ? 0.0 : sig.table.back().time;
    else if (sig.frequency > 0.0)
        repeat = 1.0 / sig.frequency;
    const double samples = std::ceil(repeat * rate) + 2.0;
    if (!(samples < double(kTriggerSearchMost)))
        return kTriggerSearchMost;
    return std::max(kTriggerSearch, int64_t(samples));
}

// The front end's ranges: volts per division at attenuator 0 by gain code, and the offset DAC:
// 14 bits around 8192, a quarter millivolt of input per code at attenuator 0.
double rangeOfGainCode(uint32_t gain)
{
    switch (gain) {
    case 2: return 0.05;
    case 5: return 0.02;
    case 7: return 0.01;
    case 10: return 0.005;
    case 13: return 0.002;
    default: return 0.1;
    }
}
constexpr int32_t kDacCentre = 8192;
constexpr double kDacVolts = 0.00025;

constexpr int kBitsOfResolution[8] = {8, 12, 14, 15, 16, 8, 8, 8};
constexpr double kBaseRate[8] = {250e6, 125e6, 100e6, 100e6, 100e6, 250e6, 250e6, 250e6};

void putU32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

int lanesOf(int enabled)
{
    return enabled >= 3 ? 4 : std::max(enabled, 1);
}

struct Layout
{
    std::vector<int> on;   // enabled channels
    int lanes = 1;         // samples per frame: three channels take a frame of four
    int width = 1;         // bytes per sample
};

} // namespace

uint16_t SimScope::registerU16(size_t byte) const
{
    const uint32_t word = registerValue(uint32_t(byte / 4));
    return static_cast<uint16_t>(byte % 4 ? word >> 16 : word);
}

double SimScope::sampleRate() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const uint32_t control = registerValue(0);
    const double base = kBaseRate[(control >> 21) & 7u];
    if ((control >> 26) & 1u)
        return base / (double(registerValue(1)) + 1.0);
    // Above the base rate the converters interleave: bits 11-12 count the doublings.
    return base * double(1u << ((control >> 11) & 3u));
}

FrontEnd SimScope::frontEnd(int channel) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    FrontEnd f;
    if (channel < 0 || channel > 3)
        return f;
    const uint16_t word = registerU16(8 + 2 * size_t(channel));
    const double attenuation = std::pow(10.0, double(word >> 14));
    f.voltsPerDiv = rangeOfGainCode(word & 0xFu) * attenuation;
    f.shift = double(int32_t(registerU16(56 + 2 * size_t(channel))) - kDacCentre) * kDacVolts * attenuation;
    f.bits = kBitsOfResolution[(registerValue(0) >> 21) & 7u];
    f.gainError = options_.calibration[channel].gain;
    f.zeroError = options_.calibration[channel].zero;
    const Options::FrontEndErrors &e = options_.errors;
    const int row = voltDivRow(f.voltsPerDiv);
    if (e.enabled && row >= 0) {
        const int32_t code = int32_t(registerU16(56 + 2 * size_t(channel)));
        f.shift = double(e.centre[channel][row] - code) * e.step[channel][row] / 1000.0;
        const double start = options_.boardTemperature16 / 16.0;
        f.gainError = e.gain[channel][row] * (1.0 + e.gainDrift * (board_ - start));
        f.zeroError = 0;
    }
    return f;
}

// The trigger's crossing sits half the memory in, less the pipeline's latency, moved by the
// trigger position register (samples times the channel factor).
int64_t SimScope::triggerSample() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const uint32_t control = registerValue(0);
    const int n = __builtin_popcount(control >> 28);
    const bool wide = ((control >> 21) & 7u) != 0;
    const bool logic = (control >> 13) & 1u;
    const int group = n <= 1 ? 1 : n == 2 ? 2 : 4;
    const int64_t bytes = int64_t((uint64_t(1) << 32) >> ((control >> 16) & 0x1Fu) >> 3);
    const int64_t m = bytes / group / (wide ? 2 : 1) / (logic ? 2 : 1);
    const int64_t latency = (((control >> 26) & 1u) && group <= 2 ? 0 : 20) / group / (wide ? 2 : 1) / (logic ? 2 : 1);
    const int factor = group * (logic ? 2 : 1);
    const int64_t position = int64_t(int32_t(registerValue(7))) / factor;
    return m / 2 - latency + position;
}

int32_t SimScope::codeAt(int channel, int64_t k, const FrontEnd &f, double rate) const
{
    if (options_.sample) {
        const int32_t raw = options_.sample(channel, k);
        return f.bits > 8 ? raw << 8 : raw;
    }
    return CodeOf(options_.signal.sample(channel, k, rate, acquisition_), f);
}

// The absolute sample index of the first slot-0 edge crossing at or after the trigger sample
// (counted from `from`): the code passes the level code (held as 16 bits) in the slope's
// direction. -1: none (free run).
int64_t SimScope::findTrigger(const std::vector<int> &on, double rate, int64_t from) const
{
    const uint32_t source = registerValue(8) & 7u;
    if (options_.sample || source > 3 || std::find(on.begin(), on.end(), int(source)) == on.end())
        return -1;
    // A steady input under the calibration model never crosses: the scope runs free.
    const ChannelSignal &sig = options_.signal[source];
    if (options_.errors.enabled && (sig.kind == Waveform::Dc || !(sig.frequency > 0)) && sig.noise == 0)
        return -1;
    const FrontEnd f = frontEnd(int(source));
    const int shift = f.bits > 8 ? 0 : 8;
    const int32_t level = registerU16(48);
    const uint32_t type = registerValue(16);
    const bool rising = type & 1u;
    const bool checked = ((type >> 1) ^ type) & 1u;
    const int64_t start = from + std::max<int64_t>(triggerSample(), 1);
    const int64_t span = triggerSearchSpan(sig, rate);
    int32_t before = codeAt(int(source), start - 1, f, rate) << shift;
    for (int64_t k = start; k < start + span; ++k) {
        const int32_t now = codeAt(int(source), k, f, rate) << shift;
        const bool up = before < level && now >= level;
        const bool down = before > level && now <= level;
        if (checked ? (rising ? up : down) : (up || down))
            return k;
        before = now;
    }
    return -1;
}

void SimScope::makeBlock(size_t bytes)
{
    if (makeLogicBlock(bytes))
        return;
    logicBlockThresholds_ = -1;
    const uint32_t control = registerValue(0);
    Layout layout;
    for (int c = 0; c < 4; ++c)
        if ((control >> (28 + c)) & 1u)
            layout.on.push_back(c);
    const int n = int(layout.on.size());
    layout.lanes = lanesOf(n);
    const bool wide = ((control >> 21) & 7u) != 0;
    layout.width = wide ? 2 : 1;
    const double rate = sampleRate();
    FrontEnd fe[4];
    for (int c = 0; c < 4; ++c)
        fe[c] = frontEnd(c);

    // Every byte is written below (the samples, the header) or cleared (the rest and the
    // trailer's gap), so the block is not cleared first.
    block_.resize(bytes);
    // A history image sends a header of 1 KiB per channel (the segment's words) before the
    // samples, and no trailer.
    const bool history = historyImage();
    const size_t head = history ? std::min(bytes, size_t(lanesOf(n)) * 1024) : 0;
    for (size_t i = 0; i + 1 < head; i += 2) {
        const uint16_t word = uint16_t(acquisition_ + i / 2);
        block_[i] = uint8_t(word);
        block_[i + 1] = uint8_t(word >> 8);
    }
    if (head % 2)
        block_[head - 1] = 0;
    const size_t data = history ? bytes - head : bytes >= kTrailerBytes ? bytes - kTrailerBytes : 0;
    const int64_t now = options_.benchTime && rate > 0 ? int64_t(double(jxusb::nowMs() - benchStartMs_) * 1e-3 * rate) : 0;
    const int64_t found = n ? findTrigger(layout.on, rate, now) : -1;
    const int64_t first = found >= 0 ? found - triggerSample() : now;
    blockStart_ = first;
    // The internal reference (bit 5) replaces the inputs by 0 V; at 8 bits each of the eight
    // interleaved sub-converters adds its own offset, and the block starts with a marker word.
    const bool reference = options_.errors.enabled && ((control >> 5) & 1u);
    const bool subConverters = reference && !wide;
    size_t lead = 0;
    if (subConverters && options_.errors.referenceMarker && data >= 4) {
        putU32(&block_[head], 0xFF80FE01u);
        lead = 4;
    }
    const double *sub = options_.errors.subConverter[n <= 1 ? 0 : n == 2 ? 1 : 2];
    // A steady input (DC, no noise) under the calibration model is coded once and quantised with
    // a dither of one step, so that a mean over many samples resolves it below one code.
    double steady[4];
    bool isSteady[4];
    for (int c = 0; c < 4; ++c) {
        const ChannelSignal &sig = options_.signal[c];
        isSteady[c] = options_.errors.enabled && !options_.sample
                      && (reference || ((sig.kind == Waveform::Dc || !(sig.frequency > 0)) && sig.noise == 0));
        steady[c] = isSteady[c] ? CodeValueOf(reference ? 0.0 : sig.offset, fe[c]) : 0;
    }
    // One period of each steady channel's codes: dither and sub-converter repeat within it.
    constexpr size_t kPeriod = 4096;
    constexpr double kGolden = 0.6180339887498949;
    const size_t frame = size_t(layout.lanes) * size_t(layout.width);
    const size_t frames = n ? (data - lead) / frame : 0;
    // A block shorter than the period holds its start only.
    const size_t periodFrames = std::min(kPeriod, frames);
    const bool statsOn = (control >> 2) & 1u;
    const int statsChannel = int((control >> 24) & 3u);
    std::vector<int32_t> statsCodes;
    bool allSteady = !statsOn && n > 0;
    for (int s = 0; s < layout.lanes; ++s) {
        const int c = n >= 3 ? s : n ? layout.on[size_t(s)] : 0;
        if (((control >> (28 + c)) & 1u) && !isSteady[c])
            allSteady = false;
    }
    // The codes of steady channel c in lane s over the period, handed to put(i, code) in order.
    // Every lane's dither runs the same course through the period.
    // Every lane's dither runs the same course through the period, the golden-ratio steps from
    // the acquisition's start: the steps are a table made once, so no sample waits on the one
    // before it.
    static const std::vector<double> steps = [] {
        std::vector<double> t(kPeriod);
        double u = 0;
        for (double &v : t) {
            v = u;
            const double next = u + kGolden;
            u = next - double(next >= 1.0);
        }
        return t;
    }();
    std::vector<double> &dither = ditherCourse_;
    dither.resize(periodFrames);
    const double startDither = std::fmod(double(acquisition_) * 0.3819660112501051, 1.0);
    for (size_t i = 0; i < periodFrames; ++i) {
        const double u = startDither + steps[i];
        dither[i] = u - double(u >= 1.0);
    }
    auto steadyCodes = [&](int c, int s, auto &&put) {
        const int bits = fe[c].bits;
        const double *const u = dither.data();
        if (subConverters) {
            // The sub-converter a sample meets repeats every eight samples of the frame stream.
            const SteadyQuantiser level[8] = {{steady[c] + sub[0], bits}, {steady[c] + sub[1], bits},
                                              {steady[c] + sub[2], bits}, {steady[c] + sub[3], bits},
                                              {steady[c] + sub[4], bits}, {steady[c] + sub[5], bits},
                                              {steady[c] + sub[6], bits}, {steady[c] + sub[7], bits}};
            size_t k = size_t(s) % 8;
            for (size_t i = 0; i < periodFrames; ++i) {
                put(i, level[k](u[i]));
                k = (k + size_t(layout.lanes)) & 7u;
            }
        } else {
            const SteadyQuantiser level(steady[c], bits);
            for (size_t i = 0; i < periodFrames; ++i)
                put(i, level(u[i]));
        }
    };
    if (allSteady) {
        // Steady inputs: one period of frames in place, lane by lane, then copies of it.
        uint8_t *const samples = block_.data() + head + lead;
        for (int s = 0; s < layout.lanes; ++s) {
            const int c = n >= 3 ? s : layout.on[size_t(s)];
            uint8_t *const out = samples + size_t(s) * size_t(layout.width);
            const bool enabled = (control >> (28 + c)) & 1u;
            if (wide && enabled)
                steadyCodes(c, s, [out, frame](size_t i, int32_t code) {
                    out[i * frame] = uint8_t(code);
                    out[i * frame + 1] = uint8_t(code >> 8);
                });
            else if (enabled)
                steadyCodes(c, s, [out, frame](size_t i, int32_t code) { out[i * frame] = uint8_t(code); });
            else
                for (size_t i = 0; i < periodFrames; ++i) {
                    out[i * frame] = uint8_t(wide ? 0x8000 : 128);
                    if (wide)
                        out[i * frame + 1] = uint8_t(0x8000 >> 8);
                }
        }
        const size_t period = periodFrames * frame, total = frames * frame;
        for (size_t at = period; at < total; at += period)
            std::memcpy(samples + at, samples, std::min(period, total - at));
    }
    // Otherwise a period of each steady channel's codes, for the frame loop below (the periods
    // are kept between blocks for their room only).
    std::vector<int32_t> (&pattern)[4] = steadyPeriods_;
    bool made[4] = {false, false, false, false};
    for (int s = 0; s < (allSteady ? 0 : layout.lanes); ++s) {
        const int c = n >= 3 ? s : n ? layout.on[size_t(s)] : 0;
        if (!isSteady[c] || made[c])
            continue;
        made[c] = true;
        pattern[c].resize(periodFrames);
        int32_t *const codes = pattern[c].data();
        steadyCodes(c, s, [codes](size_t i, int32_t code) { codes[i] = code; });
    }
    for (size_t i = 0; i < (allSteady ? 0 : frames); ++i) {
        uint8_t *out = &block_[head + lead + i * frame];
        for (int s = 0; s < layout.lanes; ++s, out += layout.width) {
            const int c = n >= 3 ? s : layout.on[size_t(s)];
            const bool enabled = (control >> (28 + c)) & 1u;
            int32_t code;
            if (!enabled) {
                code = wide ? 0x8000 : 128;
            } else if (isSteady[c]) {
                code = pattern[c][i % kPeriod];
            } else {
                code = codeAt(c, first + int64_t(i), fe[c], rate);
            }
            out[0] = uint8_t(code);
            if (wide)
                out[1] = uint8_t(code >> 8);
            if (statsOn && enabled && c == statsChannel)
                statsCodes.push_back(code);
        }
    }
    std::fill(block_.begin() + std::ptrdiff_t(head + lead + frames * frame), block_.end(), uint8_t(0));
    if (!history && bytes >= kTrailerBytes) {
        uint32_t status = ((control >> 28) & 0xFu) << 25 | ((control >> 11) & 3u) << 29 | options_.trailerByte;
        putU32(&block_[data + 8], status);
        putU32(&block_[data + 12], kTrailerMarker);
    }

    statistics_ = CountStatisticsUnit(statsCodes, wide, rate);
    // The unit counts while the instrument runs, not over one record: where the record holds no
    // whole period of a slow input (a record at the highest rate), it has counted over twenty
    // periods of the input, at twenty samples a period or more.
    const double hertz = statsOn ? options_.signal[statsChannel].frequency : 0.0;
    const size_t counted = statsCodes.size();
    if (statistics_.periods == 0 && hertz > 0 && counted >= 400 && !isSteady[statsChannel]) {
        const double slower = double(counted) * hertz / 20.0;
        for (size_t i = 0; i < counted; ++i)
            statsCodes[i] = codeAt(statsChannel, first + int64_t(i), fe[statsChannel], slower);
        statistics_ = CountStatisticsUnit(statsCodes, wide, slower);
    }
}

bool SimScope::rollImage() const
{
    return (registerValue(8) >> 30) & 1u;
}

bool SimScope::segmentedImage() const
{
    return (registerValue(8) >> 12) & 1u;
}

int64_t SimScope::memoryBytes() const
{
    return int64_t((uint64_t(1) << 32) >> ((registerValue(0) >> 16) & 0x1Fu) >> 3);
}

namespace {
// The streaming frame: each enabled channel's sample in turn, `bits` wide, packed into a
// little-endian bit stream (12-bit samples carry the code's top 12 bits; three channels at 12
// bits take a frame of four).
struct StreamFrame
{
    int bits = 8;
    int channels = 1;
    int64_t frameBits() const { return int64_t(bits) * channels; }
};
StreamFrame streamFrameOf(uint32_t control)
{
    const int a = int((control >> 21) & 7u);
    StreamFrame f;
    f.bits = a == 0 ? 8 : a == 1 ? 12 : 16;
    const int n = __builtin_popcount(control >> 28);
    f.channels = f.bits == 12 && n == 3 ? 4 : std::max(n, 1);
    return f;
}
} // namespace

int64_t SimScope::streamAvailable() const
{
    const StreamFrame f = streamFrameOf(registerValue(0));
    const uint64_t now = jxusb::nowMs();
    const double frames = double(now > streamStartMs_ ? now - streamStartMs_ : 0) / 1000.0 * sampleRate();
    const double bytes = std::floor(frames) * double(f.frameBits()) / 8.0;
    return std::min<int64_t>(int64_t(bytes) / 4 * 4, memoryBytes());
}

void SimScope::answerStreamRead(size_t bytes)
{
    const uint32_t control = registerValue(0);
    const StreamFrame f = streamFrameOf(control);
    std::vector<int> on;
    for (int c = 0; c < 4; ++c)
        if ((control >> (28 + c)) & 1u)
            on.push_back(c);
    const double rate = sampleRate();
    FrontEnd fe[4];
    for (int c = 0; c < 4; ++c)
        fe[c] = frontEnd(c);
    std::vector<uint8_t> out(bytes, 0);
    const int64_t firstBit = streamSent_ * 8, endBit = firstBit + int64_t(bytes) * 8;
    for (int64_t frame = firstBit / f.frameBits(); frame * f.frameBits() < endBit; ++frame) {
        for (int e = 0; e < f.channels; ++e) {
            uint32_t v = 0;
            if (e < int(on.size())) {
                const int32_t code = codeAt(on[size_t(e)], frame, fe[on[size_t(e)]], rate);
                v = uint32_t(f.bits == 12 ? code >> 4 : code);
            }
            const int64_t at = frame * f.frameBits() + int64_t(e) * f.bits;
            for (int b = 0; b < f.bits; ++b) {
                const int64_t q = at + b;
                if (q >= firstBit && q < endBit && ((v >> b) & 1u))
                    out[size_t((q - firstBit) / 8)] |= uint8_t(1u << ((q - firstBit) % 8));
            }
        }
    }
    streamSent_ += int64_t(bytes);
    bulkInQueue_.append(out);
    ++blocksSent_;
}

// Segmented capture: the segments asked for, each one acquisition of the memory's size.
void SimScope::answerSegmentRead(size_t bytes)
{
    const size_t segment = size_t(memoryBytes());
    size_t sent = 0;
    while (segment > 0 && sent + segment <= bytes && segmentsReady_ > 0) {
        ++acquisition_;
        makeBlock(segment);
        bulkInQueue_.append(block_);
        sent += segment;
        --segmentsReady_;
    }
    if (sent < bytes)
        bulkInQueue_.appendZeros(bytes - sent);
    ++blocksSent_;
}

bool SimScope::historyImage() const
{
    return loadedName_.rfind("NR7Z8_HUR", 0) == 0;
}

void SimScope::dataReady()
{
    ++acquisition_;
    if (options_.errors.enabled)
        board_ = std::min(options_.errors.maxTemperature, board_ + options_.errors.heatPerBlock);
    const uint32_t control = registerValue(0);
    size_t bytes = size_t((uint64_t(1) << 32) >> ((control >> 16) & 0x1Fu) >> 3);
    if (historyImage())
        bytes = size_t(lanesOf(__builtin_popcount(control >> 28))) * (524288 + 1024);
    makeBlock(bytes);
}

void SimScope::setSignal(int channel, const ChannelSignal &signal)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    options_.signal[channel] = signal;
}

SimScope::Statistics SimScope::statistics() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return statistics_;
}

int64_t SimScope::blockStart() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return blockStart_;
}

std::vector<uint8_t> SimScope::pendingBlock() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return block_;
}

} // namespace sim
