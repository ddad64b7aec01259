/*
 * Finds the line's unit width, then turns the edges of one channel into bit-layer steps whose
 * events become records. Decode checks the host's data and channel before decodeEdges goes over
 * the range twice with one cursor: estimateUnit measures the first intervals, then the walk starts
 * again from the range's start and feeds m_bits. Codes and positions pass through two separate
 * queues on their way to the stores, which PublishRecords hands over.
 */
#include "plugins/dec_cbus/VoCBUS.h"

#include "plugins/dec_cbus/CbusSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <vector>

using namespace Cbus;

namespace {

constexpr int kBatch = 128;

} // namespace

namespace Cbus {

int64_t UnitOfWidths(const int64_t *widths, int count)
{
    struct Cluster {
        // mean is the rounded running average that new widths are matched against; sum adds up the
        // widths times ten and is turned into the final average after the loop.
        int64_t count = 0, mean = 0, sum = 0;
    };
    Cluster c[8];
    for (int i = 0; i < count; ++i) {
        const int64_t w = widths[i];
        bool taken = false;
        // A width joins the first cluster whose mean it lies within 20 % of, or opens the first
        // free one. With mean 100 and count 1, a width of 110 fits (800 <= 1100 <= 1200) and moves
        // the mean to 105.
        for (int k = 0; k < 8 && !taken; ++k) {
            if (c[k].count == 0) {
                c[k] = {1, w, 10 * w};
                taken = true;
            } else if (8 * c[k].mean <= 10 * w && 10 * w <= 12 * c[k].mean) {
                const int64_t n = c[k].count + 1;
                c[k].mean = ((c[k].mean * c[k].count + w) * 10 / n + 5) / 10;
                c[k].count = n;
                c[k].sum += 10 * w;
                // Keeps the clusters in order of falling count, so that c[0] and c[1] end up as
                // the two most frequent.
                for (int j = k; j > 0 && c[j].count > c[j - 1].count; --j)
                    std::swap(c[j], c[j - 1]);
                taken = true;
            }
        }
        // All eight clusters are in use and none fits: the last one gives way, as no other has a
        // smaller count.
        if (!taken)
            c[7] = {1, w, 10 * w};
    }
    for (Cluster &k : c)
        if (k.count)
            k.sum = (k.sum / k.count + 5) / 10;
    // With a single cluster m1 stays 0, the smaller of the two is 0 and the result is 1. Averages
    // of 50 and 100 give 50, whichever is more frequent.
    const int64_t m0 = c[0].count ? c[0].sum : 0, m1 = c[1].count ? c[1].sum : 0;
    int64_t unit;
    if (10 * m0 < 6 * m1 && 10 * m0 > 4 * m1)
        unit = m0;
    else if (6 * m0 > 10 * m1 && 4 * m0 < 10 * m1)
        unit = m1;
    else
        unit = m0 < m1 ? m0 : m1;
    return unit > 0 ? unit : 1;
}

} // namespace Cbus

bool VoCBUS::Decode(_PLUGINCFG *cfg)
{
    if (!cfg)
        return false;
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_codeQueue.clear();
    m_positionQueue.clear();
    const int32_t channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, channel))
        return false;
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, Range(cfg), channel);
    decodeEdges(cursor);
    return true;
}

int64_t VoCBUS::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    return decoded ? Codes().Count() : 0;
}

int64_t VoCBUS::estimateUnit(SampleCursor &cursor)
{
    uint8_t word[16];
    cursor.Seek(m_range.start, word);
    const ChannelBit line(m_cfg->iChannelMap[0]);
    bool level = line.In(word);
    std::vector<int64_t> widths;
    widths.reserve(1000);
    // The stretch from the range's start to the first edge is not a whole interval, so measuring
    // begins at the second edge.
    int64_t previous = -1, at = 0;
    while (widths.size() < 1000 && cursor.NextChange(&at, word)) {
        const bool now = line.In(word);
        if (now == level)
            continue;
        level = now;
        if (previous >= 0)
            widths.push_back(at - previous);
        previous = at;
    }
    return UnitOfWidths(widths.data(), int(widths.size()));
}

void VoCBUS::decodeEdges(SampleCursor &cursor)
{
    m_state = 0;
    m_pending = 0;
    Codes().Append(kIdle);
    Positions().Append(0);
    m_bits.Reset();
    m_bits.unit = estimateUnit(cursor);
    m_bits.rate = m_cfg->u64SampleRate;
    uint8_t word[16];
    // estimateUnit has moved the cursor on, so the walk has to seek back to the start.
    cursor.Seek(m_range.start, word);
    const ChannelBit line(m_cfg->iChannelMap[0]);
    const ChangeBit lineBit(m_cfg->iChannelMap[0]);
    bool level = line.In(word);
    int64_t previous = m_range.start;
    uint32_t steps = 0;
    CursorChange batch[kBatch];
    bool running = true;
    for (int n; running && (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int k = 0; k < n; ++k) {
            const int64_t at = batch[k].position;
            const bool now = lineBit.In(batch[k]);
            if (now == level)
                continue; // the capture's last run, reported as it is
            level = now;
            // Asked at every 1024th edge; a false answer ends the walk, but what is pending or
            // queued is still written below.
            if ((++steps & 0x3FF) == 0 && !UpdateProgress(m_cfg, m_range.start, m_range.end, at, 0)) {
                running = false;
                break;
            }
            // now is the level after the edge; the interval handed to Step had the opposite one.
            m_bits.lineLow = !now;
            const uint32_t event = m_bits.Step(previous, at);
            if (event != kEvNone) {
                switch (event) {
                case kEvArbSink:
                case kEvArbSource: emitArbitration(event); break;
                case kEvCharacter: m_state = dispatchCharacter(m_state, m_bits.shift); break;
                case kEvWake: emitPulse(kWake); break;
                case kEvDiscovery: emitPulse(kDiscovery); break;
                case kEvError: emitError(); break;
                default: break;
                }
            }
            previous = at;
            // The newest records stay in the queues, where an error may still merge with them.
            if (m_positionQueue.size() >= 20) {
                Positions().Append(m_positionQueue.front());
                m_positionQueue.pop_front();
            }
            if (m_codeQueue.size() >= 20) {
                Codes().Append(m_codeQueue.front());
                m_codeQueue.pop_front();
            }
        }
    }
    // A transfer still undecided at the end goes out in its plain reading, before the queues are
    // drained, so that codes it queues are still written.
    for (int i = 0; i < m_pending; ++i)
        emitItem(m_rows[kPlainRow][i]);
    m_pending = 0;
    for (int64_t p : m_positionQueue)
        Positions().Append(p);
    for (uint32_t c : m_codeQueue)
        Codes().Append(c);
    m_positionQueue.clear();
    m_codeQueue.clear();
}
