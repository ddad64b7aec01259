/*
 * Decodes a clock line (SVC) with two data lines (SVD and SVT) into two sets of records. Decode
 * turns the settings into channels, a sample range and clock limits, then walk goes through the
 * level changes, checks each clock edge and steps one state machine per data line. Their findings
 * wait in two event lists, from which mergeEvents writes a combined stream in time order and a
 * display stream of the one chosen line. The limits must be set before walk, and PublishRecords
 * may only follow a decode that succeeded.
 */
#include "plugins/dec_duz3/Duz3Decoder.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>

using namespace Duz3;

namespace {

// Changes are fetched in groups of this size, and progress and stop requests are handled once per
// group.
constexpr int kBatch = 128;

// A duration in samples as the clock check takes it: nanoseconds in binary64.
double nsOf(int64_t samples, uint64_t rate)
{
    // The rate must not be zero; Decode tests it before any limit is computed.
    return double(samples) * 1000000000.0 / double(rate);
}

// The least sample count whose nanoseconds reach `bound`, or the greatest that stays within it:
// the comparisons of the check, found once per pass (the conversion rises with the count).
int64_t leastReaching(double bound, uint64_t rate)
{
    // A binary search over 0 to 2^62, with the midpoint formed from the difference so that the sum
    // can't overflow. At 200 MHz a sample is 5 ns, so a bound of 16 ns gives 4: three samples are
    // 15 ns, four are 20 ns.
    int64_t lo = 0, hi = int64_t(1) << 62;
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (nsOf(mid, rate) >= bound)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
int64_t greatestWithin(double bound, uint64_t rate)
{
    // The first count beyond the bound, less one, so the bound itself still counts: at 200 MHz 360
    // ns gives 73 - 1 = 72.
    return leastReaching(std::nextafter(bound, INFINITY), rate) - 1;
}

} // namespace

// A 3-bit shift register for x^3 + x + 1, starting at zero, with one message bit in the low bit of
// each array element. A single 1 gives 011; a 0 after it shifts that to 110. No bits give 0.
uint32_t Duz3::Crc3Of(const uint8_t *bits, int count)
{
    unsigned r2 = 0, r1 = 0, r0 = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned f = (bits[i] & 1u) ^ r2;
        // The order matters: r2 takes the old r1 and r1 the old r0, before either source is
        // overwritten.
        r2 = r1;
        r1 = r0 ^ f;
        r0 = f;
    }
    return r2 << 2 | r1 << 1 | r0;
}

bool Duz3::Crc3(const uint8_t *bits, int count, uint32_t received)
{
    return Crc3Of(bits, count) == (received & 7u);
}

// Each data line has its own CRC buffer, since both lines are stepped on the same clock edges and
// their packets can overlap.
Duz3Decoder::Duz3Decoder() : m_svdCrc(new CrcBuffer), m_svtCrc(new CrcBuffer) {}

// The stores release themselves; one bound to an outside host's stream is left to the host.
Duz3Decoder::~Duz3Decoder() = default;

// Stream slots 0 and 1 carry the combined positions and codes, 3 and 4 those of the displayed
// line. Positions come before codes in both pairs.
void Duz3Decoder::BindHostStreams(const HostStreams *streams)
{
    m_combinedPositions.BindHostStream(streams, 0);
    m_combinedCodes.BindHostStream(streams, 1);
    Positions().BindHostStream(streams, 3);
    Codes().BindHostStream(streams, 4);
}

// A refused or stopped decode publishes nothing and returns 0. Otherwise the combined stores are
// finished first, and the result counts the displayed records, not the combined ones.
int64_t Duz3Decoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    m_combinedCodes.Finish();
    m_combinedPositions.Finish();
    PublishStores(cfg);
    return Positions().Count();
}

// Needs displayed records, combined records and a report file name; lacking one of them there is
// no report.
bool Duz3Decoder::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && m_combinedPositions.Count() != 0 && cfg->szReportName[0] != 0;
}

bool Duz3Decoder::CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const
{
    return records != 0 && !PluginStopRequested(cfg);
}

// A direction of 0 means no edge yet, which keeps checkClock from passing a period made of these
// starting values. The data levels kept per edge are not touched, so walk fills them itself.
void Duz3Decoder::History::Reset(int lvl, int64_t pos)
{
    for (int i = 0; i < 3; ++i) {
        level[i] = lvl;
        position[i] = pos;
        direction[i] = 0;
    }
}

// Entry 0 is the newest. Copying runs from the oldest entry down, so no value is overwritten
// before it has been moved.
void Duz3Decoder::History::Shift(int lvl, int64_t pos, int svd, int svt)
{
    for (int i = 2; i > 0; --i) {
        level[i] = level[i - 1];
        position[i] = position[i - 1];
        direction[i] = direction[i - 1];
        svdAt[i] = svdAt[i - 1];
        svtAt[i] = svtAt[i - 1];
    }
    // Must come before the level is replaced, as it needs the previous one: +1 is a rising edge,
    // -1 a falling one.
    direction[0] = lvl - level[0];
    level[0] = lvl;
    position[0] = pos;
    svdAt[0] = svd;
    svtAt[0] = svt;
}

bool Duz3Decoder::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // The settings are read from the configuration here; the channel numbers and flags used below
    // come from this step.
    m_settings.Build(cfg);
    LoadScaleTable(m_settings.SettingsVersion(), &m_settings.ScaleTable(), nullptr);
    if (DataCheckRefuses(nullptr, cfg))
        return false;
    // The markers are read inside the capture: a host may leave any value in them.
    const int from = m_settings.RangeFrom();
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, rule);
    m_first = range.start;
    m_last = range.end;
    m_markFrom = from == 0 ? 0 : SampleInfoWord(cfg, uint32_t(from));
    ResetStores();
    m_combinedCodes.Reset();
    m_combinedPositions.Reset();
    // Starting point of the repeat filters in mergeEvents, which drop an item whose code equals
    // the last one written.
    m_lastDisplayCode = m_lastCombinedCode = 0;
    m_svcChannel = m_settings.SvcChannel();
    m_svdChannel = m_settings.SvdChannel();
    m_svtChannel = m_settings.SvtChannel();
    m_rate = cfg->u64SampleRate;
    m_clockBypass = (cfg->dwSettings[6] & 1) != 0;
    m_limits = ClockLimits();
    // The conversion divides by the rate, so no limits are computed for a rate of 0.
    if (m_rate != 0) {
        m_limits.valid = true;
        m_limits.periodMin = leastReaching(16.0, m_rate);
        m_limits.periodMax = greatestWithin(360.0, m_rate);
        // Stepping to the next binary64 value turns "at least" into "more than". At 200 MHz the
        // limits come to 4 to 72 samples for the period, and at least 2 and at most 120 for a high
        // or a low.
        m_limits.highMin = leastReaching(std::nextafter(5.6, INFINITY), m_rate);
        m_limits.lowMin = leastReaching(std::nextafter(9.6, INFINITY), m_rate);
        m_limits.phaseMax = greatestWithin(600.0, m_rate);
    }
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_svcChannel);
    cursor.AddChannel(m_svdChannel);
    cursor.AddChannel(m_svtChannel);
    return walk(cursor);
}

// Judges the last full clock period from the three newest edges. The bypass accepts any edge, even
// before three have been seen.
bool Duz3Decoder::checkClock(const History &h) const
{
    if (m_clockBypass)
        return true;
    if (!m_limits.valid || h.direction[0] == 0 || h.direction[1] == 0 || h.direction[2] == 0)
        return false;
    const int64_t period = h.position[0] - h.position[2];
    const int64_t first = h.position[1] - h.position[2], second = h.position[0] - h.position[1];
    // If the newest edge rises, the older span was the high one. Edges at 100 (up), 110 (down) and
    // 120 (up) give a period of 20, a high of 10 and a low of 10 samples.
    const int64_t high = h.direction[0] > 0 ? first : second;
    const int64_t low = h.direction[0] > 0 ? second : first;
    return period >= m_limits.periodMin && period <= m_limits.periodMax && high >= m_limits.highMin &&
           high <= m_limits.phaseMax && low >= m_limits.lowMin && low <= m_limits.phaseMax;
}

// True when the two newest edges have opposite directions and lie at least 2100 ns apart, which is
// 420 samples at 200 MHz.
bool Duz3Decoder::heldFor2100(const History &h) const
{
    if (h.direction[0] == 0 || h.direction[1] == 0 || h.direction[0] == h.direction[1] || m_rate == 0)
        return false;
    // In 64 bits the product would overflow beyond about 9.2 billion samples.
    const __int128 ns = __int128(h.position[0] - h.position[1]) * 1000000000 / m_rate;
    return ns >= 2100;
}

bool Duz3Decoder::walk(SampleCursor &cursor)
{
    m_svdEvent = Event();
    m_svtEvent = Event();
    // The state numbers are disjoint: SVD uses 0 to 15 and SVT 16 to 31. The lowest of each is the
    // idle state, and the highest is entered when a bad clock breaks off a packet.
    m_svdState = 0;
    m_svtState = 16;
    m_lastSvtEnd = 16;
    m_lastCommand = 0;
    m_lastGlobal = -1;
    m_vidsel = m_adrsel = false;
    m_ackWindow.Close();
    m_tlmWindow.Close();
    m_idleWindow.Close();
    m_initWindow.Close();
    m_svdComplete = m_svtComplete = true;
    m_svdStarted = m_svtStarted = m_svdIdle = m_svtIdle = m_headerSeen = m_initPending = false;
    m_vrType = 0;
    m_firstHeader = m_currentHeader = -1;
    m_brokenPosition = -1;
    m_ackCheck = m_settings.Flag(Duz3Settings::kAckWaitCheck);
    m_tlmCheck = m_settings.Flag(Duz3Settings::kTlmWaitCheck);
    m_initCheck = m_settings.Flag(Duz3Settings::kInitCheck);
    m_initThreshold = 0;
    // The choice counts steps of 100 ns from 400 ns: choice 0 at 200 MHz gives 80 samples. The
    // wide type keeps the product from overflowing.
    if (m_initCheck)
        m_initThreshold =
            int64_t(__int128(m_rate) * ((m_settings.SvcTimeoutChoice() + 4) * 100) / 1000000000);
    m_targetInForce = m_settings.TargetCountEnable() ? m_settings.TargetCount() : 0;
    m_showSvd = m_settings.SvdShown();

    m_crcInUse = m_settings.Flag(Duz3Settings::kCrcAutoDetect) ? detectCrc(cursor)
                                                               : m_settings.Flag(Duz3Settings::kCrcVerify);
    // A stop during the CRC detection ends the pass before anything is recorded.
    if (PluginStopRequested(m_cfg))
        return false;

    uint8_t word[16] = {};
    // The detection is given the same cursor, so it is positioned anew before the starting levels
    // are read.
    cursor.Seek(0, word);
    const ChannelBit svcBit(m_svcChannel), svdBit(m_svdChannel), svtBit(m_svtChannel);
    const int svc = svcBit.In(word), svd = svdBit.In(word), svt = svtBit.In(word);
    m_svc.Reset(svc, m_markFrom);
    m_svd.Reset(svd, m_markFrom);
    m_svt.Reset(svt, m_markFrom);
    for (int i = 0; i < 3; ++i) {
        m_svc.svdAt[i] = svd;
        m_svc.svtAt[i] = svt;
    }
    m_svdCrc->count = m_svtCrc->count = 0;
    m_svdList.Clear();
    m_svtList.Clear();
    // Both lines open with an idle item at the start of the range.
    svdAppend(m_first, kSvdIdle);
    svtAppend(m_first, kSvtIdle);

    const ChangeBit c_svc(m_svcChannel), c_svd(m_svdChannel), c_svt(m_svtChannel);
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int lsvc = c_svc.In(c), lsvd = c_svd.In(c), lsvt = c_svt.In(c);
            // The data lines are handled before the clock, and the clock edge stores their new
            // levels. A data change in the same sample as a clock edge therefore counts with its
            // new value.
            if (lsvd != m_svd.level[0])
                m_svd.Shift(lsvd, c.position, 0, 0);
            if (lsvt != m_svt.level[0])
                m_svt.Shift(lsvt, c.position, 0, 0);
            if (lsvc != m_svc.level[0]) {
                m_svc.Shift(lsvc, c.position, lsvd, lsvt);
                if (checkClock(m_svc)) {
                    // A bit is used two edges late, once its whole period has passed the check.
                    // With edges up at 100, down at 110 and up at 120, the levels stored at 100
                    // are stepped when 120 arrives. With a falling edge as the newest the check
                    // runs too, but no bit is taken.
                    if (m_svc.direction[2] > 0) {
                        const int64_t edge = m_svc.position[2];
                        // Windows first, so that the two state machines see counts that include
                        // this edge.
                        updateWindows(edge);
                        stepSvd(edge, m_svc.svdAt[2]);
                        stepSvt(edge, m_svc.svtAt[2]);
                    }
                } else {
                    invalidClock();
                }
            }
            mergeEvents();
        }
        progress.At(batch[n - 1].position);
    }
    if (PluginStopRequested(m_cfg))
        return false;

    endOfCapture();
    // With both lines marked complete, every call below removes one item. Without that,
    // mergeEvents could hold an item back and the loop would not end.
    m_svdComplete = m_svtComplete = true;
    while (!m_svdList.Empty() || !m_svtList.Empty())
        mergeEvents();
    // The closing idles are written directly, past the repeat filter, so both lines end at the
    // last sample of the range.
    m_combinedCodes.Append(kSvdIdle);
    m_combinedPositions.Append(m_last);
    m_combinedCodes.Append(kSvtIdle);
    m_combinedPositions.Append(m_last);
    AddRecord(m_showSvd ? uint32_t(kSvdIdle) : uint32_t(kSvtIdle), m_last);
    m_svdList.Clear();
    m_svtList.Clear();
    return true;
}

// An open window counts accepted rising edges and remembers the first; a closed one is cleared.
// The init window is opened here by the pending flag, not by a state machine.
void Duz3Decoder::updateWindows(int64_t edge)
{
    for (Window *w : {&m_ackWindow, &m_tlmWindow, &m_idleWindow}) {
        if (w->open) {
            ++w->count;
            if (w->first < 0)
                w->first = edge;
        } else {
            w->count = 0;
            w->first = -1;
        }
    }
    if (m_initCheck) {
        if (m_initPending) {
            m_initWindow.open = true;
            ++m_initWindow.count;
            if (m_initWindow.first < 0)
                m_initWindow.first = edge;
        } else {
            m_initWindow.Close();
        }
    }
}

// Breaks off what both lines were doing when a clock period fails the check. A cut packet becomes
// unknown from the start of its current event, or from the previous edge if no bits were gathered,
// and idle from the newest edge.
void Duz3Decoder::invalidClock()
{
    const int64_t p1 = m_svc.position[1], p0 = m_svc.position[0];
    // SVD side.
    {
        const int64_t u = m_svdEvent.bits > 0 ? m_svdEvent.position : p1;
        bool appended = false;
        // An event begun at 100 and broken by an edge at 900 gives unknown at 100 and idle at 900.
        // State 15 then keeps further bad edges from adding the same items again.
        if (m_svdState >= 1 && m_svdState <= 14) {
            svdAppend(u, kSvdUnknown);
            svdAppend(p0, kSvdIdle);
            m_svdState = 15;
            m_svdCrc->count = 0;
            appended = true;
        } else if (m_svdState == 0 && !m_svdIdle) {
            svdAppend(u, kSvdIdle);
            appended = true;
        }
        if (appended) {
            m_svdEvent = Event();
            m_svdIdle = true;
            m_svdStarted = false;
            m_svdComplete = true;
        }
    }
    // Unlike SVD, the pending SVT event is dropped here even if no item was added.
    if (m_svtState != 31) {
        const int64_t u = m_svtEvent.bits > 0 ? m_svtEvent.position : p1;
        if (m_svtState == 16) {
            if (!m_svtIdle)
                svtAppend(u, kSvtIdle);
        } else {
            svtAppend(u, kSvtUnknown);
            svtAppend(p0, kSvtIdle);
            m_svtState = 31;
            m_svtCrc->count = 0;
        }
        m_svtEvent = Event();
        m_svtIdle = true;
        m_svtStarted = false;
        m_svtComplete = true;
    }
    // A falling edge ends a high phase, so the span is the time the clock stayed high.
    if (m_svc.direction[0] < 0 && p0 - p1 >= m_initThreshold)
        m_initPending = true;
}

// Called after each change and removes at most one item. A line's head is used only while that
// line is marked complete.
void Duz3Decoder::mergeEvents()
{
    const bool svdHead = !m_svdList.Empty() && m_svdComplete;
    const bool svtHead = !m_svtList.Empty() && m_svtComplete;
    if (m_showSvd ? svdHead : svtHead) {
        const EventList &l = m_showSvd ? m_svdList : m_svtList;
        const Item &it = l.items[l.head];
        // The head may wait here over several calls until the other line allows its removal;
        // comparing with the last displayed code keeps it from being added twice.
        if (it.code != m_lastDisplayCode) {
            AddRecord(it.code, it.position);
            m_lastDisplayCode = it.code;
        }
    }
    EventList *take = nullptr;
    // The earlier position goes first, and on a tie SVD does. If only one line has an item, it
    // must wait while the other is incomplete, because that one may still deliver an earlier
    // position.
    if (svdHead && svtHead)
        take = m_svtList.items[m_svtList.head].position < m_svdList.items[m_svdList.head].position ? &m_svtList
                                                                                                    : &m_svdList;
    else if (svdHead && m_svtComplete)
        take = &m_svdList;
    else if (svtHead && m_svdComplete)
        take = &m_svtList;
    if (!take)
        return;
    const Item it = take->items[take->head];
    // Equal codes in a row become one record at the first position, but the item is removed all
    // the same.
    if (it.code != m_lastCombinedCode) {
        m_combinedCodes.Append(it.code);
        m_combinedPositions.Append(it.position);
        m_lastCombinedCode = it.code;
    }
    take->Pop();
}

// Closes what the last samples left open: gathered bits without an end become unknown from where
// they began.
void Duz3Decoder::endOfCapture()
{
    if (m_svdEvent.bits > 0)
        svdAppend(m_svdEvent.position, kSvdUnknown);
    if (m_svtEvent.bits > 0) {
        svtAppend(m_svtEvent.position, kSvtUnknown);
    } else if (m_tlmCheck && m_lastGlobal == 1) {
        const int64_t at = m_tlmWindow.open && m_tlmWindow.first >= 0 ? m_tlmWindow.first : m_svc.position[2];
        // Exactly 8 counted edges give idle; another count goes into the low 20 bits of the wait
        // code, so 5 edges give kSvtTlmWait | 5.
        svtAppend(at, m_tlmWindow.count == 8 ? kSvtIdle : (kSvtTlmWait | (uint32_t(m_tlmWindow.count) & 0xFFFFF)));
    } else if (m_idleWindow.open && !m_svtIdle && m_idleWindow.first >= 0) {
        svtAppend(m_idleWindow.first, kSvtIdle);
    }
    m_svdEvent = Event();
    m_svtEvent = Event();
}
