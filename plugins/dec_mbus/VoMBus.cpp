#include "plugins/dec_mbus/VoMBus.h"

#include "plugins/dec_mbus/MBusSettings.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace MBus;

namespace {

constexpr int kMaxBits = 25;

// The bits of the character being collected, with the sample where each begins.
struct BitBuffer {
    uint8_t value[kMaxBits];
    int64_t at[kMaxBits];
    int fill = 0;
};

} // namespace

bool VoMBus::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    // Every decode starts from a new decoder's parser and texts: one capture decoded twice gives
    // the same records (telegrams of one capture still continue each other's records).
    m_parser.Reset();
    m_interpreter.Reset();
    m_head = m_count = 0;
    m_range = Range(cfg);
    m_twoLines = TwoLines(cfg);
    m_channel[0] = cfg->iChannelMap[0];
    m_channel[1] = cfg->iChannelMap[1];
    if (!ChannelsUsable(cfg, m_twoLines ? 2 : 1))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, 0, m_range.end);
    cursor->ClearChannels();
    cursor->AddChannel(m_channel[0]);
    if (m_twoLines)
        cursor->AddChannel(m_channel[1]);
    fillColours(cfg);
    if (setUp(*cursor))
        decodeLines(*cursor);
    // Without a bit period no character can be timed: the closing gap marker alone.
    queue(kGapMarker, cursor->RangeEnd());
    flushQueue();
    cursor->Destroy();
    return true;
}

void VoMBus::fillColours(const _PLUGINCFG *cfg)
{
    for (int i = 0; i < 7; ++i)
        m_colours[i] = Colour(cfg, i);
    m_colours[7] = 7;
    m_colours[8] = 14;
}

bool VoMBus::setUp(SampleCursor &cursor)
{
    const _PLUGINCFG *cfg = m_cfg;
    m_polarity[0] = PolarityOf(cfg, 0);
    m_polarity[1] = PolarityOf(cfg, 1);
    m_msbFirst = kMsbFirstBit.get(cfg);
    m_parity = ParityMode(cfg);
    m_bitsPerCharacter = m_parity ? 11 : 10;
    const uint64_t rate = cfg->u64SampleRate;
    m_bitPeriod = 0;
    m_baud = 0;
    if (kAutoBaudBit.get(cfg)) {
        const double period = cursor.EstimateBitPeriod(m_channel[0], int64_t(std::min<uint64_t>(rate, INT64_MAX)));
        m_bitPeriod = period >= 1.0 && period < 2147483647.0 ? int32_t(period) : 0;
        if (m_bitPeriod > 0)
            m_baud = int32_t(std::min<uint64_t>(rate / uint64_t(m_bitPeriod), INT32_MAX));
    } else {
        // A baud rate of 0 (a rate text that was no number) or one above the sample rate gives
        // no whole sample a bit: refused like a line without a measurable period.
        const uint32_t baud = kBaud.get(cfg);
        if (baud != 0 && rate / baud <= uint64_t(INT32_MAX)) {
            m_baud = int32_t(std::min<uint32_t>(baud, INT32_MAX));
            m_bitPeriod = int32_t(rate / baud);
        }
    }
    if (m_bitPeriod <= 0) {
        m_bitPeriod = 0;
        m_baud = 0;
        return false;
    }
    m_cfg->dwHostWord252 = uint32_t(m_bitPeriod);
    if (m_polarity[0] == kPolarityAuto)
        m_polarity[0] = detectPolarity(cursor);
    return true;
}

// The Master line's idle level from its first changes: the level of its longest pulse (of more
// than 10 samples). A line that rests between characters rests longest at its idle level, while
// inside a character neither level lasts more than the character.
uint32_t VoMBus::detectPolarity(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    const ChangeBit line(m_channel[0]);
    bool tracked = ChannelBit(m_channel[0]).In(word);
    int64_t last = std::max(m_range.start, cursor.RangeStart());
    int64_t budget = int64_t(m_cfg->u64SampleRate / 8196);
    int64_t longest[2] = {0, 0}; // low, high
    CursorChange batch[256];
    for (int n; budget > 0 && (n = cursor.NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n && budget > 0; ++i, --budget) {
            const bool level = line.In(batch[i]);
            if (level == tracked)
                continue;
            const int64_t p = batch[i].position;
            // A pulse of 10 samples or less is passed over, but its edges are not.
            if (p - last > 10)
                longest[tracked] = std::max(longest[tracked], p - last);
            tracked = level;
            last = p;
        }
    }
    return longest[0] > longest[1] ? kIdleLow : kIdleHigh;
}

void VoMBus::queue(uint32_t code, int64_t position)
{
    if (m_count > 0) {
        Queued &newest = m_queue[(m_head + m_count - 1) & 31];
        if (code == kGapMarker && newest.code == kGapMarker)
            return;
        // Master and Slave characters that overlap in time: the later one is dropped.
        if (position < newest.position)
            return;
        // The next character's start bit where the line was taken to idle.
        if (newest.code == kGapMarker && newest.position == position) {
            newest.code = code;
            return;
        }
    }
    m_queue[(m_head + m_count) & 31] = {code, position};
    if (++m_count > kQueued) {
        const Queued &oldest = m_queue[m_head];
        AddRecord(oldest.code, oldest.position);
        m_head = (m_head + 1) & 31;
        --m_count;
    }
}

void VoMBus::promote()
{
    constexpr uint32_t kStartBits = 0xD00000; // bits 20, 22 and 23: any start kind
    for (int k = m_count - 1; k >= 0; --k) {
        uint32_t &code = m_queue[(m_head + k) & 31].code;
        if (code & kStartBits) {
            code = (code ^ 0x100000) | 0xC00000;
            return;
        }
    }
}

void VoMBus::flushQueue()
{
    for (int k = 0; k < m_count; ++k) {
        const Queued &q = m_queue[(m_head + k) & 31];
        AddRecord(q.code, q.position);
    }
    m_head = m_count = 0;
}

void VoMBus::decodeLines(SampleCursor &cursor)
{
    m_parser.CloseFrame();
    const int64_t start = m_range.start;
    uint8_t word[16] = {};
    cursor.Seek(start, word);
    bool level[2] = {ChannelBit(m_channel[0]).In(word), m_twoLines && ChannelBit(m_channel[1]).In(word)};
    const ChangeBit line0(m_channel[0]), line1(m_twoLines ? m_channel[1] : -1);
    const bool idleLow[2] = {m_polarity[0] == kIdleLow, m_polarity[1] == kIdleLow};
    const bool two = m_twoLines;
    const int64_t period = m_bitPeriod;
    const double bit = double(period);
    const int perCharacter = m_bitsPerCharacter;
    int64_t pulseStart = start;
    int64_t lastEdge[2] = {start, start};
    int active = two ? -1 : 0;
    BitBuffer buf;

    // A collected character whose stop bit is at the idle level; the buffer's bits after the
    // stop bit are dropped.
    const auto character = [&](int64_t p) {
        uint32_t byte = 0;
        int ones = 0;
        for (int i = 0; i < 8; ++i) {
            const uint32_t v = buf.value[1 + i];
            byte |= v << (m_msbFirst ? 7 - i : i);
            ones += int(v);
        }
        uint32_t word = byte;
        if (m_parity && ((m_parity + buf.value[9] + uint32_t(ones)) & 1))
            word |= kParityError;
        const uint32_t fieldWord = m_parser.FrameStep(word);
        if (m_parser.PromoteRequested())
            promote();
        queue(word | fieldWord | (active == 1 ? kSlaveLine : kMasterLine), buf.at[0]);
        queue(kGapMarker, buf.fill == perCharacter ? p : buf.at[perCharacter]);
        buf.fill = 0;
    };
    // A stop bit at the active level: the collection starts again at the first 1-to-0 step
    // inside the buffer.
    const auto framingError = [&] {
        for (int i = 1; i < buf.fill; ++i)
            if (buf.value[i] == 0 && buf.value[i - 1] == 1) {
                const int rest = buf.fill - i;
                std::memmove(buf.value, buf.value + i, size_t(rest));
                std::memmove(buf.at, buf.at + i, size_t(rest) * sizeof buf.at[0]);
                buf.fill = rest;
                return;
            }
        buf.fill = 0;
    };

    // The pulse of the active line that ends at p with the given value: its bits into the buffer.
    const auto pulse = [&](int64_t p, bool value, int64_t length) {
        int bits = 0;
        if (period != 0 && length != 0) {
            const double whole = std::trunc((0.5 * bit + double(length)) / bit);
            bits = whole >= kMaxBits ? kMaxBits : int(whole);
        } else {
            value = false;
        }
        if (buf.fill > 0 || !value) {
            for (int k = 0; k < bits && buf.fill < kMaxBits; ++k) {
                buf.value[buf.fill] = value;
                buf.at[buf.fill] = pulseStart + int64_t(k) * period;
                ++buf.fill;
            }
            if (buf.fill >= perCharacter) {
                if (buf.value[perCharacter - 1])
                    character(p);
                else
                    framingError();
            }
        }
    };

    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool now0 = line0.In(c), now1 = two && line1.In(c);
            const bool changed0 = now0 != level[0], changed1 = now1 != level[1];
            // The cursor's report of the capture's last run is no change of a line.
            if (!changed0 && !changed1)
                continue;
            level[0] = now0;
            level[1] = now1;
            const int64_t p = c.position;
            // The value of the pulse that ends at p, in idle-high logic.
            bool v0 = idleLow[0] ? now0 : !now0;
            bool v1 = idleLow[1] ? now1 : !now1;
            if (two) {
                if (changed0) {
                    pulseStart = lastEdge[0];
                    lastEdge[0] = p;
                    if (buf.fill == 0) {
                        active = 0;
                    } else if (active == 1) {
                        // Line 1 did not change: its pulse is cut here at its present level.
                        pulseStart = lastEdge[1];
                        lastEdge[1] = p;
                        v1 = !v1;
                    }
                }
                if (changed1) {
                    pulseStart = lastEdge[1];
                    lastEdge[1] = p;
                    if (buf.fill == 0) {
                        active = 1;
                    } else if (active == 0) {
                        pulseStart = lastEdge[0];
                        lastEdge[0] = p;
                        v0 = !v0;
                    }
                }
            }
            pulse(p, active == 1 ? v1 : v0, p - pulseStart);
            pulseStart = p;
        }
    }
    // The range end ends the pulse of a character still being collected, at the level its line
    // has there: the stop bit of a capture's last character has no edge after it.
    if (buf.fill > 0) {
        const int line = active == 1 ? 1 : 0;
        const int64_t end = cursor.RangeEnd();
        if (two)
            pulseStart = lastEdge[line];
        const bool value = idleLow[line] ? !level[line] : level[line];
        if (end > pulseStart)
            pulse(end, value, end - pulseStart);
    }
}
