// The start-up image into a device in its boot loader: sections written and read back.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/usb/PA_USBListDetail.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

using namespace usblist;

int32_t PA_USBList::bootDownload(jxusb::Device &dev, const std::vector<uint8_t> &image)
{
    if (image.size() < 2 || image[0] != 'C' || image[1] != 'Y')
        return 3;
    size_t pos = 4;
    for (;;) {
        if (pos + 4 > image.size())
            return 8;
        const uint32_t words = getU32(&image[pos]);
        if (words == 0) {
            if (pos + 8 > image.size())
                return 8;
            const uint32_t entryAddress = getU32(&image[pos + 4]);
            dev.controlOut(0xA0, static_cast<uint16_t>(entryAddress), static_cast<uint16_t>(entryAddress >> 16),
                           nullptr, 0, kControlTimeoutMs);
            return 0;
        }
        if (pos + 8 > image.size())
            return 8;
        const uint32_t address = getU32(&image[pos + 4]);
        pos += 8;
        const size_t bytes = static_cast<size_t>(words) * 4;
        for (size_t off = 0; off < bytes; off += 2048) {
            const size_t piece = std::min<size_t>(2048, bytes - off);
            if (pos + off + piece > image.size())
                return 8;
            const uint8_t *data = &image[pos + off];
            const uint32_t at = address + static_cast<uint32_t>(off);
            std::vector<uint8_t> back(piece);
            bool ok = false;
            for (int attempt = 0; attempt < 3; ++attempt) {
                const bool wrote = dev.controlOut(0xA0, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16), data,
                                                  static_cast<uint16_t>(piece), kControlTimeoutMs) == static_cast<int>(piece);
                const bool readBack = dev.controlIn(0xA0, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16),
                                                    back.data(), static_cast<uint16_t>(piece), kControlTimeoutMs)
                                      == static_cast<int>(piece);
                ok = wrote && readBack && std::memcmp(back.data(), data, piece) == 0;
            }
            if (!ok)
                return 1;
        }
        pos += bytes;
        if (image.size() < pos)
            return 5;
    }
}

} // namespace acqlink
