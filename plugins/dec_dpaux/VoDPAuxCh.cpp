// The three line decoders of the AUX plug-in. The AUX decoder learns the half-bit period from
// the preamble's pulses, recognises the SYNC END pattern by its long first half, and from then
// counts half-bits: a bit is the level of its second half, fields are read most significant bit
// first, and the transaction ends at the first pulse that does not fit its field.
#include "plugins/dec_dpaux/VoDPAuxCh.h"
#include "plugins/dec_dpaux/DpAuxSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>

namespace {

// How many level changes are fetched at a time; stop requests and progress are checked once per
// batch.
constexpr int kBatch = 128;

// The pulse as a count of half-bits: below 6 the nearest of 1..5 (a tie to the smaller), from 6
// on rounded half up.
int roundHalfBits(double r)
{
    if (r < 6) {
        // 2.5 gives 2 and 2.6 gives 3. The clamp makes a very short pulse count as 1 and keeps 5.7
        // at 5, so 6 is first reached at a ratio of 6.
        int n = int(std::ceil(r - 0.5));
        return n < 1 ? 1 : n > 5 ? 5 : n;
    }
    return int(std::floor(r + 0.5));
}

} // namespace

bool VoDPAuxCh::RunDecode(_PLUGINCFG *cfg)
{
    // Runs before any option is read, so the rest of the decoder sees the migrated block.
    DpAux::MigrateLayout(cfg);
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    cfg->dwInputCount = 1;
    m_cfg = cfg;
    m_channel = cfg->iChannelMap[0];
    // A channel outside the sample word would read nothing: no decode.
    if (!ChannelUsable(cfg, m_channel))
        return false;
    m_range = DpAux::Range(cfg);
    showDpcd = (DpAux::Options(cfg) & DpAux::kShowDpcd) != 0;
    return decode(cfg);
}

bool VoDPAuxCh::decode(_PLUGINCFG *cfg)
{
    switch (DpAux::ModeOf(cfg)) {
    case DpAux::kModeAux: decodeAux(cfg); break;
    case DpAux::kModeHpd: decodeHpd(cfg); break;
    case DpAux::kModePwr: decodePower(cfg); break;
    default: break;
    }
    // The host always gets a record.
    if (Positions().Count() == 0)
        AddRecord(kAuxIdle, 0);
    return true;
}

void VoDPAuxCh::setMasks(const _PLUGINCFG *cfg)
{
    if (DpAux::kEdpChosenField.get(cfg)) {
        const uint32_t e = DpAux::kEdpIndex.get(cfg);
        // The masks hold one bit per list index. An eDP choice also sets the bit of its
        // DisplayPort counterpart, or none if the index lies past the table.
        edpMask = 1u << e;
        dpMask = e < uint32_t(DpAux::kEdpVersionCount) ? 1u << DpAux::kEdpToDp[e] : 0;
    } else if (DpAux::kDpChosenField.get(cfg)) {
        edpMask = 0;
        dpMask = 1u << DpAux::kDpIndex.get(cfg);
    }
    codingMask = DpAux::CodingOf(cfg) == 1 ? 2 : 1;
    // Layouts before the version lists: eDP 1.4b, DisplayPort 1.4, 8b/10b.
    if (DpAux::CodingOf(cfg) == 0 && DpAux::LayoutOf(cfg) < 4) {
        // Comes after the choices above because it replaces them.
        edpMask = 16;
        dpMask = 64;
        codingMask = 1;
    }
}

// ---- PWR

bool VoDPAuxCh::decodePower(_PLUGINCFG *cfg)
{
    SampleCursor cursor;
    WatchOneChannel(cursor, cfg, m_range, m_channel);
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    bool level = SampleCursor::Bit(word, m_channel);
    // A record marks where a state begins. The first is put at 0, not at the range start, so the
    // display has a state from the beginning.
    AddRecord(level ? kPwrOn : kPwrOff, 0);
    const ChangeBit bit(m_channel);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue;
            level = now;
            AddRecord(level ? kPwrOn : kPwrOff, batch[i].position);
        }
    }
    // Repeats the last level at the end position to close the final stretch; a stopped pass
    // returns earlier and lacks it.
    AddRecord(level ? kPwrOn : kPwrOff, SampleInfoWord(cfg, 0));
    return true;
}

// ---- HPD

bool VoDPAuxCh::decodeHpd(_PLUGINCFG *cfg)
{
    // The limits below are in samples: at 1 MHz x is 1000, so a low pulse of 250 to 1000 samples
    // is an IRQ and one above 2000 an unplug. Other widths leave no record.
    const double x = double(cfg->u64SampleRate) / 1000.0; // samples per millisecond
    const int64_t unplug = int64_t(2 * x);
    SampleCursor cursor;
    WatchOneChannel(cursor, cfg, m_range, m_channel);
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    AddRecord(kHpdLevelHigh, 0);
    // A line low from the start counts as fallen at the range start.
    bool level = SampleCursor::Bit(word, m_channel);
    // For a line that starts low there is no falling edge to set these, so the range start stands
    // in.
    int64_t fall = m_range.start, last = m_range.start;
    bool replug = false;
    const ChangeBit bit(m_channel);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const int64_t pos = batch[i].position;
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue;
            if (now && !level) {
                const int64_t w = pos - fall;
                if (double(w) >= 0.25 * x && double(w) <= x) {
                    // The width travels in the low 28 bits of the record; the mask keeps a long
                    // one out of the bits of kHpdIrq.
                    AddRecord(kHpdIrq | uint32_t(w & 0x0FFFFFFF), fall);
                    AddRecord(kHpdLevelHigh, pos);
                    replug = false;
                } else if (double(w) > 2 * x) {
                    // After a plug, the level-high record at the fall ends the plug stretch before
                    // the next unplug begins.
                    if (replug)
                        AddRecord(kHpdLevelHigh, fall);
                    // The unplug counts from 2 ms after the fall, not from the fall: at 1 MHz a
                    // low from 10000 to 15000 gives an unplug at 12000 and a plug at 15000.
                    AddRecord(kHpdUnplug, fall + unplug);
                    AddRecord(kHpdPlug, pos);
                    replug = true;
                }
            } else {
                fall = pos;
            }
            level = now;
            last = pos;
        }
    }
    const int64_t end = SampleInfoWord(cfg, 0);
    // A line still low at the end has no rising edge to report it, so the unplug is decided here
    // from the last change.
    if (!level && end - last > unplug)
        AddRecord(kHpdUnplug, last + unplug);
    AddRecord(kHpdLevelHigh, end);
    return true;
}

// ---- DP_Aux

bool VoDPAuxCh::decodeAux(_PLUGINCFG *cfg)
{
    setMasks(cfg);
    SampleCursor cursor;
    const SampleRange range = WatchOneChannel(cursor, cfg, m_range, m_channel);
    uint8_t word[16] = {};
    cursor.Seek(range.start, word);
    bool level = SampleCursor::Bit(word, m_channel);
    int64_t prevEdge = cursor.Position() >= 0 ? cursor.Position() : range.start;
    // 400 us in samples, 40000 at 100 MHz. A longer pulse means that the next transaction is a
    // request.
    m_silence = int64_t(double(cfg->u64SampleRate) * 400000.0 / 1e9);
    m_lastPos = prevEdge;

    // Carries the decoder's state across batches. The loop leaves by break and not by return, so
    // the delete below is reached.
    Aux *a = new Aux;
    a->request = true;
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 0);
    const ChangeBit bit(m_channel);
    CursorChange batch[kBatch];
    bool stopped = false;
    for (int n; !stopped && (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position)) {
            stopped = true;
            break;
        }
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]);
            // Entries without a change of this channel must not move prevEdge, or the pulse would
            // be measured too short.
            if (now == level)
                continue;
            const int64_t pos = batch[i].position;
            auxChange(*a, pos, now, pos - prevEdge);
            prevEdge = pos;
            level = now;
            m_lastPos = pos;
        }
    }
    delete a;
    // A transaction still open here has written nothing, because its records are made in
    // endTransaction.
    if (!stopped)
        AddRecord(kAuxIdle, m_lastPos);
    return true;
}

void VoDPAuxCh::auxChange(Aux &a, int64_t pos, bool newLevel, int64_t width)
{
    const bool level = !newLevel; // the level of the pulse that just ended
    if (a.open)
        transactionPulse(a, pos, level, width);
    else
        learn(a, pos, level, width);
}

void VoDPAuxCh::learn(Aux &a, int64_t pos, bool level, int64_t width)
{
    if (width > m_silence)
        a.nextRequest = true;
    // Starts the averages over after 50 pulses of a level, which keeps the window index at 49 or
    // below and lets the average follow a long preamble.
    if (a.count[0] > 49 || a.count[1] > 49) {
        a.count[0] = a.count[1] = 0;
        a.sum[0] = a.sum[1] = 0;
    }
    const int l = level ? 1 : 0;
    if (a.count[l] > 0) {
        const double avg = double(a.sum[l]) / a.count[l];
        const double w = double(width);
        // With fewer than 8 pulses of this level, one outside 0.5 to 1.5 times the average is no
        // preamble. Learning restarts with this pulse as the first sample of its level, and the
        // other level is forgotten.
        if (a.count[l] < 8 && (w >= 1.5 * avg || w < 0.5 * avg)) {
            if (!a.restarted)
                AddRecord(kAuxIdle, 0);
            a.restarted = true;
            AddRecord(kAuxIdle, pos);
            a.count[1 - l] = 0;
            a.sum[1 - l] = 0;
            a.count[l] = 1;
            a.sum[l] = width;
            a.window[l][0] = width;
            return;
        }
        // After 8 even pulses a long one is taken as SYNC END: with an average of 50 samples, 75
        // or more. The same pulse is then passed on, since it is also the first pulse of the
        // transaction.
        if (a.count[l] >= 8 && w >= 1.5 * avg) {
            // The first half of SYNC END: it began at the previous change.
            a.syncPos = pos - width;
            openTransaction(a, pos, level);
            transactionPulse(a, pos, level, width);
            return;
        }
    }
    a.window[l][a.count[l]] = width;
    a.sum[l] += width;
    ++a.count[l];
}

void VoDPAuxCh::openTransaction(Aux &a, int64_t, bool level)
{
    const double high = a.count[1] ? double(a.sum[1]) / a.count[1] : 0;
    const double low = a.count[0] ? double(a.sum[0]) / a.count[0] : 0;
    // High and low are averaged apart and then together, so a shifted threshold cancels out: 52
    // and 48 give 50.
    a.half = (high + low) / 2;
    // The level of the long first half sets the polarity for the whole transaction; with the wires
    // swapped, bits are read inverted.
    a.normal = level;
    a.open = true;
    // States: 4 first half of SYNC END, 5 its second half, 6 command, 7 address, 8 length, 9 data.
    a.state = 4;
    // The first transaction takes its direction from the settings. Later ones are requests after a
    // silence, and otherwise take what endTransaction left, which is the opposite of the last
    // complete one.
    if (a.firstSync)
        a.request = (DpAux::Options(m_cfg) & DpAux::kStartReply) == 0;
    else if (a.nextRequest)
        a.request = true;
    a.firstSync = false;
    a.nextRequest = false;
    a.txRequest = a.request;
    // A reply does not show its own kind, so it takes that of the request before it. A request
    // starts as native until the length of SYNC END says I2C.
    a.txI2c = a.txRequest ? false : a.lastRequestI2c;
    a.syncValue = 0;
    a.armWake = false;
    a.wakeStep = 0;
    a.s = a.carried = a.bits = 0;
    a.value = 0;
    a.command = a.address = a.length = 0;
    a.dataCount = 0;
}

void VoDPAuxCh::startField(Aux &a, uint32_t state, int carried, bool level)
{
    a.state = state;
    a.carried = carried;
    // s counts the half-bits of the field seen so far, so half-bits carried over from the previous
    // field are counted at once.
    a.s = carried;
    a.value = 0;
    switch (state) {
    case 6: a.bits = a.txRequest && !a.txI2c ? 4 : 8; break;
    case 7: a.bits = 20; break;
    default: a.bits = 8; break;
    }
    // The level runs on into the first half of the field's first bit: its second half is the
    // other level.
    if (carried == 1) {
        const bool one = a.normal ? level : !level; // second half low (normal) reads 1
        if (one)
            a.value |= 1u << (a.bits - 1);
    }
}

void VoDPAuxCh::transactionPulse(Aux &a, int64_t pos, bool level, int64_t width)
{
    // Without a learned half-bit period the count is made too large for any field, which ends the
    // transaction.
    const int r = a.half > 0 ? roundHalfBits(double(width) / a.half) : 1000;
    bool goes;
    if (a.state == 4 || a.state == 5)
        goes = r <= 8;
    else if (a.state == 6)
        goes = r <= 2 || (r <= 41 && a.carried <= 1);
    else
        goes = r <= 2;
    if (!goes) {
        // The pulse that ends the transaction may still carry the second half of the field's
        // last bit (a last bit 0 runs on into STOP): that field is complete, not lost.
        if (a.state >= 6 && (a.s & 1) && a.s == 2 * a.bits - 1) {
            if (a.normal ? !level : level)
                a.value |= 1u;
            a.s = 2 * a.bits;
            // The field ends one half-bit after this pulse began, which is r - 1 half-bits before
            // its end. Completing it moves the state on, and endTransaction goes by the state when
            // it decides which fields to write.
            completeOne(a, int64_t(std::llround(double(pos) - (r - 1) * a.half)), level, 0);
        }
        if (a.open)
            endTransaction(a, pos, r, width, false);
        return;
    }
    if (a.state == 4) {
        a.longCount = r;
        a.syncEndPos = pos;
        a.armWake = a.txRequest ? r == 2 : r == 5;
        a.state = 5;
        a.s = 0;
        return;
    }
    if (a.state == 5) {
        a.s += r;
        // A second half shorter than 4 half-bits waits for more pulses.
        if (a.s < 4)
            return;
        // Half-bits beyond 4 already belong to the command field, and the end of SYNC END is moved
        // back by as many.
        const int surplus = a.s - 4;
        a.syncEndPos = int64_t(std::llround(double(pos) - surplus * a.half));
        if (a.txRequest) {
            if (a.phyWake != 0)
                a.syncValue = 2;
            // A first command bit of 0 begins at the level SYNC END ends with and so lengthens it
            // from 4 to 5 half-bits. That marks an I2C request; a native one starts with 1.
            if (a.s == 5)
                a.txI2c = true;
            if (a.s == 8) {
                a.syncValue = 2;
                a.phyWake = 2;
            }
            a.armWake = a.armWake && a.s == 4;
            a.lastRequestI2c = a.txI2c;
        } else {
            // After a wake request phyWake has been counted down to 1, which marks this reply as
            // the bare acknowledgement.
            a.syncValue = uint32_t(a.phyWake);
            a.armWake = false;
        }
        startField(a, 6, surplus, level);
        if (a.s >= a.bits * 2)
            completeFields(a, pos, level);
        return;
    }
    // The AUX_PHY_WAKE pattern: 2 and 4 half-bits after a SYNC END of 2 and 4.
    if (a.armWake && a.state == 6) {
        ++a.wakeStep;
        if ((a.wakeStep == 1 && r != 2) || (a.wakeStep == 2 && r != 4)) {
            // The pattern is given up, but the pulse goes on below as ordinary command bits.
            a.armWake = false;
        } else if (a.wakeStep == 2) {
            a.syncValue = 2;
            a.phyWake = 2;
            endTransaction(a, pos, r, width, true);
            return;
        }
    }
    const int start = a.s;
    a.s += r;
    // An odd start means that the pulse begins with the second half of a bit, the half that
    // carries the value. Start 3 in an 8-bit field is bit index 1, so value bit 6 is set.
    if ((start & 1) && start < 2 * a.bits) {
        const bool one = a.normal ? !level : level;
        const int bitIndex = (start - 1) / 2;
        if (one)
            a.value |= 1u << (a.bits - 1 - bitIndex);
    }
    if (a.s >= 2 * a.bits)
        completeFields(a, pos, level);
    if (a.open && a.dataCount >= 256)
        endTransaction(a, pos, r, width, false);
}

void VoDPAuxCh::completeFields(Aux &a, int64_t pos, bool level)
{
    // A long pulse let through in the command field can fill more than one field, hence the loop.
    // Each end position is moved back by the half-bits that belong to what follows.
    while (a.open && a.s >= 2 * a.bits) {
        const int surplus = a.s - 2 * a.bits;
        if (!completeOne(a, int64_t(std::llround(double(pos) - surplus * a.half)), level, surplus))
            return;
    }
}

bool VoDPAuxCh::completeOne(Aux &a, int64_t end, bool level, int surplus)
{
    {
        uint32_t next;
        if (a.state == 6) {
            // A reply's command is the upper half of its first byte, so 0x10 gives 1; a request
            // uses the whole field, 4 bits if native and 8 if I2C.
            a.command = a.txRequest ? a.value : a.value >> 4;
            a.commandEnd = end;
            next = a.txRequest && !a.txI2c ? 7 : 9;
        } else if (a.state == 7) {
            a.address = a.value;
            a.addressEnd = end;
            next = 8;
        } else if (a.state == 8) {
            a.length = a.value;
            a.lengthEnd = end;
            next = 9;
        } else {
            a.data[a.dataCount] = uint8_t(a.value);
            a.dataEnd[a.dataCount] = end;
            ++a.dataCount;
            next = 9;
            // 256 bytes are the limit of a transaction. No new field is started, and the caller
            // ends the transaction before another byte could be stored.
            if (a.dataCount >= 256) {
                a.state = 9;
                a.s = surplus;
                return false;
            }
        }
        startField(a, next, surplus, level);
    }
    return true;
}

void VoDPAuxCh::endTransaction(Aux &a, int64_t pos, int rounded, int64_t width, bool wake)
{
    a.open = false;
    const uint32_t s = a.state;
    const bool request = a.txRequest;
    // The expected direction is not flipped here, so the next transaction is again taken as a
    // request.
    if (!wake && request && s == 6) {
        // A request cut inside its command field is no transaction.
        AddRecord(kAuxIdle, pos);
    } else {
        AddRecord(word(a, kAuxSync, request, a.syncValue), a.syncPos);
        if (s >= 5 || wake) {
            double t = 2 * a.half;
            uint32_t whole = uint32_t(t);
            uint32_t tenths = uint32_t((t - whole) * 10);
            if (whole > 0xFFFF)
                whole = 0xFFFF;
            // Carries the bit period in samples, the whole part above four bits of tenths: a
            // half-bit of 50.25 gives 100.5 and so 100 * 16 + 5 = 1605. The whole part is capped
            // at 16 bits.
            AddRecord(word(a, kAuxSyncEnd, request, (whole << 4) | (tenths & 0xF)), a.syncEndPos);
        }
        const bool ackOnly = !request && a.syncValue == 1;
        if (!wake && !ackOnly) {
            // The state names the field being read, so a field is complete once the state is past
            // it: a request cut in its address (7) writes the command and no address.
            if (s > 6)
                AddRecord(word(a, kAuxCommand, request, a.command), a.commandEnd);
            const bool native = request && !a.txI2c;
            if (native && s > 7)
                AddRecord(word(a, kAuxAddress, request, a.address), a.addressEnd);
            if (native && s > 8)
                AddRecord(word(a, kAuxLength, request, a.length), a.lengthEnd);
            for (int n = 0; n < a.dataCount; ++n)
                AddRecord(kAuxData + 16 * uint32_t(n) + (uint32_t(a.data[n]) << 12), a.dataEnd[n]);
        }
        // Flags a native request that ended before its length field was complete, except around a
        // wake.
        const bool cut = request && !a.txI2c && !wake && s <= 8 && a.phyWake == 0;
        AddRecord(kAuxStop | (request ? kAuxRequestBit : 0) | (cut ? 1u << 12 : 0), pos);
        a.request = !request;
    }
    // Counts a wake down over two transactions: 2 at the wake request, 1 for its reply, then 0.
    if (a.phyWake > 0)
        --a.phyWake;
    // A closing pulse of more than 5 half-bits leads into idle, unless a wake's reply is still
    // awaited.
    if (rounded > 5 && a.phyWake == 0)
        AddRecord(kAuxIdle, pos);
    if (width > m_silence) {
        a.nextRequest = true;
        a.phyWake = 0;
    }
    // Learning starts afresh after a transaction.
    a.count[0] = a.count[1] = 0;
    a.sum[0] = a.sum[1] = 0;
}
