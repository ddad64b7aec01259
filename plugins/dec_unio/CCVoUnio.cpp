#include "plugins/dec_unio/CCVoUnio.h"

#include "plugins/dec_unio/UnioSettings.h"

#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

using namespace Unio;

namespace Unio {

int CommandClass(uint8_t value)
{
    switch (value) {
    case 0x03:
    case 0x6C: return 1;
    case 0x05:
    case 0x06:
    case 0x6E: return 2;
    case 0x67:
    case 0x6D:
    case 0x91:
    case 0x96: return 3;
    default: return 0;
    }
}

} // namespace Unio

uint8_t UnioHalfBitsToByte(uint32_t code)
{
    uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (code & (1u << (2 * bit)))
            byte = uint8_t(byte | (1u << bit));
    return byte;
}

namespace {

// The header as half-bits after its low pulse: 0x55, MAK and the two high NoSAK halves, then the
// next byte starting low (20 half-bits) or high (21).
constexpr uint64_t kHeaderShort = 0x99997, kHeaderLong = 0x13332F;

// Whole microseconds of a sample count, without overflow.
int64_t microseconds(int64_t samples, uint64_t rate)
{
    if (rate == 0)
        return 0;
    const __int128 us = __int128(samples) * 1000000 / __int128(rate);
    return us > INT64_MAX ? INT64_MAX : us < INT64_MIN ? INT64_MIN : int64_t(us);
}

} // namespace

bool CCVoUnio::level(const uint8_t *word) const
{
    return ChannelBit(m_channel).In(word);
}

bool CCVoUnio::stopped() const
{
    return PluginStopRequested(m_cfg);
}

bool CCVoUnio::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // Emptied before the data check: a refused capture must not publish the last decode's records.
    ResetStores();
    m_pending.Clear();
    if (DataCheckRefuses(this, cfg)) {
        m_lastResult = false;
        return false;
    }
    m_range = Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, m_range.start, m_range.end);
    cursor.ClearChannels();
    m_channel = cfg->iChannelMap[0];
    m_bit = ChangeBit(m_channel);
    cursor.AddChannel(m_channel);
    m_h = 0;
    m_boundary = false;
    m_firstJunk = false;
    m_lastResult = decodeFrames(cursor);
    return m_lastResult;
}

int64_t CCVoUnio::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return n == 1 ? 0 : n - 1;
}

bool CCVoUnio::checkStartHeader(const int64_t *widths, bool *longForm)
{
    const int64_t h = *std::min_element(widths + 1, widths + 12);
    if (h <= 0)
        return false;
    uint64_t sequence = 0;
    int halves = 0;
    for (int i = 1; i < 12; ++i) {
        // Rounded, so that a pulse one sample short of two half-bits still counts two.
        const int64_t copies = int64_t(std::floor(double(widths[i]) / double(h) + 0.5));
        for (int64_t c = 0; c < copies; ++c) {
            if (++halves > 21)
                return false;
            sequence = sequence << 1 | (i % 2 == 1 ? 1u : 0u);
        }
    }
    if (sequence == kHeaderShort) {
        m_h = h;
        *longForm = false;
        return true;
    }
    if (sequence == kHeaderLong) {
        m_h = widths[1];
        *longForm = true;
        return true;
    }
    return false;
}

int64_t CCVoUnio::findStartHeader(ChangeBatch &batch, int64_t edge, bool *longForm)
{
    const uint64_t rate = m_cfg->u64SampleRate;
    // The line held the other level up to edge: the search meets edge as its first change.
    bool lvl = !m_now;
    int64_t widths[12], edges[12];
    int collected = 0;
    int64_t previous = -1, x = edge;
    bool standbyIsLast = false; // the newest code is a standby pulse this search made
    for (bool first = true; first || nextEdge(batch, &x); first = false) {
        if (stopped())
            return 0;
        const bool now = m_now;
        if (now == lvl)
            continue;
        lvl = now;
        if (m_boundary) {
            m_pending.AddPosition(x);
            m_boundary = false;
        }
        if (previous < 0) {
            previous = x;
            continue;
        }
        const int64_t w = x - previous;
        const int64_t us = microseconds(w, rate);
        if (us >= 600) {
            if (collected > 0 && !m_firstJunk) {
                // The first time: a standby pulse of this search becomes unknown, and the short
                // pulses after the first belong to the standby pulse that ends them.
                m_firstJunk = true;
                if (standbyIsLast) {
                    m_pending.DropLastCode();
                    m_pending.AddCode(kUnknown);
                }
                m_pending.AddCode(kUnknown);
                m_pending.AddPosition(edges[0]);
            } else if (collected > 0) {
                m_pending.AddCode(kUnknown);
                m_pending.AddPosition(previous);
            }
            m_pending.AddCode(kStandby);
            m_pending.AddPosition(x);
            standbyIsLast = true;
            collected = 0;
        } else if (us > 155) {
            m_pending.AddCode(kUnknown);
            m_pending.AddPosition(x);
            standbyIsLast = false;
            collected = 0;
        } else {
            widths[collected] = w;
            edges[collected] = x;
            if (++collected == 12) {
                if (checkStartHeader(widths, longForm)) {
                    // In the long form the last pulse runs one half-bit into the next byte.
                    const int64_t extra = *longForm ? m_h : 0;
                    m_pending.AddCode(kStartHeader);
                    m_pending.AddPosition(edges[9]);
                    m_pending.AddCode(kMak);
                    m_pending.AddPosition(edges[11] - 2 * m_h - extra);
                    m_pending.AddCode(kNoSak);
                    m_pending.AddPosition(x - extra);
                    return x;
                }
                m_pending.AddCode(kUnknown);
                m_pending.AddPosition(x);
                standbyIsLast = false;
                collected = 0;
            }
        }
        previous = x;
        m_pending.Settle(Codes(), Positions());
    }
    return 0;
}

bool CCVoUnio::makEdgeInTime(SampleCursor &cursor, int64_t a0, int64_t a)
{
    if (a <= a0)
        return true;
    if (a0 < m_risingFrom)
        return makEdgeInTimeByWalk(cursor, a0, a);
    // The walk's rising edges after a0 in order, as the look-ahead would meet them. One it has not
    // reached yet lies after the edge being decoded, so after a: its ratio is above 1 and above
    // the limit, where the look-ahead stops in time (as it does at the capture's end).
    const double limit = 0.5 - InputTolerance(m_cfg);
    // The first kept edge after a0, from the newest back (a0 is a recent record's start).
    const uint64_t oldest = m_risingCount < kRisingKept ? 0 : m_risingCount - kRisingKept;
    uint64_t i = m_risingCount;
    while (i != oldest && m_rising[(i - 1) % kRisingKept] > a0)
        --i;
    for (int attempt = 0; attempt < 5 && i != m_risingCount; ++attempt, ++i) {
        const double ratio = double(m_rising[i % kRisingKept] - a0) / double(a - a0);
        if (ratio > 0.2 && ratio < limit)
            return false;
        if (ratio >= 0.2)
            break;
    }
    return true;
}

bool CCVoUnio::makEdgeInTimeByWalk(SampleCursor &cursor, int64_t a0, int64_t a)
{
    const double limit = 0.5 - InputTolerance(m_cfg);
    cursor.PushState();
    uint8_t word[16];
    cursor.Seek(a0, word);
    bool lvl = level(word);
    int64_t r = -1, x = 0;
    auto nextRising = [&] {
        while (cursor.NextChange(&x, word)) {
            const bool now = level(word);
            const bool rising = now && !lvl;
            lvl = now;
            if (rising)
                return x;
        }
        return int64_t(-1);
    };
    bool inTime = true;
    r = nextRising();
    for (int attempt = 0; attempt < 5 && r >= 0; ++attempt) {
        const double ratio = double(r - a0) / double(a - a0);
        if (ratio > 0.2 && ratio < limit) {
            inTime = false;
            break;
        }
        if (ratio >= 0.2)
            break;
        r = nextRising();
    }
    cursor.PopState();
    return inTime;
}

bool CCVoUnio::decodeFrames(SampleCursor &cursor)
{
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    const uint64_t rate = m_cfg->u64SampleRate;
    const double outLimit = 0.5 - OutputTolerance(m_cfg);
    const bool twelveBit = m_cfg->wDecoderFlags & kTwelveBit;
    auto &p = m_pending;
    auto finish = [&] {
        p.Flush(Codes(), Positions());
        return true;
    };
    // An acknowledge edge out of its place: unknown from there to the range end, and the pass ends.
    auto failAt = [&](int64_t at) {
        p.AddPosition(at);
        p.AddCode(kUnknown);
        p.AddPosition(last);
        p.AddCode(kUnknown);
        return finish();
    };

    cursor.Seek(first, m_word);
    bool lvl = level(m_word);
    p.AddPosition(first);
    p.AddCode(kUnknown);

    int64_t e = first, b = first, a = first, longLength = 0, resyncAt = 0;
    int k = 0;
    uint32_t s = 0;
    bool ackPhase = false, longMark = false, longInAck = false, frameEnd = false, ackJust = false;
    bool header = false, firstEdge = true, resync = false;
    Frame frame;
    // A realign to b before the edge e would seek to b, where the line holds the level of the
    // pulse that e ends (b lies inside it), and meet e again: the same edge is decoded again
    // from b, with no seek. A realign to e itself only takes e's level.
    bool again = false, now = lvl;
    auto realign = [&](int64_t at) {
        if (at < e)
            again = true;
        else
            lvl = now;
    };
    // The frame's end edge, met again after the next one (at the next change the walk seeks back
    // to just before it): that next change is held and comes back after it.
    bool resyncNext = false, resyncLevel = false;
    m_held = false;

    m_risingCount = 0;
    m_risingFrom = first;
    m_risingLast = INT64_MIN;
    ChangeBatch batch(cursor);
    // The progress by a gate: no 128-bit division at every change.
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    for (;;) {
        if (again) {
            again = false;
        } else {
            if (!nextEdge(batch, &e))
                break;
            now = m_now;
        }
        if (stopped())
            break;
        progress.At(e);
        if (resync && resyncAt < e) {
            resync = false;
            if (resyncNext) {
                m_held = true;
                m_heldAt = e;
                m_heldLevel = now;
                e = resyncAt;
                now = resyncLevel;
                lvl = !resyncLevel;
            } else {
                cursor.Seek(resyncAt - 1, m_word);
                batch.Clear();
                m_held = false;
                lvl = level(m_word);
                if (!nextEdge(batch, &e))
                    break;
                now = m_now;
            }
        }
        if (now == lvl)
            continue;
        if (firstEdge) {
            p.AddPosition(e);
            firstEdge = false;
        }
        if (!header) {
            bool longForm = false;
            m_now = now;
            const int64_t resume = findStartHeader(batch, e, &longForm);
            if (resume == 0)
                break;
            b = resume;
            header = true;
            lvl = now = m_now;
            // The long form's last pulse held the next byte's first (high) half-bit.
            k = longForm ? 1 : 0;
            s = longForm ? 2 : 0;
            ackPhase = false;
            p.Settle(Codes(), Positions());
            continue;
        }

        const int64_t h = m_h;
        const int64_t w = e - b;
        int n = 0;
        if (w != 0)
            n = int(std::floor((double(w) / double(h) * 10 + 5) / 10));
        const bool longPulse = n > 3;
        if (longPulse) {
            longLength = n;
            if (ackPhase) {
                longInAck = true;
                if (k == 0)
                    longMark = true;
                n = 4 - k;
            } else {
                n = 16 - k;
                longMark = true;
            }
        }
        const int counted = n;
        k += n;
        for (int i = 0; i < n; ++i)
            s = (s | (lvl ? 1u : 0u)) << 1;

        bool realigned = false;
        if (ackPhase && k >= 4) {
            const uint32_t pattern = (s >> (k - 3)) & 0xF;
            // A long pulse ends the acknowledge where its counted half-bits end, not at its edge.
            const int64_t end = longPulse ? b + int64_t(counted) * h : e;
            const int64_t ackEnd = end - int64_t(k - 4) * h;
            switch (pattern) {
            case 0x5: // MAK, SAK
                if (longMark) {
                    p.AddCode(kHold);
                    p.AddPosition(e - (longLength - 1) * h);
                }
                if (!makEdgeInTime(cursor, p.LastPosition(), a))
                    return failAt(a);
                p.AddCode(kMak);
                p.AddPosition(a);
                if (ackEnd > a && double(b - a) / double(ackEnd - a) < outLimit)
                    return failAt(ackEnd);
                p.AddCode(kSak);
                break;
            case 0x7: // MAK, NoSAK
                p.AddCode(kMak);
                p.AddPosition(end - int64_t(k - 2) * h);
                p.AddCode(kNoSak);
                break;
            case 0x9: // NoMAK, SAK: the frame ends
                p.AddCode(kNoMak);
                p.AddPosition(b - h);
                p.AddCode(kSak);
                frameEnd = true;
                break;
            case 0xB: // NoMAK, NoSAK
                p.AddCode(kNoMak);
                p.AddPosition(end - int64_t(k - 2) * h);
                p.AddCode(kNoSak);
                break;
            default:
                p.AddCode(kUnknown);
                p.AddPosition(e);
                p.AddCode(kUnknown);
                return finish();
            }
            ackJust = true;
            p.AddPosition(longInAck ? b + h : ackEnd);
            if (k > 4) {
                const double q = double(e - a) / double(h);
                if (q >= 2.5 || q < 1.5) {
                    b = ackEnd;
                } else {
                    p.DropLastPosition();
                    p.AddPosition(e);
                    b = e;
                }
                realign(b);
                realigned = true;
            }
            k = 0;
            s = 0;
            ackPhase = false;
            // A long pulse counts for the acknowledge it ended in, not for the bytes after it.
            longMark = longInAck = false;
            if (frameEnd) {
                frame = Frame{false, false, false, false, false, frame.commandClass};
                const int64_t idle = microseconds(e - b, rate);
                p.AddCode(idle >= 600 ? kStandby : kUnknown);
                resyncAt = e;
                ackJust = false;
                resync = true;
                // Not realigned: the next change is met, then this edge again.
                resyncNext = !again;
                resyncLevel = now;
                m_boundary = true;
                header = false;
                frameEnd = false;
            }
        } else if (!ackPhase && k >= 16) {
            const uint32_t p16 = (s >> (k - 15)) & 0xFFFF;
            const int64_t next = e - int64_t(k - 16) * h;
            bool record = true;
            uint32_t code = kUnknown;
            if (!frame.device) {
                if (twelveBit && !frame.family) {
                    code = kFamily | p16;
                    frame.family = true;
                } else {
                    code = kDevice | p16;
                    frame.device = true;
                }
            } else if (!frame.command) {
                const uint8_t value = UnioHalfBitsToByte(p16);
                // A byte that is no command leaves the frame's bytes to be read as data.
                frame.commandClass = CommandClass(value);
                code = frame.commandClass ? value : kUnknown;
                frame.command = true;
            } else if (frame.commandClass == 1) {
                if (!frame.addressHigh) {
                    code = kAddressHigh | p16;
                    frame.addressHigh = true;
                } else if (!frame.addressLow) {
                    code = kAddressLow | p16;
                    frame.addressLow = true;
                } else {
                    code = kData | p16;
                }
            } else if (frame.commandClass == 3) {
                record = false;
                frameEnd = true;
            } else {
                code = kData | p16;
            }
            const bool held = k == 16 && longMark;
            if (record) {
                p.AddCode(code);
                // A held line: the byte ends with its last half-bit, the hold runs to this edge.
                p.AddPosition(held ? std::min(e, b + int64_t(counted) * h) : next);
            }
            ackPhase = true;
            ackJust = false;
            if (k > 16 && !longMark) {
                b = next;
                realign(b);
                realigned = true;
            } else if (held) {
                p.AddCode(kHold);
                p.AddPosition(e);
                b = e - h;
            }
            longMark = false;
            k = 0;
            s = 0;
        }
        if (!realigned) {
            a = b;
            b = e;
            lvl = now;
        }
        p.Settle(Codes(), Positions());
    }

    if (stopped()) {
        // Only what reached the stores stays, cut so that every code has its start and end.
        p.Withdraw(Codes(), Positions());
        while (Codes().Count() > 0 && Codes().Count() > Positions().Count() - 1)
            Codes().DropLast();
        while (Positions().Count() > Codes().Count() + 1)
            Positions().DropLast();
        return false;
    }
    if (k > 0) {
        if (ackPhase && k == 3 && !ackJust) {
            // The line stayed high after a final NoMAK and the SAK's low half.
            p.AddCode(kNoMak);
            p.AddPosition(b - m_h);
            p.AddCode(kSak);
            p.AddPosition(b + m_h);
            p.AddCode(kStandby);
        } else {
            p.AddCode(kUnknown);
            p.AddPosition(last);
        }
    }
    return finish();
}
