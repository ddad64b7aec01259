#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstring>

namespace {

// Changes a batch of the walk holds.
constexpr int kBatch = 128;

// Whether the stored change after the batch's change i lies at or past the range end: the line
// that changed at i has no later change inside the range to undo its edges with. The cursor
// walks on from a change only to a stored change inside the range, so that is the walk's last
// change, and the cursor stands right after it.
inline bool resumesPastEnd(const SampleCursor &bus, int i, int n)
{
    return i + 1 == n && bus.NextStored() >= bus.RangeEnd();
}

// Whether the line, at its level at the batch's change i, changes again before the glitch width
// has passed, looking at the stored changes after i: the first where the line is at the other
// level, or the capture's last stored change, whichever comes first. The batch answers while
// its changes reach that far; past its end, the cursor looks ahead.
[[gnu::always_inline]] inline bool undone(const I2cLine &line, SampleCursor &bus, const CursorChange *batch, int i,
                                          int n, int64_t glitch)
{
    const int64_t before = batch[i].position + glitch;
    int j = i + 1;
    for (; j < n; ++j) {
        if (batch[j].position >= before)
            return false;
        if (line.In(batch[j]) != line.actual)
            return true;
    }
    // The batch's last change, before the width has passed, is the capture's last.
    if (j > i + 1 && bus.Ended())
        return true;
    return bus.ChangeAhead(line.channel, line.actual, before) >= 0;
}

// Takes one line's level at the batch's change i with the glitch filter on: a level that the
// line leaves again within the glitch width is a glitch, and the line keeps its accepted level.
[[gnu::always_inline]] inline void takeFiltered(I2cLine &line, SampleCursor &bus, const CursorChange *batch, int i,
                                                int n, int64_t glitch)
{
    const bool now = line.In(batch[i]);
    if (now != line.actual) {
        line.actual = now;
        if (!line.pastEnd)
            line.pastEnd = resumesPastEnd(bus, i, n);
    }
    if (now != line.level && (line.pastEnd || !undone(line, bus, batch, i, n, glitch)))
        line.level = now;
}

int64_t markOf(const _PLUGINCFG *cfg, uint32_t which)
{
    return which <= 6 ? CaptureMark(cfg, which) : 0;
}

} // namespace

int64_t VoI2C::RangeStart(const _PLUGINCFG *cfg)
{
    const uint32_t which = I2c::kRangeFrom.get(cfg);
    return which == 0 ? 0 : markOf(cfg, which);
}

int64_t VoI2C::RangeEnd(const _PLUGINCFG *cfg)
{
    const uint32_t which = I2c::kRangeTo.get(cfg);
    return markOf(cfg, which);
}

bool VoI2C::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 1) & 1))
        return false;
    ResetStores();
    Decode(cfg);
    return true;
}

int32_t VoI2C::DecodeRoutine(_PLUGINCFG *cfg)
{
    if (!RunDecode(cfg))
        return 0;
    return int32_t(Positions().Count());
}

bool VoI2C::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return PluginDecoder::WantsReport(cfg, records) && !(cfg->dwFlags & kCfgNoReport);
}

void VoI2C::Decode(_PLUGINCFG *cfg)
{
    int64_t start = RangeStart(cfg);
    int64_t end = RangeEnd(cfg);
    if (end < start)
        std::swap(start, end);

    I2cBusState s;
    s.eightBit = I2c::EightBit(cfg);
    s.stretchMode = I2c::ClockStretch(cfg);
    s.glitch = I2c::GlitchWidth(cfg);
    s.timeout = I2c::TimeoutSamples(cfg);
    // 5 ms of samples, in 64 bits (no division by the time per sample).
    s.longHigh = int64_t(cfg->u64SampleRate / 200);
    s.scl.channel = cfg->iChannelMap[0];
    s.sda.channel = cfg->iChannelMap[1];

    // The bus cursor stops at every change of either line; its look-ahead serves the glitch
    // filter where a batch's changes do not reach far enough.
    SampleCursor bus;
    bus.Init(cfg, start, end);
    bus.ClearChannels();
    bus.AddChannel(s.scl.channel);
    bus.AddChannel(s.sda.channel);
    uint8_t word[16] = {};
    bus.Seek(start, word);
    for (I2cLine *line : {&s.scl, &s.sda}) {
        line->level = line->actual = SampleCursor::Bit(word, line->channel);
        const bool inRange = line->channel >= 0 && line->channel < 128;
        const uint64_t bit = inRange ? uint64_t(1) << (line->channel & 63) : 0;
        line->lowBit = line->channel < 64 ? bit : 0;
        line->highBit = line->channel >= 64 ? bit : 0;
    }

    ProgressGate progress = ProgressGate::Pass(cfg, start, end, 0);
    const bool high = s.scl.highBit != 0 || s.sda.highBit != 0;
    if (s.glitch > 0)
        high ? walk<true, true>(s, bus, progress, end) : walk<true, false>(s, bus, progress, end);
    else
        high ? walk<false, true>(s, bus, progress, end) : walk<false, false>(s, bus, progress, end);
    append(kIdle, end);
}

template <bool kFiltered, bool kHigh>
void VoI2C::walk(I2cBusState &s, SampleCursor &bus, ProgressGate &progress, int64_t end)
{
    CursorChange batch[kBatch];
    // The lines' accepted levels as a change's word holds them, so that a change whose edges no
    // glitch test can undo is taken with a few word operations; kHigh: a line lies in channels
    // 64-127, so the high half is compared too.
    I2cLine scl = s.scl, sda = s.sda;
    const uint64_t sclLow = scl.lowBit, sclHigh = kHigh ? scl.highBit : 0;
    const uint64_t sdaLow = sda.lowBit, sdaHigh = kHigh ? sda.highBit : 0;
    uint64_t levelLow = (scl.level ? sclLow : 0) | (sda.level ? sdaLow : 0);
    uint64_t levelHigh = (scl.level ? sclHigh : 0) | (sda.level ? sdaHigh : 0);
    // Where the lines stand in the last change taken (a filtered glitch leaves them off their
    // accepted levels).
    uint64_t actualLow = levelLow, actualHigh = levelHigh;
    auto take = [&](int64_t t, uint64_t low, uint64_t high) __attribute__((always_inline)) {
        const uint64_t edgesLow = low ^ levelLow, edgesHigh = high ^ levelHigh;
        levelLow = low;
        levelHigh = high;
        const bool sclNow = ((low & sclLow) | (high & sclHigh)) != 0;
        // At a clock edge SDA is data; SDA changing while SCL stays high is a START or a STOP.
        if ((edgesLow & sclLow) | (edgesHigh & sclHigh)) {
            if (sclNow) {
                onSclRise(s, t, ((low & sdaLow) | (high & sdaHigh)) != 0);
                s.sclRise = t;
            } else {
                onSclFall(s, t);
            }
        } else if (sclNow && ((edgesLow & sdaLow) | (edgesHigh & sdaHigh))) {
            onStartStop(s, t, ((low & sdaLow) | (high & sdaHigh)) == 0);
        }
    };
    const int64_t glitch = s.glitch;

    // Changes kept from the batch before: the glitch test of each looks at changes after it
    // that the batch did not hold.
    int held = 0;
    for (;;) {
        const int n = held + bus.NextChanges(batch + held, kBatch - held);
        if (n == 0)
            break;
        const bool last = bus.AtEnd();
        // The changes whose glitch width ends inside the batch; the rest wait for the next one.
        int ready = n;
        if (kFiltered && !last) {
            const int64_t reach = batch[n - 1].position - glitch;
            while (ready > 0 && batch[ready - 1].position > reach)
                --ready;
        }
        // Those up to the range end; a later one ends the walk.
        int count = ready;
        while (count > 0 && batch[count - 1].position > end)
            --count;
        // The progress step polls the stop word once a batch.
        if (count == 0 || !progress.Step(batch[0].position))
            break;
        for (int i = 0; i < count; ++i) {
            const CursorChange &c = batch[i];
            const int64_t t = c.position;
            // Most changes have no other change within the glitch width and are not the walk's
            // last: nothing can undo their edges.
            if (!kFiltered || (i + 1 < n && batch[i + 1].position >= t + glitch)) {
                take(t, c.low, kHigh ? c.high : 0);
                if (kFiltered) {
                    actualLow = c.low;
                    actualHigh = kHigh ? c.high : 0;
                }
                continue;
            }
            // The glitch tests, on the lines as bools.
            scl.level = ((levelLow & sclLow) | (levelHigh & sclHigh)) != 0;
            sda.level = ((levelLow & sdaLow) | (levelHigh & sdaHigh)) != 0;
            scl.actual = ((actualLow & sclLow) | (actualHigh & sclHigh)) != 0;
            sda.actual = ((actualLow & sdaLow) | (actualHigh & sdaHigh)) != 0;
            takeFiltered(scl, bus, batch, i, n, glitch);
            takeFiltered(sda, bus, batch, i, n, glitch);
            actualLow = c.low;
            actualHigh = kHigh ? c.high : 0;
            take(t, (scl.level ? sclLow : 0) | (sda.level ? sdaLow : 0),
                 (scl.level ? sclHigh : 0) | (sda.level ? sdaHigh : 0));
        }
        progress.At(batch[count - 1].position);
        if (count < ready || last)
            break;
        held = n - ready;
        std::memmove(batch, batch + ready, size_t(held) * sizeof *batch);
    }
    s.scl.level = ((levelLow & sclLow) | (levelHigh & sclHigh)) != 0;
    s.sda.level = ((levelLow & sdaLow) | (levelHigh & sdaHigh)) != 0;
}

void VoI2C::onStartStop(I2cBusState &s, int64_t t, bool start)
{
    // A STOP on the clock after an acknowledge takes that acknowledge's slot. Before a repeated
    // START the acknowledge keeps its record (a NACK there ends the transfer, and the EV bus
    // walks measure that bit), and the clock up to the START becomes the IDLE record below.
    if (start && s.ackOpen) {
        append(0xB0000000u | s.openAck, s.openAckPosition);
        s.pending = s.openAckNext;
    }
    s.ackOpen = false;
    if (start) {
        if (s.pending != s.lastIdle)
            append(kIdle, s.pending);
        s.beforeStart = s.pending;
        s.pending = t;
        s.startSeen = true;
        s.inFrame = true;
        return;
    }
    if (s.startSeen && !s.stretchMode) {
        // No clock since the START: it began no transfer and the pair leaves no record. The
        // bus is idle from the IDLE record that the START wrote to close what came before it.
        // (In clock-stretch mode the frame, once begun, never ends.)
        s.startSeen = false;
        s.inFrame = false;
        s.pending = s.beforeStart;
        s.lastIdle = s.beforeStart;
        s.idleDue = false;
        s.addressCount = 0;
        s.afterFirstAck = 0;
        s.phase = I2cBusState::kNoFrame;
        return;
    }
    if (s.addressCount != 0) {
        append(kStop, s.pending);
        s.pending = t;
    }
    s.addressCount = 0;
    if (!s.startSeen)
        takeStop(s, t);
}

[[gnu::always_inline]] inline void VoI2C::onSclRise(I2cBusState &s, int64_t t, bool sda)
{
    if (s.stretchMode) {
        if (s.inFrame && s.sclFallTime > 0 && double(t - s.sclFallTime) >= s.timeout)
            onTimeout(s, t);
        return;
    }
    if (s.startSeen)
        takeStart(s, t);
    clockBit(s, t, sda ? 1 : 0);
}

[[gnu::always_inline]] inline void VoI2C::onSclFall(I2cBusState &s, int64_t t)
{
    // The clock after an acknowledge was a data clock: the acknowledge gets its record.
    if (s.ackOpen) {
        append(0xB0000000u | s.openAck, s.openAckPosition);
        s.pending = s.openAckNext;
        s.ackOpen = false;
    }
    if (s.stretchMode) {
        if (s.inFrame)
            s.sclFallTime = t;
        return;
    }
    // SCL high for more than 5 ms: whatever byte was in progress is abandoned.
    if (t - s.sclRise > s.longHigh) {
        s.phase = I2cBusState::kNoFrame;
        s.afterFirstAck = 0;
    }
}

void VoI2C::onTimeout(I2cBusState &s, int64_t t)
{
    uint64_t d = std::min<uint64_t>(uint64_t(t - s.sclFallTime), 0xFFFFFFFFull);
    if (d == kIdle)
        d = kIdle + 1; // never mistaken for the IDLE code
    record(s, uint32_t(d), t);
}

// The first SCL rise after a START: the frame begins. The START's record is held back until the
// address byte completes.
void VoI2C::takeStart(I2cBusState &s, int64_t t)
{
    s.heldStart = true;
    s.heldPosition = s.pending;
    s.heldCode = 0xE0000000u | s.afterFirstAck;
    s.pending = t;
    s.addressCount = 0;
    s.startSeen = false;
    s.phase = I2cBusState::kAddress;
    s.addressByte = 0;
    s.addressBits = 0;
    s.tenBitPending = false;
    s.idleDue = true;
    s.dataIndex = 0;
}

// The bus is free: an IDLE record from the STOP edge on.
void VoI2C::takeStop(I2cBusState &s, int64_t t)
{
    s.inFrame = false;
    if (!s.stretchMode && s.idleDue) {
        record(s, kIdle, t);
        s.lastIdle = t;
        s.idleDue = false;
        s.phase = I2cBusState::kNoFrame;
    }
    s.afterFirstAck = 0;
}

// The byte machine: the level of SDA at an SCL rise is the next bit, most significant first.
[[gnu::always_inline]] inline void VoI2C::clockBit(I2cBusState &s, int64_t t, uint32_t bit)
{
    auto shiftAddress = [&](uint32_t width) {
        if (s.addressBits >= width)
            return false;
        s.addressByte |= bit << (width - 1 - s.addressBits);
        ++s.addressBits;
        return true;
    };
    auto writeHeldStart = [&]() {
        if (s.heldStart)
            append(s.heldCode, s.heldPosition);
        s.heldStart = false;
    };
    switch (s.phase) {
    case I2cBusState::kAddress:
        if (s.eightBit) {
            if (shiftAddress(8))
                break;
            // The acknowledge clock of an 8-bit address.
            writeHeldStart();
            ++s.addressCount;
            record(s, 0x70000000u | s.addressByte, t);
            s.dataKind = (s.addressByte & 1) ? 0xA : 0x9;
            s.phase = I2cBusState::kAcknowledge;
            s.ackBit = bit;
        } else if (s.tenBitPending) {
            if (shiftAddress(8))
                break;
            // The acknowledge clock of the second byte of a 10-bit address.
            record(s, 0x50000000u | (s.addressByte & 0xFF), t);
            s.phase = I2cBusState::kAcknowledge;
            s.ackBit = bit;
            s.tenBitPending = false;
        } else {
            if (shiftAddress(7))
                break;
            // The R/W clock.
            writeHeldStart();
            if ((s.addressByte & 0x7C) == 0x78) {
                // 11110xx: the first byte of a 10-bit address.
                ++s.addressCount;
                record(s, 0x60000000u | s.addressByte, t);
                s.addressByte = 0;
                s.addressBits = 0;
                s.tenBitPending = true;
            } else {
                record(s, 0xD0000000u | s.addressByte, t);
            }
            s.phase = I2cBusState::kReadWrite;
            s.rwBit = bit;
        }
        break;
    case I2cBusState::kReadWrite: // the acknowledge clock of the address
        ++s.addressCount;
        record(s, 0xC0000000u | s.rwBit, t);
        s.dataKind = s.rwBit ? 0xA : 0x9;
        s.phase = I2cBusState::kAcknowledge;
        s.ackBit = bit;
        break;
    case I2cBusState::kAcknowledge:
        // The first clock of the next byte. Its acknowledge is written once this clock proves to
        // be a data clock (SCL falls again) or the clock of a repeated START; a STOP on this
        // clock takes the acknowledge's slot instead.
        s.ackOpen = true;
        s.openAck = s.ackBit;
        s.openAckPosition = s.pending;
        s.openAckNext = t;
        s.phase = (!s.afterFirstAck && s.tenBitPending) ? I2cBusState::kAddress : I2cBusState::kData;
        s.afterFirstAck = 1;
        s.dataByte = bit << 7;
        s.dataBits = 1;
        s.addressByte = bit << 7;
        s.addressBits = 1;
        break;
    case I2cBusState::kData:
        if (s.dataBits < 8) {
            s.dataByte |= bit << (7 - s.dataBits);
            ++s.dataBits;
            break;
        }
        // The acknowledge clock of the data byte.
        record(s, DataCode(s.dataKind, s.dataIndex, s.dataByte), t);
        s.phase = I2cBusState::kAcknowledge;
        s.ackBit = bit;
        ++s.dataIndex;
        break;
    case I2cBusState::kNoFrame:
        break;
    }
}
