/*
 * Carries the DALI options, data rate and line channel between the clause structure's members and
 * its own copy of the record. EncodeProtocol serves both directions: the shared clause exchange
 * runs first, then the DALI bytes, and last the mark that a trigger is stored is set or read back.
 */
#include "core/triggers/protocol/dali/DALI_ClauseStruct.h"

#include "core/triggers/protocol/dali/DALI_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace {

// Option word bit -> bit of record byte 339.
struct OptionBit
{
    uint16_t option;
    uint8_t recordBit;
};
constexpr OptionBit kOptionBits[] = {
    {kOptStartOfFrame, 0x40}, {kOptEndOfFrame, 0x20}, {kOptTrigData, 0x80}, {kOptDaliLow, 0x08},
    {kOptFrameCheck, 0x04},   {kOptIdleCheckF, 0x02}, {kOptIdleCheckB, 0x01},
};
constexpr uint8_t kUnusedOptionBit = 0x10;

} // namespace

void jx::triggers::dali::PutConstants(uint8_t *bytes)
{
    // Low byte first: 95 6C 01 is 93333, and 4B B6 00 is 46667, its half rounded up.
    const uint8_t constants[6] = {0x95, 0x6C, 0x01, 0x4B, 0xB6, 0x00};
    std::memcpy(bytes + kConstantsOffset, constants, sizeof constants);
}

DALI_ClauseStruct::DALI_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : ConditionClause(record, withEditors)
{
}

void DALI_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    SetLineChannel(signal, channel, kChannelOffset);
}

int DALI_ClauseStruct::GetSignalChannel(int signal)
{
    return LineChannel(signal, kChannelOffset);
}

bool DALI_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        // Keeps only the bit that no option owns and rebuilds the others, so a cleared option also
        // clears its record bit. Start of frame with frame check, 0x11, gives 0x40 | 0x04 = 0x44.
        uint8_t options = bytes[kOptionsOffset] & kUnusedOptionBit;
        for (const OptionBit &bit : kOptionBits)
            if (m_u16Options & bit.option)
                options |= bit.recordBit;
        bytes[kOptionsOffset] = options;
        PutConstants(bytes);
        std::memcpy(bytes + kDataRateOffset, &m_u32DataRate, 4);
        MarkStored();
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_u16Options = 0;
    for (const OptionBit &bit : kOptionBits)
        if (bytes[kOptionsOffset] & bit.recordBit)
            m_u16Options |= bit.option;
    std::memcpy(&m_u32DataRate, bytes + kDataRateOffset, 4);
    ReadStoredMark();
    return true;
}
