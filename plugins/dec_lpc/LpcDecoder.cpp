/*
 * Decodes LPC bus cycles from a clock, a frame line and four LAD lines into code and position
 * records. The walk looks at the active clock edges only: a low frame line marks START, and later
 * clocks are stepped through a per-cycle program that says which field each nibble belongs to.
 * START and cycle-type records are written at once, while later fields wait in a pending queue
 * until the cycle ends, because a field's length is known before its nibbles are complete. The run
 * state in m_r carries the sample word, the program step and the remaining clocks between calls,
 * so the word must be refreshed before LAD is read.
 */
#include "plugins/dec_lpc/LpcDecoder.h"

#include "plugins/dec_lpc/LpcSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstring>

using namespace Lpc;

namespace {

// Clock edges this close after a START clock are no clocks of its cycle.
constexpr int64_t kMinStartGap = 5;

} // namespace

// The result of the walk is not used here: a stopped decode keeps the records written so far and
// is closed like a full one.
bool LpcDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (Codes().Count() != 0)
        ResetStores();
    Run r;
    // From 0 starts at sample 1, To 0 ends at the capture end; a start past the end is kept.
    const uint32_t from = FromIndex(cfg), to = ToIndex(cfg);
    r.rangeStart = from == 0 ? 1 : SampleInfoWord(cfg, from);
    r.rangeEnd = SampleInfoWord(cfg, to);
    r.clock = cfg->iChannelMap[kLclk];
    r.frame = cfg->iChannelMap[kLframe];
    for (int i = 0; i < 4; ++i)
        r.lad[i] = cfg->iChannelMap[kLad0 + i];
    r.rising = RisingEdge(cfg);
    m_r = r;

    SampleCursor cursor;
    cursor.Init(cfg, r.rangeStart, r.rangeEnd);
    // The bounds are read back from the cursor, so that the seek, the progress and the end mark
    // use the range it works with.
    m_r.rangeStart = cursor.RangeStart();
    m_r.rangeEnd = cursor.RangeEnd();
    decodeLoop(cursor);
    PluginStoreProgress(cfg, 990);
    // The closing kIdle code needs a position of its own; the range end is added unless the
    // positions are already one ahead. Unequal counts make the decode fail.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(cursor.RangeEnd());
    Codes().Append(kIdle);
    return Codes().Count() == Positions().Count();
}

int64_t LpcDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

uint32_t LpcDecoder::readLad() const
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 1 | (SampleCursor::Bit(m_r.word, m_r.lad[i]) ? 1u : 0u);
    return v;
}

// A record is three codes at one position: the kind, the number of value words (1 here) and the
// value.
void LpcDecoder::writeRecord(int64_t position, uint32_t kind, uint32_t value)
{
    for (uint32_t code : {kind, 1u, value})
        AddRecord(code, position);
}

void LpcDecoder::queue(int64_t position, uint32_t code)
{
    m_pendingCodes.push_back(code);
    m_pendingPositions.push_back(position);
}

// Markers are queued in the three-word shape of a field, but flushPending writes just their first
// word and skips the other two.
void LpcDecoder::queueMarker(int64_t position, uint32_t code)
{
    queue(position, code);
    queue(position, 1);
    queue(position, 0);
}

// Walks the queue by each field's count word, so a count that disagrees with the nibbles queued
// after it would misplace everything behind it. A count of 8 with five nibbles present is a cut
// field.
bool LpcDecoder::flushPending()
{
    const size_t n = m_pendingCodes.size();
    for (size_t i = 0; i < n;) {
        const uint32_t code = m_pendingCodes[i];
        const int64_t at = m_pendingPositions[i];
        if (code == kStop || code == kIdle) {
            AddRecord(code, at);
            i += 3;
            continue;
        }
        // A field cut short by a START clock or the range end is an IDLE marker at its place.
        if (i + 1 >= n || m_pendingCodes[i + 1] > n - i - 2) {
            AddRecord(kIdle, at);
            break;
        }
        const size_t end = i + 2 + m_pendingCodes[i + 1];
        for (; i < end; ++i)
            AddRecord(m_pendingCodes[i], at);
    }
    m_pendingCodes.clear();
    m_pendingPositions.clear();
    return true;
}

bool LpcDecoder::decodeLoop(SampleCursor &cursor)
{
    Run &r = m_r;
    AddRecord(kIdle, 0);
    m_pendingCodes.clear();
    m_pendingPositions.clear();
    r.cycleKind = kNoCycle;
    r.lastKind = kIdle;

    cursor.ClearChannels();
    cursor.AddChannel(r.frame);
    cursor.AddChannel(r.clock);
    for (int32_t c : r.lad)
        cursor.AddChannel(c);
    const ChannelBit clock(r.clock), frame(r.frame);
    if (!cursor.Seek(r.rangeStart, r.word))
        return flushPending();
    // Levels at the range start are taken as the previous ones, so a clock already at its active
    // level there is no edge.
    bool prevClock = clock.In(r.word);
    r.prevFrame = r.frameHigh = frame.In(r.word);
    r.active = false;
    // Progress climbs to about 500 over a long range: 1,000,000 samples give d = 2000. Ranges
    // under 1000 samples give 0, and the test below then avoids the division.
    const int64_t d = 2 * ((r.rangeEnd - r.rangeStart) / 1000);

    // The batched walk: a local array of changes, the stop word and the progress read once a
    // batch; the sample word is written out only at the active edges, where the LAD lines are read.
    const ChangeBit clockBit(r.clock), frameBit(r.frame);
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // A stop discards the unfinished cycle's queued fields; records already written stay.
        if (PluginStopRequested(m_cfg)) {
            m_pendingCodes.clear();
            m_pendingPositions.clear();
            return false;
        }
        if (d != 0)
            PluginStoreProgress(m_cfg, int32_t((batch[n - 1].position - r.rangeStart) / d));
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t p = c.position;
            const bool level = clockBit.In(c);
            const bool edge = r.rising ? (!prevClock && level) : (prevClock && !level);
            prevClock = level;
            if (!edge)
                continue;
            r.frameHigh = frameBit.In(c);
            // The word must be copied before readLad or clockStep runs, since both take the LAD
            // levels from it.
            std::memcpy(r.word, &c.low, 8);
            std::memcpy(r.word + 8, &c.high, 8);
            if (!r.frameHigh) {
                // A START clock ends whatever cycle was under way.
                flushPending();
                r.active = true;
                r.startValue = readLad();
                // A START of 0xF, or one arriving while SYNC was the last field, cuts a decoded
                // cycle short and is marked as a stop. The marker only waits in the queue: a
                // second START clock flushes it, a first cycle clock drops it.
                if ((r.startValue == 0xF || r.lastKind == kSync) && r.cycleKind != kNoCycle) {
                    queueMarker(p, kStop);
                    r.lastKind = kStop;
                } else if (r.lastKind != kIdle) {
                    queueMarker(p, kIdle);
                    r.lastKind = kIdle;
                }
                r.countdown = 0;
                r.cycleKind = kNoCycle;
                r.startPos = p;
            } else if (r.active) {
                // Once this turns false, clocks are ignored until the next START.
                r.active = p - r.startPos >= kMinStartGap && clockStep(p);
            }
            r.prevFrame = r.frameHigh;
        }
    }
    return flushPending();
}

// Handles one clock with the frame line high; returning false ends the cycle.
bool LpcDecoder::clockStep(int64_t p)
{
    Run &r = m_r;
    if (!r.prevFrame && r.frameHigh) {
        // The first clock after START: a bus-master grant has two turnaround clocks first.
        if (r.startValue == 2 || r.startValue == 3) {
            // Counting 3, 2, 1 spends two clocks on turnaround, the second overwriting the first's
            // nibble, and reads the cycle type on the third; a count of 1 reads it immediately.
            r.countdown = 3;
            r.grantPos = p;
        } else {
            r.countdown = 1;
            r.grantPos = -1;
        }
        // A marker queued at a single START clock is dropped.
        m_pendingCodes.clear();
        m_pendingPositions.clear();
        r.sizeVariant = 0;
    }
    if (r.countdown > 0) {
        if (--r.countdown > 0) {
            r.grantNibble = readLad();
            return true;
        }
        r.cyclePos = p;
        const uint32_t lad = readLad();
        // The lowest LAD bit is dropped: LAD 2 gives bits 1, so START 0 selects kind 1 and START 2
        // selects kind 7.
        r.cycleBits = lad >> 1;
        int kind;
        switch (r.startValue) {
        case 0xD: kind = 10; break;
        case 0xE: kind = 11; break;
        case 0x2:
        case 0x3: kind = 6 + int(r.cycleBits); break;
        case 0xF: return false;
        default: kind = int(r.cycleBits); break;
        }
        if (kind >= kCycleKinds)
            return false;
        r.cycleKind = kind;
        writeRecord(r.startPos, kStart, r.startValue << 16 | uint32_t(kind));
        r.step = 0;
        if (r.grantPos != -1) {
            writeRecord(r.grantPos, kTar, r.grantNibble);
            // The grant's turnaround takes up one program step, so the cycle-type field is found
            // at step 2 instead of 1.
            r.step = 1;
        }
        ++r.step;
        const uint32_t f = Step(kind, r.step).kind;
        writeRecord(r.cyclePos, f, f == kCycleType ? r.cycleBits << 16 | uint32_t(kind) : lad);
        r.lastKind = f;
        ++r.step;
        return true;
    }
    if (r.cycleKind == kNoCycle)
        return true;
    const ProgramStep &step = Step(r.cycleKind, r.step);
    const uint32_t f = step.kind;
    if (f == kEndOfProgram) {
        flushPending();
        AddRecord(kIdle, p);
        return false;
    }
    uint32_t nibble = readLad();
    // The same kind as on the previous clock means the field goes on; a new kind opens a field in
    // the branch below.
    if (f == r.lastKind) {
        if (f == kSync) {
            r.fieldPos = p;
            queue(p, kSync);
            queue(p, 1);
            queue(p, nibble);
            // Only a zero nibble lets SYNC finish. On any other, a count about to run out is
            // raised to 2, so the decrement below leaves 1 and the step stays.
            if (nibble == 0)
                r.remaining = 1;
            else if (r.remaining == 1)
                r.remaining = 2;
        } else if (f == kData && r.remaining % 2 == 0) {
            // Each byte gets its own record: with 8 clocks, an even count (8, 6, 4, 2) starts one
            // and an odd count adds the second nibble to it.
            r.fieldPos = p;
            queue(p, kData);
            queue(p, 2);
            queue(p, nibble);
        } else {
            queue(r.fieldPos, nibble);
        }
    } else {
        r.fieldPos = p;
        queue(p, f);
        r.lastKind = f;
        r.remaining = step.clocks[r.sizeVariant];
        if (f == kSize) {
            nibble &= 3;
            // Size codes 2 and 3 both select variant 2, which picks the clock count of this field
            // and the later ones.
            r.sizeVariant = nibble == 3 ? 2 : int(nibble);
            r.remaining = step.clocks[r.sizeVariant];
        } else if (f == kData && r.cycleKind >= 10) {
            r.sizeVariant = 0;
            const int bytes = MsizeBytes(r.msize);
            // Two clocks a byte, so 4 bytes take 8; a size of 0 bytes is read as one byte.
            r.remaining = bytes ? 2 * bytes : 2;
        } else if (f == kSync) {
            r.remaining = nibble == 0 ? 1 : nibble == 5 ? 8 : -1;
        } else if (f == kMsize) {
            r.msize = nibble;
        }
        // This word is what flushPending measures the field by, so it has to be queued before the
        // count is decremented below.
        queue(p, f == kSync ? 1u : f == kData ? 2u : uint32_t(r.remaining));
        queue(p, nibble);
    }
    // A count of -1 is never decremented, which holds the program at SYNC until a zero nibble sets
    // it to 1.
    if (r.remaining > 0 && --r.remaining == 0)
        ++r.step;
    return true;
}
