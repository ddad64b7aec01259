#pragma once
// The 8b/10b code table: the twelve control symbols K28.0 .. K28.7, K23.7, K27.7, K29.7, K30.7 in
// that order, then the 256 data symbols in byte order; each with its name, its 8-bit value and
// its 10-bit codes for a negative and a positive running disparity.

#include <cstdint>

namespace C8b10b {

struct CodeEntry {
    const char *name; // "K28.5", "D21.5"
    uint8_t value;
    uint16_t minus; // the code sent at RD-
    uint16_t plus;  // the code sent at RD+
};

constexpr int kControlCount = 12, kDataCount = 256, kCodeCount = kControlCount + kDataCount;
extern const CodeEntry kCodeTable[kCodeCount];

inline const CodeEntry &Control(int index) { return kCodeTable[index]; }
inline const CodeEntry &Data(int value) { return kCodeTable[kControlCount + value]; }

} // namespace C8b10b
