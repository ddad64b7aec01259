/*
 * Walks the changes of the encoder channels and turns them into two stores, record codes and
 * positions. RunDecode prepares the cursor and hands it to one of two passes: the plain one
 * records periods alone, the index one records pairs of count and period once a first index pulse
 * has ended. PublishRecords must follow, as it sets the count and the m_published flag on which
 * the report and progress answers depend. Both passes open with a leading record at the range
 * start, so a capture without edges still has stores to publish.
 */
#include "plugins/dec_qei/cJxQEIAnalysis.h"

#include "plugins/dec_qei/QeiSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

using namespace Qei;

namespace {

constexpr int kBatch = 128;

// A period as its record code: a period that would read as a count record is held at the largest.
uint32_t periodCode(int64_t samples)
{
    // For example, 3,000,000,000 samples are stored as 2,147,483,647.
    return uint32_t(std::min<int64_t>(samples, kMaxPeriod));
}

// The decode's progress: (position - start) / step with step = ((end - start) / 1000) x 2, the
// decode filling 0 to 500; nothing when the step is 0.
std::unique_ptr<ProgressGate> decodeProgress(_PLUGINCFG *cfg, int64_t start, int64_t end)
{
    // The integer division makes ranges under 1000 samples yield 0, hence no gate; 1,000,000
    // samples give a step of 2000, and the end lands on 500.
    const int64_t step = ((end - start) / 1000) * 2;
    if (step <= 0)
        return nullptr;
    return std::make_unique<ProgressGate>(cfg, start, 1, step, 0, 1000);
}

} // namespace

bool cJxQEIAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    // Cleared before the first early return, so a refused decode can't pass for a published one.
    m_published = false;
    if (DataCheckRefuses(this, cfg))
        return false;
    SampleCursor cursor;
    ResetStores();
    const SampleRange range = Range(cfg);
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    // The index channel is added in plain mode too; the plain pass skips changes that leave A and
    // B as they were.
    for (int input : {kA, kB, kIndex})
        cursor.AddChannel(cfg->iChannelMap[input]);
    // The host looks at the cursor once more before the walk.
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, &cursor, 1) & 1))
        return false;
    if (!ChannelUsable(cfg, cfg->iChannelMap[kA]) || !ChannelUsable(cfg, cfg->iChannelMap[kB]))
        return false;
    // The passes use end for the progress step alone; the cursor, set up with the range, decides
    // where the walk stops.
    const int64_t start = cursor.RangeStart(), end = std::max(cursor.RangeEnd(), start);
    return IndexMode(cfg) ? indexPass(cfg, cursor, start, end) : plainPass(cfg, cursor, start, end);
}

bool cJxQEIAnalysis::plainPass(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t start, int64_t end)
{
    Positions().Append(start);
    Codes().Append(uint32_t(kLeading));
    uint8_t word[16] = {};
    const int32_t ca = cfg->iChannelMap[kA], cb = cfg->iChannelMap[kB];
    if (!cursor.Seek(start, word))
        return true;
    bool a = ChannelBit(ca).In(word), b = ChannelBit(cb).In(word);
    const ChangeBit aBit(ca), bBit(cb);
    const std::unique_ptr<ProgressGate> progress = decodeProgress(cfg, start, end);
    int64_t previous = 0, last = 0;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // Asked once per batch, so a stop takes effect after at most 128 further changes.
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool na = aBit.In(c), nb = bBit.In(c);
            if (na == a && nb == b)
                continue;
            a = na;
            b = nb;
            const int64_t p = c.position;
            // 0 means no edge yet: the first edge only starts the measurement, because the time
            // from the range start to it is no full period.
            if (previous != 0) {
                const int64_t d = p - previous;
                // Drops glitches: after a period of 1000 samples, one of 100 is ignored and one of
                // 101 kept. The next period is still measured from the dropped edge, since
                // previous moves on regardless.
                if (d > 1 && d > last / 10) {
                    Positions().Append(p);
                    Codes().Append(periodCode(d));
                    last = d;
                }
            }
            previous = p;
        }
        if (progress)
            progress->At(batch[n - 1].position);
    }
    return true;
}

bool cJxQEIAnalysis::indexPass(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t start, int64_t end)
{
    Positions().Append(start);
    Codes().Append(uint32_t(kLeading));
    int64_t lastPosition = start;
    const auto position = [&](int64_t p) {
        Positions().Append(p);
        lastPosition = p;
    };
    uint8_t word[16] = {};
    const int32_t ca = cfg->iChannelMap[kA], cb = cfg->iChannelMap[kB], ci = cfg->iChannelMap[kIndex];
    if (!cursor.Seek(start, word))
        return true;
    bool a = ChannelBit(ca).In(word), b = ChannelBit(cb).In(word), index = ChannelBit(ci).In(word);
    const ChangeBit aBit(ca), bBit(cb), iBit(ci);
    // With an active-low pulse 0 degrees begins at its rising edge.
    const bool activeLow = cfg->wDecoderFlags & kActiveLow;
    const std::unique_ptr<ProgressGate> progress = decodeProgress(cfg, start, end);
    bool started = false, inside = false, after = false;
    int64_t count = 0, last = 0, previous = 0;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool na = aBit.In(c), nb = bBit.In(c), ni = iBit.In(c);
            const bool counted = na != a || nb != b;
            if (!counted && ni == index)
                continue;
            const int64_t p = c.position;
            // The index is handled before A and B, so an edge in the same sample as the pulse's
            // end is already judged against the new zero.
            if (ni != index) {
                const bool pulseStarts = activeLow ? !ni : ni;
                if (pulseStarts) {
                    inside = true;
                    after = false;
                    if (!started)
                        position(p);
                } else {
                    inside = false;
                    after = true;
                    count = 0;
                    // From here positions run two ahead of codes, so each later pair of codes
                    // falls on the positions where its interval began. After a first pulse seen
                    // whole, the codes are -1 and 0, and the positions are the range start, the
                    // pulse's start and its end twice.
                    if (!started) {
                        Codes().Append(uint32_t(kIndexPulse));
                        position(p);
                        position(p);
                        started = true;
                    }
                }
            }
            if (counted && started && (after || inside)) {
                int64_t period;
                uint32_t record;
                // Edges within a later pulse are all recorded at count 0, and the count isn't
                // advanced for them.
                if (inside) {
                    period = p - lastPosition;
                    record = kCount;
                } else {
                    // The pulse's own edge has already moved previous, so the first count is
                    // measured from the last recorded position instead. If that edge is dropped,
                    // count stays 0 and the next one is measured the same way.
                    period = count == 0 ? p - lastPosition : p - previous;
                    record = kCount + uint32_t(count + 1);
                }
                // The same glitch rule as in the plain pass; a dropped edge isn't counted either,
                // so the angle doesn't advance.
                if (period > 1 && period > last / 10) {
                    // Count first, then period: the label and the report rely on this order.
                    // Appending the position twice keeps the pair together at one place.
                    const uint32_t codes[2] = {record, periodCode(period)};
                    Codes().AppendEach(codes, 2);
                    position(p);
                    position(p);
                    last = period;
                    if (!inside)
                        ++count;
                }
            }
            previous = p;
            a = na;
            b = nb;
            index = ni;
        }
        if (progress)
            progress->At(batch[n - 1].position);
    }
    return true;
}

int64_t cJxQEIAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    m_published = false;
    m_count = 0;
    const int64_t codes = Codes().Count(), positions = Positions().Count();
    if (!decoded || codes == 0 || positions == 0)
        return 0;
    PublishStores(cfg);
    m_published = true;
    // A record needs a following position to end at. Plain mode with 5 codes and 5 positions
    // publishes 4; index mode with 6 codes and 8 positions publishes all 6. A lone leading record
    // gives 0, yet still counts as published.
    m_count = std::min(codes, positions - 1);
    return m_count;
}

// The record count is ignored, so a published decode with no records still gets its report when a
// name is set.
bool cJxQEIAnalysis::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return m_published && cfg->szReportName[0] != 0;
}

bool cJxQEIAnalysis::CompletesProgress(const _PLUGINCFG *, int64_t, bool) const
{
    return m_published;
}
