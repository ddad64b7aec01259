#include "plugins/dec_jvc_ir/VoJVC.h"

#include "plugins/dec_jvc_ir/JvcSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace {

// Nominal times in picoseconds.
constexpr double kLeaderPs = 8.4e9;
constexpr double kLeaderSpacePs = 4.2e9;
constexpr double kBit1Ps = 2.1e9;
constexpr double kBit0Ps = 1.05e9;
constexpr double kRepeatPs = 60e9;
// Look-ahead: an edge whose second successor lies this close is the first edge of a spike.
constexpr int64_t kSpikeSamples = 3;

} // namespace

bool VoJVC::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    ResetStores();
    if (DataCheckRefuses(this, cfg))
        return false;
    const uint64_t rate = cfg->u64SampleRate;
    using NominalTime::RealSamplesOfPs;
    m_t.gap = RealSamplesOfPs(rate, kLeaderPs, 1.1);
    m_t.leaderMin = RealSamplesOfPs(rate, kLeaderPs, 0.9);
    m_t.leaderMax = RealSamplesOfPs(rate, kLeaderPs, 1.1);
    m_t.leaderSpace = RealSamplesOfPs(rate, kLeaderSpacePs, 1.1);
    m_t.bit1 = RealSamplesOfPs(rate, kBit1Ps, 0.9);
    m_t.bit0 = RealSamplesOfPs(rate, kBit0Ps, 0.9);
    m_t.repeat = RealSamplesOfPs(rate, kRepeatPs, 1.1);
    const int32_t channel = cfg->iChannelMap[0];
    if (!NominalTime::Usable(rate, m_t.bit0) || !ChannelUsable(cfg, channel))
        return false;

    m_range = Jvc::Range(cfg);
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, m_range, channel);
    if (!Jvc::Marked(cfg))
        Jvc::Word(cfg, 1) = Jvc::kFallbackColours;
    decodePass(cursor, channel);
    return true;
}

[[gnu::always_inline]] inline void VoJVC::takeBit(PassState &s, uint32_t *byte)
{
    const double period = double(s.falling - s.fallingBefore);
    if (period > m_t.bit1) {
        *byte = *byte * 2 + 1;
        ++s.bits;
    } else if (period > m_t.bit0) {
        *byte = *byte * 2;
        ++s.bits;
    }
}

[[gnu::always_inline]] inline void VoJVC::onEdge(PassState &s, int64_t edge, bool level)
{
    const bool rising = !s.level && level, falling = s.level && !level;
    if (rising)
        s.rising = edge;
    if (falling) {
        s.fallingBefore = s.falling;
        s.falling = edge;
    }
    if (s.state == 1 && falling && s.repeats != 0 && double(edge - s.frameStart) > m_t.repeat)
        s.state = 0;
    if (double(edge - s.previous) > m_t.gap) {
        AddRecord(kFiller, s.previous);
        s.state = 1;
    }
    const double mark = double(s.rising - s.falling);
    if (mark > m_t.leaderMin)
        s.state = 0;
    switch (s.state) {
    case 0:
        if (mark >= m_t.leaderMin && mark <= m_t.leaderMax) {
            s.repeats = 0;
            AddRecord(kFiller, edge);
            s.state = 1;
        }
        break;
    case 1:
        if (falling) {
            AddRecord(s.repeats == 0 && double(edge - s.previous) < m_t.leaderSpace ? kStart : kFiller, edge);
            s.frameStart = edge;
            s.bits = 0;
            s.first = s.second = 0;
            s.state = 2;
        }
        break;
    case 2:
        if (falling)
            takeBit(s, &s.first);
        if (s.bits == 8) {
            AddRecord(kFirstByte + (s.first & 0xFF), edge);
            s.bits = 0;
            s.state = 3;
        }
        break;
    case 3:
        if (falling)
            takeBit(s, &s.second);
        if (s.bits == 8) {
            AddRecord(kSecondByte + (s.second & 0xFF), edge);
            s.bits = 9;
        } else if (s.bits == 9) {
            AddRecord(kStopCode + (s.repeats & 0xFF), edge);
            ++s.repeats;
            s.bits = 0;
            s.state = 1;
        }
        break;
    default:
        break;
    }
    s.previous = edge;
    s.level = level;
}

void VoJVC::decodePass(SampleCursor &cursor, int32_t channel)
{
    const int64_t start = m_range.start, end = m_range.end;
    const ChannelBit bit(channel);
    const ChangeBit changeBit(channel);

    m_s = PassState();
    Positions().Append(start);
    uint8_t word[16] = {};
    // The first edge is measured from where the walk starts: sample 1, or the range start.
    if (!cursor.Seek(1, word))
        return;
    m_s.level = bit.In(word);
    m_s.previous = std::max<int64_t>(1, start);
    AddRecord(kFiller, start);
    PassState s = m_s;

    ProgressGate progress = ProgressGate::Pass(m_cfg, start, end, 0);
    // A change whose second successor lies this close is the first edge of a spike and is
    // skipped; the last two changes have none and count. The batch keeps the two newest
    // changes back until the next batch tells whether they are spikes.
    constexpr int kBatch = 256;
    CursorChange batch[kBatch + 2];
    int held = 0;
    // The changes before `upTo`, each tested against the one two later when `tested`.
    const auto take = [&](int upTo, bool tested) __attribute__((always_inline)) {
        for (int i = 0; i < upTo; ++i) {
            const int64_t edge = batch[i].position;
            if (tested && batch[i + 2].position - edge <= kSpikeSamples)
                continue;
            // The second edge of a skipped spike, or the walk's report of the last stored run,
            // is no change of the level kept: only real edges count.
            const bool level = changeBit.In(batch[i]);
            if (level != s.level)
                onEdge(s, edge, level);
        }
    };
    for (int n; (n = cursor.NextChanges(batch + held, kBatch)) > 0;) {
        held += n;
        if (held < 3)
            continue;
        if (!progress.Step(batch[held - 3].position)) {
            m_s = s;
            return; // stopped: what was decoded stays, without the closing filler
        }
        take(held - 2, true);
        batch[0] = batch[held - 2];
        batch[1] = batch[held - 1];
        held = 2;
    }
    if (held > 0) {
        if (!progress.Step(batch[held - 1].position)) {
            m_s = s;
            return;
        }
        take(held, false);
    }
    m_s = s;
    AddRecord(kFiller, CaptureEnd(m_cfg));
}

int64_t VoJVC::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    return Positions().Count() - 1;
}
