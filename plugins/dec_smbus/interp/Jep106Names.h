#pragma once
// The JEP106 name rows written at build time from tables/Jep106.txt by tables/jep106_gen.py.

namespace SMBus::Spd::Jep106Data {

// Whether the data file holds bank n + 1.
extern const bool kCarried[8];

// The name of code (index + 1) of bank (row + 1), the code without its parity bit; null when the
// code has no name or the bank is not carried.
extern const char *const kNames[8][126];

} // namespace SMBus::Spd::Jep106Data
