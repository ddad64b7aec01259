#include "plugins/dec_lin/VoLIN.h"

#include "plugins/dec_lin/LinSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The samples in 104 µs (one bit at 9600 bit/s), truncated: the receiver's time unit.
int64_t samplesOf104Us(uint64_t rate) { return int64_t(rate * 104 / 1000000); }

// Bits a level lasted, rounded, for the one-and-a-half-character rule.
int bitsBetween(int64_t from, int64_t to, double bt)
{
    const double v = double(to - from) / bt + 0.5;
    return v >= double(INT_MAX) ? INT_MAX : v <= 0 ? 0 : int(v);
}

// The character receiver the decode and the format trials share: the same states, sampling
// points and thresholds. The decode also records what it receives and looks for breaks; a trial
// only counts.
struct Receiver {
    enum State { kIdle, kStart, kData, kParity, kStop };

    double bt = 0;
    double length = 0; // bits a character takes
    int dataBits = 8;
    int parity = 0;
    bool idle = true;

    State state = kIdle;
    double samplePoint = 0;
    double expectedEnd = 0;
    int bit = 0;
    uint32_t value = 0;
    int ones = 0;
    bool parityError = false;

    // What one edge gave.
    struct Step {
        bool dataComplete = false;  // the data bits of a character are in
        bool parityTaken = false;   // with parityError
        bool stopChecked = false;
        bool stopError = false;
        bool character = false;     // a character ended (not a zero with a wrong stop bit)
        int64_t characterEnd = 0;
    };

    // The states at an edge from level p to level q; `trial` keeps a zero character with a wrong
    // stop bit in Stop. Inline in both walks: it runs at every change of the line.
    [[gnu::always_inline]] inline Step Edge(int64_t position, bool p, bool q, bool trial)
    {
        Step s;
        if (state == kStart) {
            if (double(position) < samplePoint)
                return s;
            state = kData;
            bit = 0;
            value = 0;
            ones = 0;
        }
        if (state == kData) {
            if (bit >= dataBits) {
                state = kParity;
                s.dataComplete = true;
            }
            while (state == kData && samplePoint + double(bit + 1) * bt < double(position)) {
                const int b = idle ? p : q;
                value |= uint32_t(b) << bit;
                ones += b;
                if (++bit >= dataBits) {
                    state = kParity;
                    s.dataComplete = true;
                }
            }
        }
        if (state == kParity) {
            if (parity == 0) {
                parityError = false;
                state = kStop;
            } else if (samplePoint + double(dataBits + 1) * bt <= double(position)) {
                const int b = idle ? p : q;
                ones += b;
                switch (parity) {
                case 1: parityError = ones % 2 == 0; break;
                case 2: parityError = ones % 2 == 1; break;
                case 3: parityError = b == 0; break;
                default: parityError = b == 1; break;
                }
                s.parityTaken = true;
                state = kStop;
            }
        }
        if (state == kStop && expectedEnd <= double(position)) {
            s.stopChecked = true;
            s.stopError = p != idle;
            if (s.stopError && value == 0) {
                // A break, or a zero character with a framing error: nothing is recorded.
                if (!trial)
                    state = kIdle;
            } else {
                s.character = true;
                int64_t end = int64_t(expectedEnd);
                if (end == position)
                    --end;
                s.characterEnd = end;
                state = kIdle;
            }
        }
        return s;
    }
};

} // namespace

bool VoLIN::RunDecode(_PLUGINCFG *cfg)
{
    m_work.clear();
    m_format = LinFormat();
    m_format.dBaud = 0;
    // A rate without a whole sample in 104 µs has no bit time; a channel the capture does not
    // have gives nothing to walk.
    if (!RateUsable(cfg->u64SampleRate) || !ChannelUsable(cfg, cfg->iChannelMap[0]))
        return false;
    if (DataCheckRefuses(this, cfg))
        return false;
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    m_range = ResolveDecodeRange(cfg, Lin::RangeWord(cfg), 0, 4, rule);
    m_format = SelectFormat(cfg);
    scanCharacters(cfg, m_format);
    // The position store holds one entry more than the records, the range end last, and the
    // count a host is given takes it in: a host reads as many codes as positions. That last slot
    // gets the closing idle code (no label), so what a host reads there is always this decode's
    // own, also after an empty range, where the leading position is all there is.
    Codes().Append(kIdle);
    if (m_format.dBaud > 0 && !(cfg->wDecoderFlags & (Lin::kNoScaleA | Lin::kNoScale))) {
        const double scale = double(cfg->u64SampleRate) / m_format.dBaud;
        cfg->dwHostWord252 = uint32_t(scale < 2147483647.0 ? int32_t(scale) : INT32_MAX);
    }
    return true;
}

LinFormat VoLIN::SelectFormat(_PLUGINCFG *cfg)
{
    const int index = Lin::RateIndex(cfg);
    if (index != 0) {
        LinFormat f;
        f.dBaud = Lin::FixedRate(index);
        return f;
    }
    LinFormat f = DetectFormat(cfg, 0);
    if (f.dErrorRatio <= 100) {
        f.dErrorRatio = 0.0;
        return f;
    }
    f = DetectFormat(cfg, 1);
    if (f.dErrorRatio <= 100) {
        f.dErrorRatio = 0.0;
        return f;
    }
    return DetectFormat(cfg, 0);
}

LinFormat VoLIN::DetectFormat(_PLUGINCFG *cfg, int signal)
{
    LinFormat none{0, 0, 0, 0, 0, kNoRatio};
    if (signal < 0 || signal > 1 || !RateUsable(cfg->u64SampleRate) || !ChannelUsable(cfg, cfg->iChannelMap[signal]))
        return none;
    const int32_t channel = cfg->iChannelMap[signal];
    int64_t changes = 0;
    double rate = 0;
    {
        SampleCursor cursor;
        WatchOneChannel(cursor, cfg, m_range, channel);
        const double period = cursor.EstimateBitPeriod(channel, int64_t(cfg->u64SampleRate));
        rate = period > 0 ? double(cfg->u64SampleRate) / period : 0.0;
        uint8_t word[16] = {};
        cursor.Seek(cursor.RangeStart(), word);
        bool level = ChannelBit(channel).In(word);
        const ChangeBit bit(channel);
        CursorChange batch[256];
        // Only whether there are fewer than three changes matters; a change counts where the
        // channel's level changed.
        for (int n; changes < 3 && (n = cursor.NextChanges(batch, 256)) > 0;)
            for (int i = 0; i < n; ++i) {
                if (bit.In(batch[i]) != level) {
                    level = !level;
                    ++changes;
                }
            }
    }
    none.dBaud = rate;
    if (changes < 3 || !(rate > 0) || !std::isfinite(rate))
        return none;
    const double bt = double(samplesOf104Us(cfg->u64SampleRate)) * 9600.0 / rate;
    static const int kDataBits[5] = {8, 9, 7, 10, 6};
    static const int kParity[3] = {0, 1, 2};
    static const bool kIdleHigh[2] = {true, false};
    LinFormat best = none;
    int t = 0;
    bool stopped = false;
    for (int d : kDataBits)
        for (int p : kParity)
            for (bool idle : kIdleHigh) {
                ++t;
                if (stopped)
                    continue;
                const Trial trial = runTrial(cfg, channel, bt, d, p, idle, t);
                if (trial.stopped) {
                    stopped = true;
                    continue;
                }
                if (trial.characters == 0)
                    continue;
                const double ratio = double(trial.stopErrors + trial.parityErrors) / double(trial.characters);
                if (ratio == 0.0)
                    return LinFormat{rate, idle ? 1.0 : 0.0, double(d), double(p), 1.0, 0.0};
                if (ratio < best.dErrorRatio)
                    best = LinFormat{rate, idle ? 1.0 : 0.0, double(d), double(p), 1.0, ratio};
            }
    return best;
}

VoLIN::Trial VoLIN::runTrial(_PLUGINCFG *cfg, int32_t channel, double bt, int dataBits, int parity, bool idleHigh,
                             int t)
{
    Trial trial;
    SampleCursor cursor;
    const SampleRange range = WatchOneChannel(cursor, cfg, m_range, channel);
    if (range.end <= range.start)
        return trial;
    Receiver rx;
    rx.bt = bt;
    rx.dataBits = dataBits;
    rx.parity = parity;
    rx.idle = idleHigh;
    rx.length = double(dataBits + 1 + (parity > 0 ? 1 : 0) + 1);
    uint8_t word[16] = {};
    cursor.Seek(range.start, word);
    const ChannelBit line(channel);
    bool level = line.In(word);
    int64_t lastEdge = range.start;
    ProgressGate progress(cfg, range.start, int64_t(t) * 250, int64_t(30) * (range.end - range.start));
    const ChangeBit changeBit(channel);
    CursorChange batch[128];
    int n = 0, at = 0;
    for (int changes = 0;; ++changes) {
        int64_t position = range.end;
        bool q = !level;
        bool last = true;
        if (changes < 500) {
            if (at == n) {
                n = cursor.NextChanges(batch, 128);
                at = 0;
            }
            if (at < n && batch[at].position < range.end) {
                position = batch[at].position;
                q = changeBit.In(batch[at]);
                ++at;
                last = false;
            }
        }
        if (!progress.Step(position)) {
            // The host asked to stop: this trial has nothing and cannot win.
            return Trial{0, 0, 0, true};
        }
        if (q != level) {
            const Receiver::Step s = rx.Edge(position, level, q, true);
            trial.characters += s.dataComplete;
            trial.parityErrors += s.parityTaken && rx.parityError;
            trial.stopErrors += s.stopChecked && s.stopError && rx.value != 0;
            if (bitsBetween(lastEdge, position, bt) >= 1.5 * rx.length)
                rx.state = Receiver::kIdle;
            if (rx.state == Receiver::kIdle && q != rx.idle) {
                rx.state = Receiver::kStart;
                rx.samplePoint = double(position) + 0.5 * bt;
                rx.expectedEnd = double(position) + (rx.length - 0.2) * bt;
            }
            lastEdge = position;
            level = q;
        }
        if (last)
            break;
    }
    return trial;
}

void VoLIN::appendResult(uint32_t code, int64_t end)
{
    Codes().Append(code);
    Positions().Append(end);
}

void VoLIN::scanCharacters(_PLUGINCFG *cfg, const LinFormat &format)
{
    const int32_t channel = cfg->iChannelMap[0];
    SampleCursor cursor;
    const SampleRange range = WatchOneChannel(cursor, cfg, m_range, channel);
    const int64_t n104 = samplesOf104Us(cfg->u64SampleRate);
    Receiver rx;
    // Rate 0 (an index the list does not hold) gives an endless bit: no character is recognised.
    rx.bt = format.dBaud > 0 ? double(n104) * 9600.0 / format.dBaud : HUGE_VAL;
    rx.dataBits = int(format.dDataBits);
    rx.parity = int(format.dParity);
    rx.idle = format.dIdleLevel != 0;
    rx.length = format.dDataBits + 1 + (format.dParity > 0 ? 1 : 0) + format.dStopBits;
    // A format without data bits (none was found) recognises no character.
    const bool characters = rx.dataBits >= 1 && rx.dataBits <= 16;
    // A break is a dominant level of at least eleven bit times (counted to the nearest bit), the
    // threshold a LIN receiver detects it by at any rate; without a bit time, the fixed 1216.8 µs
    // (13 bits at 9600 less a tenth).
    const double breakSamples = std::isfinite(rx.bt) ? BreakSamples(rx.bt) : double(n104) * 0.9 * 13;
    // With the rate found on the line, a dominant level is measured by the sync field after it:
    // its edges come one bit apart, whatever the estimate of the rate made of the pulses.
    const bool measureBySync = Lin::RateIndex(cfg) == 0;
    SyncCheck sync;

    Positions().Append(0);
    if (range.end <= range.start)
        return;
    uint8_t word[16] = {};
    cursor.Seek(range.start, word);
    const ChannelBit line(channel);
    bool level = line.In(word);
    int64_t lastEdge = range.start;
    ProgressGate progress(cfg, range.start, 5000, range.end - range.start);
    const ChangeBit changeBit(channel);
    CursorChange batch[256];
    int n = 0, at = 0;
    for (;;) {
        int64_t position = range.end;
        bool q = !level;
        bool last = true;
        if (at == n) {
            n = cursor.NextChanges(batch, 256);
            at = 0;
        }
        if (at < n && batch[at].position < range.end) {
            position = batch[at].position;
            q = changeBit.In(batch[at]);
            ++at;
            last = false;
        }
        if (!progress.Step(position))
            break;
        if (q != level) {
            if (characters) {
                const Receiver::Step s = rx.Edge(position, level, q, false);
                if (s.character) {
                    const uint32_t code = kData | uint32_t(rx.dataBits - 4) << 20 | (rx.value & 0xFFFF) << 4 |
                                          (rx.parityError ? 2u : 0u) | (s.stopError ? 1u : 0u);
                    m_work.push_back({code, s.characterEnd});
                }
            }
            if (bitsBetween(lastEdge, position, rx.bt) >= 1.5 * rx.length)
                rx.state = Receiver::kIdle;
            if (rx.state == Receiver::kIdle) {
                if (q == rx.idle) {
                    const int64_t dominant = position - lastEdge;
                    if (measureBySync) {
                        // A level that ends as the receiver waits may be a break: the next edges
                        // tell.
                        if (sync.pending)
                            resolveBreak(cfg, sync, breakSamples);
                        sync.Open(position, dominant, m_work.size());
                    } else if (double(dominant) >= breakSamples) {
                        finishFrame(cfg, position);
                        m_work.push_back({kBreak, position});
                    }
                } else {
                    // Within 30 bit times of the previous character's expected end (0 before any).
                    const bool close = double(position) - rx.expectedEnd < 30 * rx.bt;
                    m_work.push_back({close ? 0x80000000u : kIdle, position});
                    if (characters) {
                        rx.state = Receiver::kStart;
                        rx.samplePoint = double(position) + 0.5 * rx.bt;
                        rx.expectedEnd = double(position) + (rx.length - 0.2) * rx.bt;
                    }
                }
            }
            lastEdge = position;
            level = q;
            if (sync.pending && position != sync.end && sync.Add(position))
                resolveBreak(cfg, sync, breakSamples);
        }
        if (last)
            break;
    }
    if (sync.pending)
        resolveBreak(cfg, sync, breakSamples);
    finishFrame(cfg, range.end);
    appendResult(kIdle, range.end);
}

bool VoLIN::SyncCheck::Add(int64_t position)
{
    edges[count++] = position;
    return count == kSyncEdges;
}

double VoLIN::SyncCheck::BitTime() const
{
    // The sync field 0x55 changes the line at every bit from its start bit's falling edge to its
    // last data bit's: nine edges, eight bits, each step within half a bit of the mean.
    if (count < kSyncEdges)
        return 0;
    const double bit = double(edges[kSyncEdges - 1] - edges[0]) / (kSyncEdges - 1);
    for (int i = 1; i < kSyncEdges; ++i) {
        const double step = double(edges[i] - edges[i - 1]);
        if (step < 0.5 * bit || step > 1.5 * bit)
            return 0;
    }
    return bit;
}

void VoLIN::resolveBreak(_PLUGINCFG *cfg, SyncCheck &sync, double breakSamples)
{
    sync.pending = false;
    const double bit = sync.BitTime();
    // No sync field after it: the level is measured by the rate found.
    const double threshold = bit > 0 ? BreakSamples(bit) : breakSamples;
    if (double(sync.dominant) < threshold)
        return;
    // The records since the level ended belong to the frame the break opens.
    std::vector<WorkRecord> next(m_work.begin() + std::ptrdiff_t(sync.mark), m_work.end());
    m_work.resize(sync.mark);
    finishFrame(cfg, sync.end);
    m_work.push_back({kBreak, sync.end});
    m_work.insert(m_work.end(), next.begin(), next.end());
}

void VoLIN::finishFrame(_PLUGINCFG *cfg, int64_t end)
{
    if (m_work.empty())
        return;
    if (m_work.front().code != kBreak) {
        // Before the first break: what was received is not a frame.
        appendResult(kIdle, m_work.back().end);
        m_work.clear();
        return;
    }
    int n = 0;
    for (const WorkRecord &r : m_work)
        n += (r.code >> 28) == 0xA;
    const int enhanced = Lin::Enhanced(cfg) ? 1 : 0;
    int j = 0;
    uint32_t sum = 0;
    for (size_t i = 0; i < m_work.size(); ++i) {
        const WorkRecord &r = m_work[i];
        uint32_t code = kIdle;
        switch (r.code >> 28) {
        case 0xF: {
            // The frame's duration, held to the 28 bits the code has for it.
            const int64_t duration = std::max<int64_t>(end - m_work.front().end, 0);
            code = kBreak | uint32_t(std::min<int64_t>(duration, 0x0FFFFFFF));
            break;
        }
        case 0xA: {
            const uint32_t b = (r.code >> 4) & 0xFF;
            if (j == 0)
                code = b == 0x55 ? kSync : kUnknownFirst | b;
            else if (j == 1)
                code = kPid | b;
            else if (j == n - 1) {
                uint32_t s = sum;
                if (s > 255)
                    s = (s - 256) % 255 + 1;
                code = (b == ((s ^ 0xFF) & 0xFF) ? kChecksumOk : kChecksumError) | b;
            } else
                code = kData | b;
            if (j >= 2 - enhanced && j < n - 1)
                sum += b;
            ++j;
            break;
        }
        default:
            code = i == 1 ? kDelimiter : kIdle;
            break;
        }
        appendResult(code, r.end);
    }
    m_work.clear();
}
