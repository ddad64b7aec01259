#include "plugins/dec_microwire/VoMicrowire.h"

#include "plugins/dec_microwire/MicrowireSettings.h"

#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/engines/clocked/ClockedPair.h"

#include <algorithm>

namespace {

constexpr int DI = 0, DO = 1;

uint32_t maskOf(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

} // namespace

bool VoMicrowire::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    SampleCursor cursor;
    ResetStores();
    Microwire::MigrateSettings(cfg);
    for (int i = 0; i < 4; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    Microwire::DecodeRange(cfg, &m_first, &m_last);

    const Microwire::EepromPart &part = Microwire::Part(Microwire::PartNumber(cfg));
    ClockedPair sampler(m_channels[0], Microwire::CsActiveHigh(cfg), m_channels[1]);
    sampler.SetLine(DI, m_channels[2], Microwire::DiRising(cfg), part.dataBits);
    sampler.SetLine(DO, m_channels[3], Microwire::DoRising(cfg), part.dataBits);
    sampler.Start(cfg, &cursor, m_first, m_last);

    m_bus = BusState();
    m_bus.sampler = &sampler;
    m_bus.dataBits = part.dataBits;
    m_bus.addressBits = part.addressBits;
    m_bus.dummyBit = part.dummyBit;
    m_bus.dataMask = maskOf(part.dataBits);
    m_bus.lastBit = m_first;

    AddRecord(kIdle, m_first);
    walk();
    onRangeEnd();
    AddRecord(kIdle, m_last);
    m_bus.sampler = nullptr;
    return true;
}

// The pass loop: each sample change is one of the bus conditions of the current phase.
void VoMicrowire::walk()
{
    ClockedPair &s = *m_bus.sampler;
    uint32_t bit = 0;
    int64_t at = 0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    // Every handler takes what its change brought (a bit is only sampled while CS is active, so
    // a word or bit never comes with a release): the changes between those of clock and chip
    // select have nothing to hand over, and the sampler passes them over.
    int untilPoll = 1; // the host's stop word and the progress at the first change, then every 64th
    while (s.Step()) {
        if (--untilPoll == 0) {
            untilPoll = 64;
            if (!progress.Step(s.Position()))
                return; // the host asked to stop: what was decoded so far stays
        }
        switch (m_bus.phase) {
        case Phase::WriteData:
            // Written words are taken whole; DO bits clocked meanwhile are dropped with each word.
            if (s.WordReady(DI))
                onWrittenWord();
            else if (!s.LaneActive(DI))
                onRelease();
            break;
        case Phase::ReadDummy:
            if (takeBit(DO, &bit, &at))
                onDummyBit(bit, at);
            else if (!s.LaneActive(DO))
                onRelease();
            break;
        case Phase::ReadData:
            discardBits(DI); // DI during a read belongs to no field
            if (s.WordReady(DO))
                onReadWord();
            else if (!s.LaneActive(DO))
                onRelease();
            break;
        default:
            // The instruction is shifted in bit by bit on DI. A bit is only sampled while CS is
            // active, so a taken bit never comes with a release.
            if (takeBit(DI, &bit, &at))
                onInstructionBit(bit, at);
            else if (m_bus.phase != Phase::Idle && !s.LaneActive(DI))
                onRelease();
            break;
        }
    }
}

void VoMicrowire::onInstructionBit(uint32_t bit, int64_t at)
{
    // Every bit up to the end of the address places the closing idle, but the first opcode bit.
    if (m_bus.phase != Phase::Opcode || m_bus.fieldBits != 0)
        m_bus.lastBit = at;
    switch (m_bus.phase) {
    case Phase::Idle: onStartBit(bit, at); break;
    case Phase::Opcode: onOpcodeBit(bit, at); break;
    case Phase::ExtendedOpcode: onExtendedOpcodeBit(bit, at); break;
    case Phase::DontCare: onDontCareBit(bit, at); break;
    case Phase::Address: onAddressBit(bit, at); break;
    default: break;
    }
}

void VoMicrowire::onStartBit(uint32_t bit, int64_t at)
{
    BusState &b = m_bus;
    // Leading 0 bits after the activation are skipped.
    if (bit) {
        clearField();
        b.fieldStart = at; // instructions are recorded at their start bit
        b.phase = Phase::Opcode;
        // What an earlier opcode 00 (an enable, a Write All cut short) said ends here: a Write's
        // data is never taken for a Write All's.
        b.extended = false;
    }
}

void VoMicrowire::onOpcodeBit(uint32_t bit, int64_t at)
{
    BusState &b = m_bus;
    if (!shiftIn(bit, 2, at))
        return;
    b.opcode = int(b.field);
    if (b.opcode == 0) {
        // Opcode 00: the next two bits name the instruction, still recorded at the start bit.
        b.extended = true;
        b.field = 0;
        b.fieldBits = 0;
        b.phase = Phase::ExtendedOpcode;
        return;
    }
    AddRecord(b.opcode == 2 ? kRead : b.opcode == 1 ? kWrite : kErase, b.fieldStart);
    clearField();
    if (b.dummyBit) {
        b.dontCareBits = 1;
        b.phase = Phase::DontCare;
    } else {
        b.phase = Phase::Address;
    }
}

void VoMicrowire::onExtendedOpcodeBit(uint32_t bit, int64_t at)
{
    BusState &b = m_bus;
    if (!shiftIn(bit, 2, at))
        return;
    static const uint32_t kExtended[4] = {kEwds, kWriteAll, kEraseAll, kEwen};
    b.opcode = int(b.field & 3);
    AddRecord(kExtended[b.opcode], b.fieldStart);
    // The address field carries only don't-care bits.
    b.dontCareBits = b.addressBits + b.dummyBit - 2;
    b.phase = Phase::DontCare;
    clearField();
}

void VoMicrowire::onDontCareBit(uint32_t bit, int64_t at)
{
    BusState &b = m_bus;
    if (!shiftIn(bit, b.dontCareBits, at))
        return;
    if (b.dontCareBits == 1) {
        // The dummy bit in front of a Read, Write or Erase address.
        AddRecord(0x6E000000u | bit, b.fieldStart);
        b.phase = Phase::Address;
    } else {
        AddRecord(0x60000000u | (b.field & 0xFFFFFF), b.fieldStart);
        // Write All goes on with its data; the others take any further bits as more groups.
        if (b.opcode == 1)
            b.phase = Phase::WriteData;
    }
    clearField();
}

void VoMicrowire::onAddressBit(uint32_t bit, int64_t at)
{
    BusState &b = m_bus;
    if (!shiftIn(bit, b.addressBits, at))
        return;
    const uint32_t kind = b.opcode == 2 ? 0xDF000000u : b.opcode == 1 ? 0xCF000000u : 0xBF000000u;
    AddRecord(kind | b.field, b.fieldStart);
    // An Erase is complete with its address: no closing idle, the next start bit may follow.
    b.phase = b.opcode == 2 ? Phase::ReadDummy : b.opcode == 1 ? Phase::WriteData : Phase::Idle;
    clearField();
}

void VoMicrowire::onWrittenWord()
{
    BusState &b = m_bus;
    ClockedPair &s = *b.sampler;
    const uint64_t data = s.TakeWord(DI, &b.positions, false, true);
    discardBits(DO);
    AddRecord((b.extended ? 0xAF000000u : 0xCE000000u) | (uint32_t(data) & b.dataMask), b.positions.front());
    b.extended = false;
    b.lastBit = b.positions.back();
    clearField();
}

void VoMicrowire::onDummyBit(uint32_t bit, int64_t at)
{
    // Chip select is not looked at here, and the dummy bit does not move the closing idle.
    AddRecord(0x6F000000u | bit, at);
    m_bus.phase = Phase::ReadData;
}

void VoMicrowire::onReadWord()
{
    BusState &b = m_bus;
    const uint64_t data = b.sampler->TakeWord(DO, &b.positions, false, true);
    AddRecord(0xDE000000u | (uint32_t(data) & b.dataMask), b.positions.front());
    b.lastBit = b.positions.back();
    clearField();
}

void VoMicrowire::onRelease()
{
    BusState &b = m_bus;
    switch (b.phase) {
    case Phase::WriteData:
        recordCutShort(DI);
        endTransaction(DI);
        break;
    case Phase::ReadDummy:
        // Released before the dummy bit: the read ends with the transaction.
        endTransaction(DO);
        break;
    case Phase::ReadData:
        recordCutShort(DO);
        endTransaction(DO);
        break;
    default:
        // An instruction, address or don't-care field cut short.
        if (b.fieldBits != 0)
            AddRecord(kUnknown, b.fieldStart);
        endTransaction(DI);
        break;
    }
}

void VoMicrowire::onRangeEnd()
{
    BusState &b = m_bus;
    int line = 0;
    switch (b.phase) {
    case Phase::WriteData: line = DI; break;
    case Phase::ReadDummy:
    case Phase::ReadData: line = DO; break;
    default: return;
    }
    const uint64_t value = b.sampler->TakeWord(line, &b.positions, true, true);
    if (!b.positions.empty() && b.sampler->LaneActive(line))
        AddRecord(kPartial | (uint32_t(value) & maskOf(int(b.positions.size()))), b.positions.front());
}

// Called at nearly every change: kept small and inline.
inline bool VoMicrowire::takeBit(int line, uint32_t *bit, int64_t *at)
{
    ClockedPair &s = *m_bus.sampler;
    discardBits(1 - line);
    // Most changes sample nothing; a bit is taken without copying its position.
    if (s.BitCount(line) == 0)
        return false;
    *at = s.LastSample(line);
    *bit = uint32_t(s.TakeWord(line, nullptr, true, true) & 1);
    return true;
}

void VoMicrowire::discardBits(int line)
{
    m_bus.sampler->TakeWord(line, nullptr, true, true);
}

bool VoMicrowire::shiftIn(uint32_t bit, int width, int64_t at)
{
    BusState &b = m_bus;
    if (b.fieldStart < 0)
        b.fieldStart = at;
    b.field |= bit << (width - b.fieldBits - 1);
    return ++b.fieldBits == width;
}

void VoMicrowire::clearField()
{
    m_bus.field = 0;
    m_bus.fieldBits = 0;
    m_bus.fieldStart = -1;
}

void VoMicrowire::recordCutShort(int line)
{
    BusState &b = m_bus;
    const uint64_t value = b.sampler->TakeWord(line, &b.positions, true, true);
    if (b.positions.empty())
        return;
    AddRecord(kPartial | (uint32_t(value) & maskOf(int(b.positions.size()))), b.positions.front());
    b.lastBit = b.positions.back();
}

void VoMicrowire::endTransaction(int line)
{
    BusState &b = m_bus;
    ClockedPair &s = *b.sampler;
    int64_t end = b.lastBit + s.ClockPeriod(line);
    const int64_t released = s.TakeFrameEnd(line, true);
    if (released > 0)
        end = std::min(end, released);
    AddRecord(kIdle, end);
    // Bits clocked on either line before the release belong to no field.
    discardBits(DI);
    discardBits(DO);
    b.phase = Phase::Idle;
    clearField();
}
