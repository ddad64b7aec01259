/*
 * Decodes one sampled channel into HDLC records. RunDecode picks a walk by line coding; each walk
 * steps through the level changes, collects bytes, idles and sync marks as entries, and hands them
 * to CommitFrame at a gap. CommitFrame gives each byte its role in the frame and appends a code
 * and its end position to the stores. The stores start with the position of the range start, so a
 * record begins where the one before it ended.
 */
#include "plugins/dec_hdlc/VoHDLC.h"

#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChangeBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

VoHDLC::VoHDLC()
{
    m_entries.reserve(512);
}

// Positions outnumber codes because startCursor adds one without a code, so idle codes fill the
// gap until each position has one. The count before padding is saved for the report.
int64_t VoHDLC::PublishRecords(_PLUGINCFG *cfg, bool)
{
    const int64_t count = Positions().Count();
    m_reportCodes = Codes().Count();
    if (count > 0)
        while (Codes().Count() < count)
            Codes().Append(kMarkerIdle);
    PublishStores(cfg);
    return count;
}

bool VoHDLC::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // The host can refuse the data through bit 0 of the answer. This comes before ResetStores, so
    // a refusal leaves the stored records as they were.
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    // The range is read before the migration, which clears the range selection when it converts an
    // older block.
    Hdlc::AnalysedRange(cfg, &m_first, &m_last);
    m_progress = ProgressGate::Pass(cfg, m_first, m_last, 0);
    Hdlc::MigrateSettings(cfg);
    m_entries.clear();
    m_byteCount = 0;
    switch (Hdlc::LineMode(cfg)) {
    case Hdlc::kNrzSpace:
        DecodeNrzSpace();
        break;
    case Hdlc::kManchester:
        DecodeManchester();
        break;
    // Both NRZI codings and UART share the run decoder, and an unknown mode value lands there too.
    default:
        DecodeRuns();
        break;
    }
    m_cursor.Destroy();
    return true;
}

bool VoHDLC::level(const uint8_t *word) const
{
    const bool bit = SampleCursor::Bit(word, m_cfg->iChannelMap[0]);
    // "Parity" High: the line is inverted.
    return Hdlc::Inverted(m_cfg) ? !bit : bit;
}

bool VoHDLC::beforeChange()
{
    return m_progress.Step(m_current);
}

// Prepares a walk over the selected channel alone. The position appended here is the start of the
// first record and has no code of its own.
bool VoHDLC::startCursor(uint8_t *word)
{
    m_entries.clear();
    m_byteCount = 0;
    Positions().Append(m_first);
    m_cursor.Init(m_cfg, m_first, m_last);
    m_cursor.ClearChannels();
    m_cursor.AddChannel(m_cfg->iChannelMap[0]);
    m_previous = m_current = m_first;
    return m_cursor.Seek(m_first, word);
}

void VoHDLC::append(int64_t position, uint32_t value, uint32_t marker)
{
    m_entries.push_back(Entry{position, value, marker});
}

// CommitFrame counts m_byteCount down to find the FCS, so byte entries must be added through here
// and not through append.
void VoHDLC::appendByte(int64_t position, uint32_t value)
{
    append(position, value & 0xFF, kMarkerByte);
    ++m_byteCount;
}

// Bit periods: the run decoder works in whole samples, the other two in fractions.
namespace {

int64_t clampToInt64(__int128 v)
{
    return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : int64_t(v);
}

// Samples per bit, based on 104 microseconds at 9600 baud and cut to whole samples: 10 MHz gives
// 1040 at 9600 and 86 at 115200. Returns 0 for a baud rate of 0.
int64_t runPeriod(const _PLUGINCFG *cfg)
{
    const uint32_t baud = Hdlc::BaudRate(cfg);
    if (baud == 0)
        return 0;
    // In 128 bits: 104 times an extreme sample rate overflows 64.
    const int64_t base = int64_t(double(__int128(cfg->u64SampleRate) * 104) / 1000000.0);
    return clampToInt64(__int128(base) * 9600 / baud);
}

// The same formula without the cuts, so 10 MHz at 115200 baud gives about 86.67 samples.
double realPeriod(const _PLUGINCFG *cfg)
{
    const uint32_t baud = Hdlc::BaudRate(cfg);
    if (baud == 0)
        return 0;
    return double(cfg->u64SampleRate) * 104 / 1000000.0 * 9600 / double(baud);
}

} // namespace

// The unit's end at the change when that lies close to where the bits say it ends.
int64_t VoHDLC::unitEnd(int64_t previous, int64_t current, int bitsIn, int64_t period, double tolerance)
{
    // In 64 bits while nothing overflows, else in 128 (a bit period of an extreme sample rate
    // overflows 64); the same integers either way, so the same comparison.
    int64_t span = 0, ideal = 0, off = 0;
    // With previous 1000, 8 bits of 100 samples and a tolerance of 30, the ideal end is 1800: a
    // change at 1820 is taken as the end, one at 2000 is not.
    if (!__builtin_mul_overflow(int64_t(bitsIn), period, &span) && !__builtin_add_overflow(previous, span, &ideal) &&
        !__builtin_sub_overflow(current, ideal, &off) && off != INT64_MIN)
        return double(off < 0 ? -off : off) < tolerance ? current : ideal;
    const __int128 wide = __int128(previous) + __int128(bitsIn) * period;
    const __int128 wideOff = __int128(current) - wide;
    return double(wideOff < 0 ? -wideOff : wideOff) < tolerance ? current : clampToInt64(wide);
}

// The bits of one run into the unit being collected. In NRZI the run's first bit is the
// transition's, every later one the other value, and a stuffed bit can only be the first: the
// later bits go in as runs up to the unit's end. In UART N-8-1 each bit is the run's level.
template <bool kUart>
[[gnu::always_inline]] inline void VoHDLC::feedRun(RunBits &u, int bits, int runLevel, int64_t previous, int64_t current)
{
    if (!kUart) {
        if (bits <= 0)
            return;
        // A stuffed bit takes up a bit period but adds nothing to the unit. It still counts in j,
        // so the computed end stays right.
        if (u.stuffed)
            u.dropped = 1;
        else
            u.value |= u.transition << u.count++;
        u.stuffed = false;
        int j = 0; // the bit just taken
        for (;;) {
            // Tested before the exit below, so a unit filled by the run's last bit is still
            // emitted. In NRZI with transition 0, a run of 7 gives a 0 and six 1s (0x7E, count 7);
            // the next run's first bit completes the flag.
            if (u.count == 8) {
                appendByte(unitEnd(previous, current, j + 1, u.period, u.tolerance), u.value);
                u.count = 0;
                u.value = 0;
                u.dropped = 0;
            }
            if (j + 1 >= bits)
                return;
            const int take = std::min(bits - 1 - j, 8 - u.count);
            if (u.transition == 0)
                u.value |= ((1u << take) - 1) << u.count;
            u.count += take;
            j += take;
        }
    }
    for (int j = 0; j < bits; ++j) {
        // count is 0 before the start bit, 1 to 8 while data bits go in lowest first, and 10 once
        // the stop bit is in. After a dropped character it is -1, and the next bit is tried as a
        // start bit.
        if (u.count == -1)
            u.count = 0;
        else if (u.count >= 1 && u.count <= 8)
            u.value |= uint32_t(runLevel) << (u.count - 1);
        ++u.count;
        if ((u.count == 1 && runLevel == 1) || (u.count == 10 && runLevel == 0)) {
            // No start bit, or no stop bit: the character is dropped.
            u.count = -1;
            u.value = 0;
            continue;
        }
        if (u.count != 10)
            continue;
        const int64_t end = unitEnd(previous, current, j + 1, u.period, u.tolerance);
        // The idle entry ends ten bit periods before the character's end, which is where its start
        // bit begins.
        append(clampToInt64(__int128(end) - __int128(10) * u.period), 0, kMarkerIdle);
        appendByte(end, u.value);
        u.count = 0;
        u.value = 0;
        u.dropped = 0;
    }
}

void VoHDLC::DecodeRuns()
{
    uint8_t word[16] = {};
    startCursor(word);
    m_mode = Hdlc::LineMode(m_cfg);
    m_unit = m_mode == Hdlc::kUart ? 10 : 8;
    m_period = double(runPeriod(m_cfg));
    m_count = 0;
    m_value = 0;
    m_stuffed = false;
    m_dropped = 0;
    if (m_period <= 0)
        return; // a baud rate of 0 (or no sample rate) gives no bit grid
    if (m_mode == Hdlc::kUart)
        decodeRuns<true>();
    else
        decodeRuns<false>();
}

// Walks the changes and feeds each finished run to feedRun. Nothing is decoded until a run longer
// than 20 bit periods has passed (phase 0). A long run ending in a rise leads to phase 3, where
// the next run starts decoding. One ending in a fall leads to phase 1, which waits for the next
// fall, except in UART. Phase 2 decodes.
template <bool kUart>
void VoHDLC::decodeRuns()
{
    constexpr int m = kUart ? 10 : 8;
    // The walk's state in locals, put back when it ends.
    RunBits u;
    u.period = int64_t(m_period);
    u.tolerance = 0.3 * m_period;
    u.transition = m_mode != 0 ? 1 : 0;
    const double period = m_period;
    int64_t previous = m_previous, current = m_current;
    int phase = 0;
    int previousLevel = 0;
    int64_t position = 0;
    auto putBack = [&] {
        m_count = u.count;
        m_value = u.value;
        m_stuffed = u.stuffed;
        m_dropped = u.dropped;
        m_previous = previous;
        m_current = current;
    };
    // The changes in batches, the line's bit located once ("Parity" High inverts it).
    const ChangeBit line(m_cfg->iChannelMap[0]);
    const bool inverted = Hdlc::Inverted(m_cfg);
    ChangeBatch batch(m_cursor);
    const CursorChange *change = nullptr;
    while (batch.Next(&position, &change)) {
        current = position;
        if (!m_progress.Step(current)) {
            putBack();
            return;
        }
        const int lvl = line.In(*change) != inverted ? 1 : 0;
        const double d = double(current - previous) / period;
        // Only runs shorter than a unit count their bits: a longer one may have any length.
        const int n = int(std::min(d + 0.5, 1e9));
        const int runLevel = previousLevel;
        const bool longRun = d > 20;
        bool decode = false;
        if (longRun && lvl == 1) {
            if (u.count != 0)
                feedRun<kUart>(u, m - u.count, runLevel, previous, current);
            append(current, 0, kMarkerIdle);
            CommitFrame();
            u.count = 0;
            phase = 3;
        } else if (longRun) {
            if (u.count != 0 && m - u.count > 0)
                feedRun<kUart>(u, m - u.count, runLevel, previous, current);
            phase = 1;
            if (kUart) {
                // A UART line idles high: the change that ends the idle is the next start bit.
                CommitFrame();
                u.count = 0;
                u.value = 0;
                phase = 2;
            }
        } else if (phase == 1) {
            if (lvl == 0) {
                append(previous, 0, kMarkerIdle);
                CommitFrame();
                u.count = 0;
                phase = 2;
                decode = true;
            }
        } else if (phase == 3) {
            u.count = 0;
            phase = 2;
            decode = true;
        } else if (phase == 2) {
            decode = true;
        }
        if (decode) {
            if (n < m) {
                if (n > 0)
                    feedRun<kUart>(u, n, runLevel, previous, current);
                // In NRZI a run of 6 is the transition bit and five equal bits, so the next run's
                // first bit is a stuffed one. This must follow feedRun, which clears the mark for
                // the run it takes.
                if (n == 6)
                    u.stuffed = true;
            } else {
                // A run of a whole unit or more cannot be frame data: the open unit is filled up
                // with it and the frame committed.
                if (u.count >= 1 && m - u.count >= 1)
                    feedRun<kUart>(u, m - u.count, runLevel, previous, current);
                append(current, 0, kMarkerIdle);
                CommitFrame();
                u.count = 0;
                u.value = 0;
            }
        }
        previous = current;
        previousLevel = lvl;
    }
    // A unit still open at the end of the range is filled with the last level instead of being
    // lost.
    if (u.count > 0 && m - u.count > 0)
        feedRun<kUart>(u, m - u.count, previousLevel, previous, m_last);
    putBack();
    append(m_last, 0, kMarkerIdle);
    CommitFrame();
    Codes().Append(kMarkerIdle);
    Positions().Append(m_last);
}

// Reads bits straight from the levels on a grid of 8 that restarts at the end of an idle run.
// Outside a frame, a flag is recognised when it fills one such unit; inside, each unit becomes a
// byte until a flag follows other data.
void VoHDLC::DecodeNrzSpace()
{
    uint8_t word[16] = {};
    startCursor(word);
    const double x = realPeriod(m_cfg);
    if (!(x > 0))
        return;
    // The history holds the line levels of the unit; with the line inverted the levels are
    // inverted first, so the flag pattern is the same.
    static const uint8_t kFlag[8] = {1, 0, 0, 0, 0, 0, 0, 1};
    uint8_t history[8];
    std::memset(history, 1, sizeof history);
    bool inFrame = false;
    bool payload = false; // a byte other than a flag since the frame opened
    bool stuffed = false;
    int c = 0;
    uint32_t v = 0;
    int64_t position = 0;
    while (m_cursor.NextChange(&position, word)) {
        m_current = position;
        if (!beforeChange())
            return;
        const int lvl = level(word) ? 1 : 0;
        const int64_t o = TruncToInt64(double(m_current - m_previous) / x + 0.5);
        if (o >= 32) {
            // An idle run (also an abort inside a frame): the grid restarts at its end.
            if (!m_entries.empty())
                CommitFrame();
            inFrame = false;
            append(m_current, 0, kMarkerIdle);
            std::memset(history, 1, sizeof history);
            c = 0;
            v = 0;
        } else {
            // Fixed for the whole run, so a flag found in it changes the treatment from the next
            // run on.
            const bool framed = inFrame;
            int64_t b = 1;
            if (stuffed) {
                stuffed = false;
                std::memmove(history, history + 1, 7);
                b = 2;
            }
            for (; b <= o; ++b) {
                history[c] = uint8_t(lvl);
                // The first bit ends up in bit 7, and each bit is the complement of the level read
                // at the change.
                v = v * 2 + uint32_t(1 - lvl);
                ++c;
                if (c < 8)
                    continue;
                const int64_t end = b == o ? m_current : TruncToInt64(double(m_previous) + double(b) * x);
                const bool flag = v == 0x7E && std::memcmp(history, kFlag, 8) == 0;
                if (framed) {
                    appendByte(end, v);
                    // Flags right after the opening one still open the frame.
                    if (flag && payload)
                        inFrame = false;
                    payload = payload || !flag;
                } else if (flag) {
                    appendByte(end, 0x7E);
                    inFrame = true;
                    payload = false;
                }
                c = 0;
                v = 0;
            }
            // Five periods read at level 0 are five 1 bits, so the next run's first bit is
            // stuffing and the loop above skips it by starting at 2.
            stuffed = o == 5 && lvl == 0;
        }
        m_previous = m_current;
    }
    if (!m_entries.empty())
        CommitFrame();
}

// Follows the mid-bit changes. State 1 waits for a change, 2 for a short interval that marks sync,
// 3 skips 1 bits until the first 0, and 4 collects bytes. e is the number of half bits to the next
// mid-bit change: 2 after one, 1 after a change on a bit boundary.
void VoHDLC::DecodeManchester()
{
    uint8_t word[16] = {};
    startCursor(word);
    const double x = realPeriod(m_cfg);
    if (!(x > 0))
        return;
    int s = 1, e = 1, ones = 0, c = 0;
    uint32_t v = 0;
    int64_t position = 0;
    while (m_cursor.NextChange(&position, word)) {
        m_current = position;
        if (!beforeChange())
            return;
        const int lvl = level(word) ? 1 : 0;
        const int64_t h = TruncToInt64(2.0 * double(m_current - m_previous) / x + 0.5);
        const bool inBits = s == 3 || s == 4;
        // While bits are read, a gap must be the expected one or a single half bit. Anything else
        // ends the frame and starts the search again.
        if (h >= 5 || (inBits && h != e && h != 1)) {
            if (!m_entries.empty())
                CommitFrame();
            // Appended after the commit, so this idle leads the next batch of entries.
            append(m_current, 0, kMarkerIdle);
            s = 1;
            e = 1;
            c = 0;
            v = 0;
        } else if (s == 1) {
            append(m_current, 0, kMarkerIdle);
            s = 2;
            e = 1;
            ones = 0;
            c = 0;
            v = 0;
        } else if (s == 2) {
            if (h < 2) {
                append(m_previous, 0, kMarkerSync);
                s = 3;
                c = 0;
            }
        } else if (h == e) {
            const uint32_t bit = uint32_t(lvl);
            if (s == 3) {
                e = 2;
                if (bit == 0) {
                    append(m_current, 0, kMarkerIdle);
                    s = 4;
                    c = 0;
                    v = 0;
                }
            }
            // Not an else: the 0 that ends state 3 is also the first bit of the first byte and is
            // stored in the same pass.
            if (s == 4) {
                bool dropped = false;
                if (bit) {
                    ++ones;
                } else {
                    // A 0 after exactly five 1s is stuffing. The 0 that ends a flag follows six,
                    // so it stays.
                    dropped = ones == 5;
                    ones = 0;
                }
                if (!dropped) {
                    // The entry before was given an estimated end one bit past its last change;
                    // the first bit of this byte supplies the measured one.
                    if (c == 0 && !m_entries.empty())
                        m_entries.back().position = m_current;
                    v |= bit << (7 - c);
                    ++c;
                    if (c == 8) {
                        appendByte(TruncToInt64(double(m_current) + x), v);
                        c = 0;
                        v = 0;
                    }
                }
                e = 2;
            }
        } else {
            // Reached when one half bit passed while two were expected: a boundary change, so the
            // mid-bit change is now one half bit away.
            e = e - 1;
        }
        m_previous = m_current;
    }
    if (!m_entries.empty())
        CommitFrame();
}

// Labels the collected entries and moves them to the stores. k holds the kind of the previous byte
// and the switch advances it to the kind of the current one, from flag through address, control
// and information to FCS and end flag. t is the control type and g a running number within the
// field. An empty list adds nothing.
void VoHDLC::CommitFrame()
{
    const bool fcs32 = Hdlc::Fcs32(m_cfg);
    const bool address16 = Hdlc::Address16(m_cfg);
    const bool control16 = Hdlc::Control16(m_cfg);
    const size_t taken = m_entries.size();
    size_t frameEnd = taken;
    uint32_t k = 0xF, t = 0xC, g = 0;
    uint32_t flags = 0, controls = 0, infos = 0, fcsCount = 0;
    int64_t remaining = m_byteCount;
    const uint32_t fcsKind = fcs32 ? 0x6 : 0x7;
    for (size_t j = 0; j < taken; ++j) {
        Entry &entry = m_entries[j];
        uint32_t value = entry.value;
        const bool pastEnd = j >= frameEnd;
        if (pastEnd)
            k = 0x1;
        if (entry.marker == kMarkerSync) {
            value = 0;
            if (!pastEnd)
                k = 0xF;
            t = 0xC;
            g = 0;
        } else if (entry.marker == kMarkerByte) {
            const uint32_t x = value & 0xFF;
            if (!pastEnd) {
                // The FCS starts a fixed number of bytes before the end, or before a closing
                // flag that only 0xFF bytes follow.
                if ((fcs32 && remaining == 5) || (!fcs32 && remaining == 3))
                    k = fcsKind;
                if ((fcs32 && j > 8) || (!fcs32 && j > 6)) {
                    const size_t ahead = fcs32 ? 4 : 2;
                    for (size_t a = j + 1; a <= j + ahead && a < taken; ++a) {
                        if (m_entries[a].value != 0x7E)
                            continue;
                        bool onlyFill = true;
                        for (size_t f = a + 1; f < taken && onlyFill; ++f)
                            onlyFill = m_entries[f].value == 0xFF;
                        if (onlyFill) {
                            k = fcsKind;
                            // Entries after this closing flag get kind 1, which the report
                            // collects as bytes after the frame.
                            frameEnd = a + 1;
                        }
                    }
                }
            }
            --remaining;
            if (!pastEnd) {
                switch (k) {
                case 0xF:
                    // The first byte that is not a flag is the address, in its 16-bit or 8-bit
                    // kind.
                    if (x != 0x7E)
                        k = address16 ? 0xD : 0xE;
                    g = ++flags;
                    break;
                case 0xE:
                case 0xC:
                    k = control16 ? 0xA : 0xB;
                    g = ++controls;
                    if (!(x & 0x80))
                        t = 0xF;
                    else if (!(x & 0x40))
                        t = 0xE;
                    else
                        t = Hdlc::FindUFrame(Hdlc::UFrameKey(x)) ? 0xD : 0xC;
                    break;
                case 0xD:
                    k = 0xC;
                    g = 0;
                    controls = 0;
                    break;
                case 0xB:
                case 0x9:
                    k = 0x8;
                    g = ++infos;
                    break;
                case 0xA:
                    k = 0x9;
                    g = 0;
                    infos = 0;
                    break;
                case 0x7:
                    // With both FCS bytes seen, this byte stands in the place of the closing flag;
                    // the report checks whether it is 0x7E.
                    if (fcsCount == 2)
                        k = 0x3;
                    g = ++fcsCount;
                    break;
                case 0x6:
                    if (fcsCount == 4)
                        k = 0x3;
                    g = ++fcsCount;
                    break;
                default:
                    break;
                }
            }
        }
        // Byte 0x80 as an 8-bit control field has number 1, type 0xE and kind 0xB, which gives
        // 0x0BE00180 below the marker. dataConv and WriteReport unpack these same places.
        const uint32_t code = entry.marker | (value & 0xFF) | ((g & 0xFFF) << 8) | (t << 20) | (k << 24);
        Codes().Append(code);
        Positions().Append(entry.position);
    }
    m_entries.clear();
    m_byteCount = 0;
}
