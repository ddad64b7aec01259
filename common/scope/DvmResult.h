#pragma once
// The voltmeter block of the hardware controller (device data 4352, 0x1100): the caller names the
// device's channel, the device fills the readings. 64 bytes, as the controller writes them.

#include <cstdint>

struct DVM_RESULT
{
    int32_t iDevice = 0;     // device index of the block (written by the device)
    int32_t iChannel = 0;    // the device's channel: set by the caller, echoed by the device
    double dbRmsAC = 0;      // AC RMS in volts (standard deviation of the samples)
    double dbRmsDC = 0;      // DC RMS in volts (root of the mean square)
    double dbFrequency = 0;  // hertz
    double dbMean = 0;       // volts
    int64_t i64Max = 0;      // largest sample, microvolts
    int64_t i64Min = 0;      // smallest sample, microvolts
    uint8_t fDataValid = 0;  // the voltage fields hold a measurement
    uint8_t fFreqValid = 0;  // dbFrequency holds a measurement
};
static_assert(sizeof(DVM_RESULT) == 64, "the voltmeter block is 64 bytes");

constexpr uint32_t kDvmResultId = 4352;
