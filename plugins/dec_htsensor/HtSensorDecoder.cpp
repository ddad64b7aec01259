#include "plugins/dec_htsensor/HtSensorDecoder.h"

#include "plugins/dec_htsensor/HtSensorSettings.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace HtSensor {

Windows BuildWindows(const _PLUGINCFG *cfg)
{
    const TimingRow row = TimingOf(cfg);
    const double t = double(ToleranceOf(cfg)) / 100.0;
    // Picoseconds per sample, truncated as the timing tables were made for; a rate past 1 THz
    // counts one picosecond a sample rather than dividing by zero.
    const int64_t rate = cfg->u64SampleRate > 0 ? int64_t(cfg->u64SampleRate) : 1;
    int64_t ps = 1000000000000ll / rate;
    if (ps < 1)
        ps = 1;
    const double p = double(ps);
    Windows w{};
    for (int k = 0; k < 8; ++k) {
        w.max[k] = double(row.max[k]) * 1e6 * (1.0 + t) / p;
        w.min[k] = double(row.min[k]) * 1e6 * (1.0 - t) / p;
    }
    w.calculation = CalculationOf(cfg);
    return w;
}

int ClassifyBit(const Windows &w, int64_t low, int64_t high, bool firstBit)
{
    const double lower = firstBit ? 0.85 : 1.0, upper = firstBit ? 1.25 : 1.0;
    const double l = double(low), h = double(high);
    if (l < lower * w.min[kBitLow] || l > upper * w.max[kBitLow])
        return 2;
    if (h >= lower * w.min[kZeroHigh] && h <= upper * w.max[kZeroHigh])
        return 0;
    if (h >= lower * w.min[kOneHigh] && h <= upper * w.max[kOneHigh])
        return 1;
    return 2;
}

namespace {

bool within(int64_t d, double lo, double hi)
{
    const double x = double(d);
    return x >= lo && x <= hi;
}

// The walk's state, held in a local while a batch runs.
struct Line {
    paBuildReport *out;
    const Windows *w = nullptr;
    bool level = true; // the previous level: a line is taken to start high
    int64_t fall = -1, rise = -1;
    int64_t low = 0, high = 0;
    int state = 0;
    int bits = 0;           // bits of the current state's byte
    uint32_t acc[3] = {};   // humidity, temperature, checksum
    uint32_t humidityHigh = 0, humidityLow = 0, temperatureHigh = 0, temperatureLow = 0;
    int status = 0;         // 2 once a bit of the current field was outside every window
    bool firstBit = true;
    bool written = false;   // the position of the record in progress is stored
    int64_t lastPosition = 0;

    void code(uint32_t c)
    {
        out->Codes().Append(c);
        written = false;
    }
    void position(int64_t at)
    {
        out->Positions().Append(at);
        lastPosition = at;
        written = true;
    }
    bool startLow() const { return within(low, 0.85 * w->min[kStartLow], 1.1 * w->max[kStartLow]); }
    void restart();
    void bit(int field)
    {
        if (status != 2) {
            status = ClassifyBit(*w, low, high, firstBit);
            firstBit = false;
        }
        acc[field] = acc[field] * 2 + (status != 2 ? uint32_t(status) : 0);
    }
    void byteDone() { bits = 0; firstBit = true; ++state; }
    void act();
    void edge(int64_t at, bool to);
};

// A low of a start's length inside a transaction is the host starting a new one: the
// transaction it interrupts (out of step after noise) ends without its unfinished field, as a
// stretch up to that low, and the new one is read from its start.
void Line::restart()
{
    const int64_t startFall = rise - low;
    if (written && lastPosition < startFall) {
        code(kStretch);
        position(startFall);
    }
    acc[0] = acc[1] = acc[2] = 0;
    status = 0;
    bits = 0;
    state = 0;
}

void Line::act()
{
    const Windows &x = *w;
    switch (state) {
    case 0:
        code(within(high, 0.85 * x.min[kStartHigh], 1.1 * x.max[kStartHigh]) &&
                     within(low, 0.85 * x.min[kStartLow], 1.1 * x.max[kStartLow])
                 ? kStart
                 : kTimeRange);
        state = 1;
        break;
    case 1:
        code(within(high, 0.85 * x.min[kEchoHigh], 1.1 * x.max[kEchoHigh]) &&
                     within(low, 0.85 * x.min[kEchoLow], 1.1 * x.max[kEchoLow])
                 ? kEcho
                 : kTimeRange);
        firstBit = true;
        bits = 0;
        state = 2;
        break;
    case 2:
    case 3:
        bit(0);
        if (++bits == 8) {
            if (state == 2) {
                humidityHigh = acc[0] & 0xFF;
            } else {
                const uint32_t v = acc[0] & 0xFFFF;
                code((status == 2 ? kTimeRange : kHumidity) + v);
                humidityLow = v & 0xFF;
                status = 0;
            }
            byteDone();
        }
        break;
    case 4:
    case 5:
        bit(1);
        if (++bits == 8) {
            if (state == 4) {
                temperatureHigh = acc[1] & 0xFF;
            } else {
                const uint32_t v = acc[1] & 0xFFFF;
                code((status == 2 ? kTimeRange : kTemperature) + v);
                temperatureLow = v & 0xFF;
                status = 0;
            }
            byteDone();
        }
        break;
    case 6:
        bit(2);
        if (++bits == 8) {
            const uint32_t c = acc[2] & 0xFF;
            if (status == 2) {
                code(kTimeRange + c);
            } else {
                const uint32_t sum = (humidityHigh + humidityLow + temperatureHigh + temperatureLow) & 0xFF;
                code((c == sum ? kChecksumOk : kChecksumBad) + c);
            }
            acc[0] = acc[1] = acc[2] = 0;
            status = 0;
            bits = 0;
            state = 7;
        }
        break;
    default:
        break;
    }
    high = 0;
}

void Line::edge(int64_t at, bool to)
{
    if (to == level)
        return; // a line that starts low: its first rise is no edge
    level = to;
    if (state == 7) {
        // The rise that ends the sensor's final low pulse (the checksum's last bit completes at
        // a fall, so the next edge is a rise).
        rise = at;
        low = fall >= 0 ? rise - fall : 0;
        if (within(low, w->min[kEndLow], w->max[kEndLow])) {
            code(kEnd);
            position(at);
        }
        // Without an End record the gap begins where the checksum ended, so codes and
        // positions stay one to one.
        code(kStretch);
        written = true;
        low = high = 0;
        state = 8;
        return;
    }
    if (!to) {
        fall = at;
        if (rise >= 0)
            high = fall - rise;
        if (state == 8) {
            high = 0;
            firstBit = true;
            written = false;
            state = 0;
        } else if (low != 0 && high != 0) {
            if (state >= 1 && state <= 6 && startLow())
                restart();
            act();
        }
        if (!written)
            position(at);
        return;
    }
    rise = at;
    if (fall >= 0)
        low = rise - fall;
}

} // namespace

bool DecodeHtSensor(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject)
{
    if (DataCheckRefuses(decoderObject, cfg))
        return false;
    const SampleRange range = Range(cfg);
    if (!Confirmed(cfg)) {
        cfg->dwSettings[0] = kDefaultWord0;
        cfg->dwSettings[1] = 0;
    }
    const Windows windows = BuildWindows(cfg);
    stores.Positions().Append(0);
    stores.Codes().Append(kStretch);
    Line line;
    line.out = &stores;
    line.w = &windows;

    const int32_t channel = cfg->iChannelMap[0];
    int64_t last = range.end;
    if (cfg->u64SampleRate > 0 && ChannelUsable(cfg, channel)) {
        auto cursor = std::make_unique<SampleCursor>();
        cursor->Init(cfg, range.start, range.end);
        cursor->ClearChannels();
        cursor->AddChannel(channel);
        const int64_t first = cursor->RangeStart();
        last = cursor->RangeEnd();
        uint8_t word[16] = {};
        cursor->Seek(first, word);
        ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
        const ChangeBit bit(channel);
        constexpr int kBatch = 256;
        CursorChange batch[kBatch];
        for (int k; (k = cursor->NextChanges(batch, kBatch)) > 0;) {
            if (!progress.Step(batch[k - 1].position))
                break;
            for (int i = 0; i < k; ++i)
                line.edge(batch[i].position, bit.In(batch[i]));
        }
    }
    // A position written for a record whose code never came closes as a stretch of its own.
    if (stores.Positions().Count() > stores.Codes().Count())
        stores.Codes().Append(kStretch);
    stores.Positions().Append(last);
    stores.Codes().Append(kStretch);
    return true;
}

} // namespace HtSensor
