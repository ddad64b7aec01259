// Transfers with the selected instrument: bulk data, vendor and EEPROM requests, register
// access, the SPI bridge, and the reset.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/usb/PA_USBListDetail.h"
#include "common/controller/ControllerLoads.h"
#include "common/controller/StreamedImage.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

using namespace usblist;

bool PA_USBList::sendData(const uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev || (!data && length))
        return false;
    std::vector<uint8_t> padded;
    const uint8_t *p = data;
    const size_t unit = static_cast<size_t>(e->packetSize);
    if (length % unit != 0) {
        padded = jxctl::padTo(data, length, unit);
        p = padded.data();
        length = padded.size();
    }
    const size_t max = static_cast<size_t>(e->maxTransfer);
    size_t done = 0;
    while (done < length) {
        const size_t n = std::min(max, length - done);
        if (dev->bulkOut(p + done, n, kBulkOutTimeoutMs) != static_cast<int>(n))
            return false;
        done += n;
    }
    return true;
}

int32_t PA_USBList::receiveData(uint8_t *data, size_t length, bool direct)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    if (!e || !e->ready || !data || length == 0 || length > 0x7FFFFFFF)
        return 0;
    if (direct && e->usbGeneration == 3 && length < static_cast<size_t>(e->packetSize))
        return receiveDirect(data, length, true);
    jxusb::Device *dev = selectedDevice();
    if (!dev)
        return 0;
    const size_t unit = static_cast<size_t>(e->packetSize);
    const size_t total = (length + unit - 1) / unit * unit;
    std::vector<uint8_t> scratch;
    uint8_t *p = data;
    if (total != length) {
        scratch.assign(total, 0);
        p = scratch.data();
    }
    const size_t max = static_cast<size_t>(e->maxTransfer);
    size_t got = 0;
    while (got < total) {
        const size_t n = std::min(max, total - got);
        const int r = dev->bulkIn(p + got, n, e->readTimeoutMs);
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
        if (static_cast<size_t>(r) < n)
            break;   // a short transfer ends the read
    }
    if (p != data)
        std::memcpy(data, p, std::min(got, length));
    // What arrived, never more than was asked.
    return static_cast<int32_t>(std::min(got, length));
}

bool PA_USBList::sendExact(const uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev)
        return false;
    return dev->bulkOut(data, length, kBulkOutTimeoutMs) == static_cast<int>(length);
}

int32_t PA_USBList::receiveDirect(uint8_t *data, size_t length, bool lockList)
{
    std::unique_lock<std::recursive_mutex> lock(listMutex, std::defer_lock);
    if (lockList)
        lock.lock();
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !dev)
        return 0;
    const int r = dev->bulkIn(data, length, e->readTimeoutMs);
    return r > 0 ? r : 0;
}

int32_t PA_USBList::receiveChunk(uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev)
        return 0;
    const int r = dev->bulkIn(data, length, e->readTimeoutMs);
    return r > 0 ? r : 0;
}

int32_t PA_USBList::drainInput()
{
    jxusb::sleepMs(50);
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !dev)
        return 1;
    return jxctl::drainInput(*dev, e->readTimeoutMs) ? 0 : 1;
}

bool PA_USBList::vendorRequest(uint8_t code, bool in, uint16_t value, uint16_t index, uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    if (length == 0)
        return (in ? dev->controlIn(code, value, index, nullptr, 0, kControlTimeoutMs)
                   : dev->controlOut(code, value, index, nullptr, 0, kControlTimeoutMs)) >= 0;
    // Longer data goes as consecutive requests with the same code, value and index.
    size_t done = 0;
    while (done < length) {
        const uint16_t n = static_cast<uint16_t>(std::min<size_t>(65535, length - done));
        const int r = in ? dev->controlIn(code, value, index, data + done, n, kControlTimeoutMs)
                         : dev->controlOut(code, value, index, data + done, n, kControlTimeoutMs);
        if (r != n)
            return false;
        done += n;
    }
    return true;
}

bool PA_USBList::eepromRequest(bool write, uint32_t address, uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    // The kit uses 2-byte addressing on an entry of EEPROM kind 2: the address word gains 2.
    if (selected >= 0 && selected < kMaxEntries && usbKind[static_cast<size_t>(selected)] == 2)
        address += 2;
    return vendorRequest(write ? 0xB4 : 0xB3, !write, static_cast<uint16_t>(address), static_cast<uint16_t>(address >> 16),
                         data, length);
}

bool PA_USBList::registerAccess(uint8_t *data, int32_t length, int32_t port, int32_t reg, bool write)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!data)
        return false;
    if (length >= 0) {
        uint8_t setup[8] = {0xA5, 0x73, 0, static_cast<uint8_t>(reg), 0, 0, 0, 0};
        setup[2] = port >= 0 && port < 4 ? rowMap_[static_cast<size_t>(port)] : static_cast<uint8_t>(port);
        std::memcpy(setup + 4, data, static_cast<size_t>(std::min(length, 4)));
        if (!vendorRequest(0xC1, false, 0, 0, setup, 8))
            return false;
        return vendorRequest(write ? 0xBF : 0xBE, !write, 0, 0, data, static_cast<size_t>(length));
    }
    // Status read; the length chooses the port maps.
    if (length == -4 || length == -5) {
        rowMap_ = {{0, 1, 3, 2}};
        bitMap_ = {{0, 1, 3, 2}};
    } else {
        rowMap_ = {{0, 3, 1, 2}};
        bitMap_ = {{0, 2, 3, 1}};
    }
    if (port == 16) {
        uint8_t status[256] = {};
        if (!vendorRequest(0xC5, true, 0, 0, status, 256))
            return false;
        const bool ready = status[3] == 0 && status[4] == 0;
        if (ready)
            data[0] = 1;
        return ready;
    }
    const bool first = length == -1 || length == -4;
    uint8_t tables[2][256] = {};
    if (!vendorRequest(first ? 0xC0 : 0xC4, true, 0, 0, tables[0], 256)
        || !vendorRequest(first ? 0xC6 : 0xC7, true, 0, 0, tables[1], 256))
        return false;
    uint8_t mask = 0;
    bool ok = false;
    const uint8_t row = port >= 0 && port < 4 ? rowMap_[static_cast<size_t>(port)] : 0;
    for (const auto &t : tables) {
        for (uint8_t r = 0; r < 4; ++r)
            if (t[r * 4] == 0)
                mask |= static_cast<uint8_t>(1u << bitMap_[r]);
        if (t[row * 4] == 0 && t[row * 4 + 1] == 0)
            ok = true;
    }
    data[0] = mask;
    return ok;
}

bool PA_USBList::spiReadWrite(int32_t type, int32_t writeLength, int32_t readLength, const uint8_t *writeData,
                              uint8_t *readBuffer, int32_t *outCount)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (PA_USBEntry *e = selectedEntry())
        kit.open(e->kitIndex);
    switch (type) {
    case 1: {
        if (writeLength < 0 || readLength < 0 || writeLength > 4100 || readLength > 4096)
            return false;
        if ((writeLength > 0 && !writeData) || (readLength > 0 && !readBuffer))
            return false;
        std::vector<uint8_t> out(5 + static_cast<size_t>(writeLength));
        out[0] = 1;
        out[1] = static_cast<uint8_t>(writeLength);
        out[2] = static_cast<uint8_t>(writeLength >> 8);
        out[3] = static_cast<uint8_t>(writeLength + readLength);
        out[4] = static_cast<uint8_t>(readLength >> 8);
        if (writeLength)
            std::memcpy(out.data() + 5, writeData, static_cast<size_t>(writeLength));
        if (!vendorRequest(0xCF, false, 0, 0, out.data(), out.size()))
            return false;
        std::vector<uint8_t> in(static_cast<size_t>(writeLength + readLength));
        if (!in.empty() && !vendorRequest(0xCE, true, 0, 0, in.data(), in.size()))
            return false;
        if (readLength)
            std::memcpy(readBuffer, in.data() + writeLength, static_cast<size_t>(readLength));
        if (outCount)
            *outCount = readLength;
        return true;
    }
    case 2: {
        uint8_t out[2] = {2, static_cast<uint8_t>(writeLength > 0 && writeData ? writeData[0] : 0)};
        if (outCount)
            *outCount = 0;
        return vendorRequest(0xCF, false, 0, 0, out, 2);
    }
    case 3: {
        uint8_t out[1] = {3};
        if (outCount)
            *outCount = 0;
        return vendorRequest(0xCF, false, 0, 0, out, 1);
    }
    default:
        return false;
    }
}

void PA_USBList::setReadTimeout(int n, uint32_t ms)
{
    if (PA_USBEntry *e = entry(n))
        e->readTimeoutMs = ms;
}

void PA_USBList::wake(int n)
{
    PA_USBEntry *e = entry(n);
    if (!e)
        return;
    // No list lock: a reader holds it while it waits.
    if (jxusb::Device *dev = kit.device(e->kitIndex))
        dev->cancelBulkIn();
}

bool PA_USBList::resetDevice(int n, bool second)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!select(n))
        return false;
    drainInput();
    uint8_t reply[16] = {};
    return vendorRequest(second ? 0xBD : 0xBC, true, 0, 1, reply, 16);
}

} // namespace acqlink
