#include "plugins/dec_sdq/SdqCrc.h"

#include "common/crc/Crc8.h"

namespace Sdq {

namespace {

// The CRC over bytes [first, n - 1) against byte n - 1.
CrcVerdict check(const uint8_t *bytes, int first, int n)
{
    return Crc8::OneWire(bytes + first, size_t(n - 1 - first)) == bytes[n - 1] ? CrcVerdict::kGood
                                                                                 : CrcVerdict::kBad;
}

} // namespace

CrcVerdict LastByteVerdict(const uint8_t *bytes, int n)
{
    if (n < 2)
        return CrcVerdict::kNone;
    const uint8_t rom = bytes[0];
    // The ROM code read or matched alone: seven bytes and their CRC.
    if ((rom == 0x33 || rom == 0x0F || rom == 0x55) && n == 9)
        return check(bytes, 1, n);
    // A memory function after Skip ROM or after Match ROM's eight bytes.
    int f;
    if (rom == 0xCC)
        f = 1;
    else if (rom == 0x55)
        f = 9;
    else
        return CrcVerdict::kNone;
    if (n <= f)
        return CrcVerdict::kNone;
    switch (bytes[f]) {
    case 0xF0: case 0xAA: case 0xC3: // command, two address bytes, then the device's CRC
        return n == f + 4 ? check(bytes, f, n) : CrcVerdict::kNone;
    case 0x0F: case 0x55: // command, two address bytes and one data byte, then the device's CRC
        return n == f + 5 ? check(bytes, f, n) : CrcVerdict::kNone;
    default:
        return CrcVerdict::kNone;
    }
}

} // namespace Sdq
