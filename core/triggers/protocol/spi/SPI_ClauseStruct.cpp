/*
 * Translates the SPI bus options between member fields and their fixed places in a trigger record,
 * and describes to the framework where those bytes lie. The constructor fills the event slots with
 * SPI data conditions, and EncodeProtocol lets ExchangeClauses handle the clause objects before it
 * moves the bus options itself. Channel numbers have no fields of their own: the signal accessors
 * read and write them straight in m_Record.
 */
#include "core/triggers/protocol/spi/SPI_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spi/SPI_TrigObj.h"

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::spi;

namespace {

// The stored bit means that CS is not used, so a clear bit gives true.
bool SpiCsUsed(const ClauseTrigRecord &record)
{
    return (RecordBytes(record)[kModeOffset] & 0x20) == 0;
}

} // namespace

const kit::FamilyDescriptor &jx::triggers::spi::SpiFamily()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kClockOffset, kCsOffset, kMosiOffset, kMisoOffset},
        {kClock, kMosi, kMiso, kCs},
        {{kModeOffset, kOptionBytes}, {kEntryOffset, kEntrySize * kEventObjectCount}},
        kCs,
        &SpiCsUsed,
    };
    return family;
}

// Sizes up to 16 bits leave room for all eight words; above that the pattern length decides, so 24
// bits give 5 words and 32 bits give 4. The early return also keeps a zero size out of the
// division.
int jx::triggers::spi::UsableWords(int wordSize)
{
    if (wordSize <= 0)
        return 8;
    return std::min(8, kPatternBits / wordSize);
}

SPI_ClauseStruct::SPI_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new SPI_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

SPI_TrigObj *SPI_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<SPI_TrigObj *>(GetObject(n)) : nullptr;
}

namespace {
// Indexed by signal number, so the order has to follow the Signal enum.
constexpr int kSpiChannelOffsets[4] = {kClockOffset, kCsOffset, kMosiOffset, kMisoOffset};
}

void SPI_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal >= 0 && signal < 4)
        kit::RecordView(m_Record).SetI32(kSpiChannelOffsets[signal], channel);
}

int SPI_ClauseStruct::GetSignalChannel(int signal)
{
    return signal >= 0 && signal < 4 ? kit::RecordView(m_Record).I32(kSpiChannelOffsets[signal]) : -1;
}

bool SPI_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kModeOffset, 5, m_fNoChipSelect);
        view.SetBit(kModeOffset, 6, m_fClockFallingEdge);
        view.SetBit(kModeOffset, 7, m_fCsActiveHigh);
        view.SetBits(kDelayOffset, 0, 4, m_u8OutputDelay);
        view.SetU16(kGuardOffset, uint16_t(m_u32FrameGuardNs));
        // The guard time is split over two fields: 100000 ns (0x186A0) stores 0x86A0 in the 16-bit
        // field and 1 here.
        view.SetU8(kGuardHighOffset, uint8_t((m_u32FrameGuardNs >> 16) & 3u));
        view.SetBits(kWordSizeOffset, 0, 6, m_u8WordSize);
        PropagateStates(&m_Record);
        // Decoding looks for this bit to tell saved settings from a record that was never stored.
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fNoChipSelect = view.Bit(kModeOffset, 5);
    m_fClockFallingEdge = view.Bit(kModeOffset, 6);
    m_fCsActiveHigh = view.Bit(kModeOffset, 7);
    m_u8OutputDelay = view.Bits(kDelayOffset, 0, 4);
    m_u32FrameGuardNs = uint32_t(view.U8(kGuardHighOffset)) << 16 | view.U16(kGuardOffset);
    m_u8WordSize = view.Bits(kWordSizeOffset, 0, 6);
    const bool marked = (view.U8(kMarkOffset) & kMarkBit) != 0;
    // The default-record mark outweighs the saved flag: a marked record counts as not initialised,
    // and its channels are kept for the next ApplyDefaults, which clears m_fKeepChannels again.
    if ((m_Record.captureFlags & 1u) && !marked) {
        m_fInitialised = true;
    } else {
        m_fInitialised = false;
        if (marked)
            m_fKeepChannels = true;
    }
    return true;
}
