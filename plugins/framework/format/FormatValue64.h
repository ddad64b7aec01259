#pragma once
// The one value formatter: values of up to 64 bits in the user's radix. The 32-bit calls of
// ValueFormat.h are this formatter under the 32-bit rules below. All number texts are written
// locale-free.

#include "plugins/framework/format/ValueFormat.h"

#include <cstddef>
#include <cstdint>

// What the 32-bit and the 64-bit formatter do differently, each named where a caller picks it.
struct ValueFormatRules {
    int valueBits;               // width of the value; larger bit counts count as this
    int grayBits;                // width of the Gray code that flags bit 3 decodes; bits above it are ignored
    bool decimalAndNameUnmasked; // decimal and ASCII show the value before it is masked to the bit count
};

// FormatValue and its wrappers: the decimal and ASCII texts ignore the bit count (0x1FF with 8
// bits shows as 511), and the Gray decode covers 30 bits, as GrayToBinary does.
constexpr ValueFormatRules kValueRules32 = {32, 30, true};
// FormatValue64: every radix shows the masked value, and the Gray decode covers all 64 bits.
constexpr ValueFormatRules kValueRules64 = {64, 64, false};
// The 64-bit form the single-wire, SPI, USB PD, JTAG, RFFE, SVID, CAN, FlexRay, eSPI and maths
// plug-ins share: decimal and ASCII show the whole value, and the Gray decode covers the low 62
// bits (GrayToBinary62). A caller with its own name table calls FormatValueWith with these rules.
constexpr ValueFormatRules kValueRulesShared64 = {64, 62, true};

// Binary value of a Gray code of `bits` bits (1..64); input bits above them are ignored.
uint64_t GrayCodeToBinary(uint64_t gray, int bits);
// The low 62 bits of a Gray code in binary; bits 62 and 63 of the result are 0.
inline uint64_t GrayToBinary62(uint64_t gray) { return GrayCodeToBinary(gray, 62); }

// value after the Gray conversion of flags bit 0 (binary to Gray) or bit 3 (Gray to binary),
// masked to bits (1..rules.valueBits). radix 0: upper-case hexadecimal with ceil(bits / 4)
// digits; 1 decimal; 2 octal with ceil(bits / 3) digits; 3 binary with bits digits; 4 the name
// of the low byte from names (128 entries of at most 8 bytes; DefaultCharNames() when null) below
// 0x80, else "<XXh>"; other radixes give an empty text. The text is NUL-terminated within size.
// Returns the text length.
int FormatValueWith(const ValueFormatRules &rules, uint32_t flags, uint64_t value, uint32_t radix, int bits,
                    char *text, size_t size, CharNameTable names);

// value = low | high << 32, under kValueRules64.
int FormatValue64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                  size_t size, CharNameTable names);

// value = low | high << 32 under kValueRulesShared64: with the report names (ReportCharNames, no
// bare comma or double quote in a report field), and with the label names (DefaultCharNames).
int FormatValueDefault64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                         size_t size);
int FormatValueLabel64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                       size_t size);

// The binary digits of value, most significant first, without leading zeros ("0" for 0); only the
// lowest maxDigits when it has more. text holds maxDigits + 1 bytes.
void FormatBinary64(char *text, int maxDigits, uint64_t value);
