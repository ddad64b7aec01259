/*
 * Decodes NEC infrared frames from the edges of one channel into coded records. RunDecode turns
 * the nominal times into sample windows, then decodeBoth walks the changes with one lane per
 * polarity, since marks may be high or low. A mark start judges the mark and space before it:
 * onMarkStart joins carrier cycles and takes data bits, markStartRules handles the other cases,
 * and fieldComplete turns a full field into a record. finishPass closes a lane once its walk has
 * run to the end, and PublishRecords hands over the stores.
 */
#include "plugins/dec_nec_ir/JxNECAnalysis.h"

#include "plugins/dec_nec_ir/NecSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace {

// n(T) kept in 32 bits, as the windows are defined.
uint32_t samplesOf(uint64_t rate, uint64_t us)
{
    return uint32_t(NominalTime::SamplesOfUs(rate, us));
}

} // namespace

bool JxNECAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_checkRefused = false;
    ResetStores();
    if (DataCheckRefuses(this, cfg)) {
        m_checkRefused = true;
        return false;
    }
    const uint64_t rate = cfg->u64SampleRate;
    auto window = [&](uint64_t us) {
        const uint32_t n = samplesOf(rate, us);
        // 60 to 140 percent of nominal, both ends excluded. At 1 MHz a burst is 337 to 783
        // samples, a 1 period 1351 to 3149 and a 0 period 673 to 1567. The last two overlap, so
        // the order in which they are tested matters.
        return Window{uint32_t(uint64_t(n) * 6 / 10), uint32_t(uint64_t(n) * 14 / 10)};
    };
    m_w.leader = window(9000);
    m_w.leaderSpace = window(4500);
    m_w.bit1 = window(2250);
    m_w.bit0 = window(1120);
    m_w.burst = window(560);
    const uint32_t c = samplesOf(rate, 27);
    m_w.carrier = Window{uint32_t(uint64_t(c) * 5 / 10), uint32_t(uint64_t(c) * 15 / 10)};
    m_channel = cfg->iChannelMap[0];
    if (!NominalTime::Usable(rate, uint64_t(samplesOf(rate, 560))) || !ChannelUsable(cfg, m_channel))
        return false;
    m_fieldBits = Nec::FieldBits(cfg);
    m_swap = cfg->wDecoderFlags & Nec::kSwapBits;
    m_glitch = cfg->wDecoderFlags & Nec::kIgnoreGlitch;
    // Half the shortest carrier period, but at least 5 samples: at 1 MHz the carrier window starts
    // at 13, which gives 6. A larger limit could swallow real carrier cycles.
    m_glitchSamples = std::max<int64_t>(5, m_w.carrier.lo / 2);

    m_range = Nec::Range(cfg);
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, m_range, m_channel);
    // Marks high counts first; a receiver's active-low output decodes as marks low. Both runs
    // take the same changes, so they walk the capture once.
    decodeBoth(cursor);
    return true;
}

int64_t JxNECAnalysis::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    // Only a refused data check answers -1; an unusable rate or channel leaves the stores empty
    // and answers 0.
    return m_checkRefused ? -1 : Codes().Count();
}

void JxNECAnalysis::startLane(Lane &lane, bool markLevel, bool keep)
{
    lane = Lane();
    lane.keep = keep;
    lane.s.markLevel = markLevel;
    lane.s.markEnd = m_range.start;
    lane.s.recordStart = m_range.start;
    // A range that starts at 0 gets no record here, because add() drops a position equal to
    // lane.last, which begins at 0.
    add(lane, kUnknown, m_range.start);
}

[[gnu::always_inline]] inline void JxNECAnalysis::onMarkStart(Lane &lane, int64_t g)
{
    PassState &s = lane.s;
    s.markSeen = true;
    const int64_t space = g - s.markEnd;
    const bool longSpace = space > int64_t(m_w.leader.hi);
    // Zero stands for no reference yet, so the first mark start sets both references.
    if (s.bitRef == 0) {
        s.markStart = g;
        s.bitRef = g;
    } else if (longSpace) {
        // This makes the length below negative, so after a long space only the closing-burst rule
        // or the last branch of markStartRules can apply.
        s.bitRef = g;
    }
    const int64_t period = g - s.markStart;
    s.markLength = s.markEnd - s.bitRef;
    const int64_t bitPeriod = g - s.bitRef;
    const int64_t length = s.markLength;

    // A carrier cycle inside a burst.
    if (m_w.carrier.In(period)) {
        // Only markStart moves on; bitRef stays at the first cycle, so the joined cycles are later
        // measured as one mark.
        s.markStart = g;
        return;
    }
    // A data bit of a field, as the rules below take it when no earlier rule applies.
    if (s.started && s.frameOpen && s.expect != Expect::kNothing && m_w.burst.In(length) &&
        !(m_w.leaderSpace.In(space) && m_w.leader.In(length))) {
        // A period that fits both windows, such as 1400 samples at 1 MHz, counts as a 1.
        // markStartRules holds the same data-bit rule, and the two must agree.
        const bool one = m_w.bit1.In(bitPeriod);
        if (one || m_w.bit0.In(bitPeriod)) {
            // Bits arrive least significant first. A 1 as the first bit of an 8-bit field sets
            // 0x01, or 0x80 with swapping on.
            if (one)
                s.value |= 1u << (m_swap ? m_fieldBits - 1 - s.bits : s.bits);
            ++s.bits;
            s.bitRef = g;
            if (s.bits == m_fieldBits)
                fieldComplete(lane, g);
            s.markStart = g;
            return;
        }
    }
    markStartRules(lane, g, space, longSpace, bitPeriod, length);
}

void JxNECAnalysis::decodeBoth(SampleCursor &cursor)
{
    Lane high, low;
    // The marks-high lane only runs the rules here, to learn whether it finds a stop burst; the
    // stores take the marks-low records.
    if (!walk<true>(cursor, high, low))
        return; // stopped: the marks-low records so far stay
    const int64_t end = cursor.RangeEnd();
    // Must come before the test of found, because the stop burst may be the last mark in the range
    // and be recognised only here.
    finishPass(high, end);
    if (!high.found) {
        finishPass(low, end);
        return;
    }
    // Walks the range again with marks high kept; its ResetStores discards the marks-low records.
    if (!walk<false>(cursor, high, low))
        return;
    finishPass(high, end);
}

template <bool kBoth>
bool JxNECAnalysis::walk(SampleCursor &cursor, Lane &high, Lane &low)
{
    ResetStores();
    const ChannelBit bit(m_channel);
    uint8_t word[16] = {};
    if (!cursor.Seek(m_range.start, word))
        return false;
    startLane(high, true, !kBoth);
    if (kBoth)
        startLane(low, false, true);
    // Both runs see the same changes of the line; a change to high starts a mark of the
    // marks-high run and ends one of the other.
    bool line = bit.In(word);
    const auto onChange = [&](int64_t at, bool level) __attribute__((always_inline)) {
        // The walk's last report may repeat the level it has: only real changes count.
        if (level == line)
            return;
        line = level;
        if (level) {
            if (kBoth)
                low.s.markEnd = at;
            onMarkStart(high, at);
        } else {
            high.s.markEnd = at;
            if (kBoth)
                onMarkStart(low, at);
        }
    };

    // A walk from 0 over 1,000,000 samples has divisor 2000 and so ends at 500 of the 1000
    // progress steps. Ranges under 1000 samples give 0 and report no progress.
    const int64_t divisor = ((m_range.end - m_range.start) / 1000) * 2;
    bool held = false; // the glitch filter holds a change back
    int64_t heldAt = 0;
    bool heldLevel = false;
    const ChangeBit changeBit(m_channel);
    const bool glitch = m_glitch;
    const int64_t glitchSamples = m_glitchSamples;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // Asked once per batch, so a stop request waits for at most 256 changes.
        if (PluginStopRequested(m_cfg))
            return false; // the records so far stay
        // With a positive divisor, at / divisor passes the stored progress only from
        // (progress + 1) x divisor on: the division waits for that.
        const int64_t at = batch[n - 1].position;
        if (divisor != 0) {
            const int32_t stored = PluginLoadProgress(m_cfg);
            if (divisor < 0 || at < 0 || __int128(at) >= (__int128(stored) + 1) * divisor) {
                const int64_t p = at / divisor;
                if (p > stored && p <= 1000)
                    PluginStoreProgress(m_cfg, int32_t(p));
            }
        }
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool level = changeBit.In(batch[i]);
            if (!glitch) {
                onChange(pos, level);
                continue;
            }
            // A change is passed on only when the next one is far enough away. With a limit of 6,
            // changes at 100 and 103 both vanish and the line keeps its level; a change at 105 is
            // then held afresh.
            if (held && pos - heldAt < glitchSamples) {
                held = false; // a glitch pair: both dropped
                continue;
            }
            if (held)
                onChange(heldAt, heldLevel);
            held = true;
            heldAt = pos;
            heldLevel = level;
        }
    }
    // The last change has no successor to release it.
    if (held)
        onChange(heldAt, heldLevel);
    return true;
}

// Applies the rules in order of priority: closing burst, repeat, leader, data bit, then everything
// else. They describe the mark that ended at markEnd, while the mark starting at g is judged at
// the next call, so most branches move bitRef and recordStart to g.
void JxNECAnalysis::markStartRules(Lane &lane, int64_t g, int64_t space, bool longSpace, int64_t bitPeriod,
                                   int64_t length)
{
    PassState &s = lane.s;
    if (!s.started) {
        if (longSpace)
            add(lane, kIdle, s.markEnd);
        s.started = true;
    }
    if (s.frameOpen && s.expect == Expect::kNothing) {
        // After the last field or a repeat: the closing burst.
        if (m_w.burst.In(s.markEnd - s.recordStart)) {
            add(lane, kStop, s.recordStart);
            add(lane, kIdle, s.markEnd);
            lane.found = true;
            if (!longSpace) {
                s.recordStart = g;
                s.bitRef = g;
            }
        } else {
            if (!lastIsUnknown(lane))
                add(lane, kUnknown, s.recordStart);
            add(lane, kIdle, s.markEnd);
        }
        s.frameOpen = false;
    } else if (!s.frameOpen && m_w.bit1.In(space) && m_w.leader.In(length)) {
        // Taken only with no frame open. With expect at kNothing, the next mark start looks for
        // the closing burst, just as after a last field.
        add(lane, kRepeat, s.bitRef);
        s.recordStart = g;
        s.bitRef = g;
        s.frameOpen = true;
        s.expect = Expect::kNothing;
    } else if (m_w.leaderSpace.In(space) && m_w.leader.In(length)) {
        add(lane, kLeader, s.bitRef);
        // A leader is accepted inside an open frame too and starts the address field over.
        s.frameOpen = true;
        s.expect = Expect::kAddress;
        s.recordStart = g;
        s.bitRef = g;
    } else if (s.frameOpen && m_w.burst.In(length) && (m_w.bit1.In(bitPeriod) || m_w.bit0.In(bitPeriod))) {
        if (m_w.bit1.In(bitPeriod))
            s.value |= 1u << (m_swap ? m_fieldBits - 1 - s.bits : s.bits);
        ++s.bits;
        s.bitRef = g;
        if (s.bits == m_fieldBits)
            fieldComplete(lane, g);
    } else {
        // The first mark after a long idle also comes through here: it gets an idle record, and
        // bitRef then marks the start of a possible leader. After shorter spaces, successive
        // misfits share one unknown record.
        if (space < int64_t(m_w.leader.hi)) {
            if (!lastIsUnknown(lane))
                add(lane, kUnknown, s.frameOpen ? s.recordStart : s.bitRef);
        } else {
            if (s.bits != 0 && !lastIsUnknown(lane))
                add(lane, kUnknown, s.recordStart);
            add(lane, kIdle, s.markEnd);
        }
        s.frameOpen = false;
        s.expect = Expect::kNothing;
        s.value = 0;
        s.bits = 0;
        s.recordStart = g;
        s.bitRef = g;
    }
    s.markStart = g;
}

void JxNECAnalysis::fieldComplete(Lane &lane, int64_t g)
{
    PassState &s = lane.s;
    const bool extended = m_fieldBits == 16;
    uint32_t code = s.value;
    // Compares the low 8 bits only. After 0x04 an inverted address 0xFB gives code 0x004000FB,
    // while 0xFA gives 0x204000FA. Bit swapping mirrors both fields alike and does not change the
    // result.
    const bool complement = (s.value & 0xFF) == (~s.lastField & 0xFF);
    switch (s.expect) {
    case Expect::kAddress:
        code |= kAddress;
        // Extended mode goes from address straight to command and then to kNothing, so its fields
        // get no complement check.
        s.expect = extended ? Expect::kCommand : Expect::kInvAddress;
        break;
    case Expect::kInvAddress:
        code |= (complement ? 0 : kMismatch) | kInvAddress;
        s.expect = Expect::kCommand;
        break;
    case Expect::kCommand:
        code |= kCommand;
        s.expect = extended ? Expect::kNothing : Expect::kInvCommand;
        break;
    case Expect::kInvCommand:
        code |= (complement ? 0 : kMismatch) | kInvCommand;
        s.expect = Expect::kNothing;
        break;
    case Expect::kNothing:
        break;
    }
    add(lane, code, s.recordStart);
    s.lastField = s.value;
    s.value = 0;
    s.bits = 0;
    // The next field, or the closing burst after the last one, begins at this same mark start.
    s.recordStart = g;
}

void JxNECAnalysis::finishPass(Lane &lane, int64_t end)
{
    PassState &s = lane.s;
    // A closing burst with no mark after it never reaches markStartRules. The length tested is the
    // one stored at the last mark start.
    if (s.frameOpen && s.expect == Expect::kNothing && m_w.burst.In(s.markLength)) {
        add(lane, kStop, s.recordStart);
        add(lane, kIdle, s.markEnd);
        lane.found = true;
    }
    if (lane.count == 0) {
        // A lane that keeps no records must leave the stores alone, as they hold the other lane's.
        if (lane.keep)
            ResetStores();
        return;
    }
    // The closing unknown records keep the positions in order: after a stop found here the bit
    // reference lies before the idle just added, and an unknown there would go back in time.
    const int64_t last = lane.last;
    if (s.expect != Expect::kNothing)
        add(lane, kUnknown, s.recordStart);
    else if (s.markSeen && s.bitRef > last)
        add(lane, kUnknown, s.bitRef);
    // A record lasts until the next one starts, so this one gives the last real record its end.
    add(lane, kUnknown, end);
}
