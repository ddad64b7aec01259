// The streamed form of an FPGA configuration image, as the controller's firmware expects it on
// the bulk pipe during a streamed load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jxctl {

uint8_t reverseBits(uint8_t b);

// Each byte pair (a, b) becomes the little-endian word (reverse(a) << 8) | reverse(b); a last odd
// byte is paired with 0 when `keepOddByte`, else dropped. After every 255th data word (127th on a
// high-speed link) the previous word is repeated with bit 16 set. The result is rounded up to a
// multiple of 1024 bytes with `fill`.
std::vector<uint8_t> convertStreamed(const uint8_t *image, size_t length, bool highSpeed, uint8_t fill,
                                     bool keepOddByte);

// Words between two marker words: 127 on a high-speed link, 255 on a super-speed one.
constexpr size_t markerInterval(bool highSpeed) { return highSpeed ? 127 : 255; }

// Zero-padded copy up to a multiple of `unit`.
std::vector<uint8_t> padTo(const uint8_t *data, size_t length, size_t unit);

} // namespace jxctl
