// The records and pure functions the I2C bus family (I2C, HID over I2C, SMBus, PMBus) shares
// between its trigger dialogs and its protocol-analyser modules: the clock-stretching settings,
// the sample period the nanosecond settings are divided by, and the firmware form of an
// I2C-family trigger record (packed program, parameter record, condition entries).
#pragma once

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>

namespace jx::triggers {

// The clock-stretching checks of one I2C-family trigger or parameter block.
struct ClockStretchSettings
{
    static constexpr uint32_t kMaxTimeoutNs = 67108860; // 4 x 16,777,215: 24 bits of 4-ns periods

    bool clockStretchCheck = false; // clock stretching is checked
    bool timeoutCheck = false;      // a stretching timeout is checked
    uint32_t timeoutNs = 0;         // the stretching time limit, 0 .. kMaxTimeoutNs
    bool violationCheck = false;    // a stretching violation is checked
};

// Whole nanoseconds of one sample at a rate in Hz: 1,000,000,000 / rate up to 200 MHz, 4 above.
// A rate below 1 has no period; it gives the 200 MHz period, as the records that store it do.
int64_t SamplePeriodNs(int64_t sampleRateHz);

// Where the I2C-family protocol bytes of a ClauseTrigRecord lie.
constexpr int kI2CFamilyParamOffset = 337;     // 26-byte parameter record
constexpr int kI2CFamilyParamSize = 26;
constexpr int kI2CFamilyConditionOffset = 363; // 8 condition entries of 18 bytes
constexpr int kI2CFamilyConditionSize = 18;
constexpr int kI2CFamilyConditionCount = 8;
constexpr int kI2CFamilyPackedSize = 89 + kI2CFamilyParamSize + kI2CFamilyConditionSize * kI2CFamilyConditionCount;

// Writes the firmware form of an I2C-family record into out: the packed clause program (89
// bytes), record bytes 337-362 and record bytes 363-506. Returns 259; 0 (nothing written) when
// room is below 259 or a pointer is null.
int PackI2CFamilyRecord(const ClauseTrigRecord *record, uint8_t *out, int room);

} // namespace jx::triggers

static_assert(jx::triggers::kI2CFamilyPackedSize == 259);
