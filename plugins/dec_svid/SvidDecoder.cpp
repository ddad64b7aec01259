/*
 * Turns level changes on the clock, data and optional alert channels into coded records with
 * positions. Decode picks the sample range, and decodeFrames feeds the changes in time order to
 * onChange, which shifts in a bit at each sampling edge and hunts for the start pattern. Once
 * synced, completeField acts as the state machine: it interprets a full field, files records in
 * the frame's pending list and starts the next field. closeFrame or an idle gap then moves that
 * list into the stores. Alert timing state outlives a single frame, because the alert may fall
 * long after its command.
 */
#include "plugins/dec_svid/SvidDecoder.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/SamplesToNanoseconds.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace Svid;

namespace {
constexpr int kBatch = 128;
// Has to match the length of Frame::pending, since file() compares against this constant and not
// against the array.
constexpr int kMaxPending = 31;
constexpr int64_t kIdleNs = 200;
// Field widths indexed by Frame::state: 0 is the start pattern, 1 the address, 2 the command, 10
// the final turnaround. They add up to 40, which is where the 40 bit periods in closeFrame come
// from.
constexpr int kFieldBits[11] = {4, 4, 5, 8, 1, 3, 2, 2, 8, 1, 2};

// Command 3 is left out on purpose: it changes the voltage too, but it disarms the alert timing
// instead of arming it.
bool isSetVid(uint32_t command) { return command == 1 || command == 2; }
} // namespace

SvidDecoder::~SvidDecoder() = default;

int64_t SvidDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

bool SvidDecoder::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    SampleCursor cursor;
    if (Codes().Count() != 0)
        ResetStores();
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    m_first = range.start;
    m_last = range.end;
    cursor.Init(cfg, m_first, m_last);
    decodeFrames(cursor);
    PluginStoreProgress(cfg, 990);
    return Codes().Count() == Positions().Count();
}

int64_t SvidDecoder::nsBetween(int64_t from, int64_t to) const
{
    return SamplesToNanoseconds(m_cfg, to - from, nullptr, 0, false);
}

// Sets up the per-decode state before reading any change, so that one decoder object can run
// again. The channels must be added to the cursor before Seek fills the level word.
void SvidDecoder::decodeFrames(SampleCursor &cursor)
{
    store(Code(kSvidIdle, 0), 0);
    m_options = m_cfg->wDecoderFlags;
    m_recordKinds = (m_cfg->dwFlags & kCfgNoReport) != 0;
    m_clock = m_cfg->iChannelMap[0];
    m_data = m_cfg->iChannelMap[1];
    m_alertChannel = (m_options & kOptNoAlert) ? -1 : m_cfg->iChannelMap[2];
    cursor.ClearChannels();
    cursor.AddChannel(m_clock);
    cursor.AddChannel(m_data);
    if (m_alertChannel >= 0)
        cursor.AddChannel(m_alertChannel);
    LoadPwmSpecs(m_cfg, m_pwm, &m_multiple);
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    // Starting from the real level keeps the first change from being mistaken for a clock edge
    // when another line caused it.
    m_clockLevel = ChannelBit(m_clock).In(word);
    m_alertLevel = 0;
    if (m_alertChannel >= 0) {
        m_alertLevel = ChannelBit(m_alertChannel).In(word) ? 1 : 0;
        const int fast = FastChoice(m_options);
        // Rates are in 0.1 mV/us. With spec 2, fast choice 0 gives 120, or 12 mV/us; with the
        // others it gives (0 + 4) * 25 = 100, or 10 mV/us, and choice 9 stands for 480. The
        // divider turns the fast rate into the slow one.
        if (m_pwm[0] == 2) {
            m_fastRate = (fast + 1) * 120;
            m_divider = 2 << SlowChoice(m_options);
        } else {
            m_fastRate = fast == 9 ? 480 : (fast + 4) * 25;
            m_divider = (m_pwm[0] == 4 || (m_pwm[0] >= 14 && m_pwm[0] <= 19)) ? 2 : 4;
            // "IMVP9 VR or Psys dev" offers the slow choice in the dialog too: it is used.
            if (m_pwm[0] == 7)
                m_divider = 2 << SlowChoice(m_options);
        }
    }
    // -1 marks a target not yet known; no verdict is given until two SetVID targets have been
    // seen.
    m_prevTarget = m_newTarget = -1;
    m_armed = m_awaitingAlert = false;
    m_armedCommand = 0;
    m_timeRef = -1;
    m_lastAddress = m_armAddress = 0;
    resetFrame(13);
    m_dataHistory = 0;
    std::fill(std::begin(m_edges), std::end(m_edges), 0);
    // The time from the range start to the first change counts as bus time like any other gap:
    // a capture that opens on a quiet bus is not taken for one that opens inside traffic.
    m_previousChange = m_lastChange = m_first;
    // The shortest gap whose time, counted as samples x 10^9 / rate in whole nanoseconds,
    // exceeds 200 ns (at any rate: a per-sample nanosecond count would be 0 above 1 GS/s).
    const uint64_t rate = m_cfg->u64SampleRate;
    m_idleSamples = rate ? int64_t((__int128(kIdleNs + 1) * rate + 999999999) / 1000000000) : INT64_MAX;

    const ChangeBit clock(m_clock), data(m_data), alert(m_alertChannel);
    // (end - start) / 1000 x 2 per mille; a range too short for a step shows no steps.
    const int64_t divisor = (m_last - m_first) / 1000 * 2;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // Stopping here leaves the records stored so far in place and drops the pending records of
        // the open frame.
        if (PluginStopRequested(m_cfg))
            return;
        // Progress runs up to about 500 here: a range of 1,000,000 samples gives a divisor of
        // 2000, so its end reports 500.
        if (divisor > 0)
            PluginStoreProgress(m_cfg, int32_t((batch[0].position - m_first) / divisor));
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            onChange(c.position, clock.In(c), data.In(c), m_alertChannel >= 0 ? int(alert.In(c)) : -1);
        }
    }
    // The last frame still waiting for its final turnaround closes within 40 bit periods.
    if (m_f.state == 10 && m_f.synced)
        closeFrame(m_lastChange, 40, false);
}

// Replacing the whole struct also discards pending records, ends sync and returns sampling to the
// falling edge. State 0 hunts for a normal start, state 13 for the first one of a capture.
void SvidDecoder::resetFrame(int state)
{
    m_f = Frame();
    m_f.state = state;
}

// Leaves parity and the sampling edge alone, since both span several fields.
void SvidDecoder::startField(int state)
{
    m_f.state = state;
    m_f.fieldBits = m_f.bitsLeft = kFieldBits[state];
    m_f.value = 0;
}

// Queues a record without storing it, so that a broken frame can still be dropped. A full list
// refuses the record.
bool SvidDecoder::file(uint32_t code, int64_t position)
{
    if (m_f.count >= kMaxPending)
        return false;
    m_f.pending[m_f.count++] = {code, position};
    return true;
}

void SvidDecoder::store(uint32_t code, int64_t position)
{
    AddRecord(code, position);
}

// The sort has to be stable: a payload and the command copy filed after it share one position and
// must stay in that order.
void SvidDecoder::storePending()
{
    // Alert records filed while a field was in progress stand ahead of it with later positions;
    // each keeps its own position, so the frame is stored in position order.
    std::stable_sort(m_f.pending, m_f.pending + m_f.count,
                     [](const Pending &a, const Pending &b) { return a.position < b.position; });
    for (int i = 0; i < m_f.count; ++i)
        store(m_f.pending[i].code, m_f.pending[i].position);
    m_f.count = 0;
}

// Ends a frame by its length in bit periods. With a period of 4 samples, a start at 1000 and a
// close at 1700, the length is 175; over a limit of 160, the pending records are dropped for
// Unknown at 1000 and Idle at 1000 + 40 * 4 = 1160.
void SvidDecoder::closeFrame(int64_t position, int64_t limitPeriods, bool closeAtIdle)
{
    (void)closeAtIdle;
    const int64_t periods = m_f.bitPeriod > 0 ? (position - m_f.frameStart) / m_f.bitPeriod : 0;
    if (periods <= limitPeriods) {
        storePending();
        store(Code(kSvidIdle, 0), position);
    } else {
        store(Code(kSvidUnknown, 0), m_f.frameStart);
        store(Code(kSvidIdle, 0), m_f.frameStart + 40 * m_f.bitPeriod);
    }
    resetFrame(0);
}

bool SvidDecoder::alertTimingExceeded(int64_t position) const
{
    if (m_timeRef < 0)
        return false;
    const int64_t dv = std::llabs(int64_t(m_newTarget) - m_prevTarget);
    double rate = m_fastRate;
    if (m_armedCommand != 1) {
        if (m_divider == 0)
            return false;
        rate = double(m_fastRate) / m_divider;
    }
    if (dv == 0 || rate <= 0)
        return false;
    const double elapsedUs = double(nsBetween(m_timeRef, position)) / 1000.0;
    return double(dv) / rate < elapsedUs;
}

// Shifts the last target into m_prevTarget, so it must run once per SetVID payload. The first one
// leaves m_prevTarget at -1.
void SvidDecoder::noteTargetVoltage(uint32_t command, uint32_t vid)
{
    if (!m_armed || !isSetVid(command))
        return;
    m_prevTarget = m_newTarget;
    m_newTarget = int32_t(VidToVolts(vid, specOf(m_armAddress), m_vidOffset) * 10000.0);
}

void SvidDecoder::onChange(int64_t position, bool clockLevel, bool dataLevel, int alertLevel)
{
    // An idle bus ends whatever frame was open; one waiting only for its final turnaround is kept.
    if (position - m_previousChange >= m_idleSamples) {
        if (m_f.state == 10 && m_f.synced) {
            // If a turnaround bit was already sampled, Idle begins at that field; otherwise it
            // begins at the last change before the gap.
            const int64_t turnStart = m_f.bitsLeft < m_f.fieldBits ? m_f.fieldStart : m_previousChange;
            storePending();
            store(Code(kSvidIdle, 0), turnStart);
        }
        resetFrame(0);
        m_dataHistory = 0;
    }
    m_previousChange = m_lastChange = position;

    if (alertLevel >= 0 && alertLevel != m_alertLevel) {
        const bool inFrame = m_f.synced && m_f.state >= 1 && m_f.state <= 10;
        auto fileAlert = [&](uint32_t code) {
            // Skips the record when the last pending one already has kind 15 or higher, which
            // keeps a bouncing alert line from filling the list.
            if (m_f.count < kMaxPending && (m_f.count == 0 || KindOf(m_f.pending[m_f.count - 1].code) < 15))
                file(code, position);
        };
        if (inFrame && m_recordKinds)
            fileAlert(Code(kSvidAlertLevel, uint32_t(alertLevel)));
        if (m_alertLevel == 1 && alertLevel == 0 && m_awaitingAlert) {
            // Stored directly only when nothing is pending; otherwise it would land ahead of
            // earlier positions still held back.
            if (m_f.count == 0)
                store(Code(kSvidAlert, 0), position);
            m_awaitingAlert = false;
            if (m_armed && m_prevTarget != -1) {
                const uint32_t verdict = alertTimingExceeded(position) ? 1 : 0;
                if (m_recordKinds) {
                    if (m_f.count == 0)
                        store(Code(kSvidAlertTiming, verdict), position);
                    else
                        fileAlert(Code(kSvidAlertTiming, verdict));
                }
                m_armed = false;
            }
        }
        m_alertLevel = alertLevel;
    }

    if (clockLevel == m_clockLevel)
        return;
    m_clockLevel = clockLevel;
    // Bits are taken at one clock edge only: falling for the master, rising once the turnaround
    // has passed.
    if (int(clockLevel) != m_f.samplingLevel)
        return;

    const uint32_t bit = dataLevel ? 1 : 0;
    if (m_f.synced && m_f.bitsLeft == m_f.fieldBits)
        m_f.fieldStart = position;
    m_f.value = (m_f.value << 1) | bit;
    m_dataHistory = uint16_t((m_dataHistory << 1) | bit);
    m_f.parity ^= int(bit);
    // Newest edge first: m_edges[0] is the current bit, m_edges[9] the one nine bits earlier.
    std::copy_backward(m_edges, m_edges + 9, m_edges + 10);
    m_edges[0] = position;

    const bool clockCheck = (m_options & kOptCheckClock) != 0;
    // Compares the two oldest neighbouring intervals. Lengths of 4 and 10 samples give 0.4, which
    // is irregular at a limit of 0.45.
    auto irregular = [&](double limit) {
        // Not before the history holds ten edges (a cleared entry is no edge).
        if (m_edges[9] == 0)
            return false;
        const int64_t a = m_edges[7] - m_edges[8], b = m_edges[8] - m_edges[9];
        const int64_t longer = std::max(a, b), shorter = std::min(a, b);
        return longer > 0 && double(shorter) / double(longer) < limit;
    };
    auto restart = [&]() {
        m_f.count = 0;
        std::fill(std::begin(m_edges), std::end(m_edges), 0);
    };

    if (!m_f.synced) {
        if ((m_dataHistory & 0xF) != kStartPattern)
            return;
        const bool hunting13 = m_f.state == 13;
        m_f.fieldStart = m_edges[2];
        // The shifted mask covers the pattern's leading 1 and the twelve bits before it. If all
        // thirteen are ones, uneven clock spacing is tolerated.
        if (!hunting13 && clockCheck && irregular(0.75) && ((m_dataHistory >> 3) & 0x1FFF) != 0x1FFF) {
            restart();
            return;
        }
        uint32_t flags = 0;
        if (!hunting13 && (m_options & kOptCheckPreamble)) {
            const int64_t unit = m_cfg->u64SampleRate ? int64_t(10000000000ull / m_cfg->u64SampleRate) : 0;
            int64_t sum = 0;
            for (int k = 0; k < 6; ++k) {
                const int64_t interval = (m_edges[3 + k] - m_edges[4 + k]) * unit;
                if (interval > 50000)
                    break;
                sum += interval;
            }
            if (sum < 200)
                flags |= kFlagPreamble;
        }
        // A new frame has begun and the alert is still missing after the ramp time, so the verdict
        // is given now.
        if (!hunting13 && m_armed && m_prevTarget != -1 && alertTimingExceeded(position)) {
            m_armed = false;
            // Stored at the frame's start so that the stored positions keep their order.
            if (m_recordKinds)
                store(Code(kSvidAlertTiming, 1), m_f.fieldStart);
        }
        const int64_t ps = m_cfg->u64SampleRate ? int64_t(10000000000ull / m_cfg->u64SampleRate) * 100 : 0;
        bool accepted = true;
        // Checks the six intervals before the pattern, in picoseconds. At 100 MS/s a sample is
        // 10000 ps, so a one-sample interval rejects the start, two samples pass, and six or more
        // end the check, as does a cleared entry.
        for (int k = 0; k < 6; ++k) {
            const int64_t interval = (m_edges[3 + k] - m_edges[4 + k]) * ps;
            if (interval == 0 || interval >= 60000)
                break;
            if (interval <= 10000) {
                accepted = false;
                break;
            }
        }
        const int64_t start = m_f.fieldStart;
        if (!accepted) {
            const int64_t first = m_f.count > 0 ? m_f.pending[0].position : start;
            resetFrame(0);
            if (!hunting13) {
                store(Code(kSvidUnknown, 0), first);
                store(Code(kSvidIdle, 0), position);
            }
            return;
        }
        resetFrame(0);
        m_f.synced = true;
        m_f.frameStart = start;
        // The first start found before any idle gap is recorded as Idle carrying the pattern, as
        // its preamble was not checked.
        file(hunting13 ? Code(kSvidIdle, kStartPattern) : Code(kSvidStart, kStartPattern | flags), start);
        startField(1);
        return;
    }

    if (m_f.count >= kMaxPending)
        return; // a full frame waits for the next reset
    --m_f.bitsLeft;
    // Limited to the master's fields, before the change of sampling edge.
    if (clockCheck && m_f.state >= 1 && m_f.state <= 5 && irregular(0.45)) {
        restart();
        resetFrame(0);
        return;
    }
    if (m_f.bitsLeft == 0)
        completeField(position);
}

void SvidDecoder::completeField(int64_t position)
{
    const uint32_t v = m_f.value & ((1u << m_f.fieldBits) - 1);
    const int64_t at = m_f.fieldStart;
    const bool getReg = m_f.command == 7;
    switch (m_f.state) {
    case 1:
        m_lastAddress = v;
        file(Code(kSvidAddr, v), at);
        startField(2);
        return;
    case 2: {
        // The first and fifth command bits lie four periods apart.
        m_f.bitPeriod = (position - at) / 4;
        if (m_f.bitPeriod == 0) {
            // A rate too low for the bus: nothing of the frame, and hunt as at the start.
            resetFrame(13);
            return;
        }
        m_f.command = v;
        if (m_recordKinds)
            file(Code(kSvidAlertAtCmd, m_alertLevel == 1 ? 1 : 0), position);
        file(Code(kSvidCmd, v), at);
        if (isSetVid(v)) {
            m_armed = true;
            m_armedCommand = v;
            m_armAddress = m_lastAddress;
        } else if (v == 3) {
            m_armed = false;
        }
        startField(3);
        return;
    }
    case 3:
        if (getReg) {
            if (m_alertChannel >= 0 && m_alertLevel == 0)
                m_f.statusFlag = v == 0x10 ? kFlagStatus1 : v == 0x11 ? kFlagStatus2 : 0;
        } else {
            noteTargetVoltage(m_f.command, v);
        }
        file(Code(kSvidMaPayload, v), at);
        file(Code(m_f.command, 0), at);
        startField(4);
        return;
    case 4:
        // Parity has been folded over address, command, payload and this bit, so an even number of
        // ones leaves 0 and anything else sets the flag.
        file(Code(kSvidMaParity, v | (m_f.parity ? kFlagParity : 0)), at);
        startField(5);
        return;
    case 5:
        if (v != 3 && (m_options & kOptDropEnd)) {
            resetFrame(0);
            return;
        }
        file(Code(kSvidEnd, v | (v != 3 ? kFlagEnd : 0)), at);
        startField(6);
        return;
    case 6:
        file(Code(kSvidTurn, v), at);
        startField(7);
        // From here the regulator drives the data, so its bits are read at rising edges until the
        // next reset.
        m_f.samplingLevel = 1;
        return;
    case 7:
        m_f.ack = v;
        if (getReg)
            m_f.frameFill = v == 0 || v == 3;
        else
            m_awaitingAlert = isSetVid(m_f.command);
        // Cleared after the acknowledge, so that the regulator's parity covers just its payload
        // and parity bit.
        m_f.parity = 0;
        file(Code(kSvidAck, v), at);
        startField(8);
        return;
    case 8:
        // Only a GetReg answered with code 1 or 2 carries register data; other replies are frame
        // fill.
        if (getReg && !m_f.frameFill) {
            file(Code(kSvidSlPayload, v | m_f.statusFlag), at);
        } else {
            m_f.frameFill = true;
            file(Code(kSvidFrameFill, v), at);
        }
        file(Code(m_f.command, 0), at);
        // The ramp time is measured from the first bit of the regulator's payload field.
        if (!getReg && m_armed && isSetVid(m_armedCommand))
            m_timeRef = at;
        startField(9);
        return;
    case 9:
        if (m_f.frameFill) {
            // Overwrites the last pending code and keeps its position, so the fill's last bit adds
            // no record.
            if (m_f.count > 0)
                m_f.pending[m_f.count - 1].code = Code(kSvidFrameFill, v);
        } else {
            file(Code(kSvidSlParity, v | (m_f.parity ? kFlagParity : 0)), at);
        }
        startField(10);
        return;
    case 10:
        file(Code(kSvidFinalTurn, v), at);
        closeFrame(position, 160, false);
        return;
    default:
        resetFrame(0);
        return;
    }
}
