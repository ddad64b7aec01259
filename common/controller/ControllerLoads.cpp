#include "common/controller/ControllerLoads.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace jxctl {

namespace {
uint32_t getU32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr size_t kDownloadPiece = 2048;
constexpr size_t kLeadIn = 512;
} // namespace

int32_t downloadFirmware(jxusb::Device &dev, const uint8_t *image, size_t size, uint8_t request, uint32_t timeoutMs)
{
    if (!image || size < 2 || image[0] != 'C' || image[1] != 'Y')
        return kDownloadNotImage;
    size_t pos = 4;
    for (;;) {
        if (pos + 8 > size)
            return kDownloadTooLarge;
        const uint32_t words = getU32(image + pos);
        const uint32_t address = getU32(image + pos + 4);
        pos += 8;
        if (words == 0) {
            dev.controlOut(request, static_cast<uint16_t>(address), static_cast<uint16_t>(address >> 16), nullptr, 0,
                           timeoutMs);
            return kDownloadDone;
        }
        const uint64_t bytes = static_cast<uint64_t>(words) * 4;
        std::vector<uint8_t> back;
        for (uint64_t off = 0; off < bytes; off += kDownloadPiece) {
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(kDownloadPiece, bytes - off));
            if (piece > size)
                return kDownloadTooLarge;
            if (pos + piece > size)
                return kDownloadPastEnd;
            const uint8_t *data = image + pos;
            const uint32_t at = address + static_cast<uint32_t>(off);
            back.assign(piece, 0);
            bool ok = false;
            for (int pass = 0; pass < 3; ++pass) {
                std::fill(back.begin(), back.end(), 0);
                const bool wrote = dev.controlOut(request, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16), data,
                                                  static_cast<uint16_t>(piece), timeoutMs)
                                   == static_cast<int>(piece);
                const bool readBack = dev.controlIn(request, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16),
                                                    back.data(), static_cast<uint16_t>(piece), timeoutMs)
                                      == static_cast<int>(piece);
                ok = wrote && readBack && std::memcmp(back.data(), data, piece) == 0;
            }
            if (!ok)
                return kDownloadFailed;
            pos += piece;
        }
    }
}

bool loadSecondProtocol(jxusb::Device &dev, const uint8_t *image, size_t size, const StreamWriter &write,
                        const Pause &pause, const SecondLoadOptions &options)
{
    uint8_t block[16] = {};
    if (dev.controlIn(0xB5, 0, 1, block, 16, options.controlTimeoutMs) != 16)
        return false;
    pause(50);
    std::vector<uint8_t> stream;
    if (block[2] == 2 && dev.speed() == jxusb::Speed::High)
        stream.assign(kLeadIn, 0);
    stream.insert(stream.end(), image, image + size);
    const uint32_t announced = static_cast<uint32_t>(stream.size());
    std::memcpy(block, &announced, 4);
    if (dev.controlOut(0xB2, 0, 1, block, 16, options.controlTimeoutMs) != 16)
        return false;
    pause(50);
    stream.resize((stream.size() + kLeadIn - 1) / kLeadIn * kLeadIn, 0);
    const bool sent = write(stream.data(), stream.size());
    if (options.pauseForLength)
        pause(static_cast<uint32_t>(stream.size() / 128));
    if (!sent)
        return false;
    pause(200);
    std::memset(block, 0, sizeof block);
    const bool answered = dev.controlIn(0xB1, 0, 1, block, 16, options.controlTimeoutMs) == 16;
    pause(50);
    return answered && block[0] != 0;
}

bool drainInput(jxusb::Device &dev, uint32_t timeoutMs, int reads, size_t piece)
{
    std::vector<uint8_t> buf(piece);
    for (int i = 0; i < reads; ++i)
        if (dev.bulkIn(buf.data(), buf.size(), timeoutMs) != static_cast<int>(piece))
            return false;
    return true;
}

} // namespace jxctl
