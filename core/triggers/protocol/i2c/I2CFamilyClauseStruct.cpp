#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

uint32_t jx::triggers::i2crec::ClockStretchWord(uint32_t stored, const ClockStretchSettings &checks, int64_t periodNs)
{
    uint32_t word = stored & ~0xF8u;
    if (checks.clockStretchCheck)
        word |= kWordStretch | kWordAny;
    if (checks.timeoutCheck)
        word |= kWordTimeout | kWordTimeout2;
    if (checks.violationCheck)
        word |= kWordViolation | kWordAny;
    if ((word & kWordTimeout) && periodNs > 0)
        word = (word & 0xFFu) | uint32_t(uint64_t(checks.timeoutNs) / uint64_t(periodNs)) << kWordCountShift;
    return word;
}

I2CFamilyClauseStruct::I2CFamilyClauseStruct(const ClauseTrigRecord *record,
                                             const std::function<cTrigObj *(int32_t n)> &makeCondition)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, makeCondition(n));
    CreateFrameworkObjects();
}

void I2CFamilyClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal == 0 || signal == 1)
        std::memcpy(RecordBytes(m_Record) + (signal == 0 ? kSclOffset : kSdaOffset), &channel, 4);
}

int I2CFamilyClauseStruct::GetSignalChannel(int signal)
{
    if (signal != 0 && signal != 1)
        return -1;
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(m_Record) + (signal == 0 ? kSclOffset : kSdaOffset), 4);
    return channel;
}

void I2CFamilyClauseStruct::EncodeSimpleEvents(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    if (encode) {
        uint8_t simple = uint8_t(bytes[kSimpleOffset] & ~0x40);
        for (int f = 1; f < kSimpleFlags; ++f)
            simple = m_fSimple[f] ? uint8_t(simple | kSimpleBits[f]) : uint8_t(simple & ~kSimpleBits[f]);
        bytes[kSimpleOffset] = simple;
        return;
    }
    const uint8_t simple = bytes[kSimpleOffset];
    m_fSimple[0] = false;
    for (int f = 1; f < kSimpleFlags; ++f)
        m_fSimple[f] = (simple & kSimpleBits[f]) != 0;
}

void I2CFamilyClauseStruct::StoreFamilyTail()
{
    RecordBytes(m_Record)[kPortMappingOffset] = m_fPortMapping ? 1 : 0;
    PropagateStates(&m_Record);
    m_Record.captureFlags |= 1u;
    m_fValid = true;
}

void I2CFamilyClauseStruct::LoadFamilyTail()
{
    m_fPortMapping = RecordBytes(m_Record)[kPortMappingOffset] != 0;
    m_fValid = (m_Record.captureFlags & 1u) != 0;
}
