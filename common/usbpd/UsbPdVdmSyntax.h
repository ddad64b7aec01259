#pragma once
// The pieces of the VDM definition file's syntax that the decoder plug-in and the protocol
// analyser's USB PD module read alike: a field line split at its commas, the hexadecimal value
// field (one blank = any value) and the decimal bit and block numbers. Where the two readers
// part (keywords, line ends, look-ups), each keeps its own rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace usbpdvdm {

// The value that a field of one blank stands for.
constexpr int32_t kAnyValue = -1;

// The fields of a line between its commas; empty fields are skipped ("a,,b" gives "a", "b").
std::vector<std::string> Fields(const std::string &line);
// A value field: one blank is any value; otherwise the hexadecimal digits after leading blanks
// or tabs, stopping at the first other character (no digits: 0).
int32_t HexValue(const std::string &field);
// A decimal number after leading blanks, with an optional sign, stopping at the first other
// character (no digits: 0); it stops growing past a million so that no sum overflows.
int32_t Decimal(const std::string &text);
// Copies at most size - 1 bytes and ends the text; a cut never splits a UTF-8 character.
void CopyCut(char *out, size_t size, const std::string &text);

} // namespace usbpdvdm
