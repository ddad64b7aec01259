#pragma once
// The value text of a digital bus row in the oscilloscope's radixes (the analyser's own bus
// formatter numbers its radixes otherwise).

#include <QString>

#include <cstdint>

namespace dso {

// Radix numbers of a bus row; any other number reads as hexadecimal.
namespace BusRadix {
constexpr int kHex = 0;
constexpr int kBinary = 1;
constexpr int kOctal = 2;
constexpr int kUnsigned = 3;
constexpr int kAscii = 4;
constexpr int kSigned = 7;
} // namespace BusRadix

// The text of the value in bytes[0..count-1] (least significant first) of `bits` bits (-1: all
// 8 x count). More than 64 bits or 8 bytes print as hexadecimal.
QString FormatBusValue(const uint8_t *bytes, int count, int bits, int radix);

} // namespace dso
