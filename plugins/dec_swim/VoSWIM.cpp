/*
 * Turns the edges of the SWIM line into records. Decode resolves the range, sets up the cursor and
 * hands it to decodeFrames, which sends each level change to one of two lambdas. The falling-edge
 * one completes a bit, gathers bits into frames and works out what each frame is from its length
 * and its place after the command; the rising-edge one recognises the entry pulse trains. Both
 * depend on the last edge times in g and u, so edges must arrive in time order. Finished frames go
 * through writeFrame, at once or after being held for an acknowledge.
 */
#include "plugins/dec_swim/VoSWIM.h"

#include "plugins/dec_swim/SwimSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace {

// Indexed by the frame-kind index k: 0 while a command may still await its acknowledge, 1 for the
// length, 2 to 4 for the address bytes and 5 for data. Index 0 also means length, so a byte frame
// that arrives in that state gets a valid kind.
constexpr uint32_t kKinds[6] = {VoSWIM::kLength, VoSWIM::kLength, VoSWIM::kExtended,
                                VoSWIM::kHigh,   VoSWIM::kLow,    VoSWIM::kDataByte};

} // namespace

bool VoSWIM::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    const SampleRange range = Swim::Range(cfg);
    m_start = range.start;
    m_end = range.end;
    SampleCursor cursor;
    cursor.Init(cfg, m_start, m_end);
    cursor.ClearChannels();
    cursor.AddChannel(cfg->iChannelMap[0]);
    if (ChannelUsable(cfg, cfg->iChannelMap[1]))
        cursor.AddChannel(cfg->iChannelMap[1]);
    // With an unusable line channel the pass still succeeds and simply leaves the stores empty.
    if (ChannelUsable(cfg, cfg->iChannelMap[0]))
        decodeFrames(cursor);
    return true;
}

void VoSWIM::writeFrame(const Pending &f, int ack, int64_t ackAt)
{
    // The parts occupy separate bits, so adding them is the same as combining them. An
    // acknowledged data byte 0x5A with correct parity becomes 0x0440075A.
    uint32_t value = f.kind + kValueField + (f.value & 0xFF) + (f.parityOk ? kParityOk : 0);
    if (ack >= 0)
        value += kAckSeen + (ack ? kAcked : 0);
    AddRecord(value, f.valueAt);
    AddRecord(f.kind + kParityField + (f.parityOk ? 2 : 0) + f.parityBit, f.parityAt);
    // The end mark goes one bit period after the last bit of the frame, which is the acknowledge
    // if there was one and the parity bit otherwise. A negative ack means none was seen, and ackAt
    // is then ignored.
    if (ack >= 0) {
        AddRecord(f.kind + kAckField + uint32_t(ack), ackAt);
        AddRecord(kMark, ackAt + f.period);
    } else {
        AddRecord(kMark, f.parityAt + f.period);
    }
}

void VoSWIM::decodeFrames(SampleCursor &cursor)
{
    _PLUGINCFG *cfg = m_cfg;
    const double rate = double(cfg->u64SampleRate);
    const double perUs = rate / 1e6;
    // Times in samples: at 100 MHz the gap is 400, the acknowledge window 1600 and the idle time
    // 10000.
    const double frameGap = 4 * perUs, ackWindow = 16 * perUs, idle = 100 * perUs;
    // Half periods of the entry trains: 2, 1.5, 1 and 0.75 kHz.
    static constexpr double kHalfUs[4] = {250, 333, 500, 666};
    // Parallel to kHalfUs: a half period of 250 µs makes a 500 µs pulse, which is 2 kHz.
    static constexpr uint32_t kPulseCodes[4] = {kPulse2k, kPulse1k5, kPulse1k, kPulse0k75};
    double fullPeriod[4];
    for (int f = 0; f < 4; ++f)
        fullPeriod[f] = 2 * kHalfUs[f] * perUs;

    int n = 0;
    uint8_t bits[16] = {};
    int64_t P[16] = {};
    // Starts at 3 µs and only ever shrinks, to the shortest bit seen so far.
    int64_t pmin = int64_t(3 * perUs); // the bit-period reference, whole samples
    int64_t g = -1;                    // the last falling edge
    int64_t u = cursor.RangeStart();   // the last rising edge
    int k = 5;                         // frame-kind index: data until the first command
    Pending pending;
    bool error = false;
    int counters[4] = {};
    int64_t trainStart[4] = {};
    bool pulse = false;

    uint8_t word[16] = {};
    cursor.Seek(std::max<int64_t>(1, cursor.RangeStart()), word);
    const ChannelBit lineBit(cfg->iChannelMap[0]);
    const ChangeBit line(cfg->iChannelMap[0]);
    bool previous = lineBit.In(word);

    auto kindOf = [&](int index) { return kKinds[std::clamp(index, 0, 5)]; };
    auto flushPending = [&] {
        if (pending.held)
            writeFrame(pending, -1, 0);
        pending.held = false;
    };

    // A bit can be judged only at the falling edge after it: it ran from g to t and was low until
    // u.
    auto falling = [&](int64_t t) {
        bool ended = false;
        if (g >= 0) {
            const int64_t low = u - g, period = t - g;
            if (n == 0) {
                P[0] = g;
            }
            uint8_t bit;
            if (period >= pmin) {
                // The low time is measured against the reference, not the period, because the last
                // bit of a frame includes the idle time after it. With a reference of 300 samples,
                // a low of 240 in a period of 5000 gives 0.8 and reads as 0; against the period it
                // would read as 1.
                bit = double(low) / double(pmin) < 0.5;
            } else {
                bit = double(low) / double(period) < 0.5;
                pmin = period;
            }
            if (n < 16)
                bits[n] = bit;
            ++n;
            if (n < 16)
                P[n] = t;
            ended = (double(t - g) > frameGap && double(t - u) > frameGap) || n >= 11;
            const int64_t bitPeriod = P[1] - P[0];
            // While a frame is held, a first bit that stands alone is its acknowledge. After a
            // byte frame a bit shorter than 16 µs is enough, even if more bits follow directly; a
            // held command has k = 0 and needs the lone bit.
            if (n == 1 && pending.held && (ended || (k >= 1 && k <= 5 && double(t - g) < ackWindow))) {
                writeFrame(pending, bits[0], P[0]);
                pending.held = false;
                k = std::min(k + 1, 5);
                // Forces the reset below, so that the next bit starts a new frame.
                ended = true;
            } else if (ended && n != 1) {
                auto parity = [&](int from, int to) {
                    uint32_t sum = 0;
                    for (int i = from; i <= to; ++i)
                        sum += bits[i];
                    return sum & 1;
                };
                // Five bits are a command without its acknowledge, six include it. After a frame
                // of unexpected length commands are refused until the line has idled.
                if ((n == 5 || n == 6) && !error) {
                    flushPending();
                    k = 0;
                    AddRecord(kCommand + kHeaderField + bits[0], P[0]);
                    Pending f;
                    f.held = true;
                    f.kind = kCommand;
                    // Most significant bit first: bits 0, 1, 0 give 2, which is WOTF. The parity
                    // bit must then be 1, the lowest bit of their sum.
                    f.value = uint32_t(bits[1] << 2 | bits[2] << 1 | bits[3]);
                    f.parityBit = bits[4];
                    f.parityOk = f.parityBit == parity(1, 3);
                    f.valueAt = P[1];
                    f.parityAt = P[4];
                    f.period = bitPeriod;
                    if (n == 6) {
                        writeFrame(f, bits[5], P[5]);
                        k = 1;
                    } else {
                        pending = f;
                    }
                } else if (n == 10 || n == 11) {
                    // The held frame got no acknowledge. It is written and k moved on first, since
                    // this frame's kind depends on k and its records must come later.
                    if (pending.held) {
                        flushPending();
                        k = std::min(k + 1, 5);
                    }
                    const uint32_t kind = kindOf(k);
                    AddRecord(kind + kHeaderField + bits[0], P[0]);
                    Pending f;
                    f.held = true;
                    f.kind = kind;
                    for (int i = 1; i <= 8; ++i)
                        f.value = f.value << 1 | bits[i];
                    f.parityBit = bits[9];
                    f.parityOk = f.parityBit == parity(1, 8);
                    f.valueAt = P[1];
                    f.parityAt = P[9];
                    f.period = bitPeriod;
                    if (n == 11) {
                        writeFrame(f, bits[10], P[10]);
                        // k stays at 5 once reached, so whatever byte frames follow the address
                        // are data.
                        k = std::min(k + 1, 5);
                    } else {
                        pending = f;
                    }
                } else if (n != 0) {
                    flushPending();
                    AddRecord(kMark, P[0]);
                    error = true;
                }
            }
            if (ended && double(t - u) > idle) {
                // The line idled high: no acknowledge is coming for a frame still held.
                if (pending.held) {
                    flushPending();
                    k = std::min(k + 1, 5);
                }
                error = false;
            }
            if (ended) {
                n = 0;
                std::fill(std::begin(bits), std::end(bits), uint8_t(0));
                std::fill(std::begin(P), std::end(P), int64_t(0));
            }
        }
        // The edge that ends one bit also starts the next, even across a frame boundary.
        g = t;
    };

    auto rising = [&](int64_t r) {
        if (g < 0) {
            u = r;
            return;
        }
        // Rising edge to rising edge is one full pulse; it matches a train when within 20 percent
        // of its period.
        const double p = double(r - u);
        for (int f = 0; f < 4; ++f) {
            const double ratio = p / fullPeriod[f];
            if (ratio > 0.8 && ratio < 1.2) {
                if (counters[f]++ == 0)
                    trainStart[f] = u;
                // Two matching pulses in a row are needed, and the record takes the start of the
                // first. Testing for exactly 2 writes it once per train.
                if (counters[f] == 2) {
                    AddRecord(kPulseCodes[f], trainStart[f]);
                    pulse = true;
                }
            } else {
                counters[f] = 0;
            }
        }
        // The train is over when no frequency matches any more; the mark goes to the start of the
        // pulse that broke it.
        if (pulse && !counters[0] && !counters[1] && !counters[2] && !counters[3]) {
            AddRecord(kMark, u);
            pulse = false;
        }
        u = r;
    };

    CursorChange batch[128];
    for (;;) {
        const int count = cursor.NextChanges(batch, 128);
        const bool stop = PluginStopRequested(cfg);
        if (count <= 0 || stop) {
            // The end of the range (or a stop) reads as a low line: a frame still open ends.
            const int64_t at = count > 0 ? batch[0].position : cursor.RangeEnd();
            if (previous)
                falling(at);
            break;
        }
        for (int i = 0; i < count; ++i) {
            // The cursor may also follow a second channel, so changes that leave this line as it
            // was are dropped.
            const bool level = line.In(batch[i]);
            if (level == previous)
                continue;
            if (level)
                rising(batch[i].position);
            else
                falling(batch[i].position);
            previous = level;
        }
    }
}
