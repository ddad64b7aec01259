#include "plugins/dec_rc5/JxRC5Analysis.h"

#include "plugins/dec_rc5/Rc5Settings.h"

#include "plugins/framework/engines/infrared/CarrierMarks.h"
#include "plugins/framework/engines/infrared/LevelChanges.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

namespace {

// The protocol's carrier: 32 pulses in a marked half-bit.
constexpr int32_t kPulsesPerHalfBit = 32;

} // namespace

bool JxRC5Analysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_noMethod = false;
    ResetStores();
    if (DataCheckRefuses(this, cfg))
        return false;
    m_h = int64_t(NominalTime::SamplesOfUs(cfg->u64SampleRate, 899));
    m_lo = int64_t(double(m_h) * 8.5 / 10);
    m_hi = int64_t(double(m_h) * 11.5 / 10);
    m_channel = cfg->iChannelMap[0];
    if (!NominalTime::Usable(cfg->u64SampleRate, uint64_t(m_lo)) || !ChannelUsable(cfg, m_channel))
        return false;
    const IrMethod method = Rc5::Method(cfg);
    if (method == IrMethod::kNone) {
        m_noMethod = true;
        return false;
    }
    m_range = Rc5::Range(cfg);
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, m_range, m_channel);
    if (method == IrMethod::kManchester) {
        manchesterPass(cursor);
    } else if (!carrierPass(cursor, true, 1) && !PluginStopRequested(cfg)) {
        // A line idling at the pulse level: its inverse holds the pulses.
        carrierPass(cursor, false, 2);
    }
    return true;
}

int64_t JxRC5Analysis::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    return m_noMethod ? 0 : Codes().Count() - 1;
}

void JxRC5Analysis::resetPass()
{
    ResetStores();
    Positions().Append(m_range.start);
    m_s = CellState();
    m_s.anchor = m_range.start;
    m_s.previous = m_range.start;
}

void JxRC5Analysis::manchesterPass(SampleCursor &cursor)
{
    resetPass();
    // Progress over the range, a third of it as the decode's share.
    ProgressGate progress(m_cfg, m_range.start, 333, m_range.end - m_range.start);
    if (walkChanges(cursor, progress)) {
        // A last bit of 0 ends at the idle level: the line staying there up to the range end
        // completes it like a later change would.
        if (lastBitHeldIdle(m_s.previous, m_range.end))
            completeLastBit();
        Codes().Append(kUnknown); // the closing code, without a position
    }
}

[[gnu::always_inline]] inline void JxRC5Analysis::completeBit(uint32_t bit)
{
    CellState &s = m_s;
    const int k = ++s.bits;
    const int64_t at = s.cellStart;
    if (k >= 4 && k <= 8)
        s.address = s.address * 2 + bit;
    else if (k >= 9 && k <= 14)
        s.command = s.command * 2 + bit;
    switch (k) {
    case 1: AddRecord(kS1 | 1, at); break;
    case 2:
        s.s2 = bit;
        AddRecord(kS2 | bit, at);
        break;
    case 3: AddRecord(kToggle | bit, at); break;
    case 8:
        AddRecord(kAddress | (s.address & 0x1F), at);
        s.address = 0;
        break;
    case 14:
        AddRecord(kCommand | (s.s2 ? 0 : kExtBit) | (s.command & 0x3F), at);
        s.command = 0;
        s.anchor = at;
        s.inFrame = false;
        s.searching = true;
        break;
    default: break;
    }
}

[[gnu::always_inline]] inline void JxRC5Analysis::completeLastBit()
{
    m_s.cellStart += 2 * m_h;
    completeBit(m_s.value);
}

[[gnu::always_inline]] inline bool JxRC5Analysis::lastBitHeldIdle(int64_t last, int64_t until) const
{
    const CellState &s = m_s;
    if (!s.inFrame || s.bits != 13)
        return false;
    // The last cell's middle change came, and no change since up to at least the cell's end.
    const int64_t middle = last - s.cellStart;
    return middle > m_lo && middle < m_hi && until - s.cellStart > 2 * m_hi;
}

[[gnu::always_inline]] inline bool JxRC5Analysis::onBitChange(int64_t p)
{
    CellState &s = m_s;
    const int64_t d = p - s.cellStart;
    if (d > 3 * m_lo && d < 3 * m_hi) {
        // The middle of the next cell: the current bit ended a half-bit ago, the next differs.
        const uint32_t bit = s.value;
        s.cellStart = p - m_h;
        s.value ^= 1;
        completeBit(bit);
    } else if (d > 2 * m_lo && d < 2 * m_hi) {
        // A cell boundary: the next bit has the same value.
        s.cellStart = p;
        completeBit(s.value);
    } else if (lastBitHeldIdle(s.lastChange, p)) {
        // The frame's last bit ended at the idle level; this change is the next activity.
        completeLastBit();
        onChange(p);
    } else if (d > 3 * m_hi) {
        breakFrame(p - m_h);
        return false;
    }
    return true;
}

bool JxRC5Analysis::walkChanges(SampleCursor &cursor, ProgressGate &progress)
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
                if (!progress.Step(batch[i].position))
                    return false;
                stepped = true;
            }
            onChange(batch[i].position);
        }
    }
    return true;
}

bool JxRC5Analysis::carrierPass(SampleCursor &cursor, bool pulseLevel, int run)
{
    resetPass();
    CarrierMarkReader marks(cursor, m_channel, pulseLevel, m_h / 2);
    if (!marks.Start())
        return false;
    ProgressGate progress(m_cfg, m_range.start, 333, m_range.end - m_range.start, 333 * run);
    CarrierMark mark;
    while (marks.Next(&mark)) {
        if (!progress.Step(mark.start))
            return true;
        // Only whole marked half-bits (one or two) are cells; a burst a pulse short is none.
        if (mark.pulses != kPulsesPerHalfBit && mark.pulses != 2 * kPulsesPerHalfBit) {
            if (m_s.inFrame)
                breakFrame(mark.start);
            m_s.anchor = mark.end;
            m_s.previous = mark.end;
            m_s.pending = true;
            m_s.searching = true;
            m_s.candidate = false;
            continue;
        }
        onChange(mark.start);
        onChange(mark.end);
    }
    if (lastBitHeldIdle(m_s.previous, m_range.end))
        completeLastBit();
    const bool any = Codes().Count() > 0;
    if (any)
        Codes().Append(kUnknown);
    return any;
}

void JxRC5Analysis::onChange(int64_t p)
{
    CellState &s = m_s;
    const int64_t q = s.previous;
    s.previous = p;
    s.lastChange = q;
    if (s.candidate) {
        s.candidate = false;
        if (p - q > m_lo && p - q < 2 * m_hi) {
            AddRecord(kIdle, s.idleEnd);
            s.bits = 0;
            s.value = 1;
            s.address = s.command = 0;
            s.inFrame = true;
            s.searching = false;
            onBitChange(p);
            return;
        }
        s.anchor = p;
        s.pending = true;
        s.searching = true;
    }
    if (s.searching) {
        if (p - s.anchor > 2 * m_hi) {
            if (s.pending) {
                AddRecord(kUnknown, s.anchor);
                s.pending = false;
            }
            // A quiet stretch ends: this change may be the middle of S1.
            s.candidate = true;
            s.idleEnd = p - m_h;
            s.cellStart = p - m_h;
            s.searching = false;
        } else {
            s.anchor = p;
            s.pending = true;
        }
        return;
    }
    if (s.inFrame && !onBitChange(p)) {
        // A gap no cell explains broke the frame: it may be the quiet stretch before the next.
        s.anchor = q;
        s.searching = true;
        onChange(p);
    }
}





void JxRC5Analysis::breakFrame(int64_t at)
{
    CellState &s = m_s;
    AddRecord(kUnknown, at);
    s.inFrame = false;
    s.searching = true;
    s.anchor = s.previous;
    s.pending = false;
}
