// The decoders that find the bit-cell phase first: both Manchesters and Differential Manchester
// (the unit is half a bit), Miller (a whole bit) and Modified Miller (half a bit, over one edge
// direction of the line).
#include "plugins/dec_linedecode/VoDecode.h"

#include "plugins/dec_linedecode/LineDecodeSettings.h"

#include <algorithm>

namespace LineDecode {

using LineCode::kNoData;
using LineCode::kUnknown;
using LineCode::Units;

// Walks the changes with m as the start of the current cell and f as the last change, and writes a
// cell's bit once the change after its middle has been seen. Needs at least one change, which
// RunDecode makes sure of.
void VoDecode::ManchesterBits(uint32_t polarity)
{
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    if (m_first != 0)
        put(kNoData, 0);
    bool l0 = m_line.StartLevel();
    // Where the first bit cell starts: the half units up to the change that ends the second
    // full-bit interval, counted back from there.
    const int64_t e0 = m_line.At(0);
    int64_t sum = e0 - m_first >= u ? 1 : 0;
    int64_t s = m_line.At(count - 1);
    int fulls = 0;
    for (int64_t i = 1; i < count && !halted(); ++i) {
        const int64_t q = (m_line.At(i) - m_line.At(i - 1)) / u;
        sum += q;
        if (q == 2 && ++fulls == 2) {
            s = m_line.At(i);
            break;
        }
    }
    // A full-bit interval ends in mid-cell, so an odd number of half units back from s is a cell
    // start. With a first stretch of one unit and then 2, 2, sum is 5 and c0 lies one unit before
    // e0. With 1, 2, 2 after it, sum is 6 and c0 is e0 itself. Without two full intervals, s stays
    // the last change, which is then taken for a middle.
    const int64_t c0 = (sum % 2 == 0) ? s - (sum - 1) * u : s - sum * u;
    if (Units(e0, u) < 1)
        l0 = !l0;
    put(l0 ? 1 : 0, m_first);
    int64_t m = c0, f = e0;
    bool l = l0;
    for (int64_t k = 1; k < count && !halted(); ++k) {
        const int64_t e = m_line.At(k);
        const int64_t n = Units(e - f, u);
        // l is the level ahead of f, hence that of the cell's first half when f is its middle:
        // polarity 0 reads high then low as 1.
        const uint32_t bit = polarity ^ (l ? 1u : 0u);
        // f lies in the middle of the cell that starts at m when it is half a unit or more past
        // m (an edge moved by a sample or two is still the cell's start).
        const bool midCell = Units(f - m, u) >= 1;
        // Too long for any cell: the current one is given up and this change is taken for the
        // middle of a new cell.
        if (n > 2) {
            put(kUnknown, m);
            m = e - u;
        } else if (n == 1) {
            // After a mid-cell change the next change starts a cell; after a change at the
            // cell's start the next one is its middle, and the cell still starts at m.
            if (midCell) {
                put(bit, m);
                m = e;
            }
        } else if (n == 2) {
            // Two units lead from middle to middle. With u = 10, m = 0 and f = 10, a change at 30
            // writes the bit at 0 and moves m to 20. A start from a cell boundary contradicts the
            // phase, so that cell is "Unknown" and the phase is set anew.
            put(midCell ? bit : kUnknown, m);
            m = e - u;
        }
        l = !l;
        f = e;
    }
    tail();
}

// Alternates between a phase search, which sets the cell start, the bit value v and the half
// count, and a run that gathers bits until an interval fits no cell. That change then becomes the
// reference of the next search, so d grows with each round.
void VoDecode::ManchesterBytes(bool invert)
{
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    const uint32_t flip = invert ? 0xFF : 0;
    if (m_first != 0)
        put(kNoData, 0);
    auto e = [this](int64_t i) { return m_line.At(i); };
    int64_t d = 1;
    int halves = 0;
    uint32_t bits = 0;
    int64_t u0 = m_first;
    uint32_t v = 0;
    int64_t f = 0;
    bool firstSearch = true;
    while (d <= count && !halted()) {
        // The phase search from change d: the first two-unit interval (or a one-unit run ended by
        // a longer one) tells where the cells start and the value of the bit there.
        int64_t r = e(d - 1);
        // b is the level after the reference change, o the level after the latest one; they are
        // equal after an even number of one-unit intervals.
        bool b = m_line.LevelAfter(d - 1);
        bool o = b;
        bool cSet = false, seenOne = false, found = false, ranOut = false;
        int64_t c = 0;
        for (int64_t j = d; j < count; ++j) {
            if (halted())
                break;
            const int64_t F = Units(e(j) - r, u);
            if (!cSet) {
                c = r;
                cSet = true;
            }
            if (F == 1) {
                seenOne = true;
                o = !o;
                r = e(j);
            } else if (F == 2) {
                // The two-unit interval starts in mid-cell. An even number of one-unit steps
                // before it puts the reference in mid-cell too, so its cell began a unit earlier;
                // after an odd number the reference is itself a cell start.
                if (b == o)
                    c -= u;
                // One-unit steps repeat the same bit, so the value found here, the level of the
                // cell's first half, also holds back at the reference.
                v = o ? 0 : 1;
                f = e(d - 1);
                found = true;
                break;
            } else if (seenOne) {
                // No two-unit interval to go by: the reference is taken for a middle.
                c -= u;
                v = b ? 0 : 1;
                f = e(d - 1);
                found = true;
                break;
            } else {
                // Nothing usable yet, so the reference moves on to this change and the search
                // starts over from it.
                cSet = false;
                b = !b;
                d = j + 1;
                o = !o;
                r = e(j);
            }
        }
        if (halted())
            break;
        if (!found) {
            // A later search without a usable interval adds nothing: the broken run has already
            // written its "Unknown" and cleared halves.
            if (!seenOne && !firstSearch)
                break;
            if (!seenOne) {
                put(kUnknown, m_first);
                put(kUnknown, m_last);
                tail();
                return;
            }
            // Only one-unit intervals to the end: their cells cannot be told apart.
            v = b ? 1 : 0;
            f = e(count - 1);
            // Skips the run below. c lies before f, so halves becomes 1 and the whole stretch ends
            // as one "Unknown" at its start.
            ranOut = true;
        }
        firstSearch = false;
        // A cell start before the reference means half a cell has already passed. That start can
        // lie ahead of the range, hence the limit on u0.
        halves = c < f ? 1 : 0;
        u0 = std::max(c, m_first);
        bits = 0;
        if (ranOut)
            break;
        bool searchAgain = false;
        int64_t k = d;
        for (; k < count && !halted(); ++k) {
            const int64_t ek = e(k);
            const int64_t n = Units(ek - f, u);
            if (n > 2) {
                // At 15 halves the middle of the eighth cell has been seen, so its value is known
                // and the byte can be completed although the line then went quiet.
                if (halves == 15) {
                    put((((bits << 1) + v) & 0xFF) ^ flip, u0);
                    put(kUnknown, f + u);
                } else if (!lastIsUnknown()) {
                    put(kUnknown, u0);
                }
                u0 = f + u;
                halves = 0;
                bits = 0;
                searchAgain = true;
                break;
            }
            if (n <= 0) {
                if (!lastIsUnknown())
                    put(kUnknown, u0);
                halves = 0;
                bits = 0;
                u0 = ek - u;
                searchAgain = true;
                break;
            }
            if (n == 1) {
                // With an odd count f is a middle, so this interval finishes the cell; with an
                // even count it only reaches the middle. Starting at halves = 1 and v = 1, the
                // intervals 2, 1, 1 give the bits 1, 0 and leave halves at 5.
                if (halves & 1)
                    bits = bits << 1 | v;
                halves += 1;
            } else {
                bits = bits << 1 | v;
                halves += 2;
                // Skipping the change at the cell boundary means that the next bit has the
                // opposite value.
                v ^= 1;
            }
            if (halves >= 16) {
                put((bits & 0xFF) ^ flip, u0);
                halves -= 16;
                bits = 0;
                // A two-unit step takes 15 halves to 17: the byte ended one unit ago and the half
                // left over belongs to the next one.
                u0 = n == 1 ? ek : ek - u;
            }
            f = ek;
        }
        if (!searchAgain)
            break;
        // The interval that broke the run is the reference of the next search.
        d = k + 1;
        if (d >= count)
            break;
    }
    // A byte still in progress is marked at its start.
    if (halves != 0)
        put(kUnknown, u0);
    tail();
}

// Rewrites the Manchester records in place, making a bit 1 where it differs from the one before.
// It has to compare the values as decoded, so the old value is kept aside before it is lost.
void VoDecode::DifferentialPass()
{
    CodeStore &codes = Codes();
    const int64_t n = codes.Count();
    auto isBit = [](uint32_t c) { return !(c & (kUnknown | kNoData)); };
    if (!m_bus) {
        uint32_t before = n > 0 ? codes.Get(0) : kUnknown;
        for (int64_t i = 1; i < n; ++i) {
            const uint32_t now = codes.Get(i);
            // A first bit, or one that follows a flagged record, has nothing to be compared with
            // and keeps its value.
            if (isBit(now) && isBit(before))
                codes.Set(i, now != before ? 1 : 0);
            before = now;
        }
    } else {
        uint32_t p = 0;
        for (int64_t i = 0; i < n; ++i) {
            const uint32_t b = codes.Get(i);
            if (!isBit(b))
                continue;
            // Each bit is compared with its left neighbour, the top one with the last bit of the
            // byte before: 0xF0 after a 0 gives 0xF0 ^ 0x78 = 0x88. p passes over flagged records
            // unchanged.
            codes.Set(i, (b ^ ((b >> 1) | (p << 7))) & 0xFF);
            p = b & 1;
        }
    }
}

// Measures intervals in half bits. Until a run is synchronised it only notes where the run began
// (g) and the parity of its three-half intervals (s); a four-half interval settles the phase. From
// then on h = 1 means the last change was in mid-cell, h = 0 at a cell boundary, and an interval
// writes the cells from the one its first change belongs to.
void VoDecode::MillerBytes()
{
    const int64_t count = m_line.Count();
    const int64_t m = (m_unit + 1) / 2;
    if (m_first != 0)
        put(kNoData, 0);
    bool sync = false;
    int64_t g = -1;
    int s = 0, h = 0, pending = 0;
    uint64_t bits = 0;
    int64_t d = 0, previous = m_first;
    auto shift = [&](int bit) {
        bits = bits << 1 | uint64_t(bit);
        ++pending;
    };
    auto firstPendingIsOne = [&] { return pending > 0 && ((bits >> (pending - 1)) & 1); };
    // A 1 has its change in mid-cell, so a byte that opens with a 1 begins half a bit before the
    // change noted in d.
    auto unknownAt = [&] { return firstPendingIsOne() ? std::max<int64_t>(d - m, 0) : d; };
    for (int64_t i = 0; i < count && !halted();) {
        const int64_t p = m_line.At(i);
        const int64_t n = Units(p - previous, m);
        if (n == 2) {
            if (!sync) {
                if (g < 0) {
                    g = i;
                    d = previous;
                }
            } else {
                shift(h);
            }
        } else if (n == 3) {
            if (!sync) {
                s ^= 1;
                if (g < 0) {
                    g = i;
                    d = previous;
                }
            } else {
                h ^= 1;
                // From a boundary to a middle there is one full 0; the 1 reached is written by the
                // next interval. From a middle to a boundary, the 1 being left and a 0 are
                // written.
                if (h == 1) {
                    shift(0);
                } else {
                    shift(1);
                    shift(0);
                }
            }
        } else if (n == 4) {
            if (sync) {
                shift(1);
                shift(0);
            } else {
                // Synchronised: the run is decoded again from its first change.
                sync = true;
                if (g < 0)
                    g = i;
                pending = 0;
                // Going back ends, because sync is now set and the intervals read again are ones
                // already accepted as 2, 3 or 4.
                const int64_t r = std::max<int64_t>(g - 1, 0);
                previous = d = m_line.At(r);
                // Four halves start in mid-cell, and each three-half interval swaps middle and
                // boundary. For 2, 3, 4 the parity is odd, so the run opened at a boundary.
                h = s == 0 ? 1 : 0;
                i = r + 1;
                continue;
            }
        } else {
            if (!lastIsUnknown())
                put(kUnknown, unknownAt());
            sync = false;
            g = -1;
            s = 0;
            pending = 0;
            bits = 0;
        }
        if (sync && pending >= 8) {
            pending -= 8;
            const uint32_t byte = uint32_t(bits >> pending) & 0xFF;
            put(byte, (byte & 0x80) ? std::max<int64_t>(d - m, 0) : d);
            d = p;
        }
        previous = p;
        ++i;
    }
    put(kUnknown, unknownAt());
    tail();
}

// Finds the phase as MillerBytes does but records only where the value changes, so a two-half
// interval, which repeats the bit, writes nothing. value is the bit at the last change.
void VoDecode::MillerBits()
{
    const int64_t count = m_line.Count();
    const int64_t m = (m_unit + 1) / 2;
    put(kNoData, 0);
    bool sync = false;
    int64_t g = -1;
    int s = 0, value = 0;
    int64_t previous = m_first;
    for (int64_t i = 0; i < count && !halted();) {
        const int64_t p = m_line.At(i);
        const int64_t n = Units(p - previous, m);
        if (n == 2) {
            if (!sync && g < 0)
                g = i;
        } else if (n == 3) {
            if (!sync) {
                if (g < 0)
                    g = i;
                s ^= 1;
            } else if (value == 1) {
                // The 1's cell ends half a bit after its change, and the 0 starts there.
                put(0, previous + m);
                value = 0;
            } else {
                // A whole 0 lies between the boundary and the cell of the 1.
                put(1, previous + 2 * m);
                value = 1;
            }
        } else if (n == 4) {
            if (sync) {
                // The bits are 1, 0, 1 from middle to middle; the first is already recorded, so
                // the 0 starts after one half and the new 1 after three.
                put(0, previous + m);
                put(1, previous + 3 * m);
                value = 1;
            } else {
                sync = true;
                if (g < 0)
                    g = i;
                const int64_t v = g <= 1 ? m_line.At(0) : m_line.At(g - 1);
                const int64_t at = g <= 1 ? std::min<int64_t>(1, count - 1) : g;
                previous = m_line.At(at);
                const int64_t place = v - m < 0 ? v : v - m;
                if (s != 0 && value == 1) {
                    put(0, place);
                    value = 0;
                } else if (s == 0 && value == 0) {
                    put(1, place);
                    value = 1;
                }
                i = at + 1;
                continue;
            }
        } else {
            sync = false;
            g = -1;
            s = 0;
            value = 0;
        }
        previous = p;
        ++i;
    }
    tail();
}

// Looks for a row of intervals of two to four half bits. A four-half interval leads from middle to
// middle, so the parity of the three-half ones before it gives the phase at the run's first
// change: 1 for mid-cell, 0 for a cell start. The outputs are set only when it returns true, which
// it also does not when the host asks to stop.
bool VoDecode::ModifiedMillerRun(int64_t b, int64_t *start, int *phase)
{
    const int64_t count = m_line.Count();
    if (b >= count)
        return false;
    const int64_t u = m_unit;
    int64_t c = m_line.At(b);
    // A run after the idle line opens with the start of communication, a pause at a bit start:
    // that is its phase when it holds no two-bit interval to find the phase by (a short frame
    // such as REQA has none).
    bool afterIdle = Units(c - (b == 0 ? m_first : m_line.At(b - 1)), u) > 4;
    int64_t d = -1;
    int s = 0;
    for (int64_t j = b + 1; j < count && !halted(); ++j) {
        const int64_t e = m_line.At(j);
        const int64_t q = Units(e - c, u);
        if (q == 2 || q == 3 || q == 4) {
            if (d < 0)
                d = j - 1;
            if (q == 3)
                s ^= 1;
            if (q == 4) {
                *start = d;
                *phase = s == 0 ? 1 : 0;
                return true;
            }
        } else {
            if (d >= 0 && afterIdle) {
                *start = d;
                *phase = 0;
                return true;
            }
            // The interval that ends one run is the pause ahead of the next, so it decides whether
            // that run may use the start-bit rule.
            afterIdle = q > 4;
            d = -1;
            s = 0;
        }
        c = e;
    }
    if (d >= 0 && afterIdle && !halted()) {
        *start = d;
        *phase = 0;
        return true;
    }
    return false;
}

// Gathers the bits of each run first bit highest, with h as the phase of the last change, and
// looks for a new run whenever an interval is not 2, 3 or 4 half bits.
void VoDecode::ModifiedMillerBytes()
{
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    put(kUnknown, 0);
    int64_t d = 0;
    int h = 0;
    if (!ModifiedMillerRun(0, &d, &h)) {
        put(kNoData, m_last);
        return;
    }
    // Begins with the interval ahead of the run. When that is the idle line it falls to the last
    // branch, which finds the run again and starts from its first change.
    int64_t previous = d == 0 ? m_first : m_line.At(d - 1);
    int pending = 0;
    uint64_t bits = 0;
    int64_t byteStart = 0;
    for (int64_t i = d; i < count && !halted();) {
        const int64_t e = m_line.At(i);
        bits <<= 1;
        const int64_t n = Units(e - previous, u);
        if (n == 2) {
            if (pending == 0)
                byteStart = h ? previous - u : previous;
            bits += uint64_t(h);
            pending += 1;
        } else if (n == 3 && h == 0) {
            if (pending == 0)
                byteStart = previous;
            pending += 1;
            h = 1;
        } else if (n == 3) {
            if (pending == 0)
                byteStart = previous - u;
            // bits was already shifted once, so this appends 1, 0: from 1 it went to binary 10 and
            // becomes 110. The branch for four half bits appends the same pair.
            bits = (bits + 1) * 2;
            pending += 2;
            h = 0;
        } else if (n == 4) {
            if (pending == 0)
                byteStart = previous - u;
            bits = bits * 2 + 2;
            pending += 2;
        } else {
            // With just the opening record in the list there is nothing decoded to close, and a
            // second "Unknown" would be noise.
            if (Codes().Count() > 1)
                put(kUnknown, byteStart);
            if (!ModifiedMillerRun(i, &d, &h))
                break;
            previous = m_line.At(d);
            pending = 0;
            i = d + 1;
            continue;
        }
        if (pending >= 8) {
            // An interval can add two bits and bring pending to 9; the byte is then the upper
            // eight and the lowest bit opens the next.
            put(uint32_t(bits >> (pending - 8)) & 0xFF, byteStart);
            if (pending > 8) {
                pending -= 8;
                byteStart = n == 3 ? e - 2 * u : e - u;
            } else {
                pending = 0;
                bits = 0;
            }
        }
        previous = e;
        ++i;
    }
    if (pending >= 1 && pending <= 7)
        put(kUnknown, byteStart);
    tail();
}

// Records only changes of value, with h as both the phase and the current bit: a change in
// mid-cell is a 1, one at a cell start a 0. Two half bits repeat the value and write nothing.
void VoDecode::ModifiedMillerBits()
{
    const int64_t u = m_unit;
    const int64_t count = m_line.Count();
    put(kUnknown, 0);
    int64_t d = 0;
    int h = 0;
    if (!ModifiedMillerRun(0, &d, &h)) {
        put(kNoData, m_last);
        return;
    }
    put(uint32_t(h), m_line.At(d));
    // The first interval is measured from the run's first change: the stretch before it belongs
    // to no run, and the records stay in position order.
    int64_t previous = m_line.At(d);
    for (int64_t i = d + 1; i < count && !halted();) {
        const int64_t e = m_line.At(i);
        const int64_t n = Units(e - previous, u);
        if (n == 3) {
            if (h == 0) {
                // The 0 fills two half bits from its change and the cell of the 1 follows it; out
                // of a 1 the next cell is just one half away.
                put(1, previous + 2 * u);
                h = 1;
            } else {
                h = 0;
                put(0, previous + u);
            }
        } else if (n == 4) {
            put(0, previous + u);
            put(1, previous + 3 * u);
        } else if (n != 2) {
            // Placed where the last bit's cell ends: two half bits after a 0's change, one after a
            // 1's.
            put(kNoData, previous + (h == 0 ? 2 * u : u));
            if (!ModifiedMillerRun(i, &d, &h))
                break;
            // The search begins at i, which is at least 1, so d - 1 is a valid index, and going on
            // at d + 1 moves the loop forward.
            previous = m_line.At(d);
            // A run after the idle line opens with its start bit, a 0 the records would not
            // show until the value next changes.
            if (Units(previous - m_line.At(d - 1), u) > 4)
                put(uint32_t(h), previous);
            i = d + 1;
            continue;
        }
        previous = e;
        ++i;
    }
    tail();
}

} // namespace LineDecode
