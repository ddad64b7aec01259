#pragma once
// The I3C trigger's timing-violation check as its clause structure holds it: eight thresholds in
// units of 5 ns (0 = off), in the order tSU;STA, tHD;STA, tSU;DAT, tHD;DAT, tSU;STO, tBUF, tLOW,
// tHIGH, and whether any is on. The record keeps them, converted to sample periods, as the words
// at 347 + 2k, and the check itself as bit 5 of byte 345.

#include <array>
#include <cstdint>

namespace jx::triggers::i3c {

constexpr int kThresholdCount = 8;
constexpr int kTimingFlagsOffset = 345;
constexpr int kTimingViolationBit = 5;
constexpr int kThresholdOffset = 347;
constexpr int kThresholdStepNs = 5;

struct I3CTimingSettings
{
    bool timingViolation = false;
    std::array<uint16_t, kThresholdCount> thresholds{};
};

} // namespace jx::triggers::i3c
