#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"

#include "core/triggers/protocol/i2c/I2C_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

namespace {

constexpr uint64_t kDefaultRate = 200000000;

template <typename T>
T ReadAt(const ClauseTrigRecord &record, int offset)
{
    T value;
    std::memcpy(&value, RecordBytes(record) + offset, sizeof value);
    return value;
}

template <typename T>
void WriteAt(ClauseTrigRecord &record, int offset, T value)
{
    std::memcpy(RecordBytes(record) + offset, &value, sizeof value);
}

// The record's rate, 200 MHz written in for none; and 200 MHz / rate (0 above 200 MHz).
uint64_t DefaultedRate(ClauseTrigRecord &record)
{
    if (StoredSampleRate(record.sampleRate) < 1)
        record.sampleRate = kDefaultRate;
    return record.sampleRate;
}

uint32_t LimitFactor(uint64_t rate)
{
    return uint32_t(double(kDefaultRate) / double(rate));
}

} // namespace

I2C_ClauseStruct::I2C_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : I2CFamilyClauseStruct(record, [withEditors](int32_t n) { return new I2C_TrigObj(n, n, withEditors); })
{
}

I2C_TrigObj *I2C_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<I2C_TrigObj *>(GetObject(n)) : nullptr;
}

bool I2C_ClauseStruct::EncodeProtocol(bool encode)
{
    uint8_t *bytes = RecordBytes(m_Record);
    if (encode) {
        // The conditions first (with the states, counters and timers), and the stored marker.
        ExchangeClauses(true);
        const uint64_t rate = DefaultedRate(m_Record);
        const int64_t period = SamplePeriodNs(int64_t(rate));
        const uint32_t factor = LimitFactor(rate);

        EncodeSimpleEvents(true);
        uint8_t violation = uint8_t(bytes[kViolationOffset] & ~0xC0);
        violation = m_TimingLimits.enable ? uint8_t(violation | kViolationBit) : uint8_t(violation & ~kViolationBit);
        bytes[kViolationOffset] = violation;
        // Above 200 MHz the limits cannot be converted: the record keeps what it held.
        if (factor != 0)
            for (int i = 0; i < I2CTimingLimits::kCount; ++i)
                WriteAt<uint16_t>(m_Record, kLimitsOffset + 2 * i, uint16_t(m_TimingLimits.limits[i] / factor));

        bytes[kClkStretchEnableOffset] = m_fClkStretchEnable ? 1 : 0;
        WriteAt<uint32_t>(m_Record, kTimeoutOffset, m_ClockStretch.timeoutNs);
        WriteAt<uint32_t>(m_Record, kClkStretchWordOffset,
                          ClockStretchWord(ReadAt<uint32_t>(m_Record, kClkStretchWordOffset), m_ClockStretch, period));
        StoreFamilyTail();
        return true;
    }

    ExchangeClauses(false);
    const uint32_t factor = LimitFactor(DefaultedRate(m_Record));
    EncodeSimpleEvents(false);
    m_TimingLimits.enable = (bytes[kViolationOffset] & kViolationBit) != 0;
    for (int i = 0; i < I2CTimingLimits::kCount; ++i)
        m_TimingLimits.limits[i] = uint16_t(ReadAt<uint16_t>(m_Record, kLimitsOffset + 2 * i) * factor);
    const uint32_t word = ReadAt<uint32_t>(m_Record, kClkStretchWordOffset);
    m_ClockStretch.clockStretchCheck = (word & kWordStretch) != 0;
    m_ClockStretch.timeoutCheck = (word & kWordTimeout) != 0;
    m_ClockStretch.violationCheck = (word & kWordViolation) != 0;
    m_ClockStretch.timeoutNs = ReadAt<uint32_t>(m_Record, kTimeoutOffset);
    m_u32TimeoutLoaded = m_ClockStretch.timeoutNs;
    m_fClkStretchEnable = bytes[kClkStretchEnableOffset] != 0;
    LoadFamilyTail();
    return true;
}
