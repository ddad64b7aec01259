#pragma once
// Values as the user's radix shows them, Gray code, report quoting and durations. All number
// texts are written locale-free.

#include <cstddef>
#include <cstdint>
#include <string>

// Names of the bytes 0..127 (8 bytes each) used by the ASCII radix.
constexpr size_t kCharNameSize = 8;
typedef const char (*CharNameTable)[kCharNameSize];
CharNameTable DefaultCharNames();
CharNameTable ReportCharNames(); // the double quote and the comma survive a quoted report field

// flags: _PLUGINCFG offset 156 (bit 0 Gray, bit 3 Gray to binary); radix: offset 152;
// width: bits of the value (1..32). FormatValueWith (FormatValue64.h) under its 32-bit rules:
// decimal and ASCII show the whole value whatever the width, and the Gray decode is GrayToBinary's.
// names null means DefaultCharNames(). Returns the text length.
int FormatValue(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size, CharNameTable names);
int FormatValueDefault(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size);
int FormatValueReport(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size);

uint32_t BinaryToGray(uint32_t value);
uint32_t GrayToBinary(uint32_t value); // 30-bit Gray code: bits 30 and 31 are ignored
// The binary digits of value without leading zeros ("0" for 0); the lowest size - 1 when more.
void FormatBinary(char *text, size_t size, uint64_t value);
void ToUpperAscii(char *text);

// Quotes length bytes for a report cell; returns the bytes written plus 1 (see the header of the
// report writer for its own cell rule). No bytes: `out` becomes empty and 0 is returned.
int QuoteText(char *out, const char *text, int length, bool quoted);
// The bytes of a report cell that shows them as text, for the report writer, which quotes and
// escapes each cell itself: control bytes and bytes past 7Fh as dots, every other byte as it is
// (QuoteText's escapes would be shown). `out` takes length + 1 bytes; returns the length written.
int AsciiCellText(char *out, const char *text, int length);

// Removes trailing zeros after a decimal point, and the point when nothing is left behind it.
void TrimTrailingZeros(std::string &text);
// "%.<precision>f" in the C locale.
std::string FormatFixed(double value, int precision);
// Nanoseconds as "ns", "us", "ms" or " S" text with three decimals.
void FormatDuration(int64_t nanoseconds, char *text, size_t size, bool trim);

// Copies a text into a bounded buffer, always NUL-terminated when size > 0; returns the length copied.
size_t CopyText(char *dst, size_t size, const char *src);
