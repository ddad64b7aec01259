#include "libs/acqlink/usb/StreamImage.h"

#include <cstring>

namespace acqlink {

namespace {
uint8_t reverseBits(uint8_t b)
{
    b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    b = static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
    return b;
}

void putWord(std::vector<uint8_t> &out, uint32_t w)
{
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(w >> 8));
    out.push_back(static_cast<uint8_t>(w >> 16));
    out.push_back(static_cast<uint8_t>(w >> 24));
}
} // namespace

std::vector<uint8_t> convertStreamed(const uint8_t *image, size_t length, bool highSpeed)
{
    const size_t every = highSpeed ? 127 : 255;
    std::vector<uint8_t> out;
    out.reserve(length * 2 + length / 60 + 1024);
    size_t words = 0;
    for (size_t i = 0; i < length; i += 2) {
        const uint8_t first = image[i];
        const uint8_t second = i + 1 < length ? image[i + 1] : 0;
        const uint32_t w = static_cast<uint32_t>(reverseBits(first)) << 8 | reverseBits(second);
        putWord(out, w);
        if (++words % every == 0)
            putWord(out, w | 0x10000u);
    }
    out.resize((out.size() + 1023) / 1024 * 1024, 0);
    return out;
}

std::vector<uint8_t> padTo(const uint8_t *data, size_t length, size_t unit)
{
    std::vector<uint8_t> out((length + unit - 1) / unit * unit, 0);
    if (length)
        std::memcpy(out.data(), data, length);
    return out;
}

} // namespace acqlink
