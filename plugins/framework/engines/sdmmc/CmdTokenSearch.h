#pragma once
// The CMD-line token of the SD and MMC buses rebuilt from its edges: the line's level at each
// clock edge taken from the parity of the edges before it, tried at a row of sampling offsets
// and reference edges until one reading passes the token's checks (end bit, and CRC7 or the
// fixed bits of a response without an index). Tokens are 48 or 136 bits.

#include <cstdint>

namespace sdmmc {

constexpr int kShortToken = 48, kLongToken = 136;
constexpr int kMaxTokenBytes = kLongToken / 8;

// The reference choices in the order they are tried; the last is a final plain reading.
constexpr int kReferenceOrder[4] = {1, 2, 0, 1};
// Offsets tried per reference choice: 0, -1, +1, -2, +2, ... -maxOffset, +maxOffset.
constexpr int kDefaultMaxOffset = 10;

// The offset of attempt n within its reference choice (0, -1, +1, -2, +2, ...).
constexpr int AttemptOffset(int n) { return n == 0 ? 0 : (n % 2 ? -(n + 1) / 2 : n / 2); }

struct CmdTokenEdges {
    const int64_t *cmdEdges = nullptr; // CMD edges in order, [0] the start bit's falling edge
    int cmdEdgeCount = 0;
    const int64_t *clockEdges = nullptr; // clock edges in order, [0] the reference edge 0
    int clockEdgeCount = 0;
    int bits = kShortToken;
};

struct CmdTokenMatch {
    bool passed = false;
    int reference = 1; // the clock edge that sampled bit 0 (edge k of the list)
    int offset = 0;    // samples added to each clock edge
    int attempt = 0;   // index of the passing attempt within its reference choice
    int bytes = 0;     // 6 or 17
    uint8_t data[kMaxTokenBytes] = {};
};

// The CMD level at sample t: low when an odd number of the edges lie at or before t, high
// before the first edge and past the last.
bool CmdLevelAt(const int64_t *edges, int count, int64_t t);

// Samples the token with reference edge k and offset s into `out` (bits / 8 bytes). Clock
// edges past the list are laid one period (the last two edges' distance) apart.
void SampleCmdToken(const CmdTokenEdges &token, int reference, int offset, uint8_t *out);

// The token's checks: the end bit is 1; a first byte 0x3F (R2, R3) needs the CRC7 over bits
// 8-127 for 136 bits, or bits 40-47 all 1 for 48; any other needs start bit 0 and the CRC7.
bool CmdTokenPasses(const uint8_t *data, int bits);

// Tries every reference choice and offset in order; the first passing reading wins. Without
// one, the final plain reading (reference 1, offset 0) comes back with passed false.
CmdTokenMatch SearchCmdToken(const CmdTokenEdges &token, int maxOffset = kDefaultMaxOffset);

} // namespace sdmmc
