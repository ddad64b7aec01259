#pragma once
// The texts the SWD labels and report share: register names of an ADDR record, data bytes,
// acknowledges, bit-field lines and byte-lane lines.

#include "plugins/dec_swd/SwdRegisters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swd {

// The four bytes of a word, most significant first, blank-separated, in the label radix.
std::string DataText(uint32_t flags, uint32_t radix, uint32_t word);
std::string AckText(uint32_t ack);
// The Address (h) column of an ADDR record.
std::string AddressText(int kind, int32_t first, uint32_t second);
// What an ADDR label adds after its kind name; `shown` is false when it adds nothing at all.
std::string AddressLabel(int kind, int32_t first, uint32_t second);
// prefix and the value as eight upper-case hex digits.
std::string Hex8Text(const char *prefix, uint32_t value);
// A bit-field line: the name, blanks to 32 characters, the field in as many hex digits as its mask.
std::string FieldLine(const BitField &field, uint32_t word);
// The heading and lane lines of a data transfer at address a of `bits`-wide accesses.
std::vector<std::string> LaneLines(uint32_t word, uint32_t a, int bits, bool bigEndian);

} // namespace Swd
