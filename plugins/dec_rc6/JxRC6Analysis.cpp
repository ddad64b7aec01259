/*
 * Turns the level changes of one channel into RC-6 records. RunDecode derives time windows from
 * the sample rate and picks a pass; both passes feed positions to onChange, a state machine that
 * goes from idle through leader mark and leader space to the bits, and falls back to a reset state
 * when a time fits nothing. onBitChange finds the cell ends, completeBit gathers the fields and
 * record appends them to the stores. Each pass begins with resetPass, because m_s and the stores
 * carry everything from one change to the next. PublishRecords hands the stores on afterwards.
 */
#include "plugins/dec_rc6/JxRC6Analysis.h"

#include "plugins/dec_rc6/Rc6Settings.h"

#include "plugins/framework/engines/infrared/CarrierMarks.h"
#include "plugins/framework/engines/infrared/LevelChanges.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

bool JxRC6Analysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_noMethod = false;
    // Cleared ahead of the first refusal, so that a refused run leaves no codes and PublishRecords
    // gives 0 - 1 = -1.
    ResetStores();
    if (DataCheckRefuses(this, cfg))
        return false;
    const uint64_t rate = cfg->u64SampleRate;
    auto n = [&](uint64_t us) { return int64_t(uint32_t(NominalTime::SamplesOfUs(rate, us))); };
    struct Nominal {
        uint64_t us;
        int lo, hi; // tenths
    };
    const Nominal nominal[7] = {{0, 0, 0}, {444, 8, 12}, {889, 8, 12}, {1333, 9, 11}, {1777, 9, 11}, {2220, 9, 11},
                                {2666, 9, 11}};
    // At 1 MS/s W2 runs from 889 * 8 / 10 = 711 to 889 * 12 / 10 = 1066 and W6 from 2399 to 2932.
    // The longer times get 10 percent instead of 20, which keeps W3 (1199 to 1466), W4 (1599 to
    // 1954) and W5 (1998 to 2442) apart.
    for (int k = 1; k <= 6; ++k)
        m_w[k] = Window{n(nominal[k].us) * nominal[k].lo / 10, n(nominal[k].us) * nominal[k].hi / 10};
    m_t = n(444);
    m_2t = n(889);
    m_resetGap = 1.2 * double(m_w[6].hi);
    m_channel = cfg->iChannelMap[0];
    m_width = Rc6::FieldBits(cfg);
    if (!NominalTime::Usable(rate, uint64_t(m_w[1].lo)) || !ChannelUsable(cfg, m_channel))
        return false;
    const IrMethod method = Rc6::Method(cfg);
    // Width 0 has to stop here: completeBit shifts by m_width - 1.
    if (method == IrMethod::kNone || m_width == 0) {
        m_noMethod = true;
        return false;
    }
    m_range = Rc6::Range(cfg);
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, m_range, m_channel);
    if (method == IrMethod::kManchester) {
        // Method 0 leaves the rest of the progress to the report; the older method 1 does not.
        manchesterPass(cursor, Rc6::MethodNibble(cfg) == 0 ? 333 : 1000);
    } else if (!carrierPass(cursor, true, 0) && !PluginStopRequested(cfg)) {
        // The second run starts over with the other pulse level. If it finds no start bit either,
        // the idle and unknown records it left are dropped.
        if (!carrierPass(cursor, false, 1))
            ResetStores();
    }
    return true;
}

int64_t JxRC6Analysis::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    if (m_noMethod)
        return 0;
    return Codes().Count() == 1 ? 0 : Codes().Count() - 1;
}

void JxRC6Analysis::resetPass()
{
    ResetStores();
    Positions().Append(m_range.start);
    m_s = PassState();
    m_s.ref = m_range.start;
    m_s.previous = m_range.start;
}

void JxRC6Analysis::manchesterPass(SampleCursor &cursor, int64_t progressScale)
{
    resetPass();
    ProgressGate progress(m_cfg, m_range.start, progressScale, m_range.end - m_range.start);
    if (walkChanges(cursor, progress))
        Codes().Append(kUnknown); // the closing code, without a position
}

// Adds the finished bit at its weight and, on a field's last bit, records the field and sets the
// first weight of the next. With 8-bit fields the records fall at bits 1, 4, 5, 13 and 21; mode
// bits 1, 0, 1 weigh 4, 2 and 1 and give 5.
[[gnu::always_inline]] inline void JxRC6Analysis::completeBit(uint32_t bit)
{
    PassState &s = m_s;
    s.value += s.weight * bit;
    s.weight /= 2;
    const int i = ++s.bit;
    const uint32_t fieldWeight = 1u << (m_width - 1);
    if (i == 1) {
        record(kStartBit | s.value, s.ref);
        s.startSeen = true;
        s.value = 0;
        s.weight = 4;
    } else if (i == 4) {
        record(kMode | s.value, s.ref);
        s.value = 0;
        s.weight = 1;
    } else if (i == 5) {
        record(kToggle | s.value, s.ref);
        s.value = 0;
        s.weight = fieldWeight;
    } else if (i == m_width + 5) {
        record(kControl | s.value, s.ref);
        s.value = 0;
        s.weight = fieldWeight;
    } else if (i == 2 * m_width + 5) {
        record(kInformation | s.value, s.ref);
        s.value = 0;
        s.state = State::kIdleSearch;
    }
}

// Equal neighbouring bits have a change on their common border; different ones have none, and the
// next change comes half a cell later. A start bit 1 followed by a 0 changes at T and 3 T: the
// first change is passed over, the second (1333 µs, in W3) completes the 1, puts ref back to p - T
// and flips level to 0.
[[gnu::always_inline]] inline bool JxRC6Analysis::onBitChange(int64_t p)
{
    PassState &s = m_s;
    const int64_t delta = p - s.ref;
    const int last = 2 * m_width + 4;
    // Copied before the branches flip level for the following bit; completeBit needs the value of
    // the bit just ended.
    const uint32_t v = s.level;
    bool silence = false;
    // A change that fits neither of the bit's cells; three in a row give the frame up.
    auto mismatch = [&] {
        // The regular mid-cell change of bits 3, 4 and the last one is counted here too, so two
        // further misfits end the frame. The record made when the bit completes clears the count.
        if (++s.errors >= 3)
            s.state = State::kReset;
        return false;
    };
    if (s.bit == 3) {
        // The last mode bit, before the double-length trailer.
        if (m_w[2].In(delta)) {
            s.ref = p;
        } else if (m_w[4].In(delta)) {
            s.ref = p - m_2t;
            s.level ^= 1;
        } else {
            return mismatch();
        }
    } else if (s.bit == 4) {
        // The trailer cell lasts 4 T; a different bit after it adds its own first half, which
        // makes 5 T.
        if (m_w[4].In(delta)) {
            s.ref = p;
        } else if (m_w[5].In(delta)) {
            s.ref = p - m_t;
            s.level ^= 1;
        } else {
            return mismatch();
        }
    } else if (s.bit == last) {
        if (m_w[2].In(delta)) {
            s.ref = p;
        } else if (delta > m_w[2].hi) {
            // A last bit of 1 has its space run into the silence, so no change marks its end. The
            // end is set by time, 2 T after the cell start, and p is left to the idle search.
            s.ref += m_2t;
            s.level ^= 1;
            silence = true;
        } else {
            return mismatch();
        }
    } else {
        if (m_w[2].In(delta)) {
            s.ref = p;
        } else if (m_w[3].In(delta)) {
            s.ref = p - m_t;
            s.level ^= 1;
        } else {
            if (double(p - s.previous) > m_resetGap)
                s.state = State::kReset;
            return false; // else the middle of a cell
        }
    }
    completeBit(v);
    return silence && s.state == State::kIdleSearch;
}

[[gnu::always_inline]] inline void JxRC6Analysis::onChange(int64_t p)
{
    PassState &s = m_s;
    switch (s.state) {
    case State::kReset:
        // ref follows the changes until a gap exceeds W6's upper edge, 2932 samples at 1 MS/s. The
        // unknown record then ends at the last change before the gap, and idleSearch records the
        // gap itself as idle.
        if (p - s.ref > m_w[6].hi) {
            record(kUnknown, s.ref);
            idleSearch(p);
            s.previous = p;
            // Returning skips the pulse check below; the long gap would fail it and undo the
            // leader search just begun.
            return;
        }
        s.ref = p;
        break;
    case State::kLeaderMark:
        if (m_w[6].In(p - s.ref)) {
            s.ref = p;
            s.state = State::kLeaderSpace;
        } else {
            s.state = State::kReset;
        }
        break;
    case State::kLeaderSpace:
        if (m_w[2].In(p - s.ref)) {
            record(kLeader, p);
            s.ref = p;
            s.state = State::kBits;
            s.bit = 0;
            s.value = 0;
            s.weight = 1;
            s.level = 1;
            s.errors = 0;
        } else {
            s.state = State::kReset;
        }
        break;
    case State::kBits:
        if (onBitChange(p)) {
            // The frame ended in silence: this change is the next activity.
            idleSearch(p);
            s.previous = p;
            return;
        }
        break;
    case State::kIdleSearch:
        idleSearch(p);
        s.previous = p;
        return;
    }
    // Every pulse of a frame is some number of T long.
    const int64_t pulse = p - s.previous;
    bool fits = false;
    for (int k = 1; k <= 6; ++k)
        fits = fits || m_w[k].Within(pulse);
    if (!fits)
        s.state = State::kReset;
    s.previous = p;
}

bool JxRC6Analysis::walkChanges(SampleCursor &cursor, ProgressGate &progress)
{
    uint8_t word[16] = {};
    if (!cursor.Seek(cursor.RangeStart(), word))
        return false;
    bool level = ChannelBit(m_channel).In(word);
    const ChangeBit bit(m_channel);
    // The changes in batches; the progress and the host's stop word at a batch's first change.
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        bool stepped = false;
        for (int i = 0; i < n; ++i) {
            // The cursor also reports the start of the capture's last stored run, where the
            // level may stay: only real changes count.
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue;
            level = now;
            if (!stepped) {
                // On a stop the false result makes manchesterPass leave out the closing code.
                if (!progress.Step(batch[i].position))
                    return false;
                stepped = true;
            }
            onChange(batch[i].position);
        }
    }
    return true;
}

bool JxRC6Analysis::carrierPass(SampleCursor &cursor, bool pulseLevel, int run)
{
    resetPass();
    CarrierMarkReader marks(cursor, m_channel, pulseLevel, m_t / 2);
    if (!marks.Start())
        return false;
    ProgressGate progress(m_cfg, m_range.start, 500, m_range.end - m_range.start, 500 * run);
    CarrierMark mark;
    while (marks.Next(&mark)) {
        if (!progress.Step(mark.start))
            return m_s.startSeen;
        // onChange judges times alone, so both edges of a mark go through it like the changes of a
        // receiver's output.
        onChange(mark.start);
        onChange(mark.end);
    }
    if (m_s.startSeen)
        Codes().Append(kUnknown);
    return m_s.startSeen;
}

void JxRC6Analysis::record(uint32_t code, int64_t end)
{
    AddRecord(code, end);
    m_s.errors = 0;
}

void JxRC6Analysis::idleSearch(int64_t p)
{
    PassState &s = m_s;
    // The gap must exceed W2's upper edge, 1066 samples at 1 MS/s, to count as idle. Then p is
    // taken as the start of a leader mark; a shorter gap leads to the reset state.
    if (p - s.ref > m_w[2].hi) {
        record(kIdle, p);
        s.ref = p;
        s.state = State::kLeaderMark;
    } else {
        s.state = State::kReset;
    }
}



