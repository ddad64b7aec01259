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
    const uint8_t constants[6] = {0x95, 0x6C, 0x01, 0x4B, 0xB6, 0x00};
    std::memcpy(bytes + kConstantsOffset, constants, sizeof constants);
}

DALI_ClauseStruct::DALI_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new DALI_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

DALI_TrigObj *DALI_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<DALI_TrigObj *>(GetObject(n)) : nullptr;
}

void DALI_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal == kSignalLine)
        std::memcpy(RecordBytes(m_Record) + kChannelOffset, &channel, 4);
}

int DALI_ClauseStruct::GetSignalChannel(int signal)
{
    if (signal != kSignalLine)
        return -1;
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(m_Record) + kChannelOffset, 4);
    return channel;
}

bool DALI_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    // The conditions (with the states, counters and timers) and the layout version.
    ExchangeClauses(encode);
    if (encode) {
        uint8_t options = bytes[kOptionsOffset] & kUnusedOptionBit;
        for (const OptionBit &bit : kOptionBits)
            if (m_u16Options & bit.option)
                options |= bit.recordBit;
        bytes[kOptionsOffset] = options;
        PutConstants(bytes);
        std::memcpy(bytes + kDataRateOffset, &m_u32DataRate, 4);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_u16Options = 0;
    for (const OptionBit &bit : kOptionBits)
        if (bytes[kOptionsOffset] & bit.recordBit)
            m_u16Options |= bit.option;
    std::memcpy(&m_u32DataRate, bytes + kDataRateOffset, 4);
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
