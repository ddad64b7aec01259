#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace {

enum class Edge { kNone, kRise, kFall };

// Follows the line, at `now` at bus change t, for the glitch filter's walk (see I2cLine).
[[gnu::always_inline]] inline void followLine(I2cLine &line, const SampleCursor &bus, bool now, int64_t t)
{
    if (now == line.actual)
        return;
    line.actual = now;
    if (line.walk == I2cLine::kAhead) {
        // The walk stood at this change.
        line.walk = I2cLine::kAtChange;
        line.walked = t;
        line.resumeAt = bus.NextStored();
    } else if (line.walk == I2cLine::kAtChange) {
        line.unwalked = t;
        line.unwalkedResume = bus.NextStored();
    }
}

// Whether the line, looked at from bus change t, changes again before t + glitch, where the
// walk over this line alone finds its next change: that change, or the capture's last stored
// change when the line does not change again; nothing once the range ended behind the walk.
inline bool undoneWithin(I2cLine &line, SampleCursor &bus, int64_t t, int64_t glitch)
{
    while (line.walk == I2cLine::kAtChange) {
        // The walk steps once more: it finds nothing once its next stored change is past the range.
        if (line.resumeAt >= bus.RangeEnd() || line.resumeAt == -1) {
            line.walk = I2cLine::kEnded;
            break;
        }
        if (line.unwalked >= 0) {
            line.walked = line.unwalked;
            line.resumeAt = line.unwalkedResume;
            line.unwalked = -1;
            continue;
        }
        line.walk = I2cLine::kAhead;
    }
    if (line.walk != I2cLine::kAhead)
        return false;
    if (bus.NextStored() >= t + glitch)
        return false;
    return bus.ChangeAhead(line.channel, line.actual, t + glitch) >= 0;
}

// The edge of one line at bus change t, or none. With the glitch filter on, an edge that the
// line undoes within the glitch width is no edge and the line keeps its level.
[[gnu::always_inline]] inline Edge edgeOf(I2cLine &line, SampleCursor &bus, const uint8_t *word, int64_t t,
                                          int64_t glitch)
{
    const bool now = line.bit.In(word);
    if (glitch > 0) {
        if (now == line.actual) {
            if (now == line.level || undoneWithin(line, bus, t, glitch))
                return Edge::kNone;
        } else if (line.walk == I2cLine::kAhead && now != line.level) {
            // The common case, followLine and undoneWithin folded: the walk steps to this change
            // and on ahead of it at once (it has no change left unwalked), or ends with the range.
            line.actual = now;
            const int64_t resume = bus.NextStored();
            if (resume >= bus.RangeEnd() || resume == -1)
                line.walk = I2cLine::kEnded;
            else if (resume < t + glitch && bus.ChangeAhead(line.channel, now, t + glitch) >= 0)
                return Edge::kNone;
        } else {
            followLine(line, bus, now, t);
            if (now == line.level || undoneWithin(line, bus, t, glitch))
                return Edge::kNone;
        }
    } else if (now == line.level) {
        return Edge::kNone;
    }
    line.level = now;
    (now ? line.lastRise : line.lastFall) = t;
    return now ? Edge::kRise : Edge::kFall;
}

int64_t markOf(const _PLUGINCFG *cfg, uint32_t which)
{
    return which <= 6 ? CaptureMark(cfg, which) : 0;
}

} // namespace

int64_t VoI2C::RangeStart(const _PLUGINCFG *cfg)
{
    const uint32_t which = I2c::Word(cfg, 0) & 0xF;
    return which == 0 ? 0 : markOf(cfg, which);
}

int64_t VoI2C::RangeEnd(const _PLUGINCFG *cfg)
{
    const uint32_t which = (I2c::Word(cfg, 0) >> 4) & 0xF;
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
    s.scl.bit = ChannelBit(s.scl.channel);
    s.sda.bit = ChannelBit(s.sda.channel);

    // The bus cursor stops at every change of either line; its look-ahead serves the glitch
    // filter.
    SampleCursor bus;
    bus.Init(cfg, start, end);
    bus.ClearChannels();
    bus.AddChannel(s.scl.channel);
    bus.AddChannel(s.sda.channel);
    uint8_t word[16] = {};
    bus.Seek(start, word);
    for (I2cLine *line : {&s.scl, &s.sda}) {
        line->level = line->actual = SampleCursor::Bit(word, line->channel);
        line->walked = start;
        line->resumeAt = bus.NextStored();
    }

    ProgressGate progress = ProgressGate::Pass(cfg, start, end, 0);
    for (;;) {
        // The progress step polls the stop word at every change.
        int64_t t = 0;
        if (!bus.NextChangeMasked(&t, word) || t > end)
            break;
        const bool atEnd = bus.AtEnd();
        if (!progress.Step(t))
            break;

        const Edge scl = edgeOf(s.scl, bus, word, t, s.glitch);
        const Edge sda = edgeOf(s.sda, bus, word, t, s.glitch);
        // At a clock edge SDA is data; SDA changing while SCL stays high is a START or a STOP.
        if (scl == Edge::kRise)
            onSclRise(s, t);
        else if (scl == Edge::kFall)
            onSclFall(s, t);
        else if (s.scl.level && sda != Edge::kNone)
            onStartStop(s, t, sda == Edge::kFall);
        if (atEnd)
            break;
    }
    append(kIdle, end);
}

void VoI2C::onStartStop(I2cBusState &s, int64_t t, bool start)
{
    // A START or STOP on the clock after an acknowledge takes that acknowledge's slot.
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

[[gnu::always_inline]] inline void VoI2C::onSclRise(I2cBusState &s, int64_t t)
{
    if (s.stretchMode) {
        if (s.inFrame && s.sclFallTime > 0 && double(t - s.sclFallTime) >= s.timeout)
            onTimeout(s, t);
        return;
    }
    if (s.startSeen)
        takeStart(s, t);
    clockBit(s, t);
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
    if (s.scl.lastFall - s.scl.lastRise > s.longHigh) {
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
[[gnu::always_inline]] inline void VoI2C::clockBit(I2cBusState &s, int64_t t)
{
    const uint32_t bit = s.sda.level ? 1 : 0;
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
        // be a data clock (SCL falls again); a STOP or repeated START on this clock takes the
        // acknowledge's slot instead.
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
