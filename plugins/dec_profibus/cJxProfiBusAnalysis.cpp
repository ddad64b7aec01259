#include "plugins/dec_profibus/cJxProfiBusAnalysis.h"

#include "plugins/dec_profibus/ProfiBusSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ProfiBus;

namespace {

// The character timing of one format on the line.
struct Timing {
    double bit = 0;        // E, samples a bit
    int length = 11;       // J, bits a character
    int dataBits = 8;
    int parity = 2;
    bool msbFirst = false;
    bool startLevel = false; // the level a character begins with
    bool idleLevel = true;   // the level its stop bit must have
    bool invert = false;     // the bits are the inverted level
};

Timing timingOf(uint64_t rate, const cJxProfiBusAnalysis::CharacterFormat &f, bool msbFirst)
{
    Timing t;
    t.bit = BitPeriod(rate, f.baud);
    t.dataBits = f.dataBits;
    t.parity = f.parity;
    t.length = 1 + f.dataBits + (f.parity != 0 ? 1 : 0) + f.stopBits;
    t.msbFirst = msbFirst;
    t.startLevel = f.polarity == 0;
    t.idleLevel = f.polarity != 0;
    t.invert = f.polarity == 0;
    return t;
}

// The character sampler of a walk: every change of the line ends a pulse whose length and level
// say which bits of the character being received it holds. Search: the automatic format search,
// whose stop step also waits while a break (byte 0, stop bit at the wrong level) lasts.
template <bool kSearch, typename Sink>
struct CharacterWalk {
    enum State { kIdle, kStart, kData, kParity, kStop };

    const Timing t;
    Sink &sink;
    State state = kIdle;
    double startCentre = 0, stopCentre = 0, characterEnd = 0;
    int bits = 0, ones = 0;
    uint32_t byte = 0;
    bool parityError = false;
    // The shortest pulse, in samples, of one and a half characters or more: a pulse of F =
    // trunc(samples / E + 0.5) bits with F >= 1.5 J, found once so that no change divides.
    const int64_t abandonAt;
    int64_t previous;
    bool level;

    CharacterWalk(const Timing &timing, Sink &s, int64_t start, bool startingLevel)
        : t(timing), sink(s), abandonAt(abandoningPulse(timing)), previous(start), level(startingLevel)
    {
    }

    static bool abandons(const Timing &t, int64_t samples)
    {
        return std::trunc(double(samples) / t.bit + 0.5) >= 1.5 * double(t.length);
    }
    static int64_t abandoningPulse(const Timing &t)
    {
        const double guess = 1.5 * double(t.length) * t.bit;
        if (!(guess < 4e18))
            return INT64_MAX;
        int64_t x = std::max<int64_t>(TruncToInt64(guess) - 2, 0);
        while (x > 0 && abandons(t, x - 1))
            --x;
        while (!abandons(t, x))
            ++x;
        return x;
    }

    // The line changes to `now` (not its level so far) at d; `last`: the change the walk ends
    // with, after which no character can begin.
    [[gnu::always_inline]] void Change(int64_t d, bool now, bool last)
    {
        const double at = double(d);
        const bool pulse = level;
        const bool value = pulse != t.invert;
        switch (state) {
        case kStart:
            if (at < startCentre)
                break;
            state = kData;
            bits = 0;
            ones = 0;
            byte = 0;
            [[fallthrough]];
        case kData:
            while (bits < t.dataBits && startCentre + double(bits + 1) * t.bit < at) {
                ++bits;
                if (value) {
                    byte |= 1u << (t.msbFirst ? t.dataBits - bits : bits - 1);
                    ++ones;
                }
            }
            if (bits < t.dataBits)
                break;
            sink.DataComplete();
            state = kParity;
            [[fallthrough]];
        case kParity:
            parityError = false;
            if (t.parity != 0) {
                if (at < startCentre + double(t.dataBits + 1) * t.bit)
                    break;
                ones += value ? 1 : 0;
                switch (t.parity) {
                case 1: parityError = ones % 2 == 0; break;
                case 2: parityError = ones % 2 == 1; break;
                case 3: parityError = !value; break;
                default: parityError = value; break;
                }
                if (parityError)
                    sink.ParityError();
            }
            state = kStop;
            [[fallthrough]];
        case kStop: {
            // The stop bit is read at its centre, and the next start edge may come from there:
            // characters follow without idle, and the next start bit often begins a fraction of
            // a sample before the computed end of this one.
            if (at < stopCentre)
                break;
            const bool stopError = pulse != t.idleLevel;
            if (kSearch && stopError && byte == 0)
                break;
            const int64_t end = TruncToInt64(characterEnd);
            sink.Character(std::min(end, d - 1), byte, parityError, stopError);
            state = kIdle;
            break;
        }
        default:
            break;
        }
        // A pulse of one and a half characters abandons a character in progress.
        if (d - previous >= abandonAt)
            state = kIdle;
        if (state == kIdle && now == t.startLevel && !last) {
            sink.CharacterStarts(d);
            startCentre = at + t.bit / 2;
            stopCentre = at + (double(t.length) - 0.5) * t.bit;
            characterEnd = at + double(t.length) * t.bit;
            state = kStart;
        }
        previous = d;
        level = now;
    }
};

// Decode: characters to the frame assembler, a gap record where a character begins between
// telegrams.
struct FrameSink {
    paBuildReport &stores;
    FrameAssembler &frames;
    void DataComplete() {}
    void ParityError() {}
    void Character(int64_t position, uint32_t byte, bool parityError, bool stopError)
    {
        frames.FrameByte(position, uint8_t(byte), parityError, stopError);
    }
    void CharacterStarts(int64_t d)
    {
        if (!frames.FrameOpen()) {
            stores.Codes().Append(kGapRecord);
            stores.Positions().Append(d);
        }
    }
};

// The format search: characters and errors counted.
struct CountSink {
    int64_t characters = 0, parityErrors = 0, stopErrors = 0;
    void DataComplete() { ++characters; }
    void ParityError() { ++parityErrors; }
    void Character(int64_t, uint32_t, bool, bool stopError) { stopErrors += stopError ? 1 : 0; }
    void CharacterStarts(int64_t) {}
};

// Changes of the line from the range start: (position, level), only those that change its
// level (the cursor's report of the capture's last run is none), fetched in batches; the host's
// stop word and the progress are looked at once a batch. False at the range end or once the host
// asked to stop.
class LineChanges
{
public:
    LineChanges(SampleCursor &cursor, int32_t channel, bool level, ProgressGate *progress)
        : m_cursor(cursor), m_bit(channel), m_level(level), m_progress(progress)
    {
    }
    bool Next(int64_t *position, bool *level)
    {
        for (;;) {
            if (m_i == m_n) {
                m_n = m_cursor.NextChanges(m_batch, kBatch);
                m_i = 0;
                if (m_n <= 0) {
                    m_n = 0;
                    return false;
                }
                if (m_progress && !m_progress->Step(m_batch[m_n - 1].position)) {
                    m_n = 0;
                    m_stopped = true;
                    return false;
                }
            }
            const CursorChange &c = m_batch[m_i++];
            const bool now = m_bit.In(c);
            if (now != m_level) {
                m_level = now;
                *position = c.position;
                *level = now;
                return true;
            }
        }
    }
    bool Stopped() const { return m_stopped; }

private:
    static constexpr int kBatch = 256;
    SampleCursor &m_cursor;
    ChangeBit m_bit;
    bool m_level;
    ProgressGate *m_progress;
    bool m_stopped = false;
    CursorChange m_batch[kBatch];
    int m_n = 0, m_i = 0;
};

// Binds a cursor to the line over the range and seeks its start; returns the level there.
bool startWalk(SampleCursor &cursor, _PLUGINCFG *cfg, const SampleRange &range, int32_t channel)
{
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(channel);
    uint8_t word[16] = {};
    cursor.Seek(range.start, word);
    return ChannelBit(channel).In(word);
}

} // namespace

double ProfiBus::BitPeriod(uint64_t rate, double baud)
{
    const unsigned __int128 product = (unsigned __int128)rate * 104u;
    return double(product) / 1000000.0 * 9600.0 / baud;
}

bool cJxProfiBusAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_frames.ResetFrame();
    if (DataCheckRefuses(this, cfg))
        return false;
    if (!ChannelUsable(cfg, cfg->iChannelMap[0]))
        return false;
    m_range = Range(cfg);
    CharacterFormat format;
    if (AutoDetect(cfg)) {
        const CharacterFormat found = DetectFormat(cfg);
        format.baud = found.baud;
        format.polarity = found.polarity;
        format.errorRate = found.errorRate;
    } else {
        format.baud = double(cfg->dwSettings[2]);
        format.polarity = StoredPolarity(cfg);
    }
    m_format = format;
    return Decode(cfg, format);
}

int64_t cJxProfiBusAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // While an outside host streams the records the stores are neither finished nor published.
    if (!decoded || cfg->u64Continue != 0 || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count() - 1;
}

bool cJxProfiBusAnalysis::Decode(_PLUGINCFG *cfg, const CharacterFormat &format)
{
    m_cfg = cfg;
    const uint64_t rate = cfg->u64SampleRate;
    const Timing timing = timingOf(rate, format, MsbFirst(cfg));
    if (!(format.baud > 0) || !NominalTime::Usable(rate, timing.bit) || !std::isfinite(timing.bit))
        return false;
    const int32_t channel = cfg->iChannelMap[0];
    SampleCursor cursor;
    const bool startLevel = startWalk(cursor, cfg, m_range, channel);
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    m_frames.ResetFrame();
    Positions().Append(0);
    FrameSink sink{*this, m_frames};
    CharacterWalk<false, FrameSink> walk(timing, sink, first, startLevel);
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 1);
    const ChangeBit line(channel);
    bool level = startLevel;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return true; // stopped: no closing gap record
        for (int i = 0; i < n; ++i) {
            const bool now = line.In(batch[i]);
            if (now == level)
                continue; // the cursor's report of the capture's last run
            level = now;
            walk.Change(batch[i].position, now, false);
        }
    }
    // The range end ends the pulse running there, as a last change.
    if (last > walk.previous)
        walk.Change(last, !walk.level, true);
    progress.At(last);
    Codes().Append(kGapRecord);
    Positions().Append(last);
    return true;
}

cJxProfiBusAnalysis::CharacterFormat cJxProfiBusAnalysis::DetectFormat(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_range = Range(cfg);
    const uint64_t rate = cfg->u64SampleRate;
    const int32_t channel = cfg->iChannelMap[0];
    CharacterFormat estimate;
    estimate.dataBits = estimate.parity = estimate.stopBits = 0;
    SampleCursor cursor;
    const bool startLevel = startWalk(cursor, cfg, m_range, channel);
    const double period = cursor.EstimateBitPeriod(channel, int64_t(std::min<uint64_t>(rate, INT64_MAX)));
    estimate.baud = period > 0 ? double(rate) / period : 0;
    estimate.errorRate = kNoEstimate;
    {
        // A line with two changes or fewer tells nothing of its format.
        uint8_t word[16] = {};
        cursor.Seek(m_range.start, word);
        LineChanges changes(cursor, channel, startLevel, nullptr);
        int count = 0;
        int64_t d;
        bool level;
        while (count <= 2 && changes.Next(&d, &level))
            ++count;
        if (count <= 2)
            return estimate;
    }
    if (!(estimate.baud > 0))
        return estimate;
    ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 0);
    static const int kDataBits[5] = {8, 9, 7, 10, 6};
    CharacterFormat best = estimate;
    bool found = false;
    for (int dataBits : kDataBits)
        for (int parity = 0; parity <= 2; ++parity)
            for (int polarity = 1; polarity >= 0; --polarity) {
                CharacterFormat candidate;
                candidate.baud = estimate.baud;
                candidate.polarity = polarity;
                candidate.dataBits = dataBits;
                candidate.parity = parity;
                candidate.stopBits = 1;
                const Timing timing = timingOf(rate, candidate, MsbFirst(cfg));
                CountSink counts;
                SampleCursor walkCursor;
                const bool level0 = startWalk(walkCursor, cfg, m_range, channel);
                CharacterWalk<true, CountSink> walk(timing, counts, walkCursor.RangeStart(), level0);
                LineChanges changes(walkCursor, channel, level0, &progress);
                int64_t d = 0;
                bool level = false;
                int k = 0;
                while (k < 501 && changes.Next(&d, &level)) {
                    walk.Change(d, level, k == 500);
                    ++k;
                }
                if (k < 501 && !changes.Stopped() && walkCursor.RangeEnd() > walk.previous)
                    walk.Change(walkCursor.RangeEnd(), !walk.level, true);
                if (counts.characters == 0)
                    continue; // no rate without characters: never chosen
                candidate.errorRate =
                    double(counts.stopErrors + counts.parityErrors) / double(counts.characters);
                if (candidate.errorRate == 0)
                    return candidate;
                if (candidate.errorRate < kNoEstimate && (!found || candidate.errorRate < best.errorRate)) {
                    best = candidate;
                    found = true;
                }
            }
    return found ? best : estimate;
}
