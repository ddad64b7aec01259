#pragma once
// The data patterns a HID over I2C match condition offers instead of typed data bytes: any
// data, the HID descriptor's length field, and the item prefixes of a report descriptor. Row 2
// is a separator that cannot stay chosen.

#include <cstdint>

namespace jx::triggers {

constexpr int kHIDDescriptorChoiceCount = 60;
constexpr int kHIDDescriptorSeparatorRow = 2;

struct HIDDescriptorChoice
{
    const char *text;   // as the list shows it
    uint32_t value;     // little-endian: byte 0 is data byte 0
    uint32_t mask;
    bool fixedOffset;   // the pattern sits at a fixed byte offset
    uint8_t offset;
};

// The 60 rows in list order.
const HIDDescriptorChoice *HIDDescriptorChoices();
// Null outside 0 .. 59.
const HIDDescriptorChoice *FindHIDDescriptorChoice(int row);

} // namespace jx::triggers
