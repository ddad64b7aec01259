// SIR: characters of ten bit slots (start, eight data bits least significant first, stop); a
// pulse of 3/16 bit marks a 0, an empty slot a 1.
#include "plugins/dec_irda/VoIrDA.h"

#include <algorithm>
#include <cmath>

// Follows the edges with c as the number of slots of the current character used so far. An
// accepted pulse uses one slot as a 0, and the end of the gap after it adds the empty slots as 1s.
// The records are therefore written when the gap after the last pulse ends, at the next pulse or
// at the range end.
void VoIrDA::DecodeSir(_PLUGINCFG *cfg)
{
    const double b = double(m_bit);
    const double w = double(m_pulse);
    const double half = b / 2;
    int c = 0;
    bool rejected = false, marked = false;
    uint32_t value = 0;
    double lastCentre = 0, frameStart = double(m_first);

    // The marked flag holds a rejected character to one idle mark, however many more of its pulses
    // arrive before clear.
    auto reject = [&] {
        value = 0;
        if (!marked) {
            append(kIdleMark, int64_t(frameStart));
            marked = true;
        }
    };
    // Whole empty slots between the last pulse's slot and pos. With b = 138 and w = 25, a pulse in
    // the very next slot starts 125.5 after the last centre: (125.5 - 69) / 138 gives 0. One slot
    // later it is 194.5 / 138, which gives 1.
    auto slotsAfterCentre = [&](int64_t pos) -> int64_t {
        const double t = double(pos) - lastCentre - half;
        if (t < 0 || t >= 1000 * b)
            return 1000;
        return int64_t(t / b);
    };
    auto clear = [&] {
        c = 0;
        rejected = false;
        marked = false;
        value = 0;
    };

    walk(cfg, [&](int64_t pos, bool now, int64_t length, int64_t prev, bool final) {
        const double d = double(length);
        if (!now) {
            if (final)
                return; // a pulse cut off by the range end
            const double p = double(prev) + d / 2;
            if (rejected) {
                if (c >= 10) {
                    clear();
                    c = 1;
                    frameStart = p - half;
                    lastCentre = p;
                } else {
                    // The pulse fills its slot: count the empty slots from it, so that the
                    // rejected character ends where it ends.
                    ++c;
                    lastCentre = p;
                    reject();
                }
                return;
            }
            // With w = 25, widths of 19 to 31 samples pass. The centre must also lie clear of the
            // last record, such as the idle mark that closed the previous character.
            const bool accepted = d >= 0.75 * w && d <= 1.25 * w && double(lastPosition()) < p - 0.75 * half;
            if (!accepted) {
                if (c == 0)
                    frameStart = p - half;
                rejected = true;
                ++c;
                lastCentre = p;
                reject();
                return;
            }
            if (c == 0) {
                c = 1;
                frameStart = p - half;
                lastCentre = p;
            } else if (c <= 8) {
                ++c;
                lastCentre = p;
            } else if (c == 9 && p - lastCentre <= b) {
                // A pulse in the stop slot.
                rejected = true;
                c = 10;
                lastCentre = p;
                reject();
            }
            return;
        }
        // A gap ended.
        if (c == 0) {
            if (rejected)
                reject();
            return;
        }
        if (!rejected) {
            if (!final && d < 0.75 * ((b - w) / 2)) {
                rejected = true;
                c = 0;
                reject();
                return;
            }
            const int64_t n = slotsAfterCentre(pos);
            if (n >= 1) {
                const int missing = 10 - c;
                const int add = int(std::min<int64_t>(n, missing));
                // Bit n of value stands for slot n, so the start slot is bit 0. For 0x55 the 1s
                // fall in slots 1, 3, 5, 7 and the stop slot 9: value is 0x2AA, and shifting by
                // one and masking gives 0x55.
                for (int k = 0; k < add; ++k)
                    value |= 1u << (c + k);
                c += add;
                if (c == 10) {
                    const double end = std::min(lastCentre + half + b * missing, double(m_last));
                    append(kStart, int64_t(frameStart));
                    append(kData | ((value >> 1) & 0xFF), int64_t(frameStart + b));
                    append(kStop, int64_t(end - b));
                    append(kIdleMark, int64_t(end));
                    clear();
                }
            }
            return;
        }
        const int64_t n = slotsAfterCentre(pos);
        if (n >= 1) {
            // Empty slots count towards the ten as well, so a rejected character ends in step and
            // the next pulse can be a start bit.
            c += int(std::min<int64_t>(n, 10));
            if (c >= 10)
                clear();
            else
                reject();
        }
    });
}
