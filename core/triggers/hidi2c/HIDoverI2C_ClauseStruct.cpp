/*
 * Moves the trigger's settings between the record's bytes and the flags and condition objects held
 * beside it. EncodeProtocol runs both ways: encoding exchanges the clauses first, writes the
 * simple events and port mapping after them and then marks the record valid, while decoding reads
 * the same places back.
 */
#include "core/triggers/hidi2c/HIDoverI2C_ClauseStruct.h"

#include "core/triggers/hidi2c/HIDoverI2C_TrigObj.h"
#include "core/triggers/i2c/I2C_ClauseStruct.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

HIDoverI2C_ClauseStruct::HIDoverI2C_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    // Condition() casts on the strength of this loop: the first kEventObjectCount slots hold
    // HIDoverI2C_TrigObj.
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new HIDoverI2C_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

HIDoverI2C_TrigObj *HIDoverI2C_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<HIDoverI2C_TrigObj *>(GetObject(n)) : nullptr;
}

void HIDoverI2C_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // Signal 0 is the SCL channel and 1 the SDA channel; another number is ignored here and reads
    // back as -1.
    if (signal == 0 || signal == 1)
        std::memcpy(RecordBytes(m_Record) + (signal == 0 ? kSclOffset : kSdaOffset), &channel, 4);
}

int HIDoverI2C_ClauseStruct::GetSignalChannel(int signal)
{
    if (signal != 0 && signal != 1)
        return -1;
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(m_Record) + (signal == 0 ? kSclOffset : kSdaOffset), 4);
    return channel;
}

bool HIDoverI2C_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    if (encode) {
        ExchangeClauses(true);
        // Bits other than 0x40 and those of the five flags keep their value; the loop starts at 1
        // because flag 0 is unused.
        uint8_t simple = uint8_t(bytes[kSimpleOffset] & ~0x40);
        for (int f = 1; f < kSimpleFlags; ++f)
            simple = m_fSimple[f] ? uint8_t(simple | kSimpleBits[f]) : uint8_t(simple & ~kSimpleBits[f]);
        bytes[kSimpleOffset] = simple;
        bytes[kViolationOffset] = uint8_t(bytes[kViolationOffset] & ~0xE0);
        bytes[kPortMappingOffset] = m_fPortMapping ? 1 : 0;
        PropagateStates(&m_Record);
        // Bit 0 is the valid mark that decoding turns back into m_fValid.
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    ExchangeClauses(false);
    const uint8_t simple = bytes[kSimpleOffset];
    m_fSimple[0] = false;
    for (int f = 1; f < kSimpleFlags; ++f)
        m_fSimple[f] = (simple & kSimpleBits[f]) != 0;
    m_fPortMapping = bytes[kPortMappingOffset] != 0;
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
