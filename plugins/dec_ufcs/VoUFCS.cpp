/*
 * Turns two UART lines into UFCS frame records. RunDecode takes the bit rate and polarity from the
 * settings or from trial decodes over a line's first level changes. One sampler pass over both
 * lines then hands symbols to the feed, which passes bytes and delayed start marks to one
 * assembler per line. An assembler holds a single frame until a gap, a full buffer or the line's
 * end closes it, and only then appends the frame to that line's stores. The stores are reset
 * before the pass and finished after it.
 */
#include "plugins/dec_ufcs/VoUFCS.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/uart/UartTwoLineSampler.h"
#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>
#include <vector>

using namespace Ufcs;

namespace {

// Changes a detection trial looks at: fifteen, and the sixteenth as the walk's end.
constexpr int kTrialChanges = 16;

SampleRange ufcsRange(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

// The level at the start plus the positions where it flips describe the line. trialScore toggles
// the level at each entry without looking, so each entry must be a real flip.
struct TrialLine {
    int64_t start = 0, end = 0;
    bool level = false;
    std::vector<int64_t> changes; // the first kTrialChanges
};

// Errors per frame of one trial format over the line's first changes; -1 when no frame.
double trialScore(_PLUGINCFG *cfg, const TrialLine &line, double p, int dataBits, int parity, bool normal, int trial,
                  bool msbFirst, bool *stopped)
{
    // The walk steps from change to change, not from sample to sample: between two changes the
    // line is constant, so a bit instant that falls before this change reads the level held until
    // it.
    enum class St { kIdle, kStart, kData, kParity, kStop } state = St::kIdle;
    const int frame = dataBits + 1 + (parity ? 1 : 0) + 1;
    const bool idle = normal;
    bool level = line.level;
    int64_t previous = line.start;
    double s = 0, t = 0;
    uint32_t value = 0;
    int k = 0, ones = 0;
    int64_t frames = 0, errors = 0;
    for (size_t i = 0; i < line.changes.size(); ++i) {
        const int64_t pos = line.changes[i];
        const bool last = i + 1 == size_t(kTrialChanges) || pos >= line.end;
        if (!VoUart::StepProgress(cfg, line.start, line.end, pos, 0, trial, 30)) {
            *stopped = true;
            return -1;
        }
        const bool prev = level, now = !level;
        // The level before this change is what the passed bit instants saw. On an inverted line
        // the bit is its complement, which after a flip is `now`.
        const int bit = normal ? prev : now;
        if (state == St::kStart && double(pos) >= s) {
            state = St::kData;
            k = ones = 0;
            value = 0;
        }
        if (state == St::kData) {
            // Instants lie 1.5, 2.5, ... bits after the start edge. One that falls exactly on the
            // change is left for the next change, where it reads the new level.
            while (s + double(k + 1) * p < double(pos) && k < dataBits) {
                value |= uint32_t(bit) << (msbFirst ? dataBits - 1 - k : k);
                ones += bit;
                ++k;
            }
            if (k >= dataBits) {
                ++frames;
                state = St::kParity;
            }
        }
        if (state == St::kParity) {
            if (!parity) {
                state = St::kStop;
            } else if (double(pos) >= double(dataBits + 1) * p + s) {
                // Adding the parity bit makes the count cover data and parity: 0x13 has three
                // ones, so mode 1 (odd) expects a 0 there and mode 2 (even) a 1.
                ones += bit;
                if ((parity == 1 && ones % 2 == 0) || (parity == 2 && ones % 2 == 1) || (parity == 3 && bit == 0) ||
                    (parity == 4 && bit == 1))
                    ++errors;
                state = St::kStop;
            }
        }
        // An all-zero character whose stop bit is off idle does not end here, as a long hold at
        // the active level reads the same way. It waits for a later change that leaves the idle
        // level, or for the idle rule below.
        if (state == St::kStop && double(pos) >= t && (prev == idle || value != 0)) {
            if (prev != idle)
                ++errors;
            state = St::kIdle;
        }
        // One and a half frames without a change drop whatever was being read: 15 bits for 8N1,
        // whose frame is 10 bits. The same change can then open a new character.
        if (int64_t(double(pos - previous) / p + 0.5) >= int64_t(1.5 * frame))
            state = St::kIdle;
        if (state == St::kIdle && now != idle) {
            s = double(pos) + 0.5 * p;
            t = (double(frame) - 0.2) * p + double(pos);
            state = St::kStart;
        }
        previous = pos;
        level = now;
        if (last)
            break;
    }
    return frames ? double(errors) / double(frames) : -1;
}

// Input 0's and 1's symbols into their frame assemblers, each start mark once the record after
// it is known.
class FrameFeed : public UartTwoLineSampler::Consumer
{
public:
    explicit FrameFeed(UfcsFrameAssembler *lines[2]) : Consumer(false), m_lines{lines[0], lines[1]} {}
    void OnSymbol(int line, uint32_t symbol, int64_t position) override
    {
        const int i = line & 1;
        UfcsFrameAssembler *a = m_lines[i];
        // Character or mark, this record is what the waiting mark needed: its position is the
        // `next` up to which the assembler measures the gap.
        if (m_marked[i])
            a->Mark(m_mark[i], position);
        m_marked[i] = false;
        if (UartTwoLineSampler::IsCharacter(symbol)) {
            a->Byte(uint8_t(UartTwoLineSampler::ValueOf(symbol)), position);
        } else {
            m_marked[i] = true;
            m_mark[i] = position;
        }
    }
    // The closing marks: each line's last mark ends its frame.
    void Close()
    {
        for (int i = 0; i < 2; ++i)
            if (m_marked[i]) {
                m_lines[i]->End(m_mark[i]);
                m_marked[i] = false;
            }
    }

private:
    UfcsFrameAssembler *m_lines[2];
    bool m_marked[2] = {};
    int64_t m_mark[2] = {};
};

} // namespace

// 500,000 ns over the sample period gives the gap in samples: 25,000 at 50 MS/s. A rate of zero
// must be refused before this point, as RunDecode does.
UfcsFrameAssembler::UfcsFrameAssembler(CodeStore *codes, PositionStore *positions, uint64_t sampleRate)
    : m_codes(codes), m_positions(positions), m_gap(500000.0 / (1000000000.0 / double(sampleRate)))
{
}

// Writes the buffered frame, then an IDLE at p, and starts over. With nothing buffered the IDLE
// still goes out, one for each mark outside a frame. Both stores are appended in step, so an index
// means the same record in each.
void UfcsFrameAssembler::close(int64_t p)
{
    if (m_n >= 1 && m_n <= kFrameEntries) {
        // Only the end of a frame shows which byte was the CRC, so the last entry's role is
        // replaced here. In a control message AA 22 08 13 plus checksum, the fifth byte is held as
        // kOther until this line.
        if (m_n > 2)
            m_entries[m_n - 1].code = kCrc | (m_entries[m_n - 1].code & 0xFF);
        for (int i = 0; i < m_n; ++i) {
            m_codes->Append(m_entries[i].code);
            m_positions->Append(m_entries[i].position);
        }
    }
    m_codes->Append(kIdle);
    m_positions->Append(p);
    m_n = 0;
    m_sync = false;
    m_control = m_data = m_vendor = 0;
}

// The gap runs from the last byte's position to the next record's, so it includes the new
// character itself. A shorter gap leaves the frame open and the mark writes nothing.
void UfcsFrameAssembler::Mark(int64_t p, int64_t next)
{
    if (m_n >= 1 && m_n <= kFrameEntries) {
        const double gap = double(next - m_entries[m_n - 1].position);
        if (gap >= m_gap || m_n >= kFrameEntries)
            close(p);
        return;
    }
    close(p);
}

void UfcsFrameAssembler::Byte(uint8_t b, int64_t p)
{
    if (m_n >= kFrameEntries) {
        close(p);
        return;
    }
    Entry &e = m_entries[m_n];
    e.position = p;
    if (m_n == 0) {
        // Outside a frame only the sync byte is kept; for another byte m_n stays 0 and the next
        // one overwrites the entry.
        if (b != kSyncByte)
            return;
        m_sync = true;
        e.code = kSync | kSyncByte;
    } else if (m_n <= 2) {
        e.code = kHeader | uint32_t(m_n) << 8 | b;
        // The low three bits of the second header byte choose the role of what follows: 0x08 gives
        // 0, a control message with one command byte, and 0x09 gives 1, data. The data and vendor
        // counts equal the buffer size, so they outlast the frame.
        if (m_n == 2) {
            switch (b & 7) {
            case 0: m_control = 1; break;
            case 1: m_data = kFrameEntries; break;
            case 2: m_vendor = kFrameEntries; break;
            default: break;
            }
        }
    } else {
        const uint32_t j = uint32_t(m_n - 3) << 8;
        if (m_control > 0) {
            e.code = kControl | j | b;
            --m_control;
        } else if (m_data > 0) {
            e.code = kData | j | b;
            --m_data;
        } else if (m_vendor > 0) {
            e.code = kVendor | j | b;
            --m_vendor;
        } else {
            e.code = kOther | j | b;
        }
    }
    if (m_sync)
        ++m_n;
}

UfcsLineParams VoUFCS::DetectLineParams(_PLUGINCFG *cfg, int line)
{
    UfcsLineParams r;
    const int32_t channel = cfg->iChannelMap[line & 1];
    const SampleRange range = ufcsRange(cfg);
    const uint64_t rate = cfg->u64SampleRate;
    TrialLine t;
    int64_t changes = 0;
    {
        SampleCursor cursor;
        cursor.Init(cfg, range.start, range.end);
        cursor.ClearChannels();
        cursor.AddChannel(channel);
        const double width = cursor.EstimateBitPeriod(channel, int64_t(std::min<uint64_t>(rate, uint64_t(INT64_MAX))));
        r.bitRate = width > 0 ? double(rate) / width : 0.0;
        t.start = cursor.RangeStart();
        t.end = cursor.RangeEnd();
        uint8_t word[32] = {};
        cursor.Seek(t.start, word);
        t.level = SampleCursor::Bit(word, channel);
        bool level = t.level;
        const ChangeBit bit(channel);
        // Only "fewer than three" matters of the count: the walk ends with the trials' changes.
        CursorChange batch[64];
        for (int n; int(t.changes.size()) < kTrialChanges && (n = cursor.NextChanges(batch, 64)) > 0;)
            for (int i = 0; i < n && int(t.changes.size()) < kTrialChanges; ++i) {
                const bool now = bit.In(batch[i]);
                if (now == level)
                    continue;
                level = now;
                ++changes;
                t.changes.push_back(batch[i].position);
            }
    }
    r.score = kUfcsNoDetection;
    const double p = VoUart::BitLength(rate, r.bitRate);
    if (changes < 3 || !(p > 0) || !std::isfinite(p) || t.end <= t.start)
        return r;
    const bool msbFirst = (cfg->wDecoderFlags & kMsbFirst) != 0;
    // The order matters: an equal score does not displace an earlier format, apart from the
    // polarity exception below, so 8 data bits without parity win a tie.
    static const int kDataBits[5] = {8, 9, 7, 10, 6};
    // Over so few changes a line of the other polarity often reads as error-free characters too
    // (its start bit taken for a data bit). When the line holds its level from the range start
    // for as long as the trial's own walk takes for idle, that level is the line's idle level: a
    // trial it contradicts wins only over trials with more errors and does not end the search.
    // A range that begins inside a character says nothing of the idle level (the level there is
    // a data bit), and the trials are taken as they come.
    const int64_t restBits = int64_t(double(t.changes.front() - t.start) / p + 0.5);
    double best = kUfcsNoDetection;
    bool bestContradicted = false;
    int trial = 0;
    for (int dataBits : kDataBits)
        for (int parity = 0; parity < 3; ++parity)
            for (int normal = 1; normal >= 0; --normal) {
                bool stopped = false;
                const double score = trialScore(cfg, t, p, dataBits, parity, normal != 0, ++trial, msbFirst, &stopped);
                if (stopped)
                    return r;
                if (score < 0)
                    continue;
                const int frame = dataBits + 1 + (parity ? 1 : 0) + 1;
                const bool contradicted = restBits >= int64_t(1.5 * frame) && t.level != (normal != 0);
                if (score < best || (score == best && !contradicted && bestContradicted)) {
                    best = score;
                    bestContradicted = contradicted;
                    r.normal = normal, r.dataBits = dataBits, r.parity = parity, r.stopBits = 1.0;
                }
                if (score == 0 && !contradicted) {
                    r.score = 0;
                    return r;
                }
            }
    r.score = best;
    return r;
}

UfcsLineParams VoUFCS::ChooseLineParams(_PLUGINCFG *cfg)
{
    if (cfg->wDecoderFlags & kFixedLine) {
        static const double kStops[8] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
        UfcsLineParams r;
        r.bitRate = double(kFixedBitRate.get(cfg));
        r.normal = kFixedPolarity.get(cfg) == 0 ? 1 : 0;
        r.dataBits = double(kFixedDataBits.get(cfg) + 4);
        r.parity = double(kFixedParity.get(cfg));
        r.stopBits = kStops[kFixedStopIndex.get(cfg)];
        return r;
    }
    // A score up to 100 errors a frame stands (as 0 or 1); only a failed detection moves on.
    for (int line = 0; line < 2; ++line) {
        UfcsLineParams r = DetectLineParams(cfg, line);
        r.score = r.score > 100.0 ? 1 : 0;
        if (r.score == 0)
            return r;
        if (PluginStopRequested(cfg))
            return r;
    }
    // Neither line was recognised: input 0 is detected once more, so the caller gets its measured
    // bit rate and the unreduced score.
    return DetectLineParams(cfg, 0);
}

bool VoUFCS::decodeLines(_PLUGINCFG *cfg, double bitRate, bool normal)
{
    const SampleRange range = ufcsRange(cfg);
    UartTwoLineSampler::Setup setup;
    setup.channels[0] = cfg->iChannelMap[0];
    setup.channels[1] = cfg->iChannelMap[1];
    setup.lines = 2;
    setup.bitRate = bitRate;
    setup.idleHigh = normal;
    setup.remeasure = true;
    UfcsFrameAssembler line0(&LineCodes(0), &LinePositions(0), cfg->u64SampleRate);
    UfcsFrameAssembler line1(&LineCodes(1), &LinePositions(1), cfg->u64SampleRate);
    UfcsFrameAssembler *lines[2] = {&line0, &line1};
    FrameFeed feed(lines);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(setup.channels[0]);
    cursor.AddChannel(setup.channels[1]);
    setup.start = cursor.RangeStart();
    setup.end = cursor.RangeEnd();
    const bool done = UartTwoLineSampler::Run(cfg, cursor, setup, feed);
    // A completed pass releases each line's last frame here; after a stop the open frames stay
    // unwritten.
    if (done)
        feed.Close();
    return done;
}

bool VoUFCS::RunDecode(_PLUGINCFG *cfg)
{
    ResetStores();
    m_codes1.Reset();
    m_positions1.Reset();
    m_params = UfcsLineParams();
    if (!ChannelsUsable(cfg, 2) || cfg->u64SampleRate == 0)
        return false;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_params = ChooseLineParams(cfg);
    // A bit rate of 0 or one that is not finite gives no frames (the sampler refuses its bit time).
    if (!PluginStopRequested(cfg))
        decodeLines(cfg, m_params.bitRate, m_params.normal != 0);
    m_codes1.Finish();
    m_positions1.Finish();
    return true;
}

bool VoUFCS::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    (void)records;
    return cfg->szReportName[0] != 0;
}
