#include "plugins/dec_bt1120/VoBT1120.h"

#include "plugins/dec_bt1120/Bt1120Settings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace Bt1120 {

namespace {

constexpr int kBatch = 256;

// The word of a change: Data 7 the most significant bit; channels that follow each other in one
// half of the sample word are read with one shift.
struct WordReader {
    ChangeBit bits[8];
    bool contiguous = false;
    int half = 0, shift = 0;

    explicit WordReader(const int32_t *channels)
    {
        for (int i = 0; i < 8; ++i)
            bits[i] = ChangeBit(channels[i]);
        contiguous = channels[0] >= 0 && channels[0] / 64 == (channels[0] + 7) / 64;
        for (int i = 1; i < 8 && contiguous; ++i)
            contiguous = channels[i] == channels[0] + i;
        if (contiguous) {
            half = channels[0] / 64;
            shift = channels[0] % 64;
        }
    }
    uint32_t operator()(const CursorChange &c) const
    {
        if (contiguous)
            return uint32_t(((half ? c.high : c.low) >> shift) & 0xFF);
        uint32_t w = 0;
        for (int i = 0; i < 8; ++i)
            w |= uint32_t(bits[i].In(c)) << i;
        return w;
    }
};

} // namespace

// The working state of one decode.
struct VoBT1120::Segment {
    uint8_t words[kSegmentWords];
    int64_t positions[kSegmentWords];
    int n = 0;
    uint32_t m = 0;          // the word counter
    bool active = false;     // the pending segment is active video
    bool leading = false;    // the pending segment is the part before the first reference
    bool crNext = true;      // the next colour-difference data word is a Cr
    bool colourDifference = false;
    int64_t endPosition = 0;

    uint32_t code(uint32_t kind, uint32_t word) const { return kind << 28 | m << 16 | word; }
    // A counter past the 12-bit field stays at its top for the rest of the line.
    void count() { m = m < kCounterLimit ? m + 1 : kCounterLimit; }
};

void VoBT1120::closeSegment(Segment &s)
{
    const int n = s.n;
    if (!s.leading) {
        for (int j = 0; j < 4 && j < n; ++j) {
            Emit(s.code(s.active ? kSav : kEav, s.words[j]), s.positions[j]);
            s.count();
        }
        if (s.active)
            s.m = 0;
    }
    s.leading = false;
    if (!s.active) {
        static const uint32_t kinds[4] = {kLn0, kLn1, kCr0, kCr1};
        for (int j = 4; j < n; ++j) {
            Emit(s.code(j < 8 ? kinds[j - 4] : kAncillary, s.words[j]), s.positions[j]);
            s.count();
        }
    } else {
        for (int j = 4; j < n; ++j) {
            uint32_t kind = kYd;
            if (s.colourDifference) {
                kind = s.crNext ? kCrd : kCbd;
                s.crNext = !s.crNext;
            }
            Emit(s.code(kind, s.words[j]), s.positions[j]);
            s.count();
        }
    }
    if (n >= 2)
        s.endPosition = 2 * s.positions[n - 1] - s.positions[n - 2];
    else if (n == 1)
        s.endPosition = s.positions[0];
    s.active = !s.active;
}

bool VoBT1120::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    m_first = from == 0 ? 0 : CaptureMark(cfg, from);
    m_last = CaptureMark(cfg, to);
    if (m_first >= m_last)
        std::swap(m_first, m_last);
    cfg->dwInputCount = 9;
    if (!ChannelsUsable(cfg, kSlots))
        return false;
    const int32_t clock = cfg->iChannelMap[0];
    const int32_t *data = &cfg->iChannelMap[1];

    auto makeCursor = [&] {
        auto c = std::make_unique<SampleCursor>();
        c->Init(cfg, m_first, m_last);
        c->ClearChannels();
        for (int k = 0; k < kSlots; ++k)
            c->AddChannel(cfg->iChannelMap[k]);
        uint8_t w[16];
        c->Seek(m_first, w);
        return c;
    };
    Emit(uint32_t(kIdle) << 28, 0);
    const ChangeBit clockBit(clock);
    const WordReader read(data);
    CursorChange batch[kBatch];

    // Pass 1: the words of the first three segments (the part before the first reference, then
    // the first two references' segments).
    int64_t bucket[3] = {0, 0, 0};
    {
        auto scan = makeCursor();
        int refs = 0;
        bool level = false;
        for (int n; refs < 3 && (n = scan->NextChanges(batch, kBatch)) > 0;) {
            for (int k = 0; k < n && refs < 3; ++k) {
                const bool now = clockBit.In(batch[k]);
                const bool rising = now && !level;
                level = now;
                if (!rising)
                    continue;
                if (read(batch[k]) == 0xFF && ++refs == 3)
                    break;
                ++bucket[refs];
            }
        }
    }
    auto segment = std::make_unique<Segment>();
    Segment &s = *segment;
    s.leading = bucket[0] != 0;
    // Active video is the longer of two neighbouring segments. Words before the first reference
    // are active when the first reference's segment is the shorter (it is an EAV's); a capture
    // that begins at a reference begins with active video when that segment is the longer.
    s.active = s.leading ? bucket[1] <= bucket[2] : bucket[1] > bucket[2];
    s.colourDifference = ColourDifference(cfg);

    // Pass 2: the segments.
    if (m_first == m_last)
        return true; // an empty range: no closing record
    auto cursor = makeCursor();
    const uint32_t *stop = cfg->pStopWord;
    const int64_t span = m_last - m_first;
    bool level = false;
    for (int n; (n = cursor->NextChanges(batch, kBatch)) > 0;) {
        if (PluginLoadStopWord(stop) != 0)
            return true; // no closing record
        const int64_t p = (batch[n - 1].position - m_first) * 500 / span;
        if (p > PluginLoadProgress(cfg) && p <= 1000)
            PluginStoreProgress(cfg, int32_t(p));
        for (int k = 0; k < n; ++k) {
            const bool now = clockBit.In(batch[k]);
            const bool rising = now && !level;
            level = now;
            if (!rising)
                continue;
            const uint32_t w = read(batch[k]);
            if (w == 0xFF && s.n > 0) {
                closeSegment(s);
                s.n = 0;
            }
            s.words[s.n] = uint8_t(w);
            s.positions[s.n] = batch[k].position;
            // A segment longer than the buffer is dropped; its rest starts a segment of its own.
            if (++s.n == kSegmentWords)
                s.n = 0;
        }
    }
    if (s.n > 0)
        closeSegment(s);
    Emit(uint32_t(kIdle) << 28, s.endPosition);
    return true;
}

int64_t VoBT1120::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return n == 0 ? 0 : n - 1;
}

} // namespace Bt1120
