/*
 * Moves the trigger-wide settings between members and the protocol bytes of the held record, in
 * either direction, through EncodeProtocol. The match conditions are exchanged first, then the
 * frame, error, length and data type bytes. The sample count for 2 us is derived from the record's
 * rate on encode and is not read back.
 */
#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"

#include "core/triggers/protocol/bissc/BissC_TrigObj.h"
#include "core/triggers/clause/RecordField.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

uint16_t jx::triggers::bissc::TwoMicrosecondSamples(uint64_t storedRate)
{
    int64_t rate = StoredSampleRate(storedRate);
    if (rate <= 0)
        rate = int64_t(kFallbackSampleRate);
    // At most 2 * 2^63 / 10^6 samples: the truncation stays inside 64 bits.
    const double samples = 2.0 / (1000000.0 / double(rate)) + 0.5;
    // Adding 0.5 before the cut rounds to nearest: 200 MHz gives 400. Only the low 16 bits stay,
    // so 40 GHz gives 80000 and returns 14464.
    return uint16_t(uint64_t(samples));
}

BissC_ClauseStruct::BissC_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : ConditionClause(record, withEditors)
{
}

void BissC_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    WriteAt<int32_t>(m_Record, signal == kSignalMa ? kMaOffset : kSloOffset, channel);
}

int BissC_ClauseStruct::GetSignalChannel(int signal)
{
    return ReadAt<int32_t>(m_Record, signal == kSignalMa ? kMaOffset : kSloOffset);
}

bool BissC_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        bytes[kFrameOffset] = WithBit(WithBit(bytes[kFrameOffset], kStopOfFrame, m_fStopFrame), kStartOfFrame,
                                      m_fStartFrame);
        // Bits 3 and 4 are cleared, bit 7 is set and bits 0 to 2 survive: 0x1F with only CRC6 on
        // becomes 0xC7.
        uint8_t errors = uint8_t((bytes[kErrorOffset] & ~kErrorCleared) | kErrorAlways);
        errors = WithBit(WithBit(errors, kCrc4Error, m_fCrc4Error), kCrc6Error, m_fCrc6Error);
        bytes[kErrorOffset] = errors;
        WriteAt<uint16_t>(m_Record, kTwoMicrosOffset, TwoMicrosecondSamples(m_Record.sampleRate));
        WriteAt<uint16_t>(m_Record, kConstantOffset, kConstant);
        bytes[kLengthOffset] = uint8_t(m_iDataLength);
        // Stored after the conditions, whose encoding writes this same byte, so the type held here
        // is the one that stays.
        bytes[kDataTypeOffset] = m_u8DataType;
        MarkStored();
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fStartFrame = (bytes[kFrameOffset] & kStartOfFrame) != 0;
    m_fStopFrame = (bytes[kFrameOffset] & kStopOfFrame) != 0;
    m_fCrc6Error = (bytes[kErrorOffset] & kCrc6Error) != 0;
    m_fCrc4Error = (bytes[kErrorOffset] & kCrc4Error) != 0;
    m_iDataLength = bytes[kLengthOffset];
    m_u8DataType = bytes[kDataTypeOffset];
    ReadStoredMark();
    return true;
}
