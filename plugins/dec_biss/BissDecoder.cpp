/*
 * Turns the edges of the MA clock and the SLO data line into two parallel lists of code words and
 * sample positions. Analysis calls Decode, which copies the settings, may run DetectDataLength as
 * a first pass over the capture, and then lets walk go through the changes. walk tracks the clock
 * period and hands one SLO bit per rising MA edge to stepSensorFrame, through schedule and
 * runPending when sampling is delayed. After the CRC the pause yields the CDM bit, which waits for
 * the next frame's CDS bit before both go to stepControlFrame.
 */
#include "plugins/dec_biss/BissDecoder.h"

#include "plugins/dec_biss/BissLabels.h"

#include "common/crc/CrcBiss.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

using namespace Biss;

namespace {

// A capture channel the host's sample words hold (and, when it says how many it offers, one of them).
bool channelUsable(const PluginSettingsV2 &s, int channel)
{
    // The limit of 128 matches the 16-byte sample word read in walk. A dwMaxCh of 0 means no
    // number was given, so only that limit applies.
    return channel >= 0 && channel < 128 && (s.dwMaxCh == 0 || uint32_t(channel) < s.dwMaxCh);
}

// The capture's last sample, never below 0, and marker position k (1 the trigger cursor, 2 to 6
// cursors A to E) read inside the capture: a host may leave a cursor anywhere.
int64_t captureEnd(const PluginSettingsV2 &s)
{
    return std::max<int64_t>(s.i64Marks[0], 0);
}

int64_t marker(const PluginSettingsV2 &s, int k)
{
    // clamp needs its lower bound not above its upper one, which the floor of 0 in captureEnd
    // guarantees.
    return std::clamp<int64_t>(s.i64Marks[k], 0, captureEnd(s));
}

// Changes are fetched in groups of up to 128, so the stop request and the progress are handled
// once per group instead of once per edge.
constexpr int kBatch = 128;

} // namespace

// Returns the number of records and hands out views of the two member lists, which the next call
// resets. If either view is null the result is 0.
int32_t cJxBiSSDecoder::Analysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    FillColumnWidths(*settings);
    m_codes.Reset();
    m_positions.Reset();
    // A failed decode may have written some records already. They are thrown away and replaced by
    // a single code 0 at position 0, so the lists are not left empty.
    if (!Decode(settings)) {
        m_codes.Reset();
        m_positions.Reset();
        m_codes.Append(0);
        m_positions.Append(0);
    }
    m_codes.Finish();
    m_positions.Finish();
    *codes = m_codes.View();
    *positions = m_positions.View();
    if (!*codes || !*positions)
        return 0;
    return int32_t(m_positions.Count());
}

void cJxBiSSDecoder::takeSnapshot(cJxBiSSSettings &s)
{
    // Comes first because the values below are read from the settings as Upgrade leaves them.
    s.Upgrade();
    Snapshot n;
    // The stored value is one less than the number of data words in a frame: 0 means one word. The
    // lower bound of 1 also covers negative values.
    n.dataChannels = std::max(s.DataChannels() + 1, 1);
    n.ma = s.Channel(0);
    n.slo = s.Channel(1);
    n.mode = s.Mode();
    // A data word holds at most 64 bits; a longer stored length reads as 64.
    n.framing = std::min(s.DataLength(), 64);
    n.autoLength = s.Auto();
    n.singleTurn = s.SingleTurnBits();
    n.alignment = s.Alignment();
    n.positionBits = s.PositionBits();
    n.multiTurn = s.MultiTurnBits();
    n.crcWidth = s.CrcWidth();
    n.poly = s.CrcPolynomial();
    n.init = s.CrcInitial();
    n.mask = s.CrcMask();
    n.combine = s.Combine();
    n.phase = s.SloPhase();
    n.cds = s.Protocol() == kBissC;
    n.rate = double(s.Raw().u64SampleRate);
    m_snap = n;
}

// Gives false when there is no usable data length, range or channel, when walk cannot read the
// capture, or when the two lists end up with different lengths. The detected length replaces the
// snapshot's framing before walk starts.
bool cJxBiSSDecoder::Decode(PluginSettingsV2 *settings)
{
    cJxBiSSSettings s(settings);
    takeSnapshot(s);
    Snapshot &n = m_snap;
    // Without a stored length, automatic mode starts from a full 64-bit word with everything above
    // the alignment bits as single turn, for example 52 bits at an alignment of 12. These values
    // remain in force if the detection finds nothing.
    if (n.framing < 1) {
        if (!n.autoLength)
            return false;
        n.framing = 64;
        n.positionBits = n.singleTurn = n.alignment > 63 ? 0 : 64 - n.alignment;
        n.multiTurn = 0;
    }
    // A fresh pass: every frame state and the clock tracking from the start.
    m_sensorForm = n.mode == kSingleCycle;
    m_controlForm = n.mode == kMasterView || n.mode == kSlaveView;
    m_slaveView = n.mode == kSlaveView;
    m_count = 0;
    m_lastPosition = 0;
    m_period = m_periods = m_lastReported = m_detectedPeriod = 0;
    m_historyNext = m_historyFill = 0;
    m_pendingFirst = m_pendingCount = 0;
    resetSensor();
    m_crcSeen = false;
    m_timeout = Timeout();
    m_cdmWaiting = false;
    m_cdm = 0;
    m_cdmAt = 0;
    resetControl();
    m_firstFrame = true;

    // Choice 0 (and the choices past cursor E, which name nothing) is the buffer's end: sample 0
    // as the start, the sample after the capture's last as the end. Cursors the wrong way round
    // name the same range.
    const int from = s.DecodeStart(), to = s.DecodeEnd();
    int64_t start = from >= 1 && from <= 6 ? marker(*settings, from) : 0;
    int64_t end = to >= 1 && to <= 6 ? marker(*settings, to) : captureEnd(*settings) + 1;
    if (end < start)
        std::swap(start, end);
    if (start >= end)
        return false;
    // Must precede any reading, because the channel numbers are used to pick bits out of the
    // sample word.
    if (!channelUsable(*settings, n.ma) || !channelUsable(*settings, n.slo))
        return false;
    if (n.autoLength && (n.mode == kSingleCycle || n.cds)) {
        const int length = DetectDataLength(start, end);
        if (length >= 1 && length <= 64) {
            n.framing = length;
            // The single-turn width is kept as far as it fits and the rest becomes multi-turn:
            // length 32 with alignment 4 and 18 single-turn bits gives 28 position bits, 18
            // single-turn and 10 multi-turn.
            n.positionBits = std::max(length - n.alignment, 0);
            n.singleTurn = std::min(n.singleTurn, n.positionBits);
            n.multiTurn = std::max(n.positionBits - n.singleTurn, 0);
            s.SetDetectedLength(length);
        } else {
            s.SetDetectedLength(0);
        }
    }
    if (!walk(start, end))
        return false;
    // A range without any frame still counts as decoded and gets one end record, so success never
    // means an empty list.
    if (m_count == 0)
        append(kEnd, 0);
    return m_codes.Count() == m_positions.Count();
}

// Goes through the changes of MA and SLO in order of position. At each change the SLO history is
// updated first, then the delayed samples due by then are run, and only then is a clock edge
// handled, so the frame states see their bits in sequence.
bool cJxBiSSDecoder::walk(int64_t start, int64_t end)
{
    if (!FwCursorOpen(start, end)) {
        FwCursorCloseAll();
        return false;
    }
    FwCursorClearChannels();
    FwCursorAddChannel(m_snap.ma);
    FwCursorAddChannel(m_snap.slo);
    FwSetProgressRange(0, 1000, end - start);
    uint8_t word[16] = {};
    if (!FwCursorSeek(&start, word)) {
        FwCursorClose();
        return false;
    }
    const ChannelBit maAt(m_snap.ma), sloAt0(m_snap.slo);
    int ma = maAt.In(word), slo = sloAt0.In(word);
    // The level at the start is entered as if it were a change, so that sloAt has an answer before
    // the first real SLO edge.
    historyAdd(start, slo);
    int64_t lastChange = start, lastRise = 0, last = start;
    bool riseKnown = false;
    const ChangeBit maBit(m_snap.ma), sloBit(m_snap.slo);
    CursorChange batch[kBatch];
    for (int count; (count = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break; // what was decoded so far is closed as after the last change
        for (int i = 0; i < count; ++i) {
            const CursorChange &c = batch[i];
            const int64_t p = c.position;
            const int nowMa = maBit.In(c), nowSlo = sloBit.In(c);
            if (nowSlo != slo) {
                historyAdd(p, nowSlo);
                slo = nowSlo;
            }
            // Runs after the history update, yet a sample due at 105 does not see an SLO change at
            // 110, since sloAt goes by position. A sample due exactly at 110 gets the new level.
            if (m_pendingCount)
                runPending(p);
            if (nowMa != ma) {
                timeoutStretch(ma, lastChange, p);
                // A level held for more than one and a half periods ends the pause after a frame:
                // with a period of 100, from 151 samples on. The level before this edge is the one
                // that decides the CDM bit.
                if (m_timeout.active && m_period > 0 && 2 * (p - lastChange) > 3 * m_period) {
                    m_timeout.longStretch = true;
                    m_timeout.longest = p - lastChange;
                    m_timeout.level = ma;
                }
                lastChange = p;
                // ma still holds the level before the change, so low here means a rising edge.
                if (!ma) {
                    const int64_t d = p - lastRise;
                    // Rising edges more than six periods apart belong to different frames. A frame
                    // still open is closed just behind its last clock edge, as incomplete, busy or
                    // timed out if its CRC was never completed.
                    if (riseKnown && m_period > 0 && d > 6 * m_period) {
                        // A new frame: the one before, if it did not finish, is closed.
                        if (m_sensor.state == 7 && !m_timeout.active) {
                            sensor(kEnd, lastRise + 1);
                            resetSensor();
                        } else if (m_sensor.state != 0 && m_sensor.state != 7) {
                            const int64_t at =
                                m_sensor.state == 3 && m_sensor.firstData > 0 ? m_sensor.firstData : lastRise + 1;
                            sensor(incompleteCode() | uint32_t(m_sensor.ackCount & 0xFF) << 8, at);
                            sensor(kEnd, lastRise + 1);
                            resetSensor();
                        }
                    } else if (riseKnown && (m_period == 0 || 2 * d < 3 * m_period)) {
                        m_period = m_period == 0 ? d : (3 * m_period + d) / 4;
                        ++m_periods;
                    }
                    lastRise = p;
                    riseKnown = true;
                    schedule(p);
                }
                ma = nowMa;
            }
            // Comes after schedule on purpose: without a delay, the edge that ends the pause is
            // still met by state 7 and ignored. Only then is the state reset, so the next edge can
            // begin a new frame.
            if (m_timeout.active && m_timeout.longStretch) {
                finishTimeout();
                if (m_sensor.state == 7)
                    resetSensor();
            }
            last = p;
        }
        FwUpdateProgress(last - start);
    }
    // No later change can alter SLO any more, so all samples still waiting are run with the last
    // known level.
    runPending(std::numeric_limits<int64_t>::max());
    // The last frame's pause was not ended by an edge, so the frame gets its end but no CDM
    // record, and that end lies no later than one sample past the last change.
    if (m_sensor.state == 7) {
        sensor(kEnd, std::min(m_timeout.cdmAt + std::max<int64_t>(m_period, 1), last + 1));
        resetSensor();
    } else if (m_sensor.state != 0) {
        const int64_t at = m_sensor.state == 3 && m_sensor.firstData > 0 ? m_sensor.firstData : last + 1;
        sensor(incompleteCode() | uint32_t(m_sensor.ackCount & 0xFF) << 8, at);
        sensor(kEnd, last + 2);
        resetSensor();
    } else if (m_timeout.active) {
        timeoutStretch(ma, lastChange, last + 1);
        finishTimeout();
    }
    FwCursorClose();
    return true;
}

// Takes the SLO bit for a clock edge. With a phase of 0 or less it is read at once, looking back
// in the history, and keeps the edge as its position; with a positive phase it waits in a ring of
// eight and is placed at the delayed time.
void cJxBiSSDecoder::schedule(int64_t edge)
{
    const int64_t time = edge + m_snap.phase;
    if (time <= edge) {
        stepSensorFrame(edge, sloAt(time));
    } else if (m_pendingCount == 8) {
        stepSensorFrame(edge, sloAt(edge));
    } else {
        m_pending[(m_pendingFirst + m_pendingCount) & 7] = time;
        ++m_pendingCount;
    }
}

void cJxBiSSDecoder::runPending(int64_t upTo)
{
    // The same phase is added to each rising edge, so the ring is in order of time and checking
    // its first entry is enough.
    while (m_pendingCount > 0 && m_pending[m_pendingFirst] <= upTo) {
        const int64_t time = m_pending[m_pendingFirst];
        m_pendingFirst = (m_pendingFirst + 1) & 7;
        --m_pendingCount;
        stepSensorFrame(time, sloAt(time));
    }
}

// Keeps positions strictly rising, which the code that writes several records at one spot relies
// on: if the last record is at 500, another one asked for at 500 goes to 501.
void cJxBiSSDecoder::append(uint32_t code, int64_t position)
{
    if (m_count > 0 && m_lastPosition >= position)
        position = m_lastPosition + 1;
    m_positions.Append(position);
    m_codes.Append(code);
    m_lastPosition = position;
    ++m_count;
}

// Spreads a 64-bit value over three codes of 16, 24 and 24 bits: 0x123456789ABCDEF0 becomes
// 0x1234, 0x56789A and 0xBCDEF0. The three share one position, the exception to the strictly
// rising order, so a reader can take them as one value. Outside the sensor form nothing is
// written.
void cJxBiSSDecoder::sensorTriple(uint32_t top, uint32_t middle, uint32_t low, uint64_t value, int64_t position)
{
    if (!m_sensorForm)
        return;
    if (m_count > 0 && m_lastPosition >= position)
        position = m_lastPosition + 1;
    const uint32_t codes[3] = {top | (uint32_t(value >> 48) & 0xFFFF), middle | (uint32_t(value >> 24) & 0xFFFFFF),
                               low | (uint32_t(value) & 0xFFFFFF)};
    m_codes.AppendEach(codes, 3);
    m_positions.AppendCopies(position, 3);
    m_lastPosition = position;
    m_count += 3;
}

void cJxBiSSDecoder::historyAdd(int64_t position, int level)
{
    m_history[m_historyNext] = {position, level};
    m_historyNext = (m_historyNext + 1) & 7;
    if (m_historyFill < 8)
        ++m_historyFill;
}

// Searches from the newest change back to the first one at or before the given time. Times older
// than all kept changes get the oldest known level, and an empty history reads as 1. The mask by 7
// also wraps negative indexes: -1 becomes 7.
int cJxBiSSDecoder::sloAt(int64_t time) const
{
    if (m_historyFill == 0)
        return 1;
    int oldest = 1;
    for (int k = 1; k <= m_historyFill; ++k) {
        const Level &e = m_history[(m_historyNext - k) & 7];
        if (e.position <= time)
            return e.level;
        oldest = e.level;
    }
    return oldest;
}

// Names the reason a frame did not finish. Before the first complete CRC, or with at most one
// acknowledge bit, it is just incomplete. Otherwise more than 40 microseconds of acknowledge is a
// timeout, at 100 MS/s more than 4000 samples, and anything shorter counts as busy.
uint32_t cJxBiSSDecoder::incompleteCode() const
{
    if (!m_crcSeen || m_sensor.ackCount <= 1)
        return kIncomplete;
    if (m_snap.rate > 0 && m_sensor.ackDuration > 0 && double(m_sensor.ackDuration) * 1e9 / m_snap.rate > 40000.0)
        return kTimeout;
    return kBusy;
}

// Advances the frame by one bit: 0 waits for SLO low, 1 counts acknowledge bits until the start
// bit, 2 takes CDS, 3 the data, 4 and 5 error and warning, 6 the CRC, and 7 waits for walk to end
// the frame.
void cJxBiSSDecoder::stepSensorFrame(int64_t position, int bit)
{
    Sensor &f = m_sensor;
    switch (f.state) {
    case 0:
        if (bit != 0)
            return;
        f.ackCount = 1;
        f.ackStart = position;
        // Written once per decode, ahead of the first frame. A period measured by the detection
        // pass also becomes the starting estimate, so the pause and gap tests in walk work from a
        // known clock.
        if (m_firstFrame) {
            m_firstFrame = false;
            append(kInformation, position);
            append(kEnd, position);
            if (m_detectedPeriod > 0) {
                m_period = m_lastReported = m_detectedPeriod;
                append(kClock | uint32_t(m_detectedPeriod & 0xFFFFFF), position);
                append(kEnd, position);
            }
        }
        sensor(kAck, position);
        f.state = 1;
        return;
    case 1:
        if (bit == 0) {
            ++f.ackCount;
            f.ackDuration = position - f.ackStart;
            return;
        }
        sensor(kStart, position);
        f.data = 0;
        f.bits = 0;
        if (m_snap.cds) {
            f.state = 2;
        } else {
            f.firstData = position + 1;
            f.state = 3;
        }
        return;
    case 2:
        sensor(kCds | uint32_t(bit), position);
        // The CDM bit from the pause before this frame and the CDS bit of this frame form one step
        // of the control frame. The first frame has no CDM waiting, so it makes no step.
        if (m_cdmWaiting) {
            m_cdmWaiting = false;
            stepControlFrame(m_cdm, bit, m_cdmAt);
        }
        f.firstData = position + 1;
        f.state = 3;
        return;
    case 3:
        if (f.bits == 0)
            f.firstData = position;
        // Multi-turn bits come first, so with 10 of them the bit with index 10 is the first
        // single-turn bit, and its position is kept for that label.
        if (m_snap.multiTurn > 0 && f.bits == m_snap.multiTurn)
            f.firstSingleTurn = position;
        f.data = f.data << 1 | uint64_t(bit);
        if (++f.bits >= m_snap.framing) {
            splitPosition();
            f.state = 4;
        }
        return;
    case 4:
        f.nE = bit;
        sensor(kError | uint32_t(bit), position);
        f.state = 5;
        return;
    case 5:
        f.nW = bit;
        sensor(kWarning | uint32_t(bit), position);
        f.crc = 0;
        f.crcBits = 0;
        f.state = 6;
        return;
    case 6: {
        if (f.crcBits == 0)
            f.crcAt = position;
        f.crc = (f.crc << 1 | uint32_t(bit)) & m_snap.mask;
        if (++f.crcBits < m_snap.crcWidth)
            return;
        // Set even when the CRC is wrong: it only records that a whole frame was seen, which
        // incompleteCode needs.
        m_crcSeen = true;
        const uint32_t expected =
            CrcBiss::SensorCrc(f.data, m_snap.framing, f.nE, f.nW, m_snap.crcWidth, m_snap.poly, m_snap.init);
        sensor(kCrc | (f.crc & 0xFF) | (f.crc != expected ? kCrcMismatch : 0), f.crcAt);
        // Further data words follow without a new acknowledge, start or CDS bit, so the state goes
        // back to 3 and only the fields of one word are cleared.
        if (++f.wordsDone < m_snap.dataChannels) {
            sensor(kWordBoundary, position + 1);
            f.data = 0;
            f.bits = 0;
            f.nE = f.nW = 0;
            f.crc = 0;
            f.crcBits = 0;
            f.firstData = f.firstSingleTurn = 0;
            f.state = 3;
            return;
        }
        const int64_t p = m_period > 0 ? m_period : 1;
        // Stop and CDM get computed places, one and two periods after the last CRC bit: with a
        // period of 100 and that bit at 5000, they are at 5100 and 5200.
        sensor(kStop, position + p);
        m_timeout = Timeout();
        m_timeout.active = true;
        m_timeout.cdmAt = position + 2 * p;
        m_timeout.lastCrc = position;
        f.state = 7;
        return;
    }
    default:
        return; // 7: the frame waits for its end
    }
}

// Drops the alignment bits at the low end and splits the rest. With 12 single-turn bits the
// multi-turn part is value >> 12 and the single-turn part value & 0xFFF. Widths of 64 are handled
// apart, because shifting a 64-bit value by 64 is undefined in C++.
void cJxBiSSDecoder::splitPosition()
{
    const Sensor &f = m_sensor;
    const uint64_t value = m_snap.alignment >= 64 ? 0 : f.data >> m_snap.alignment;
    if (m_snap.combine) {
        sensorTriple(kDataTop, kDataMiddle, kDataLow, value, f.firstData);
        return;
    }
    const int s = std::max(m_snap.singleTurn, 0);
    if (m_snap.multiTurn > 0)
        sensorTriple(kMultiTurnTop, kMultiTurnMiddle, kMultiTurnLow, s >= 64 ? 0 : value >> s, f.firstData);
    if (s > 0)
        sensorTriple(kSingleTurnTop, kSingleTurnMiddle, kSingleTurnLow,
                     s >= 64 ? value : value & ((uint64_t(1) << s) - 1),
                     m_snap.multiTurn > 0 ? f.firstSingleTurn : f.firstData);
}

void cJxBiSSDecoder::timeoutStretch(int oldLevel, int64_t from, int64_t to)
{
    if (!m_timeout.active || m_timeout.longStretch)
        return;
    // Time before the last CRC bit does not count, as that part of the stretch still belongs to
    // the frame's own clocking.
    const int64_t duration = to - std::max(from, m_timeout.lastCrc);
    if (duration > m_timeout.longest) {
        m_timeout.longest = duration;
        m_timeout.level = oldLevel;
    }
}

// The CDM bit is the inverse of the MA level held longest in the pause: low gives 1, high gives 0,
// and so does a pause without any measured stretch.
void cJxBiSSDecoder::finishTimeout()
{
    const int cdm = m_timeout.longest > 0 && m_timeout.level == 0 ? 1 : 0;
    const int64_t at = m_timeout.cdmAt;
    sensor(kCdm | uint32_t(cdm), at);
    if (m_snap.cds) {
        m_cdmWaiting = true;
        m_cdm = cdm;
        m_cdmAt = at;
    }
    // The clock is reported once 16 spacings have been averaged, and again only when it moves by
    // more than a tenth: after a report of 100, a period of 110 stays silent and 111 is written.
    if (m_period > 0 && m_periods >= 16 &&
        (m_lastReported == 0 || std::llabs(m_period - m_lastReported) * 10 > m_lastReported)) {
        m_lastReported = m_period;
        append(kClock | uint32_t(m_period & 0xFFFFFF), at + 1);
    }
    sensor(kEnd, at + (m_period > 0 ? m_period : 1));
    m_timeout.active = false;
}

// Collects the bits of a number of frames, then tries each data length and returns the one whose
// CRC fits best, or -1. As a second result it leaves the average clock spacing in
// m_detectedPeriod, even when no length is found.
int cJxBiSSDecoder::DetectDataLength(int64_t start, int64_t end)
{
    if (!FwCursorOpen(start, end)) {
        FwCursorCloseAll();
        return -1;
    }
    FwCursorClearChannels();
    FwCursorAddChannel(m_snap.ma);
    FwCursorAddChannel(m_snap.slo);
    uint8_t word[16] = {};
    if (!FwCursorSeek(&start, word)) {
        FwCursorClose();
        return -1;
    }
    const ChangeBit maBit(m_snap.ma), sloBit(m_snap.slo);
    int ma = ChannelBit(m_snap.ma).In(word);
    int64_t lastRise = 0, a = 0, m = 0, sum = 0, periods = 0;
    bool riseKnown = false, acked = false;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> bits;
    bits.reserve(kDetectBits);
    CursorChange batch[kBatch];
    bool full = false;
    for (int count; !full && (count = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break;
        for (int i = 0; i < count && !full; ++i) {
            const CursorChange &c = batch[i];
            const int nowMa = maBit.In(c);
            const bool rising = !ma && nowMa;
            ma = nowMa;
            if (!rising)
                continue;
            const int64_t p = c.position, d = p - lastRise;
            // A frame is stored only when a long gap follows it, so one cut off by the end of the
            // range is not used. Fewer than four bits are taken as no frame.
            if (riseKnown && a > 0 && d > 6 * a) {
                if (bits.size() >= 4) {
                    frames.push_back(bits);
                    full = frames.size() >= size_t(kDetectFrames);
                }
                bits.clear();
                acked = false;
            } else if (riseKnown) {
                // A spacing below half the shortest so far shows that the earlier ones were
                // pauses, so the averages start again. If the first spacing was 1000 and the next
                // is 100, only the 100 is kept.
                if (m == 0 || 2 * d < m) {
                    m = d;
                    sum = periods = a = 0;
                }
                // Only spacings less than 15 percent above the reference enter the average: with
                // 100, up to 114.
                if (a == 0 || 20 * d < 23 * m) {
                    a = a == 0 ? d : (3 * a + d) / 4;
                    sum += d;
                    ++periods;
                }
            }
            lastRise = p;
            riseKnown = true;
            const uint8_t slo = sloBit.In(c) ? 1 : 0;
            // The first low bit is the acknowledge and the first high bit after it the start bit,
            // so entry 0 of each stored frame is the start bit.
            if (!acked) {
                acked = slo == 0;
            } else if (bits.empty()) {
                if (slo)
                    bits.push_back(1);
            } else if (bits.size() < size_t(kDetectBits)) {
                bits.push_back(slo);
            }
        }
    }
    FwCursorClose();
    m_detectedPeriod = periods > 0 ? sum / periods : a;
    if (frames.size() <= 2)
        return -1;
    const int c = m_snap.cds ? 1 : 0, width = m_snap.crcWidth;
    int best = 0, winner = -1;
    for (int length = 1; length <= 62 && length + c + width + 3 <= kDetectBits; ++length) {
        // Counts the start bit, CDS if present, the data, error, warning and the CRC. With CDS and
        // length 32 the data are entries 2 to 33, error is 34, warning 35 and the CRC begins at
        // 36.
        const size_t need = size_t(length + c + width + 3);
        int tested = 0, matched = 0;
        for (const std::vector<uint8_t> &f : frames) {
            if (f.size() < need)
                continue;
            uint64_t data = 0;
            for (int k = c + 1; k <= c + length; ++k)
                data = data << 1 | f[size_t(k)];
            const int nE = f[size_t(length + c + 1)], nW = f[size_t(length + c + 2)];
            uint32_t crc = 0;
            for (int k = 0; k < width; ++k)
                crc = crc << 1 | f[size_t(length + c + 3 + k)];
            ++tested;
            if (CrcBiss::SensorCrc(data, length, nE, nW, width, m_snap.poly, m_snap.init) == (crc & m_snap.mask))
                ++matched;
        }
        // A length needs at least three frames long enough for it and a match in more than half of
        // them: 6 of 10 pass, 5 do not. On equal matches the longer length wins, because >= lets
        // the later one replace it.
        if (tested > 2 && 2 * matched > tested && matched >= best) {
            best = matched;
            winner = length;
        }
    }
    return winner;
}
