#pragma once
// Values of up to 64 bits in the user's radix (the 32-bit formatter of ValueFormat.h covers the
// rest). All number texts are written locale-free.

#include "plugins/framework/format/ValueFormat.h"

#include <cstddef>
#include <cstdint>

// value = low | high << 32, masked to bits (1..64) after the Gray conversion of flags bit 0
// (binary to Gray) or bit 3 (Gray to binary). radix 0: upper-case hexadecimal with
// ceil(bits / 4) digits; 1 decimal; 2 octal with ceil(bits / 3) digits; 3 binary with bits
// digits; 4 the name of the low byte from names (128 entries of 8 bytes; DefaultCharNames() when
// null) below 0x80, else "<XXh>"; other radixes give an empty text. The text is NUL-terminated
// within size. Returns the text length.
int FormatValue64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                  size_t size, CharNameTable names);
