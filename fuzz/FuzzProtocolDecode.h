#pragma once
// How the protocol-module fuzz targets feed capture words to a module: in two blocks, cut at
// `split` bytes (rounded down to a multiple of `align`, so that a module reading whole words
// gets only whole words), then the closing call that ends the capture.

#include <cstddef>
#include <cstdint>

namespace fuzz {

template <typename Session>
void DecodeInTwoBlocks(Session &session, const uint8_t *words, size_t bytes, size_t split, size_t align = 1)
{
    if (split > bytes)
        split = bytes;
    split -= split % align;
    session.RunProtocolDecode(words, int64_t(split), 3);
    session.RunProtocolDecode(words + split, int64_t(bytes - split), 2);
    session.RunProtocolDecode(nullptr, 0, 0);
}

} // namespace fuzz
