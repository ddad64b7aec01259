/*
 * Decodes a single-wire line purely from the time between its edges. DecodeRtSwi fetches the level
 * changes in batches and hands each one, with the position of the edge before, to Line::edge, a
 * state machine that recognises breaks, bits and idle times. A record is added with the position
 * where it ends, which is also where the next one begins. The break pulse selects the speed whose
 * windows apply to what follows. After the last edge, DecodeRtSwi completes a waiting byte and
 * closes with an idle record.
 */
#include "plugins/dec_rt_swi/RtSwiDecoder.h"

#include "plugins/dec_rt_swi/RtSwiSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

namespace RtSwi {

namespace {

// Windows in picoseconds, open on both sides. Durations are compared exactly: d samples lie past
// t picoseconds when d x 1e12 > rate x t, in 128 bits.
struct Window {
    uint64_t lo, hi;
};
struct Speed {
    Window breakLow, recovery, one, zero, between;
    uint64_t readOneBelow;   // a read-phase low pulse shorter than this is a 1
    uint64_t periodAfterOne; // shortest read-phase bit period after a 1
    uint64_t periodAfterZero;
};
constexpr uint64_t us(uint64_t n) { return n * 1000000ull; }
// Dividing first loses nothing for the whole microseconds used here: 100 us becomes 90 us, and
// plus10 makes 132 us of 120 us.
constexpr uint64_t minus10(uint64_t ps) { return ps / 10 * 9; }
constexpr uint64_t plus10(uint64_t ps) { return ps / 10 * 11; }
// The index is the value of Line::speed. The two break windows, 90 to 132 us and 27 to 44 us,
// don't overlap, so a pulse can select one speed at most.
constexpr Speed kSpeeds[2] = {
    // standard
    {{minus10(us(100)), plus10(us(120))}, {minus10(us(50)), plus10(us(60))}, {minus10(us(30)), plus10(us(50))},
     {minus10(us(60)), plus10(us(80))}, {minus10(us(30)), plus10(us(1000))}, us(60), minus10(us(52)), minus10(us(82))},
    // high speed
    {{minus10(us(30)), plus10(us(40))}, {minus10(us(15)), plus10(us(20))}, {minus10(us(2)), plus10(us(12))},
     {minus10(us(16)), plus10(us(26))}, {minus10(us(2)), plus10(us(1000))}, us(17), minus10(us(14)), minus10(us(28))},
};
constexpr uint64_t kIdlePs = us(1000);
constexpr uint64_t kWaitPs = plus10(us(120));

enum class Phase { kWaitForBreak, kBreakSeen, kWrite, kToRead, kRead, kError };

// The state carried from edge to edge. u is the index of the current bit, 0 to 7, and count the
// number of finished bytes. A bit takes two edges: its low pulse gives the value and sets
// bitPending, and the high level after it confirms the bit or drops the byte.
struct Line {
    _PLUGINCFG *cfg;
    paBuildReport &out;
    unsigned __int128 rate;
    int speed = 0;
    Phase phase = Phase::kWrite;
    int u = 0;
    uint8_t bits = 0; // the byte in progress, first bit in bit 7
    uint32_t count = 0;
    bool bitPending = false;
    bool idleWritten = false;
    int64_t lowPulse = 0; // the last low pulse, for the read phase's bit period

    // Multiplying both sides avoids rounding, and 128 bits hold the products. At 100 MS/s, 10000
    // samples are exactly 100 us, so they are neither longer nor shorter than that. d must not be
    // negative, as the cast would make it huge.
    bool longer(int64_t d, uint64_t ps) const { return (unsigned __int128)d * 1000000000000ull > rate * ps; }
    bool shorter(int64_t d, uint64_t ps) const { return (unsigned __int128)d * 1000000000000ull < rate * ps; }
    bool inside(int64_t d, const Window &w) const { return longer(d, w.lo) && shorter(d, w.hi); }
    // The centre of the write phase's high window in samples (truncated).
    int64_t centre() const
    {
        // At standard speed the window runs from 27 to 1100 us, so its centre is 563.5 us, or
        // 56350 samples at 100 MS/s.
        const Window &w = kSpeeds[speed].between;
        const unsigned __int128 s = rate * ((w.lo + w.hi) / 2) / 1000000000000ull;
        return s > (unsigned __int128)INT64_MAX ? INT64_MAX : int64_t(s);
    }
    static int64_t add(int64_t a, int64_t b) { return b > INT64_MAX - a ? INT64_MAX : a + b; }
    void setBit(int value)
    {
        // A 0 has to clear its bit explicitly, because bits still holds the previous byte when a
        // new one starts.
        const uint8_t mask = uint8_t(0x80u >> u);
        bits = uint8_t(value ? (bits | mask) : (bits & ~mask));
    }
    void byte(int64_t at) { out.AddRecord(ByteCode(count, bits), at); }
    // The byte in progress with its stop record one sample later, when an idle line ends it.
    void byteAndStop(int64_t at)
    {
        byte(at);
        out.AddRecord(kStop, add(at, 1));
    }
    void edge(int64_t pos, int64_t previous, bool high);
};

void Line::edge(int64_t pos, int64_t previous, bool high)
{
    // The interval that just ended had the opposite of the new level, so a rising edge measures a
    // low pulse.
    const int64_t d = pos - previous;
    const Speed &s = kSpeeds[speed];
    // Tested before anything else and for both levels, so an interval over 1000 us ends the
    // transaction in whatever phase it is. On the eighth bit the byte is still waiting for its
    // closing edge and is written first.
    if (longer(d, kIdlePs)) {
        if (u == 7)
            byteAndStop(add(previous, centre()));
        // The count goes into the record before it is reset for the next transaction.
        out.AddRecord(kIdle | (count & 0xFF), pos);
        idleWritten = true;
        count = 0;
        u = 0;
        phase = Phase::kWrite;
        return;
    }
    // The flag is valid for one edge. If the idle record already ends where a break's low pulse
    // starts, a second one there would have no length.
    const bool wasIdle = idleWritten;
    idleWritten = false;
    if (high) { // d was a low pulse
        lowPulse = d;
        // With exactly two bytes finished the break test is skipped, so a 40 us low at standard
        // speed then reads as a 1 and not as a high-speed break.
        if (count != 2) {
            for (int k = 0; k < 2; ++k)
                if (inside(d, kSpeeds[k].breakLow)) {
                    if (!wasIdle)
                        out.AddRecord(kIdle, previous);
                    out.AddRecord(kBreak, pos);
                    speed = k;
                    phase = Phase::kBreakSeen;
                    return;
                }
        }
        if (phase == Phase::kWrite) {
            bitPending = true;
            // The order decides where the windows meet: at standard speed a low of 54.5 us fits
            // both and counts as 1. A pulse that fits neither marks the turn to the read phase
            // before the first bit of a byte, but is an error inside one.
            if (inside(d, s.one))
                setBit(1);
            else if (inside(d, s.zero))
                setBit(0);
            else
                phase = u == 0 ? Phase::kToRead : Phase::kError;
        } else if (phase == Phase::kRead) {
            setBit(shorter(d, s.readOneBelow) ? 1 : 0);
            bitPending = true;
        }
        return;
    }
    // d was a high level
    switch (phase) {
    case Phase::kBreakSeen:
        // Bit index and count restart here, since a break may have cut off an unfinished byte.
        if (inside(d, s.recovery)) {
            out.AddRecord(kRecovery, pos);
            u = 0;
            count = 0;
            phase = Phase::kWrite;
        } else {
            phase = Phase::kError;
        }
        break;
    case Phase::kWrite:
        if (bitPending) {
            // The eighth bit completes the byte whatever the length of its high level. The byte
            // ends at the window's centre, or at this edge if that comes sooner.
            if (u == 7) {
                byte(std::min(add(previous, centre()), pos));
                ++count;
                u = 0;
            } else if (inside(d, s.between)) {
                ++u;
            } else {
                // A high level outside the window discards the unfinished byte and the count, but
                // the phase stays.
                u = 0;
                count = 0;
            }
            bitPending = false;
        }
        break;
    case Phase::kToRead:
        out.AddRecord(kIdle, pos);
        phase = Phase::kRead;
        break;
    case Phase::kRead:
        if (bitPending) {
            // The read phase checks the whole bit period, low and high together, against a minimum
            // that depends on the bit's value.
            const int64_t p = add(lowPulse, d);
            const bool one = (bits & (0x80u >> u)) != 0;
            // For the last bit either limit will do, so in effect the lower one counts: at
            // standard speed more than 46.8 us, where a 0 earlier in the byte needs more than 73.8
            // us.
            if (u == 7 && (longer(p, s.periodAfterOne) || longer(p, s.periodAfterZero))) {
                byte(std::min(add(previous, centre()), pos));
                ++count;
                u = 0;
            } else if ((one && longer(p, s.periodAfterOne)) || (!one && longer(p, s.periodAfterZero))) {
                ++u;
            } else {
                u = 0;
                count = 0;
                phase = Phase::kWrite;
            }
            bitPending = false;
        }
        break;
    case Phase::kError:
        // A high level over 132 us leads from the error to waiting. A break or a long idle time
        // leaves either state, as both are tested before the phase is looked at.
        if (longer(d, kWaitPs))
            phase = Phase::kWaitForBreak;
        break;
    case Phase::kWaitForBreak:
        break;
    }
}

} // namespace

bool DecodeRtSwi(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject)
{
    if (DataCheckRefuses(decoderObject, cfg))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    stores.ResetStores();
    const SampleRange range = Range(cfg);
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    const int32_t channel = cfg->iChannelMap[0];
    cursor->AddChannel(channel);

    Line line{cfg, stores, (unsigned __int128)cfg->u64SampleRate};
    const int64_t first = cursor->RangeStart(), last = cursor->RangeEnd();
    // Record 0 begins at sample 0; every record's code goes with the position of the next.
    stores.Positions().Append(0);
    uint8_t word[16] = {};
    cursor->Seek(first, word);
    // The first interval is measured from the start of the range, not from a real edge, so it can
    // be shorter than the level really lasted.
    int64_t previous = first;
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit bit(channel);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int k; (k = cursor->NextChanges(batch, kBatch)) > 0;) {
        // Progress is checked once per batch, before its edges are decoded. A stop therefore drops
        // this batch and skips the closing records.
        if (!progress.Step(batch[k - 1].position))
            return true;
        for (int i = 0; i < k; ++i) {
            line.edge(batch[i].position, previous, bit.In(batch[i]));
            previous = batch[i].position;
        }
    }
    // An empty range leaves just the starting position and no records, which still counts as
    // success.
    if (last <= first)
        return true;
    const int64_t end = CaptureMark(cfg, 0);
    int64_t closing = end;
    // The capture can end while the eighth bit waits for its falling edge; the byte is then
    // completed as a long idle time would do it.
    if (line.u == 7) {
        const int64_t at = Line::add(previous, line.centre());
        line.byteAndStop(at);
        // A capture cut inside the centre of the window still ends after the stop record.
        closing = std::max(end, Line::add(at, 1));
    }
    // The last record needs an end of its own, because no later record supplies one.
    stores.AddRecord(kIdle | (line.count & 0xFF), closing);
    return true;
}

} // namespace RtSwi
