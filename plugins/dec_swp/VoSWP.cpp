/*
 * Decodes SWP from the edges of S1 and, if used, S2 into codes with positions. RunDecode estimates
 * the S1 bit period first, then decode reads the same range again and turns each S1 cell into a
 * bit, bits into bytes, and flags into starts and ends of frame. New codes wait in m_pending
 * before they reach the stores, because the last two bytes of a frame turn out to be its CRC only
 * when its end is seen.
 */
#include "plugins/dec_swp/VoSWP.h"

#include "plugins/dec_swp/SwpSettings.h"

#include "common/crc/CrcXmodem.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstring>

// Returns false when the data check refuses the run. An unusable channel or a missing clock
// returns true and leaves the stores empty.
bool VoSWP::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_pending.Clear();
    ResetStores();
    const SampleRange range = Swp::Range(cfg);
    m_first = range.start;
    m_last = range.end;
    m_s1 = cfg->iChannelMap[0];
    m_useS2 = cfg->dwInputCount == 2;
    m_s2 = m_useS2 ? cfg->iChannelMap[1] : -1;
    if (!ChannelUsable(cfg, m_s1) || (m_useS2 && !ChannelUsable(cfg, m_s2)))
        return true; // nothing to store
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_s1);
    if (m_useS2)
        cursor.AddChannel(m_s2);
    const int64_t period = estimatePeriod(cursor);
    // Nothing may be added before this test, so that a capture without a clock does not even get a
    // marker.
    if (period <= 2)
        return true; // no S1 clock: nothing is stored
    add(kMarker, 0);
    decode(cursor, period);
    add(kMarker, cursor.RangeEnd());
    PluginStoreProgress(cfg, 1000);
    // Moves what still waits in m_pending to the stores; without it the last codes would be lost.
    m_pending.Flush(Codes(), Positions());
    return true;
}

// Averages the distance between S1 rising edges, over at most 1001 intervals. It uses up the
// cursor, which is why decode seeks back to m_first.
int64_t VoSWP::estimatePeriod(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const ChangeBit s1(m_s1);
    bool previous = ChannelBit(m_s1).In(word);
    int64_t lastRise = -1, period = 0;
    int intervals = 0, outliers = 0;
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const bool level = s1.In(batch[i]);
            const bool rising = level && !previous;
            previous = level;
            if (!rising)
                continue;
            const int64_t d = batch[i].position;
            if (lastRise < 0) {
                if (d == 0)
                    return 0;
                lastRise = d;
                continue;
            }
            const int64_t m = d - lastRise;
            lastRise = d;
            if (intervals == 0) {
                period = m;
            } else {
                const __int128 diff = __int128(period) - m;
                // An interval is accepted if it differs by less than the square root of the
                // period. At 100, an interval of 109 is accepted (81 < 100) and gives 104, while
                // 110 is an outlier. The fifth outlier in a row replaces the period, which
                // recovers from a bad first interval. The 128-bit type keeps the square from
                // overflowing.
                if (diff * diff < period) {
                    period = (period + m) / 2;
                    outliers = 0;
                } else if (++outliers >= 5) {
                    period = m;
                }
            }
            if (++intervals >= 1001)
                return period;
        }
    }
    return period;
}

void VoSWP::decode(SampleCursor &cursor, int64_t P)
{
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    // Channel 0 is just a placeholder when S2 is unused; each read of s2 is guarded by m_useS2.
    const ChangeBit s1(m_s1), s2(m_useS2 ? m_s2 : 0);
    bool prevS1 = ChannelBit(m_s1).In(word);
    bool prevS2 = m_useS2 && ChannelBit(m_s2).In(word);

    enum class Frame { Hunt, S1, S2 } state = Frame::Hunt;
    int64_t H = 0, L = 0;
    int64_t lastRise = -1, lastFall = -1, lastS2Rise = -1;
    bool s1HighAtS2Rise = false, s2Bit = false;
    uint32_t r1 = 0, r2 = 0;
    int ones1 = 0, ones2 = 0, cells = 0;
    bool error = false;
    int64_t history[10] = {};
    std::vector<uint8_t> bits;
    bits.reserve(kFrameBits);
    bool overflow = false; // a frame longer than the buffer: its CRC cannot be checked
    // A stuffed 0 removed inside the byte being taken, on S1 and on S2: the byte is data even
    // when it reads 0x7F or 0x7E, which on the line are flags only without stuffing.
    bool stuffed1 = false, stuffed2 = false;

    // Goes back to hunting for a start flag. Edge positions and levels are kept, since the next
    // cell is still measured from them.
    auto clearAll = [&] {
        r1 = r2 = 0;
        ones1 = ones2 = cells = 0;
        s1HighAtS2Rise = s2Bit = false;
        error = false;
        std::fill(std::begin(history), std::end(history), int64_t(0));
        bits.clear();
        overflow = false;
        stuffed1 = stuffed2 = false;
        state = Frame::Hunt;
    };

    // One S1 cell has ended at D (its start the previous S1 rising edge).
    auto cell = [&](int64_t D) {
        const int64_t start = lastRise < 0 ? D : lastRise;
        int bit = -1;
        // The cell must last more than 0.7 and at most 1.3 periods, and the longer part gives the
        // bit. At P = 100, 75 high and 25 low is a 1, and 25 high and 75 low is a 0. Equal parts,
        // or a part not yet measured, make the cell an error.
        if (H != 0 && L != 0 && P != 0 && 10 * (H + L) <= 13 * P && 10 * (H + L) > 7 * P && H != L)
            bit = H > L ? 1 : 0;
        if (bit == 1) {
            ++ones1;
            r1 = r1 * 2 + 1;
            ++cells;
        } else if (bit == 0) {
            // A 0 after exactly five ones is dropped. The six ones of a flag bring ones1 to 6, so
            // the 0 that closes 0x7E is kept.
            if (ones1 == 5) {
                ones1 = 0; // a stuffed bit: not part of the data
                if (cells % 8 != 0)
                    stuffed1 = true;
                return;
            }
            r1 = r1 * 2;
            ++cells;
            ones1 = 0;
        } else {
            error = true;
        }
        if (m_useS2 && bit >= 0) {
            const uint32_t before = r2;
            r2 = r2 * 2;
            if (s2Bit) {
                r2 += 1;
                ++ones2;
                // A 1 on S2 discards the S1 bits collected so far, so they cannot become part of
                // an S1 start flag.
                r1 = 0;
            } else if (ones2 == 5) {
                // Takes back both the shift and the cell counted above for the S1 bit, so a
                // stuffed 0 on S2 does not move the byte boundary.
                r2 = before;
                --cells;
                ones2 = 0;
                if (cells % 8 != 0)
                    stuffed2 = true;
                s2Bit = false;
                return;
            } else {
                ones2 = 0;
            }
            s2Bit = false;
        }
        // Dropped stuffed bits return before this point, so history[7] is the start of the eighth
        // last data cell: the first bit of a byte or flag that ends now.
        std::memmove(history + 1, history, sizeof history - sizeof history[0]);
        history[0] = start;
        if (error) {
            clearAll();
            return;
        }
        if (state == Frame::Hunt) {
            // Nine bits are compared, so S1's flag needs a 0 before 0x7E and S2's needs a 1.
            // Setting cells to 0 makes the next cell the first bit of the first byte.
            if ((r1 & 0x1FF) == 0x07E) {
                add(kS1Sof, history[7]);
                state = Frame::S1;
                r1 = 0;
                cells = 0;
            } else if (m_useS2 && (r2 & 0x1FF) == 0x17E) {
                r2 = 0;
                add(kS2Sof, history[7]);
                state = Frame::S2;
                r1 = 0;
                cells = 0;
            }
            if (state == Frame::Hunt) {
                bits.clear();
                overflow = false;
            }
            return;
        }
        if (cells == 0 || cells % 8 != 0)
            return;
        const uint8_t b = uint8_t(state == Frame::S1 ? r1 : r2);
        const bool flag = !(state == Frame::S1 ? stuffed1 : stuffed2);
        stuffed1 = stuffed2 = false;
        for (int i = 7; i >= 0; --i) {
            if (bits.size() < kFrameBits)
                bits.push_back((b >> i) & 1);
            else
                overflow = true;
        }
        if (b == 0x7F && flag) {
            const size_t n = bits.size();
            // For three payload bytes, two CRC bytes and the end flag, cells is 48 and bytes is 5.
            // n is 48 too, so the CRC runs over the first 24 bits and is compared with the next
            // 16.
            const int bytes = cells / 8 - 1; // the frame's bytes before this one
            if (bytes >= 2) {
                // The two bytes before the end of frame are the CRC: take them back.
                const uint32_t second = m_pending.LastCode();
                m_pending.DropLastCode();
                const int64_t secondAt = m_pending.LastPosition();
                m_pending.DropLastPosition();
                const uint32_t first = m_pending.LastCode();
                m_pending.DropLastCode();
                const int64_t firstAt = m_pending.LastPosition();
                m_pending.DropLastPosition();
                bool ok = false;
                if (n >= 24 && !overflow) {
                    const uint16_t crc = CrcXmodem::Bits(bits.data(), n - 24);
                    ok = true;
                    for (int i = 0; i < 16; ++i)
                        ok = ok && ((crc >> (15 - i)) & 1) == bits[n - 24 + size_t(i)];
                }
                // Both halves carry the error bit. A frame too long for the buffer also counts as
                // failed.
                const uint32_t fail = ok ? 0 : kCrcError;
                add(kCrcByte + kCrcFirst + (first & 0xFF) + fail, firstAt);
                add(kCrcByte + (second & 0xFF) + fail, secondAt);
            }
            add(kEof, history[7]);
            add(kMarker, D);
            clearAll();
        } else if (b == 0x7E && flag) {
            add(kMarker, history[7]);
            clearAll();
        } else {
            // The byte's number in the frame, counted from 1 and held at 255 so that it fits bits
            // 8 to 15. A third byte 0xA5 adds 0x3A5 to the tag.
            const uint32_t n = uint32_t(std::min(cells / 8, 255));
            add((state == Frame::S1 ? kS1Byte : kS2Byte) + (n << 8) + b, history[7]);
        }
    };

    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t D = c.position;
            const bool levelS1 = s1.In(c);
            const bool levelS2 = m_useS2 && s2.In(c);
            const bool s1Rise = levelS1 && !prevS1, s1Fall = !levelS1 && prevS1;
            if (s1Rise)
                L = D - (lastFall < 0 ? D : lastFall);
            else if (s1Fall) {
                H = D - (lastRise < 0 ? D : lastRise);
                lastFall = D;
            }
            if (m_useS2) {
                if (levelS2 && !prevS2) {
                    s1HighAtS2Rise = levelS1;
                } else if (!levelS2 && prevS2) {
                    const int64_t w = D - (lastS2Rise < 0 ? D : lastS2Rise);
                    // S2 sends a 1 as a pulse that rises while S1 is high and lasts less than one
                    // period.
                    s2Bit = s1HighAtS2Rise && w > 0 && w < P;
                    s1HighAtS2Rise = false;
                }
            }
            // Runs after the S2 handling, so a pulse ending on this very edge still counts for the
            // finished cell, and before lastRise is updated, because cell needs the previous rise
            // as its start.
            if (s1Rise)
                cell(D);
            prevS1 = levelS1;
            if (s1Rise)
                lastRise = D;
            if (m_useS2) {
                if (levelS2 && !prevS2)
                    lastS2Rise = D;
                prevS2 = levelS2;
            }
            // The end of frame takes the last two codes back out of m_pending, so those must still
            // be there when cell runs.
            m_pending.Settle(Codes(), Positions());
        }
    }
}
