// Image forms of the configuration loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace acqlink {

// Streamed form: each byte pair becomes a 32-bit word (bits 8-15 the first byte, bits 0-7 the
// second, each bit-reversed); after every 255th word (127th on a high-speed device) the previous
// word is repeated with bit 16 set; the result is rounded up to a multiple of 1024 bytes.
std::vector<uint8_t> convertStreamed(const uint8_t *image, size_t length, bool highSpeed);

// Zero-padded copy up to a multiple of `unit`.
std::vector<uint8_t> padTo(const uint8_t *data, size_t length, size_t unit);

} // namespace acqlink
