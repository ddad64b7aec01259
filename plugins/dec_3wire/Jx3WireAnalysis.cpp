#include "plugins/dec_3wire/Jx3WireAnalysis.h"

#include "plugins/dec_3wire/ThreeWireSettings.h"
#include "plugins/framework/samples/ProgressGate.h"

namespace {

enum Line { CS, WR, DATA, RD };

// Whether a clock line's change from `before` to `now` is the edge bits are taken at.
bool taken(bool falling, bool before, bool now)
{
    return falling ? before && !now : !before && now;
}

// A data nibble is sent first bit first: the first bit is its least significant.
uint32_t reversed4(uint32_t v)
{
    return ((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3);
}

} // namespace

bool Jx3WireAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    m_bus = ThreeWireBus{};
    for (int i = 0; i < 4; ++i)
        m_bus.channels[i] = cfg->iChannelMap[i];
    int64_t first = 0, last = 0;
    ThreeWire::DecodeRange(cfg, &first, &last);
    m_cursor.Init(cfg, first, last);
    m_cursor.ClearChannels();
    for (int32_t channel : m_bus.channels)
        m_cursor.AddChannel(channel);
    m_bus.eeprom = ThreeWire::EepromMode(cfg);
    if (!m_bus.eeprom && ThreeWire::Word(cfg, 0) == 0)
        ThreeWire::Word(cfg, 0) = ThreeWire::kDefaultWord0;
    m_bus.csActiveLow = ThreeWire::CsActiveLow(cfg);
    m_bus.fallingEdge = ThreeWire::FallingEdge(cfg);
    m_bus.rdUsed = ThreeWire::RdUsed(cfg);
    m_bus.addressBits = ThreeWire::AddressBits(cfg);
    m_bus.dataBits = ThreeWire::DataBits(cfg);
    const bool result = walk(cfg);
    m_cursor.Destroy();
    return result;
}

int64_t Jx3WireAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    const bool empty = Codes().Count() == 0 || Positions().Count() == 0;
    const int64_t records = PluginDecoder::PublishRecords(cfg, decoded);
    return empty ? 0 : records;
}

bool Jx3WireAnalysis::CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const
{
    return records != 0;
}

bool Jx3WireAnalysis::walk(_PLUGINCFG *cfg)
{
    ThreeWireBus &b = m_bus;
    const int64_t start = m_cursor.RangeStart();
    m_cursor.Seek(start, b.word);
    AddRecord(kIdle, start);
    b.prevCs = level(CS);
    b.prevClock = level(WR);
    b.prevRd = level(RD);
    b.lastChange = start;
    // One step of 1 every 2 x 1/1000 of the range (in 128 bits: the host's range may span any
    // int64 positions).
    ProgressGate progress(cfg, start, 1, int64_t(2 * ((__int128(m_cursor.RangeEnd()) - start) / 1000)), 0,
                          ProgressGate::kUnbounded);

    // The changes in batches, each line located once, the levels before each change in locals:
    // the handlers run only at a chip-select change or a taken edge inside a frame, and the
    // host's stop word is polled once a batch.
    const ChangeBit csBit(b.channels[CS]), clockBit(b.channels[WR]), dataBit(b.channels[DATA]),
        rdBit(b.channels[RD]);
    const bool falling = b.fallingEdge, eeprom = b.eeprom, rdClocks = !b.eeprom && b.rdUsed;
    bool prevCs = b.prevCs, prevClock = b.prevClock, prevRd = b.prevRd;
    int64_t lastChange = b.lastChange;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = m_cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        progress.At(batch[n - 1].position);
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t position = c.position;
            const bool cs = csBit.In(c), clock = clockBit.In(c), rd = rdBit.In(c);
            if (__builtin_expect(cs != prevCs, 0)) {
                b.prevClock = prevClock;
                b.prevRd = prevRd;
                b.lastChange = lastChange;
                b.dataNow = dataBit.In(c);
                b.rdNow = rd;
                if (cs != b.csActiveLow) {
                    onChipSelect();
                    onClockEdges(position, clock, rd);
                } else if (b.inFrame) {
                    onChipRelease();
                }
            } else if (b.inFrame) {
                // With the RD line, a step with a WR edge takes no RD edge.
                if (taken(falling, prevClock, clock)) {
                    b.dataNow = dataBit.In(c);
                    b.rdNow = rd;
                    if (eeprom)
                        onEepromClock(position);
                    else
                        onDriverWrite(position);
                } else if (rdClocks && taken(falling, prevRd, rd)) {
                    b.dataNow = dataBit.In(c);
                    onDriverRead(position);
                }
            }
            prevCs = cs;
            prevClock = clock;
            prevRd = rd;
            lastChange = position;
        }
    }
    b.prevCs = prevCs;
    b.prevClock = prevClock;
    b.prevRd = prevRd;
    b.lastChange = lastChange;
    return onEndOfRange(cfg);
}

void Jx3WireAnalysis::onChipSelect()
{
    clearFrame();
    m_bus.inFrame = true;
}

void Jx3WireAnalysis::onChipRelease()
{
    const ThreeWireBus &b = m_bus;
    if (!b.known || !b.fieldDone || b.count != 0) {
        // Without a taken edge at all: at the last change before the release.
        const int64_t at = b.edges == 0 ? b.lastChange : (b.recorded ? b.fieldEnd : b.firstEdge);
        AddRecord(kUnknown, at);
        AddRecord(kIdle, b.lastChange);
    } else {
        AddRecord(kIdle, b.fieldEnd);
    }
    clearFrame();
}

void Jx3WireAnalysis::onClockEdges(int64_t position, bool clock, bool rd)
{
    const ThreeWireBus &b = m_bus;
    // With the RD line, a step with a WR edge takes no RD edge.
    if (taken(b.fallingEdge, b.prevClock, clock)) {
        if (b.eeprom)
            onEepromClock(position);
        else
            onDriverWrite(position);
    } else if (!b.eeprom && b.rdUsed && taken(b.fallingEdge, b.prevRd, rd)) {
        onDriverRead(position);
    }
}

void Jx3WireAnalysis::onEepromClock(int64_t position)
{
    ThreeWireBus &b = m_bus;
    takeBit(position, b.read && b.fieldDone ? b.rdNow : b.dataNow);
    if (!b.known) {
        // A start bit and two opcode bits.
        if (b.count == 2)
            b.secondEdge = position;
        if (b.count != 3)
            return;
        const uint32_t op = b.shift & 7;
        const uint32_t kind = op == 6 ? kRead : op == 7 ? kCommandOrErase : op == 5 ? kWrite : 0;
        const bool extended = op == 4;
        if (!kind && !extended)
            return;
        record(kStartBit, b.firstEdge);
        b.anyOperation = true;
        if (extended) {
            b.extendedPending = true;
        } else {
            record(kOperation | kind | (op & 3), b.secondEdge);
            b.read = kind == kRead;
        }
        b.known = true;
        endField(position);
        return;
    }
    if (b.fieldDone && b.count == b.dataBits) {
        record(kData | (b.shift & 0xFFFF), b.fieldEnd);
        endField(position);
    }
    if (b.count == b.addressBits && !b.fieldDone) {
        b.fieldDone = true;
        if (b.extendedPending) {
            static const uint32_t kTop[4] = {2, 8, 4, 1}; // 00 EWDS, 01 WRAL, 10 ERAL, 11 EWEN
            record(kExtended | kTop[(b.shift >> (b.addressBits - 2)) & 3], b.secondEdge);
            b.extendedPending = false;
        } else {
            record(kAddress | b.shift, b.fieldEnd);
        }
        endField(position);
    }
}

void Jx3WireAnalysis::onDriverWrite(int64_t position)
{
    ThreeWireBus &b = m_bus;
    takeBit(position, b.dataNow);
    if (!b.known) {
        // Three mode bits.
        if (b.count != 3 || b.fieldDone)
            return;
        const uint32_t mode = b.shift & 7;
        // With the RD line READ and READ-MODIFY-WRITE; COMMAND in both cases.
        uint32_t kind = 0;
        if (mode == 4)
            kind = kCommandOrErase;
        else if (mode == 5)
            kind = b.rdUsed ? kReadModifyWrite : kWrite;
        else if (mode == 6 && b.rdUsed)
            kind = kRead;
        if (!kind)
            return;
        record(kOperation | kind | mode, b.firstEdge);
        b.anyOperation = true;
        b.commandMode = kind == kCommandOrErase;
        b.known = true;
        endField(position);
    } else if (b.commandMode) {
        if (b.count == 9) {
            record(kCommand | (b.shift & 0x1FF), b.fieldEnd);
            b.fieldDone = true;
            endField(position);
        }
    } else if (b.fieldDone && b.count == 4) {
        record(kData | (b.rdUsed ? kWriteHalf : 0) | reversed4(b.shift & 0xF), b.fieldEnd);
        endField(position);
    } else if (b.count == 7 && !b.fieldDone) {
        record(kAddress | (b.shift & 0x7F), b.fieldEnd);
        b.fieldDone = true;
        endField(position);
    }
}

void Jx3WireAnalysis::onDriverRead(int64_t position)
{
    ThreeWireBus &b = m_bus;
    ++b.count;
    b.shift = b.shift * 2 + (b.dataNow ? 1 : 0);
    if (b.count == 4) {
        record(kData | reversed4(b.shift & 0xF), b.fieldEnd);
        endField(position);
    }
}

bool Jx3WireAnalysis::onEndOfRange(_PLUGINCFG *cfg)
{
    // A pass that recognised nothing leaves no records at all.
    if (!m_bus.anyOperation) {
        ResetStores();
        return false;
    }
    PluginStoreProgress(cfg, 500);
    return true;
}

bool Jx3WireAnalysis::level(int line) const
{
    return SampleCursor::Bit(m_bus.word, m_bus.channels[line]);
}

void Jx3WireAnalysis::takeBit(int64_t position, bool bit)
{
    ThreeWireBus &b = m_bus;
    if (++b.edges == 1)
        b.firstEdge = position;
    ++b.count;
    b.shift = b.shift * 2 + (bit ? 1 : 0);
    // Bits after the three of an operation that was not recognised are dropped.
    if (!b.known && b.count > 3)
        b.shift = 0;
}

void Jx3WireAnalysis::record(uint32_t code, int64_t position)
{
    AddRecord(code, position);
    m_bus.recorded = true;
}

void Jx3WireAnalysis::clearFrame()
{
    ThreeWireBus &b = m_bus;
    b.inFrame = b.known = b.fieldDone = b.recorded = false;
    b.read = b.extendedPending = b.commandMode = false;
    b.edges = 0;
    b.count = 0;
    b.shift = 0;
}

void Jx3WireAnalysis::endField(int64_t position)
{
    m_bus.fieldEnd = position;
    m_bus.count = 0;
    m_bus.shift = 0;
}
