// The 64-byte result block of the instrument's statistics unit (device data 4352): the caller
// names the channel, the hardware fills the rest. The layout is the hardware library's.
#pragma once

#include <cstdint>

struct MeasBlock
{
    int32_t position = 0;     // stack position
    int32_t channel = -1;     // the device's channel; -1 clears the unit
    double acRms = 0;         // volts
    double rms = 0;           // volts
    double frequency = 0;     // hertz
    double mean = 0;          // volts
    int64_t maximum = 0;      // microvolts
    int64_t minimum = 0;      // microvolts
    uint8_t levelsValid = 0;
    uint8_t frequencyValid = 0;
};
static_assert(sizeof(MeasBlock) == 64, "the statistics block is 64 bytes");
