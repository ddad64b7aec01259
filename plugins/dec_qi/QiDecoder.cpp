/*
 * Decodes one channel's level changes into stored (type, value) records in two passes over the
 * range. The first pass collects the spacing of the opening changes, from which HalfBitPeriod
 * picks the half-bit length. The second measures each interval against that length, hunts the
 * preamble and feeds bits to bit(), which writes the records of a byte frame. After each stop bit
 * byteDone() moves the packet on from header to message to checksum and back to the hunt. The
 * framing steps share m_frame, and PublishRecords relies on the stores RunDecode has filled.
 */
#include "plugins/dec_qi/QiDecoder.h"

#include "plugins/dec_qi/QiPackets.h"
#include "plugins/dec_qi/QiSettings.h"

#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <vector>

using namespace Qi;

namespace {

constexpr int kMaxClusters = 50;
constexpr int kEstimateChanges = 20000;
// Used in place of the larger limit when u64Continue is nonzero.
constexpr int kQuietEstimateChanges = 100;

} // namespace

// Greedy clustering: an interval joins the first cluster whose mean is within a fifth of it, else
// opens a new one, and the mean of the fullest cluster is the result. Once all kMaxClusters are in
// use, an interval that fits none is dropped. For 250, 250, 500, 252 the clusters are 250 (three)
// and 500 (one), so the result is 250. Without a positive interval it is 0.
int32_t QiDecoder::HalfBitPeriod(const int64_t *intervals, int count)
{
    struct Cluster {
        int64_t mean, count;
    };
    Cluster clusters[kMaxClusters];
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const int64_t d = intervals[i];
        if (d <= 0)
            continue;
        for (int k = 0; k < kMaxClusters; ++k) {
            if (k == used) {
                clusters[used++] = {d, 1};
                break;
            }
            Cluster &c = clusters[k];
            // 0.8 < m / d < 1.2, in integers.
            if (5 * c.mean > 4 * d && 5 * c.mean < 6 * d) {
                c.mean = (c.count * c.mean + d) / (c.count + 1);
                ++c.count;
                break;
            }
        }
    }
    if (used == 0)
        return 0;
    // Stable, so that of equally full clusters the one opened first wins.
    std::stable_sort(clusters, clusters + used, [](const Cluster &a, const Cluster &b) { return a.count > b.count; });
    return int32_t(clusters[0].mean);
}

int64_t QiDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    const int64_t n = Codes().Count();
    if (n == 0 || n != Positions().Count())
        return 0;
    PublishStores(cfg);
    return n;
}

// The two-entry records all pass through here, which keeps m_lastIdle right for idle().
void QiDecoder::add(uint32_t type, uint32_t value, int64_t position)
{
    const uint32_t codes[2] = {type, value};
    AddRecords(codes, 2, position);
    m_lastIdle = type == kIdle;
}

void QiDecoder::idle(int64_t position)
{
    // Two Idle records never follow each other in the plug-in's own stores; an outside host's
    // streams cannot be looked back into, so there every Idle is written.
    if (m_lastIdle && !m_streams)
        return;
    add(kIdle, 0, position);
}

// f.bits is the index of the incoming bit: 0 start, 1 to 8 data, 9 parity, 10 stop. The data
// record waits for the parity bit, when the byte is whole, but carries the position of its first
// data bit.
bool QiDecoder::bit(uint32_t b, int64_t q)
{
    Frame &f = m_frame;
    const int32_t c = f.bits;
    if (c == 0) {
        f.buffer = 0;
        add(kStart, b, q);
    } else if (c <= 8) {
        f.buffer |= b << (c - 1);
        if (c == 1)
            f.bytePosition = q;
    } else if (c == 9) {
        f.buffer |= b << 8;
        const uint32_t data = f.buffer & 0xFF;
        // States 1 and 2 serve as the record type themselves. The checksum byte is compared while
        // xorSum still holds header and message only.
        const uint32_t type = f.state == 3 ? (data == f.xorSum ? kCheckSum : kCheckSumError) : uint32_t(f.state);
        add(type, data, f.bytePosition);
        // Counted over data and parity bit together: 1 when the ones are odd in number, as for
        // data 0x01 with parity bit 0, else 0.
        add(kParity, uint32_t(__builtin_popcount(f.buffer & 0x1FF) & 1), q);
    } else {
        add(kStop, b, q);
        f.bits = 0;
        return true;
    }
    ++f.bits;
    return false;
}

// Runs at the edge that ends the stop bit. The header starts the sum and sets the message length,
// which is at least 1, so state 2 has a byte to count down. The checksum byte ends the packet
// whether it matched or not.
void QiDecoder::byteDone(int64_t edge)
{
    Frame &f = m_frame;
    const uint32_t data = f.buffer & 0xFF;
    switch (f.state) {
    case 1:
        f.remaining = MessageLength(data);
        f.xorSum = data;
        f.state = 2;
        break;
    case 2:
        f.xorSum ^= data;
        if (--f.remaining <= 0)
            f.state = 3;
        break;
    default:
        f.xorSum = 0;
        f.state = 0;
        idle(edge);
        f.preamble = 0;
        f.preambleStart = -1;
        break;
    }
}

bool QiDecoder::RunDecode(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    m_cfg = cfg;
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    if (Codes().Count() != 0)
        ResetStores();
    m_detail = AdvancedDecode(cfg);
    m_lastIdle = false;
    m_frame = Frame{};

    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, Range(cfg), m_channel);
    uint8_t word[16] = {};

    // The half-bit period from the intervals between the first changes.
    {
        const int limit = cfg->u64Continue != 0 ? kQuietEstimateChanges : kEstimateChanges;
        std::vector<int64_t> intervals;
        intervals.reserve(size_t(limit));
        cursor.Seek(m_range.start, word);
        ChangeBatch batch(cursor);
        int64_t p = 0, previous = -1;
        const CursorChange *c = nullptr;
        for (int n = 0; n < limit && batch.Next(&p, &c); ++n) {
            if (previous >= 0)
                intervals.push_back(p - previous);
            previous = p;
        }
        m_half = HalfBitPeriod(intervals.data(), int(intervals.size()));
    }

    // Back to the start, since the estimate has moved the cursor on.
    cursor.Seek(m_range.start, word);
    ChangeBatch batch(cursor);
    ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 0);
    // 64-bit, so that products such as 17 * h do not overflow. With h = 250, an interval below 83
    // samples is a glitch, up to 425 a half bit, up to 1125 a full bit, and anything longer a gap.
    const int64_t h = m_half, third = h / 3;
    Frame &f = m_frame;
    idle(0);
    int64_t previous = m_range.start, p = 0, halfEdge = 0;
    bool consuming = false, completed = false; // a 1 bit's second half is being read
    const CursorChange *c = nullptr;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        // bit() has already taken the 1 at the end of its first half, so the second half is only
        // skipped here. If that 1 was the stop bit, byteDone() waits for this edge.
        if (consuming) {
            // The change at least h / 3 after the half-bit edge ends the 1 bit.
            if (p - halfEdge < third)
                continue;
            consuming = false;
            previous = p;
            if (completed) {
                completed = false;
                byteDone(p);
            }
            continue;
        }
        const int64_t d = p - previous;
        if (2 * d > 9 * h) {
            // A long gap: a partly received byte or packet is abandoned.
            idle(previous);
            f.state = 0;
            f.bits = 0;
            f.buffer = 0;
            f.xorSum = 0;
            f.preamble = 0;
            f.preambleStart = -1;
            previous = p;
            continue;
        }
        if (d < third)
            continue; // a glitch: the previous edge stays
        const bool one = 10 * d <= 17 * h;
        // In the hunt each half-bit interval counts by itself, two to a 1 bit. The first full-bit
        // interval after at least seven of them is the header's start bit; after fewer, the count
        // begins again.
        if (f.state == 0) {
            if (one) {
                if (f.preambleStart < 0)
                    f.preambleStart = previous;
                ++f.preamble;
            } else if (f.preamble > 6) {
                add(kPreamble, 0, f.preambleStart);
                f.state = 1;
                f.preamble = 0;
                f.preambleStart = -1;
                bit(0, previous);
            } else {
                f.preamble = 0;
                f.preambleStart = -1;
            }
            previous = p;
            continue;
        }
        const bool done = bit(one ? 1 : 0, previous);
        if (one) {
            consuming = true;
            halfEdge = p;
            completed = done;
        } else {
            previous = p;
            if (done)
                byteDone(p);
        }
    }
    PluginStoreProgress(cfg, 990);
    // The closing Idle is a single entry, so it needs one position more than there are codes; it
    // is added unless already there.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(m_range.end);
    Codes().Append(kIdle);
    return Codes().Count() == Positions().Count();
}
