#pragma once
// zlib one-shot streams (RFC 1950) of the images and demo data in a pack.

#include <cstddef>
#include <cstdint>
#include <vector>

// Inflates `in` into a buffer of `expectedSize` bytes. True when the stream is whole and its
// output fits; `out` then holds exactly the bytes the stream produced.
bool fwInflate(const uint8_t *in, size_t inLength, size_t expectedSize, std::vector<uint8_t> &out);

// Deflates `in` at the best compression; false when zlib failed.
bool fwDeflate(const uint8_t *in, size_t inLength, std::vector<uint8_t> &out);
