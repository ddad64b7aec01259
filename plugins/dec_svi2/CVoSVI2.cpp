/*
 * Turns the level changes of the SVC, SVD and SVT channels into records of a code and a sample
 * position. Decode clears the stores, resolves the range and hands a cursor to decodeSvi2 or
 * decodeSvi1. In SVI2 mode stepSvd and stepSvt read bits on clock rises into one queue per line;
 * mergeStep drains the queues into the report stores in time order and copies the chosen line to
 * the display stores. The SVI1 path writes the same records to both. PublishRecords must follow a
 * decode, since it finishes the report stores the decode filled.
 */
#include "plugins/dec_svi2/CVoSVI2.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

using namespace Svi2;

namespace {
// Changes fetched per cursor call. The progress gate is asked once per batch, so a larger value
// makes it slower to end a decode.
constexpr int kBatch = 128;
}

// The stores release themselves; one bound to an outside host's stream is left to the host.
CVoSVI2::~CVoSVI2() = default;

void CVoSVI2::BindHostStreams(const HostStreams *streams)
{
    m_reportPositions.BindHostStream(streams, 0);
    m_reportCodes.BindHostStream(streams, 1);
    Positions().BindHostStream(streams, 3);
    Codes().BindHostStream(streams, 4);
}

// True when Decode ran. A decode that the progress gate ended early also counts, since Decode does
// not pass on the result of decodeSvi2 or decodeSvi1.
bool CVoSVI2::RunDecode(_PLUGINCFG *cfg)
{
    // Colour words of the older layout keep VDDNB's colour fixed at 8.
    if (!kCurrentLayoutFlag.get(cfg))
        kColourFields[kVddnbRow].Set(cfg, kOlderVddnbColour);
    return Decode(cfg) == 1;
}

// Returns the number of display records, which can be lower than the report's, as the report holds
// both lines. Nothing is published when no decode ran, when the report is empty or when its codes
// and positions differ in count, because entry i of one store belongs to entry i of the other.
int64_t CVoSVI2::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    const int64_t n = m_reportCodes.Count();
    if (!decoded || n == 0 || n != m_reportPositions.Count())
        return 0;
    m_reportCodes.Finish();
    m_reportPositions.Finish();
    PublishStores(cfg);
    return Positions().Count();
}

// A report needs published records, a filled report store and a name; an empty name turns it off.
bool CVoSVI2::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && m_reportPositions.Count() != 0 && cfg->szReportName[0] != 0;
}

int32_t CVoSVI2::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(nullptr, cfg))
        return 0;
    PluginStoreProgress(cfg, 990);
    ResetStores();
    m_reportCodes.Reset();
    m_reportPositions.Reset();
    // No record code is zero, so with these cleared mergeStep cannot take the first record for a
    // repeat.
    m_lastDisplay = m_lastReport = 0;
    // The markers are read inside the capture: a host may leave any value in them.
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule());
    m_first = range.start;
    m_last = range.end;
    for (int i = 0; i < 3; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    m_showSvt = kShowSvtFlag.get(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_channels[0]);
    cursor.AddChannel(m_channels[1]);
    // The third channel joins the cursor in SVI2 mode alone; decodeSvi1 reads just the first two.
    if (!Svi1Mode(cfg)) {
        cursor.AddChannel(m_channels[2]);
        decodeSvi2(cursor);
    } else {
        decodeSvi1(cursor);
    }
    return 1;
}

// With counts set, the record adds to the frame's total. decodeSvi2 writes a stop only when that
// total is not zero, so a start, which is no field, stays out of it.
void CVoSVI2::svdQueue(uint32_t code, int64_t at, bool counts)
{
    m_svdQueue.items.push_back({code, at});
    if (counts)
        ++m_svd.records;
}

void CVoSVI2::svtQueue(uint32_t code, int64_t at)
{
    m_svtQueue.items.push_back({code, at});
    ++m_svt.records;
}

void CVoSVI2::report(uint32_t code, int64_t at)
{
    m_reportCodes.Append(code);
    m_reportPositions.Append(at);
}

// Follows both data lines against one clock. The order for a change is: note the edges, detect
// start and stop, settle what is pending, sample bits on a clock rise, then merge. Returns false
// when the progress gate ends the run, leaving queued records unwritten.
bool CVoSVI2::decodeSvi2(SampleCursor &cursor)
{
    m_svdQueue = Queue();
    m_svtQueue = Queue();
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    m_svc = Line();
    m_svd = Line();
    m_svt = Line();
    // The levels at the range start are taken as they are, so a line that is already high gives no
    // false rise at the first change.
    m_svc.level = ChannelBit(m_channels[0]).In(word);
    m_svd.level = ChannelBit(m_channels[1]).In(word);
    m_svt.level = ChannelBit(m_channels[2]).In(word);
    m_vidLowPending = m_thirdByteDone = m_ackWaiting = false;
    const ChangeBit c_svc(m_channels[0]), c_svd(m_channels[1]), c_svt(m_channels[2]);
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t p = c.position;
            const int svc = c_svc.In(c), svd = c_svd.In(c), svt = c_svt.In(c);
            const bool svcRise = !m_svc.level && svc, svcFall = m_svc.level && !svc;
            const bool svdRise = !m_svd.level && svd, svdFall = m_svd.level && !svd;
            const bool svtRise = !m_svt.level && svt, svtFall = m_svt.level && !svt;
            if (svcRise) m_svc.rise = p;
            if (svcFall) m_svc.fall = p;
            if (svdRise) m_svd.rise = p;
            if (svdFall) m_svd.fall = p;
            if (svtRise) m_svt.rise = p;
            if (svtFall) m_svt.fall = p;
            m_svc.level = svc;
            m_svd.level = svd;
            m_svt.level = svt;
            // A data edge means start (fall) or stop (rise) only if the clock was high before this
            // change and still is, and the line is armed for it. An edge in the same sample as a
            // clock rise is plain data.
            if (svc && !svcRise) {
                if (svdFall && m_svd.startArmed)
                    m_svd.startPending = true;
                if (svdRise && m_svd.stopArmed)
                    m_svd.stopPending = true;
                if (svtFall && m_svt.startArmed)
                    m_svt.startPending = true;
                if (svtRise && m_svt.stopArmed)
                    m_svt.stopPending = true;
            }
            for (int side = 0; side < 2; ++side) {
                Line &l = side == 0 ? m_svd : m_svt;
                // A start is confirmed by the next clock rise and dated back to the last data
                // fall: a fall at 100 and a clock rise at 140 give a start at 100 and the first
                // bit at 140.
                if (l.startPending) {
                    if (!svcRise)
                        continue;
                    if (side == 0)
                        svdQueue(kSvdStart, l.fall, false);
                    else
                        m_svtQueue.items.push_back({kSvtStart, l.fall});
                    l.open = true;
                    // SVD uses states 4 to 15, SVT uses 17 to 20, and 0 is outside a frame.
                    // stepSvd and stepSvt ignore states beyond their own range.
                    l.state = side == 0 ? 4 : 17;
                    l.bits = 0;
                    l.value = 0;
                    l.records = 0;
                    l.startPending = false;
                    // With both disarmed, data edges under a high clock do nothing until the frame
                    // reaches a point where it may stop. A recorded stop then arms the next start.
                    l.startArmed = l.stopArmed = false;
                    l.settled = true;
                } else if (l.stopPending) {
                    if (l.open && l.records != 0) {
                        if (side == 0) {
                            // The stop is dated at the last clock rise and the idle at the data
                            // rise that made it. Both are pushed directly, so neither adds to the
                            // frame's count.
                            m_svdQueue.items.push_back({kSvdStop, m_svc.rise});
                            m_svdQueue.items.push_back({kIdle, l.rise});
                        } else {
                            m_svtQueue.items.push_back({kSvtStop, m_svc.rise});
                            m_svtQueue.items.push_back({kIdle, l.rise});
                        }
                        l.settled = true;
                        l.startArmed = true;
                    }
                    if (l.open) {
                        l.open = false;
                        l.state = 0;
                        if (side == 0) {
                            m_thirdByteDone = false;
                            m_ackWaiting = false;
                        }
                    }
                    l.stopPending = false;
                }
            }
            // Runs after the start handling above, because the rise that confirms a start also
            // carries the frame's first bit.
            if (svcRise) {
                stepSvd(p, svd);
                stepSvt(p, svt);
            }
            // While the VID lacks its low bit both queues are held; merging now could let the
            // record out before stepSvd completes it.
            if (!m_vidLowPending)
                mergeStep();
        }
        progress.At(batch[n - 1].position);
    }
    // With both lines settled, mergeStep takes one record per call as long as either queue holds
    // one, so this loop ends.
    m_svd.settled = m_svt.settled = true;
    while (!m_svdQueue.Empty() || !m_svtQueue.Empty())
        mergeStep();
    // The closing record goes straight to both stores, past the repeat check, so even a range
    // without frames yields one record.
    AddRecord(kIdle, m_last);
    report(kIdle, m_last);
    return true;
}

// Adds one bit to the current SVD field; a full field is queued and the state moves on. The states
// give three groups of eight bits, 5+1+1+1, 1+7 and 1+1+1+3+2. Each group is followed by state 8,
// which serves all three acknowledges and tells them apart by the flags.
void CVoSVI2::stepSvd(int64_t edge, int bit)
{
    Line &l = m_svd;
    if (l.state < 4 || l.state > 15)
        return;
    // An unsettled line has a field in progress that may be dated earlier than records waiting on
    // the other line, so mergeStep holds those back until it completes.
    l.settled = false;
    if (l.bits == 0)
        l.fieldStart = edge;
    l.value = (l.value << 1) | uint32_t(bit & 1);
    ++l.bits;
    // Queues a finished field and clears the bit counter for the next state. The VID passes its
    // first edge as its date, the other fields the edge of their last bit.
    auto done = [&](uint32_t code, int64_t at, int next, bool counts = true) {
        svdQueue(code, at, counts);
        l.settled = true;
        l.bits = 0;
        l.value = 0;
        l.state = next;
    };
    switch (l.state) {
    case 4:
        if (l.bits == 5)
            done(kConst | (l.value & 0x1F), edge, 5);
        break;
    case 5: done(kVdd1Sel | (l.value & 1), edge, 6); break;
    case 6: done(kVdd2Sel | (l.value & 1), edge, 7); break;
    case 7: done(k8thBit | (l.value & 1), edge, 8); break;
    case 8:
        if (m_ackWaiting) {
            // Extra clocks after the last acknowledge: the queue waits for the stop.
            l.bits = 0;
            l.value = 0;
            break;
        }
        if (m_vidLowPending) {
            done(kAck | (l.value & 1), edge, 11);
        } else if (m_thirdByteDone) {
            done(kAck | (l.value & 1), edge, 8);
            // The third acknowledge is the first point in an SVD frame where a stop is accepted.
            l.stopArmed = true;
            m_ackWaiting = true;
        } else {
            done(kAck | (l.value & 1), edge, 9);
        }
        break;
    case 9: done(kPsi0 | (l.value & 1), edge, 10); break;
    case 10:
        if (l.bits == 7) {
            done(kVid | (l.value & 0x7F), l.fieldStart, 8, false);
            m_vidLowPending = true;
        }
        break;
    case 11: {
        // The VID's low bit comes after the second acknowledge: the queued VID record (the one
        // before that acknowledge) takes it.
        auto &items = m_svdQueue.items;
        // Searches back from the newest item to the head, as entries before the head are already
        // merged. A held 0x24 followed by a low bit of 1 becomes (0x24 << 1) | 1 = 0x49.
        for (size_t k = items.size(); k-- > m_svdQueue.head;) {
            if ((items[k].code & 0xFFFFF000u) == kVid) {
                items[k].code = kVid | ((((items[k].code & 0x7F) << 1) | (l.value & 1)) & 0xFF);
                break;
            }
        }
        done(kLeftVid, edge, 12);
        m_vidLowPending = false;
        break;
    }
    case 12: done(kPsi1 | (l.value & 1), edge, 13); break;
    case 13: done(kTfn | (l.value & 1), edge, 14); break;
    case 14:
        if (l.bits == 3)
            done(kLlTrim | (l.value & 7), edge, 15);
        break;
    case 15:
        if (l.bits == 2) {
            done(kOffsetTrim | (l.value & 3), edge, 8);
            m_thirdByteDone = true;
        }
        break;
    default: break;
    }
}

// Reads the two header bits, then 9-bit fields. The header, SVT1 first, picks the kinds: 00 gives
// VDD1 voltage and current, 01 gives VDD2 voltage and current, 11 gives VDD1 and then VDD2
// voltage, and 10 gives unknown fields stored without a value. State 20 repeats, so further fields
// keep the kind of the second.
void CVoSVI2::stepSvt(int64_t edge, int bit)
{
    Line &l = m_svt;
    if (l.state < 17 || l.state > 20)
        return;
    l.settled = false;
    if (l.bits == 0)
        l.fieldStart = edge;
    l.value = (l.value << 1) | uint32_t(bit & 1);
    ++l.bits;
    auto done = [&](uint32_t code, int64_t at, int next) {
        svtQueue(code, at);
        l.settled = true;
        l.bits = 0;
        l.value = 0;
        l.state = next;
    };
    switch (l.state) {
    case 17:
        m_svt1 = int(l.value & 1);
        done(kSvt1 | (l.value & 1), edge, 18);
        break;
    case 18:
        m_svt0 = int(l.value & 1);
        done(kSvt0 | (l.value & 1), edge, 19);
        // VOTF complete carries no data: its frame may stop right after the header.
        if (m_svt1 == 1 && m_svt0 == 0)
            l.stopArmed = true;
        break;
    case 19:
        if (l.bits == 9) {
            const uint32_t v = l.value & 0x1FF;
            const uint32_t kind = m_svt1 == m_svt0 ? kVdd1Volt : m_svt0 == 1 ? kVdd2Volt : kSvtUnknown;
            done(kind == kSvtUnknown ? kind : (kind | v), l.fieldStart, 20);
        }
        break;
    case 20:
        if (l.bits == 9) {
            const uint32_t v = l.value & 0x1FF;
            uint32_t kind;
            if (m_svt1 == 0)
                kind = m_svt0 == 0 ? kVdd1Curr : kVdd2Curr;
            else
                kind = m_svt0 == 1 ? kVdd2Volt : kSvtUnknown;
            done(kind == kSvtUnknown ? kind : (kind | v), l.fieldStart, 20);
            // From the second field on a stop is accepted, though further fields may still follow.
            l.stopArmed = true;
        }
        break;
    default: break;
    }
}

// Writes at most one display record and takes at most one record for the report. The display reads
// the head of the chosen queue without removing it; removal follows the report's time order.
void CVoSVI2::mergeStep()
{
    const bool d = !m_svdQueue.Empty() && m_svd.settled;
    const bool t = !m_svtQueue.Empty() && m_svt.settled;
    if (!m_showSvt ? d : t) {
        const Item &it = !m_showSvt ? m_svdQueue.items[m_svdQueue.head] : m_svtQueue.items[m_svtQueue.head];
        // Besides dropping repeats, this keeps a head that still waits for the other line from
        // being added again on the next call.
        if (it.code != m_lastDisplay) {
            AddRecord(it.code, it.position);
            m_lastDisplay = it.code;
        }
    }
    Queue *take = nullptr;
    // The earlier head goes first, SVD on a tie. When one queue is empty its line must be settled,
    // or its unfinished field could turn out to be the earlier one.
    if (d && t)
        take = m_svtQueue.items[m_svtQueue.head].position < m_svdQueue.items[m_svdQueue.head].position ? &m_svtQueue
                                                                                                      : &m_svdQueue;
    else if (d && m_svt.settled)
        take = &m_svdQueue;
    else if (t && m_svd.settled)
        take = &m_svtQueue;
    if (!take)
        return;
    const Item it = take->items[take->head];
    if (it.code != m_lastReport) {
        report(it.code, it.position);
        m_lastReport = it.code;
    }
    take->Pop();
}

// A finished field is held in pending until the next field's first bit, because the clock of a
// stop or restart is first read as a bit and may have to be withdrawn. Records go to both stores
// at once, without a repeat check.
bool CVoSVI2::decodeSvi1(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    int svcLevel = ChannelBit(m_channels[0]).In(word), svdLevel = ChannelBit(m_channels[1]).In(word);
    int64_t svcRise = 0, svdRise = 0, svdFall = 0;
    bool startPending = false, stopPending = false, open = false, anyStart = false;
    int64_t next = 0; // where the next record begins
    // The field being read: its index in the frame, bits, value and first edge; and the last
    // completed field, emitted when the following field's first bit arrives.
    enum Field { kConstF, kResF, kVdd1F, kVdd0F, kVddnbF, kWrRdF, kAckF, kPsiF, kVidF };
    int field = kConstF, bits = 0, vidBits = 0, bytes = 0;
    uint32_t value = 0;
    int64_t fieldStart = 0;
    bool pending = false, vidDelivered = false;
    uint32_t pendingCode = 0;
    int64_t pendingAt = 0;
    auto both = [&](uint32_t code, int64_t at) {
        report(code, at);
        AddRecord(code, at);
    };
    const ChangeBit c_svc(m_channels[0]), c_svd(m_channels[1]);
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[0].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t p = c.position;
            const int svc = c_svc.In(c), svd = c_svd.In(c);
            const bool rise = !svcLevel && svc;
            const bool dRise = !svdLevel && svd, dFall = svdLevel && !svd;
            if (rise) svcRise = p;
            if (dRise) svdRise = p;
            if (dFall) svdFall = p;
            svcLevel = svc;
            svdLevel = svd;
            if (svc && !rise) {
                if (dFall)
                    startPending = true;
                if (dRise)
                    stopPending = true;
            }
            if (startPending && rise) {
                // The idle before a start runs from the end of the last frame, or takes the place
                // of the field that a restart cut short.
                both(kIdle, open && bits > 0 ? fieldStart : next);
                // The low bit tells a restart inside an open frame (1) from a fresh start (0).
                both(k1Start | (open ? 1u : 0u), svdFall);
                open = true;
                anyStart = true;
                field = kConstF;
                bits = vidBits = bytes = 0;
                value = 0;
                // A field still held here is dropped, so a bit read from the restart's own clock
                // leaves no record.
                pending = vidDelivered = false;
                startPending = false;
                stopPending = false;
            } else if (stopPending && !startPending) {
                if (open) {
                    // The field whose first bit the stop's own clock gave is the field in
                    // progress: it has no record, and the stop begins where it began.
                    int64_t at = svdRise;
                    if (bits > 0) {
                        at = fieldStart;
                    } else if (pending && pendingAt == svcRise) {
                        // The held field began on the stop's own clock: with both at sample 500,
                        // the field is dropped and the stop starts at 500. A field held from an
                        // earlier clock is written first, in the branch below.
                        at = pendingAt;
                        pending = false;
                    } else if (pending) {
                        both(pendingCode, pendingAt);
                        pending = false;
                    }
                    // A frame cut inside its VID field is marked; a complete one ends with its
                    // acknowledge.
                    if (field == kVidF && vidBits >= 1 && vidBits <= 6) {
                        // The mark takes the cut field's first edge, and the closing record moves
                        // to the last data fall.
                        both(k1Unknown, at);
                        both(bytes == 0 ? uint32_t(kIdle) : uint32_t(k1Stop), svdFall);
                    } else {
                        // bytes counts completed WrRd bits. Zero means the frame ended before its
                        // first byte was whole, so it closes with idle instead of a stop.
                        both(bytes == 0 ? uint32_t(kIdle) : uint32_t(k1Stop), at);
                    }
                    open = false;
                    next = svdRise;
                }
                stopPending = false;
            }
            if (rise && open) {
                if (bits == 0) {
                    if (pending) {
                        both(pendingCode, pendingAt);
                        pending = false;
                    }
                    fieldStart = p;
                }
                value = (value << 1) | uint32_t(svd & 1);
                ++bits;
                if (field == kVidF)
                    vidBits = bits;
                // Three bits for the constant, seven for the VID, one for the others; the first
                // byte is thus 3+1+1+1+1+1 = 8 bits.
                const int need = field == kConstF ? 3 : field == kVidF ? 7 : 1;
                if (bits == need) {
                    uint32_t code = 0;
                    // The enum order is the frame order, so adding 1 finds the next field, except
                    // that VID goes back to the acknowledge and an acknowledge leads to PSI.
                    // Reordering the enum breaks this walk.
                    int nextField = field + 1;
                    switch (field) {
                    case kConstF: code = k1Const | (value & 7); break;
                    case kResF: code = k1Reserved | (value & 1); break;
                    case kVdd1F: code = k1Vdd1 | (value & 1); break;
                    case kVdd0F: code = k1Vdd0 | (value & 1); break;
                    case kVddnbF: code = k1Vddnb | (value & 1); break;
                    case kWrRdF: code = k1WrRd | (value & 1); ++bytes; break;
                    case kAckF: code = (value & 1) ? k1Nack : k1Ack; break;
                    // Bytes after the first VID keep the same bit layout but are recorded as
                    // unknown.
                    case kPsiF: code = vidDelivered ? k1Unknown : (k1PsiL | (value & 1)); break;
                    case kVidF:
                        code = vidDelivered ? k1Unknown : (k1Vid | (value & 0x7F));
                        vidDelivered = true;
                        nextField = kAckF;
                        break;
                    }
                    if (field == kAckF)
                        nextField = kPsiF;
                    pending = true;
                    pendingCode = code;
                    pendingAt = fieldStart;
                    field = nextField;
                    bits = 0;
                    value = 0;
                }
            }
        }
        progress.At(batch[n - 1].position);
    }
    // Without a start nothing is stored and PublishRecords returns 0, whereas a finished
    // decodeSvi2 leaves at least its closing idle.
    if (anyStart) {
        both(kIdle, open && bits > 0 ? fieldStart : next);
        both(kIdle, m_last);
    }
    return true;
}
