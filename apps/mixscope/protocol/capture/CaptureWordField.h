#pragma once
// One field of a protocol module's capture-word layout: the data bits msb down to
// msb - width + 1 go to the module's 32-bit target. Modules list their fields ended by an entry
// with a null target; mask and shift are compiled by the reader.

#include <cstdint>

struct CaptureWordField
{
    uint32_t *target = nullptr;
    int32_t msb = 0;
    int32_t width = 0;
    uint64_t mask = 0;    // all bits from msb down to bit 0
    int32_t shift = 0;    // msb - width + 1
};

// The record header word of the capture stream.
namespace PACaptureWord {
constexpr uint32_t kDeltaMask = 0xFFFFFF;        // sample clocks since the previous record
constexpr uint32_t kTriggerMark = 0x10000000;
constexpr uint32_t kKindMask = 0xEF000000;       // bits 24-31 without the trigger mark
constexpr uint32_t kInformation = 0x01000000;
constexpr uint32_t kVoltage1 = 0x02000000;
constexpr uint32_t kVoltage2 = 0x03000000;
constexpr uint32_t kDifference = 0x04000000;

// What NextWord reports.
constexpr uint32_t kEnd = 0xFFFFFFFF;            // -1: the block is done
constexpr uint32_t kCommon = 0xFFFFFFFE;         // -2: a common record was consumed
constexpr uint32_t kData = 0x80000000;           // a data record is ready
constexpr uint32_t kEmptyData = 0xC0000000;      // a data record without data (converted mode)
} // namespace PACaptureWord
