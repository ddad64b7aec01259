// Configuration loads: the image from a file or a buffer, sent directly, streamed, or through
// the bridge of the LA-mode instruments.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/usb/PA_USBListDetail.h"

#include "common/controller/ControllerLoads.h"
#include "common/controller/StreamedImage.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

using namespace usblist;

namespace {
constexpr uint32_t kStreamTimeoutMs = 5000;
constexpr uint32_t kDirectLoadLimit = 512000;
constexpr size_t kStreamChunk = 1048576;
constexpr uint8_t kBridgeCommand[5] = {0x5A, 0x0F, 0x12, 0x06, 0x11};
} // namespace

bool PA_USBList::readSource(int32_t mode, const void *source, int32_t length, std::vector<uint8_t> &image)
{
    if (!source)
        return false;
    if ((mode & 0x0F) == 0) {
        bool found = false;
        std::vector<uint8_t> bytes = readWholeFile(static_cast<const char *>(source), found);
        if (!found) {
            lastLoadError = 1;
            return false;
        }
        image = jxctl::padTo(bytes.data(), bytes.size(), 512);
        return true;
    }
    if (length <= 0)
        return false;
    const auto *p = static_cast<const uint8_t *>(source);
    image.assign(p, p + length);
    return true;
}

bool PA_USBList::loadCtrlA(int32_t mode, const void *source, int32_t length)
{
    std::vector<uint8_t> image;
    if (!readSource(mode, source, length, image))
        return false;
    return loadImage(mode, std::move(image));
}

bool PA_USBList::loadImage(int32_t mode, std::vector<uint8_t> image)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!kit.current())
        return false;
    const bool alternative = (mode & 0x80) != 0;
    uint8_t command[5];
    std::memcpy(command, kBridgeCommand, 5);
    uint8_t answer[6] = {};
    vendorRequest(alternative ? 0xCC : 0xCD, false, 0, 0, command, 5);
    vendorRequest(0xCC, true, 0, 0, answer, 6);
    jxusb::sleepMs(10);

    bool ok;
    if (alternative) {
        ok = bridgeLoad(image.data(), image.size());
    } else if (image.size() > kDirectLoadLimit) {
        ok = streamedLoad(image.data(), image.size());
    } else {
        ok = directLoad(image) || directLoad(image);
    }
    if (ok) {
        if (PA_USBEntry *e = selectedEntry()) {
            e->ready = 1;
            if (e->usbGeneration == 2) {
                // Stop blocks after a USB 2 load.
                uint8_t stop[512] = {};
                putU32(stop + 16, ACQLINK_CMD_TAG);
                stop[20] = 5;
                for (int i = 0; i < 4; ++i)
                    sendExact(stop, sizeof stop);
            }
        }
    }
    jxusb::sleepMs(100);
    return ok;
}

bool PA_USBList::directLoad(const std::vector<uint8_t> &source)
{
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    jxctl::SecondLoadOptions options;
    options.controlTimeoutMs = kControlTimeoutMs;
    options.pauseForLength = true;
    return jxctl::loadSecondProtocol(
        *dev, source.data(), source.size(),
        [dev](const uint8_t *data, size_t length) {
            return dev->bulkOut(data, length, kBulkOutTimeoutMs) == static_cast<int>(length);
        },
        [](uint32_t ms) { jxusb::sleepMs(ms); }, options);
}

bool PA_USBList::loadCtrlB(int32_t mode, const void *source, int32_t length)
{
    std::vector<uint8_t> image;
    if (!readSource(mode, source, length, image))
        return false;
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    const bool ok = streamedLoad(image.data(), image.size());
    if (ok)
        if (PA_USBEntry *e = selectedEntry())
            e->ready = 1;
    return ok;
}

bool PA_USBList::streamedLoad(const uint8_t *image, size_t length)
{
    bool expected = false;
    if (!streamBusy_.compare_exchange_strong(expected, true))
        return false;   // one streamed load at a time
    struct Release
    {
        ~Release() { streamBusy_ = false; }
    } release;
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    uint8_t reply[16] = {};
    vendorRequest(0xB6, true, 0, 1, reply, 16);
    jxusb::sleepMs(150);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    const std::vector<uint8_t> words = jxctl::convertStreamed(image, length, dev->speed() == jxusb::Speed::High, 0, true);
    size_t done = 0;
    bool ok = true;
    while (done < words.size()) {
        const size_t n = std::min(kStreamChunk, words.size() - done);
        const int r = dev->bulkOut(words.data() + done, n, kStreamTimeoutMs);
        if (r <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(r);
    }
    jxusb::sleepMs(150);
    if (ok) {
        ok = false;
        for (int i = 0; i < 3 && !ok; ++i) {
            if (i)
                jxusb::sleepMs(10);
            std::memset(reply, 0, sizeof reply);
            ok = vendorRequest(0xBB, true, 0, 1, reply, 16) && reply[0] != 0;
        }
        if (ok) {
            vendorRequest(0xB9, true, 0, 1, reply, 16);
            jxusb::sleepMs(50);
            vendorRequest(0xBB, true, 0, 1, reply, 16);
            return true;
        }
    }
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    jxusb::sleepMs(50);
    return false;
}

// The alternative path of the LA-mode instruments: the streamed form through the bridge, whose
// configuration engine needs longer to report than the plain streamed load allows.
bool PA_USBList::bridgeLoad(const uint8_t *image, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    if (!image || length == 0) {
        uint8_t command[5];
        std::memcpy(command, kBridgeCommand, 5);
        const bool sent = vendorRequest(0xCC, false, 0, 0, command, 5);
        jxusb::sleepMs(10);
        return sent;
    }
    uint8_t reply[16] = {};
    vendorRequest(0xB6, true, 0, 1, reply, 16);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    const std::vector<uint8_t> words = jxctl::convertStreamed(image, length, dev->speed() == jxusb::Speed::High, 0, true);
    for (size_t done = 0; done < words.size();) {
        const size_t n = std::min(kStreamChunk, words.size() - done);
        const int r = dev->bulkOut(words.data() + done, n, kStreamTimeoutMs);
        if (r <= 0)
            return false;
        done += static_cast<size_t>(r);
    }
    jxusb::sleepMs(150);
    bool ready = false;
    for (int i = 0; i < 100 && !ready; ++i) {
        if (i)
            jxusb::sleepMs(10);
        std::memset(reply, 0, sizeof reply);
        ready = vendorRequest(0xBB, true, 0, 1, reply, 16) && reply[0] != 0;
    }
    vendorRequest(0xB9, true, 0, 1, reply, 16);
    jxusb::sleepMs(50);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    return ready;
}

} // namespace acqlink
