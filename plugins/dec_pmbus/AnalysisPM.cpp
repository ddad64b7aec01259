/*
 * Turns the samples of a clock and a data line into record codes with their end positions.
 * RunAnalysis checks the input, then decodeFrames walks the edges: glitches are dropped, START and
 * STOP conditions are found, and a state machine takes one bit at each clock rise. Address and
 * direction are recorded directly, while data bytes wait in m_segment until emitSegment can tell
 * command, data and PEC apart, at the next START, a STOP, a full buffer or the end. The
 * transaction bytes are kept across repeated STARTs, since the PEC covers them all.
 */
#include "plugins/dec_pmbus/AnalysisPM.h"

#include "plugins/dec_pmbus/PMBusSettings.h"

#include "common/crc/Crc8.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace PMBus;

namespace {

// What the next clock rise completes or samples. A field ends at the rise that samples the bit
// after it, so each state records the field before and keeps the new bit.
enum class Frame : uint8_t { kIdle, kAddress, kReadWrite, kAck, kData };

// A channel's own cursor for the glitch look-ahead: where its next change lies.
struct GlitchLook {
    // Separate from the main cursor, which must not run ahead and which also stops at the other
    // channel's changes.
    SampleCursor cursor;
    int64_t next = 0;
    bool ended = false;

    // Whether the edge at `now` is followed within `width` samples by the channel's next change.
    bool Glitch(int64_t now, int64_t width)
    {
        // With edges at 100 and 102 and a width of 3, the first is a glitch because 102 - 100 is
        // below 3. The edge at 102 then returns to the level still held and counts as no change.
        // After ten steps without passing `now`, or with no later change, the edge is taken as
        // real.
        uint8_t word[16];
        for (int step = 0; step < 10 && !ended && next <= now; ++step)
            if (!cursor.NextChangeMasked(&next, word))
                ended = true;
        return !ended && next > now && next - now < width;
    }
};

} // namespace

bool AnalysisPM::RunAnalysis(_PLUGINCFG *cfg)
{
    // The null test has to come first, as the data check is handed the pointer.
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    if (!ChannelsUsable(cfg, 2))
        return false;
    m_cfg = cfg;
    decodeFrames(cfg);
    // A stopped run ends wherever it was; the host reads as many codes as positions.
    while (Codes().Count() < Positions().Count())
        Codes().Append(kIdle);
    return true;
}

void AnalysisPM::decodeFrames(_PLUGINCFG *cfg)
{
    const int32_t sckChannel = cfg->iChannelMap[0], sdaChannel = cfg->iChannelMap[1];
    const SampleRange range = Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(sckChannel);
    cursor.AddChannel(sdaChannel);
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    uint8_t word[16] = {};
    // The levels at the range start become the first held levels, so a line that is already high
    // there makes no edge.
    cursor.Seek(first, word);

    const int64_t width = GlitchWidth(cfg);
    // A width of one sample filters nothing: no look-ahead then.
    const bool filter = width > 1;
    GlitchLook looks[2];
    if (filter) {
        const int32_t channels[2] = {sckChannel, sdaChannel};
        for (int k = 0; k < 2; ++k) {
            looks[k].cursor.Init(cfg, range.start, range.end);
            looks[k].cursor.ClearChannels();
            looks[k].cursor.AddChannel(channels[k]);
            uint8_t w[16];
            looks[k].cursor.Seek(first, w);
            // Starting at the range start makes the first query step forward to the channel's real
            // next change.
            looks[k].next = first;
        }
    }
    const double threshold = TimeoutSamples(cfg);
    const bool eightBit = EightBit(cfg), timeout = TimeoutMode(cfg);
    m_pec = WithPec(cfg);
    m_dataKind = kWriteData;
    m_stored = m_closed = m_segmentBase = 0;
    m_segmentSplit = false;
    m_transactionCount = 0;
    m_transactionOverflow = false;

    const ChannelBit sckBit(sckChannel), sdaBit(sdaChannel);
    bool sck = sckBit.In(word), sda = sdaBit.In(word);
    // frameOpen enables the clock-low measurement; startPending is a data fall with the clock
    // high, waiting for the next clock rise; firstStart says the head position is stored;
    // startSinceStop tells a repeated START from a first one.
    bool frameOpen = false, startPending = false, firstStart = false, startSinceStop = false;
    Frame state = Frame::kIdle;
    uint32_t startKind = kStart, shift = 0, rw = 0, ackBit = 0;
    int bits = 0, byteIndex = 0, segments = 0, addresses = 0;
    int64_t startEnd = 0, lastSdaFall = first, lastSdaRise = first, lowStart = 0;

    // Bytes beyond the buffer are dropped and only flagged, which makes emitSegment withhold the
    // PEC verdict.
    auto storeTransaction = [&](uint32_t byte) {
        if (m_transactionCount < kTransactionBytes)
            m_transaction[m_transactionCount++] = byte;
        else
            m_transactionOverflow = true;
    };
    auto startPosition = [&] {
        if (!firstStart) {
            Positions().Append(0);
            firstStart = true;
        }
    };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit sckIn(sckChannel), sdaIn(sdaChannel);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        // Asked once per batch of up to 128 changes, not for every change.
        if (!progress.Step(batch[0].position))
            return; // the host asked to stop: nothing more is written
        for (int i = 0; i < n; ++i) {
            const int64_t now = batch[i].position;
            const bool sckNow = sckIn.In(batch[i]), sdaNow = sdaIn.In(batch[i]);
            bool sckRise = false, sckFall = false, sdaRise = false, sdaFall = false;
            // A rejected edge leaves the held level as it was, so the rest of the decoder does not
            // see it.
            if (sckNow != sck && !(filter && looks[0].Glitch(now, width))) {
                sckRise = sckNow;
                sckFall = !sckNow;
                sck = sckNow;
            }
            if (sdaNow != sda && !(filter && looks[1].Glitch(now, width))) {
                sdaRise = sdaNow;
                sdaFall = !sdaNow;
                sda = sdaNow;
                (sdaNow ? lastSdaRise : lastSdaFall) = now;
            }
            if (!sckRise && !sckFall && !sdaRise && !sdaFall)
                continue;

            if (timeout && frameOpen) {
                if (sckFall) {
                    lowStart = now;
                } else if (sckRise && lowStart > 0 && double(now - lowStart) >= threshold) {
                    startPosition();
                    const int64_t duration = now - lowStart;
                    // Two records make one timeout: the first ends where the clock fell, the
                    // second ends at the rise and carries the low time as its code. Times that do
                    // not fit 32 bits are stored as 0xFFFFFFFF.
                    record(kIdle, lowStart);
                    record(duration >= int64_t(0xFFFFFFFF) ? 0xFFFFFFFFu : uint32_t(duration), now);
                }
            }

            bool stopPending = false;
            // The clock must have been high before this change. A data edge on the same sample as
            // a clock rise is therefore neither START nor STOP.
            if (sck && !sckRise) {
                if (sdaFall) {
                    startPending = true;
                    frameOpen = true;
                } else if (sdaRise) {
                    stopPending = true;
                }
            }

            if (startPending && sckRise) {
                startPosition();
                if (!timeout) {
                    // A START closes the segment before it, without a PEC verdict because no STOP
                    // was seen. The idle record then ends where the data line fell, which is where
                    // the START begins.
                    emitSegment(segments > 1, false);
                    record(kIdle, lastSdaFall);
                    startKind = startSinceStop ? kRepeatedStart : kStart;
                    // Only remembered here. The START is recorded once its address is complete, so
                    // a START followed by too few bits leaves no START record.
                    startEnd = now;
                    startPending = false;
                    addresses = 0;
                }
                startSinceStop = true;
                // Under Timeout Check the START stays pending and comes back at every rise: the
                // count of segments means nothing there, and is left alone so it cannot run over.
                if (!timeout)
                    ++segments;
                frameOpen = true;
                // This same clock rise goes on into the switch below as the first address bit, so
                // the state and the bit count must be reset before it.
                state = Frame::kAddress;
                bits = 0;
                shift = 0;
                byteIndex = 0;
                m_stored = m_closed = m_segmentBase = 0;
                m_segmentSplit = false;
            }

            if (stopPending && !startPending) {
                if (!timeout && startSinceStop) {
                    emitSegment(segments > 1, true);
                    // The clock rise of a normal STOP already counts as one bit of a next byte.
                    // More than one means an unfinished byte, which is covered by an idle record.
                    if (state == Frame::kData && bits > 1)
                        record(kIdle, lastSdaFall);
                    record(addresses > 0 ? kStop : kIdle, lastSdaRise);
                }
                // Cleared at a STOP but not at a repeated START, so the checksum runs over all
                // segments of the transaction.
                m_transactionCount = 0;
                m_transactionOverflow = false;
                state = Frame::kIdle;
                segments = 0;
                frameOpen = false;
                startSinceStop = false;
            }

            if (!sckRise)
                continue;
            const uint32_t bit = sda ? 1 : 0;
            switch (state) {
            case Frame::kIdle: break;
            case Frame::kAddress:
                if (!eightBit) {
                    if (++bits < 8) {
                        shift = shift << 1 | bit;
                        break;
                    }
                    if (!timeout) {
                        record(startKind, startEnd);
                        // Seven bits are in `shift` and the eighth rise carries the direction.
                        // Address 0x50 gives the code 0x5003, and with a write the transaction
                        // byte is 0xA0.
                        record(kAddress7 | (shift & 0x7F) << 8, now);
                    }
                    rw = bit;
                    state = Frame::kReadWrite;
                } else {
                    if (++bits <= 8) {
                        shift = shift << 1 | bit;
                        break;
                    }
                    const uint32_t byte = shift & 0xFF;
                    if (!timeout) {
                        record(startKind, startEnd);
                        record(kAddress8 | byte << 8, now);
                    }
                    storeTransaction(byte);
                    m_dataKind = (byte & 1) ? kReadData : kWriteData;
                    ++addresses;
                    ackBit = bit;
                    state = Frame::kAck;
                }
                break;
            case Frame::kReadWrite:
                // Puts the address byte together as it was on the wire, because the checksum
                // includes it.
                storeTransaction((shift & 0x7F) << 1 | rw);
                if (!timeout)
                    record(rw ? kRead : kWrite, now);
                m_dataKind = rw ? kReadData : kWriteData;
                ++addresses;
                ackBit = bit;
                state = Frame::kAck;
                break;
            case Frame::kAck:
                if (!timeout) {
                    const uint32_t ack = ackBit ? kNack : kAck;
                    // The address acknowledge can be written at once. That of a data byte joins
                    // its byte in the buffer, as the byte's kind is still open.
                    if (byteIndex == 0) {
                        record(ack, now);
                    } else {
                        SegmentEntry &e = m_segment[byteIndex - 1 - m_segmentBase];
                        e.ackEnd = now;
                        e.ackCode = ack | uint32_t(byteIndex & 0xFF) << 16;
                        // Only entries closed here are written by emitSegment; a byte whose
                        // acknowledge has no following clock rise is left out.
                        m_closed = byteIndex - m_segmentBase;
                    }
                }
                // The rise that ends the acknowledge also samples the first bit of the next byte,
                // hence a count of 1.
                shift = bit;
                bits = 1;
                state = Frame::kData;
                break;
            case Frame::kData:
                if (bits < 8) {
                    shift = shift << 1 | bit;
                    ++bits;
                    break;
                }
                storeTransaction(shift & 0xFF);
                if (!timeout) {
                    if (byteIndex - m_segmentBase == kSegmentBytes) {
                        // A segment longer than its buffer: what it holds is written now, and
                        // the segment gets no PEC verdict.
                        emitSegment(segments > 1, false);
                        m_segmentBase += kSegmentBytes;
                        m_segmentSplit = true;
                    }
                    SegmentEntry &e = m_segment[byteIndex - m_segmentBase];
                    e.byteEnd = now;
                    // The second byte of a read with the value 0x12 gives 0x1120B: index 1, byte
                    // 0x12, kind 11. The index wraps after 255.
                    e.byteCode = m_dataKind | (shift & 0xFF) << 8 | uint32_t(byteIndex & 0xFF) << 16;
                    m_stored = byteIndex - m_segmentBase + 1;
                }
                ++byteIndex;
                ackBit = bit;
                state = Frame::kAck;
                break;
            }
        }
    }
    if (!timeout)
        emitSegment(segments > 1, false);
    record(kIdle, last);
    // Adds a code without a position, to match the extra entry at the head of the position store.
    Codes().Append(kIdle);
}

// In the first segment byte 0 is the command, or the 0xFE prefix with the command in byte 1. Later
// segments hold only data. The last byte before a STOP is tested as PEC if the option is on, the
// segment has more than one byte and neither buffer ran over.
void AnalysisPM::emitSegment(bool later, bool stop)
{
    const int count = m_closed;
    const int total = m_segmentBase + count;
    for (int i = 0; i < count; ++i) {
        const SegmentEntry &e = m_segment[i];
        const int index = m_segmentBase + i;
        const uint32_t byte = (e.byteCode >> 8) & 0xFF;
        uint32_t kind = m_dataKind;
        if (m_pec && stop && total > 1 && i == count - 1 && !m_segmentSplit && !m_transactionOverflow)
            kind = Crc8::PecCrc8Check(m_transaction, size_t(m_transactionCount)) ? kPecRight : kPecWrong;
        else if (later)
            kind = m_dataKind;
        else if (index == 0)
            kind = byte == 0xFE ? kExtended : kCommand;
        else if (index == 1 && m_firstExtended)
            kind = kCommand;
        // Kept as a member because byte 1 needs it in the next round of the loop.
        if (index == 0)
            m_firstExtended = kind == kExtended;
        record(kind | byte << 8 | uint32_t(index & 0xFF) << 16, e.byteEnd);
        record(e.ackCode, e.ackEnd);
    }
    // Prevents the same entries from being written again when the next START or the end calls this
    // once more. Moving m_segmentBase is left to the caller.
    m_stored = m_closed = 0;
}
