#include "common/controller/StreamedImage.h"

#include <cstring>

namespace jxctl {

uint8_t reverseBits(uint8_t b)
{
    b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    b = static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
    return b;
}

namespace {
uint8_t *putWord(uint8_t *out, uint32_t w)
{
    out[0] = static_cast<uint8_t>(w);
    out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(w >> 16);
    out[3] = static_cast<uint8_t>(w >> 24);
    return out + 4;
}
} // namespace

std::vector<uint8_t> convertStreamed(const uint8_t *image, size_t length, bool highSpeed, uint8_t fill,
                                     bool keepOddByte)
{
    const size_t every = markerInterval(highSpeed);
    const size_t pairs = keepOddByte ? (length + 1) / 2 : length / 2;
    const size_t words = pairs + pairs / every;
    std::vector<uint8_t> out((words * 4 + 1023) / 1024 * 1024, fill);
    uint8_t *p = out.data();
    for (size_t k = 0; k < pairs; ++k) {
        const uint8_t first = image[2 * k];
        const uint8_t second = 2 * k + 1 < length ? image[2 * k + 1] : 0;
        const uint32_t w = static_cast<uint32_t>(reverseBits(first)) << 8 | reverseBits(second);
        p = putWord(p, w);
        if ((k + 1) % every == 0)
            p = putWord(p, w | 0x10000u);
    }
    return out;
}

std::vector<uint8_t> padTo(const uint8_t *data, size_t length, size_t unit)
{
    std::vector<uint8_t> out((length + unit - 1) / unit * unit, 0);
    if (length)
        std::memcpy(out.data(), data, length);
    return out;
}

} // namespace jxctl
