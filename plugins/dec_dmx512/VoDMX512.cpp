#include "plugins/dec_dmx512/VoDMX512.h"

#include "plugins/dec_dmx512/Dmx512Settings.h"

#include "common/plugin/HostStreams.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The rest of the pass's state: what the runs so far have started.
struct RunState {
    bool inBreak = false;   // the run before this one was a break
    int64_t breakStart = 0;
    int64_t charStart = 0;  // the start bit of the slot being gathered
    uint32_t bits = 0;      // bit k set: bit period k of the slot was at mark
    int64_t bitCount = 0;   // bit periods of the slot so far (0: no slot in progress)
    bool decoded = false;   // a slot was completed
};

// The ring of the newest records; only the newest is ever relabelled.
constexpr int kRing = 32;

// Where a slot's bits are read: bit k at (k + 1/2) bit periods after the start edge, and a
// centre on a change reads the level after it. Bit k's centre lies before a change `length`
// samples after the edge when (2k + 1) x spb < 2 x length, that is when length reaches
// reach[k] = (2k + 1) x spb / 2 + 1: found once a decode, so that a run compares and never
// divides or multiplies.
struct BitCentres {
    static constexpr int kBits = 12; // a slot's eleven and the first after them
    int64_t reach[kBits];

    explicit BitCentres(int64_t spb)
    {
        for (int k = 0; k < kBits; ++k) {
            const unsigned __int128 twice = (unsigned __int128)(uint64_t(2 * k + 1)) * uint64_t(spb);
            reach[k] = twice / 2 + 1 > (unsigned __int128)(INT64_MAX) ? INT64_MAX : int64_t(twice / 2 + 1);
        }
    }
    // The bits whose centres lie before `length` samples after the edge, counted on from `read`
    // up to `most`.
    int64_t Before(int64_t length, int64_t read, int64_t most) const
    {
        while (read < most && length >= reach[read])
            ++read;
        return read;
    }
};

} // namespace

bool VoDMX512::SetUp(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    m_range = Dmx512::Range(cfg);
    const uint64_t rate = cfg->u64SampleRate;
    const uint32_t given = Dmx512::kBaudField.get(cfg);
    if (given != 0) {
        // A rate above the sample rate leaves no whole sample a bit: refused.
        m_spb = int64_t(std::min<uint64_t>(rate / given, uint64_t(INT64_MAX / 4)));
        m_baud = given;
    } else {
        SampleCursor cursor;
        WatchOneChannel(cursor, cfg, m_range, m_channel);
        const double period = cursor.EstimateBitPeriod(m_channel, int64_t(std::min<uint64_t>(rate, INT64_MAX)));
        cursor.Destroy();
        m_spb = period >= 1.0 && period < 1e15 ? int64_t(period) : 0;
        if (m_spb > 0) {
            const double baud = std::trunc(double(rate) / double(m_spb));
            m_baud = baud >= double(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                                           : uint32_t(baud);
        }
    }
    return rate != 0 && m_spb > 0;
}

bool VoDMX512::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    ResetStores();
    if (DataCheckRefuses(this, cfg))
        return false;
    if (!SetUp(cfg))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    m_range = WatchOneChannel(*cursor, cfg, m_range, m_channel);
    if (!decode(*cursor, true) && !PluginStopRequested(cfg)) {
        // No slot with the line idling high: the line may be inverted.
        ResetStores();
        decode(*cursor, false);
    }
    cursor->Destroy();
    return true;
}

bool VoDMX512::decode(SampleCursor &cursor, bool idleLevel)
{
    uint32_t codes[kRing];
    int64_t positions[kRing];
    int head = 0, count = 0;
    auto push = [&](uint32_t code, int64_t position) {
        const int at = (head + count) & (kRing - 1);
        codes[at] = code;
        positions[at] = position;
        ++count;
    };
    auto newest = [&]() -> uint32_t & { return codes[(head + count - 1) & (kRing - 1)]; };
    auto settle = [&] {
        while (count >= kPending) {
            AddRecord(codes[head], positions[head]);
            head = (head + 1) & (kRing - 1);
            --count;
        }
    };

    const int64_t spb = m_spb;
    const BitCentres centres(spb);
    push(kUnknown, m_range.start);
    RunState s;
    uint8_t word[16] = {};
    const ChannelBit levelBit(m_channel);
    const ChangeBit changeBit(m_channel);
    int64_t v = m_range.start;
    bool level = false;
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_range.start, m_range.end, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    int n = 0, i = 0;
    bool ended = !cursor.Seek(m_range.start, word);
    level = levelBit.In(word);
    // The next real change of the line (the cursor's last report repeats the level).
    auto next = [&](CursorChange &c) {
        for (;;) {
            if (i == n) {
                n = cursor.NextChanges(batch, kBatch);
                i = 0;
                if (n <= 0 || !progress.Step(batch[n - 1].position)) {
                    n = 0;
                    return false;
                }
            }
            c = batch[i++];
            if (changeBit.In(c) != level)
                return true;
        }
    };

    CursorChange c;
    while (!ended && next(c)) {
        const int64_t g = c.position;
        const bool now = changeBit.In(c);
        // The run's bit periods to the nearest, a half period counting as one, for the runs
        // outside a slot (breaks, marks after break, long spaces). In integers, so that 21.5
        // periods are 22 however the quotient would round.
        const uint64_t length = uint64_t(g - v);
        const uint64_t whole = length / uint64_t(spb), rest = length % uint64_t(spb);
        const bool raised = (unsigned __int128)(rest) * 2 >= (unsigned __int128)(spb);
        const int64_t bitsOfRun = int64_t(std::min<uint64_t>(whole + (raised ? 1 : 0), uint64_t(INT64_MAX)));
        const bool mark = level == idleLevel;
        if (s.inBreak) {
            // The run after the break: the stretch before the break was the mark before it.
            uint32_t &last = newest();
            if (last == kUnknown || last == kIdle)
                last = kMbb;
            push(kBreak, s.breakStart);
            if (bitsOfRun >= 2)
                push(kMab, v);
            else if (newest() != kUnknown)
                push(kUnknown, v);
            s.inBreak = false;
            s.breakStart = 0;
        } else if (!mark && bitsOfRun >= 22) {
            s.breakStart = v;
            s.inBreak = true;
            s.bits = 0;
            s.bitCount = 0;
        } else if (!mark && s.bitCount == 0) {
            // A start edge. A slot's bits are read at their centres from it, not counted run by
            // run: at two samples a bit a start bit and eight zero bits seen for 19 samples are
            // nine bits, the first stop bit's centre being the change to mark.
            const int64_t read = centres.Before(g - v, 0, 10);
            if (read >= 10) {
                // Space at the first stop bit's centre: no slot.
                if (newest() != kUnknown)
                    push(kUnknown, v);
            } else {
                s.charStart = v;
                s.bits = 0;
                s.bitCount = read;
            }
        } else if (!mark && bitsOfRun >= 10) {
            // A slot this long space falls into is lost with it: its record would lie before
            // this one.
            s.bits = 0;
            s.bitCount = 0;
            if (newest() != kUnknown)
                push(kUnknown, v);
        } else if (s.bitCount == 0) {
            if (v == 0)
                newest() = kIdle;
            else
                push(kIdle, v);
        } else if (mark) {
            const int64_t before = s.bitCount;
            const int64_t read = centres.Before(g - s.charStart, before, 12);
            for (int64_t k = before; k < read && k < 11; ++k)
                s.bits |= uint32_t(1) << k;
            s.bitCount = std::min<int64_t>(read, 11);
            if (s.bitCount == 11) {
                // Start bit, eight data bits and two stop bits.
                push(kSlot + ((s.bits >> 1) & 0xFF), s.charStart);
                if (read > 11) {
                    // Where the stop bits end, inside this run (128 bits: no product wraps).
                    const __int128 end = __int128(v) + __int128(11 - before) * spb;
                    push(kIdle, end < g ? int64_t(end) : g);
                }
                s.decoded = true;
                s.charStart = 0;
                s.bits = 0;
                s.bitCount = 0;
            }
        } else {
            s.bitCount = centres.Before(g - s.charStart, s.bitCount, 10);
            if (s.bitCount > 9) {
                // Space where a stop bit was due: decoding resumes at the second change after
                // the failed start bit.
                s.bits = 0;
                s.bitCount = 0;
                if (newest() != kUnknown)
                    push(kUnknown, s.charStart);
                ended = !cursor.Seek(s.charStart, word);
                n = i = 0;
                level = levelBit.In(word);
                s.charStart = 0;
                CursorChange first, second;
                if (ended || !next(first))
                    break;
                level = changeBit.In(first);
                if (!next(second))
                    break;
                v = second.position;
                level = changeBit.In(second);
                settle();
                continue;
            }
        }
        v = g;
        level = now;
        settle();
    }

    // The mark the changes end in runs to the range end: a slot whose stop bits complete in it is
    // whole, and what follows it is the unfinished stretch.
    if (!ended && s.bitCount > 0 && level == idleLevel) {
        const __int128 stopEnd = __int128(v) + __int128(11 - s.bitCount) * spb;
        if (stopEnd < m_range.end) {
            for (int64_t k = s.bitCount; k < 11; ++k)
                s.bits |= uint32_t(1) << k;
            push(kSlot + ((s.bits >> 1) & 0xFF), s.charStart);
            s.decoded = true;
            s.charStart = 0;
            s.bits = 0;
            s.bitCount = 0;
            v = int64_t(stopEnd);
        }
    }
    for (int k = 0; k < count; ++k)
        AddRecord(codes[(head + k) & (kRing - 1)], positions[(head + k) & (kRing - 1)]);
    if (s.bitCount > 0)
        AddRecord(kUnknown, s.charStart);
    else if (s.inBreak)
        AddRecord(kUnknown, s.breakStart);
    else if (Codes().Last() != kUnknown)
        AddRecord(kUnknown, v);
    AddRecord(kUnknown, m_range.end);
    PluginStoreProgress(m_cfg, 1000);
    return s.decoded && Codes().Count() > 0 && Positions().Count() > 0;
}

int32_t VoDMX512::DecodeRoutine(_PLUGINCFG *cfg)
{
    if (!SetUp(cfg))
        return 0;
    if (m_baudBound)
        m_baudStore.Append(m_baud);
    return RunDecode(cfg) ? 1 : 0;
}

void VoDMX512::ReportRoutine(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_baud = m_baudBound && m_baudStore.Count() > 0 ? m_baudStore.Get(0) : 0;
    BuildReport(cfg);
}

void VoDMX512::BindBaudStream(const HostStreams *streams)
{
    m_baudStore.BindHostStream(streams, kBaudStream);
    m_baudBound = true;
}
