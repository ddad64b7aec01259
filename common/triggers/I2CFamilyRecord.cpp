/*
 * Derives sample periods from rates and flattens an I2C-family trigger record into its contiguous
 * firmware form.
 */
#include "common/triggers/I2CFamilyRecord.h"

#include "common/triggers/PackClauseRecord.h"

#include <cstring>

namespace jx::triggers {

namespace {

constexpr int64_t kTopRateHz = 200000000;
constexpr int64_t kFastestPeriodNs = 4;

} // namespace

int64_t SamplePeriodNs(int64_t sampleRateHz)
{
    if (sampleRateHz < 1)
        sampleRateHz = kTopRateHz;
    // The division truncates: 150 MHz gives 6 ns.
    return sampleRateHz > kTopRateHz ? kFastestPeriodNs : 1000000000 / sampleRateHz;
}

int PackI2CFamilyRecord(const ClauseTrigRecord *record, uint8_t *out, int room)
{
    if (!record || !out || room < kI2CFamilyPackedSize)
        return 0;
    PackClauseRecord(&record->program, out);
    const uint8_t *bytes = RecordBytes(*record);
    // One copy covers both areas, because the conditions start at 363, right where the 26
    // parameter bytes from 337 end.
    std::memcpy(out + kPackedClauseProgramSize, bytes + kI2CFamilyParamOffset,
                kI2CFamilyParamSize + kI2CFamilyConditionSize * kI2CFamilyConditionCount);
    return kI2CFamilyPackedSize;
}

} // namespace jx::triggers
