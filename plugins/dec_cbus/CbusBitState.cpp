/*
 * Classifies the intervals between line edges and assembles characters from them. The caller sets
 * unit, rate and lineLow, then calls Step once per edge in time order; state, shift, halfBits and
 * pos carry the partial result from call to call. From idle, a low of three half bits leads
 * through sync, header, control, data, parity and acknowledge, while long intervals lead to the
 * wake or discovery states. Finished events and failures both return the layer to idle, with shift
 * and pos left for the caller to read.
 */
#include "plugins/dec_cbus/CbusBitState.h"

#include <cstdlib>

namespace Cbus {

// Leaves unit, rate, lineLow and the memory of earlier intervals as they are, so a long low seen
// before a reset still counts after it.
void CbusBitState::Reset()
{
    state = kIdleState;
    shift = 0;
    halfBits = 0;
    for (int64_t &p : pos)
        p = 0;
}

uint32_t CbusBitState::fail(int64_t b)
{
    shift = 0;
    state = kIdleState;
    pos[1] = b;
    return kEvError;
}

int64_t CbusBitState::Ns(int64_t samples) const
{
    // w x 10^9 / rate: in 64 bits while the product fits (every width a capture of hours has at
    // the analysers' rates), else in 128.
    if (rate == 0)
        return 0;
    // The limit is 9223372036 samples. Negative widths must not come here, as the unsigned cast
    // would wrap them.
    if (samples >= 0 && samples <= INT64_MAX / 1000000000)
        return int64_t(uint64_t(samples) * 1000000000u / rate);
    const __int128 ns = __int128(samples) * 1000000000 / __int128(rate);
    return ns > INT64_MAX ? INT64_MAX : ns < INT64_MIN ? INT64_MIN : int64_t(ns);
}

[[gnu::always_inline]] inline int64_t CbusBitState::halfBitsOf(int64_t w, int64_t u)
{
    // The widths of a character's parts (up to ten half bits) are read from a table made once
    // for the unit; longer ones (the gaps between characters) are divided.
    if (u != tableUnit) {
        // The unit is noted even when it is too large for a table, so the emptied table is not
        // looked at again until the unit changes.
        tableUnit = u;
        halfBitTable.clear();
        if (u <= kTableUnits) {
            halfBitTable.resize(size_t(11 * u));
            for (int64_t x = 0; x < 11 * u; ++x)
                halfBitTable[size_t(x)] = uint8_t((10 * x / u + 5) / 10);
        }
    }
    if (w >= 0 && w < int64_t(halfBitTable.size()))
        return halfBitTable[size_t(w)];
    // Halves round up: with u = 50, a width of 74 gives (14 + 5) / 10 = 1 and 75 gives (15 + 5) /
    // 10 = 2.
    return (10 * w / u + 5) / 10;
}

// For a character, pos[0] is the start of the sync low, and pos[1] to pos[6] are the ends of sync,
// header, control bit, data, parity and acknowledge. With header 10, control 1, data 0x60, a clear
// parity bit and an acknowledge, shift ends as 0x3581.
uint32_t CbusBitState::Step(int64_t a, int64_t b)
{
    const int64_t w = b - a;
    // At least 1, which keeps the divisions valid and differs from tableUnit's initial 0, so the
    // first call makes the table.
    const int64_t u = unit > 0 ? unit : 1;
    const int64_t f = halfBitsOf(w, u);
    // The width in nanoseconds, asked for only by the states that time pulses: the bits of a
    // character are counted in half bits alone.
    uint32_t event = kEvNone;
    switch (state) {
    case kIdleState:
        shift = 0;
        halfBits = 0;
        if (!lineLow) {
            // A low interval ended.
            longLow = false;
            if (f == 3) {
                pos[0] = a;
                state = kSyncState;
            } else if (f == 2 || (f >= 6 && f <= 10)) {
                pos[0] = a;
                pos[1] = b;
                return f == 2 ? kEvArbSink : kEvArbSource;
            } else if (Ns(w) >= 99500000) {
                longLow = true;
            } else {
                pos[0] = a;
                pos[1] = b;
                event = fail(b);
            }
        } else if (Ns(previousWidth) >= 80000) {
            // A high interval after one of at least 80 µs.
            pulses = 0;
            const int64_t e = Ns(w);
            if (e >= 9500000 && e <= 35500000) {
                wakeNs = e;
                longWakeNs = e + 41000000;
                pos[0] = a;
                state = kWakeState;
            } else if (e >= 80000 && e <= 120000 && longLow) {
                pos[0] = a;
                state = kDiscoveryState;
            }
            longLow = false;
        }
        break;
    case kSyncState:
        if (f == 1) {
            pos[1] = b;
            state = kHeaderState;
            shift = 1;
        } else {
            state = kIdleState;
            event = fail(b);
        }
        break;
    case kHeaderState:
    case kControlState:
    case kDataState:
        // A one is two intervals of one half bit and is shifted in at the second; a zero is one
        // interval of two. A two may start only on an even count, so the totals 4, 6 and 22 below
        // cannot be stepped over.
        if (f == 1) {
            if (halfBits & 1)
                shiftIn(1);
            halfBits += 1;
        } else if (f == 2 && (halfBits & 1) == 0) {
            shiftIn(0);
            halfBits += 2;
        } else {
            event = fail(b);
            break;
        }
        if (halfBits == 4) {
            pos[2] = b;
            state = kControlState;
        } else if (halfBits == 6) {
            pos[3] = b;
            state = kDataState;
        } else if (halfBits == 22) {
            pos[4] = b;
            state = kParityState;
        }
        break;
    case kParityState:
        if (halfBits == 22) {
            if (f == 1) {
                halfBits = 23;
            } else if (f == 2) {
                shiftIn(0);
                pos[5] = b;
                halfBits = 24;
                state = kAckState;
            } else if (f <= 0) {
                event = fail(b);
            } else if (f >= 6) {
                // No edge came at the end of a zero parity bit or in the four half bits after it:
                // 2 + 4 = 6, so the character is complete and not acknowledged. Widths of 3 to 5
                // end inside that window and go on to the acknowledge state.
                shiftIn(0);
                shiftIn(0);
                halfBits = 28;
                pos[5] = a + 2 * u;
                pos[6] = a + 6 * u;
                state = kIdleState;
                return kEvCharacter;
            } else {
                shiftIn(0);
                pos[5] = a + 2 * u;
                halfBits = 24;
                state = kAckState;
            }
        } else if (halfBits == 23) {
            if (f <= 0) {
                event = fail(b);
            } else {
                shiftIn(1);
                halfBits = 24;
                pos[5] = a + u;
                // Here the interval began in the middle of a one parity bit, so one half bit of
                // parity and four of silence make 5.
                if (f >= 5) {
                    shiftIn(0);
                    halfBits = 28;
                    pos[6] = a + 5 * u;
                    state = kIdleState;
                    return kEvCharacter;
                }
                state = kAckState;
            }
        }
        break;
    case kAckState:
        // An acknowledge needs this edge less than four half bits after the end of parity.
        if (b >= pos[5] + 4 * u) {
            event = fail(b);
        } else {
            pos[6] = b;
            shiftIn(1);
            state = kIdleState;
            return kEvCharacter;
        }
        break;
    case kWakeState: {
        const int64_t e = Ns(w);
        // pulses counts the intervals matched after the first high one, which set T. With T = 20
        // ms the short ones must last 15.5 to 24.5 ms and the third, the long one, 53.5 to 68.5
        // ms.
        if (pulses == 0 || pulses == 1 || pulses == 3 || pulses == 4) {
            if (std::llabs(e - wakeNs) <= 4500000)
                ++pulses;
            else
                event = fail(b);
        } else if (pulses == 2) {
            if (std::llabs(e - longWakeNs) <= 7500000)
                pulses = 3;
            else
                event = fail(b);
        } else if (pulses == 5) {
            if (std::llabs(e - wakeNs) <= 4500000) {
                pulses = 0;
                pos[1] = b;
                state = kIdleState;
                return kEvWake;
            }
            event = fail(b);
        }
        break;
    }
    case kDiscoveryState: {
        const int64_t e = Ns(w);
        if (e >= 79500 && e <= 120500) {
            // The high interval that led here is not counted, so a train needs it and three more.
            // Only the first interval outside the window ends the train, hence its start, a, is
            // the end of the pulses.
            ++pulses;
        } else if (pulses >= 3) {
            pos[1] = a;
            state = kIdleState;
            return kEvDiscovery;
        } else {
            event = fail(b);
        }
        break;
    }
    default: break;
    }
    previousWidth = w;
    return event;
}

} // namespace Cbus
