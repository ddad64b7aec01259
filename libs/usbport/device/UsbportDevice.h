// One instrument as the manager reaches it: a thin layer over jxusb::Device with the vendor
// requests in 65,535-byte pieces, bulk transfers with their time-outs (3000 ms; the IN side set
// by SetReadTimeout), the speed code (4 super, 2 high), port reset, the boot loader's RAM
// download, and the store state the EEPROM code keeps per device (mode and flash flag).
#pragma once

#include "platform/usb/UsbBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace usbport {

constexpr uint16_t kVendorId = 0x5E17;
constexpr uint16_t kBootVendorId = 0x04B4;
constexpr size_t kMaxInterfaces = 128;
constexpr uint32_t kDefaultTimeoutMs = 3000;

// The instruments' interfaces as the system lists them: up to 128, by vendor id (0x5E17, and
// 0x04B4 only when `withBootLoaders`).
std::vector<jxusb::DeviceInfo> listInterfaces(bool withBootLoaders);

class UsbportDevice
{
public:
    // The interface at `slot` of a fresh list; null when there is none or it does not open.
    static std::unique_ptr<UsbportDevice> OpenAt(int slot, bool withBootLoaders);
    static std::unique_ptr<UsbportDevice> OpenByPath(const std::string &path);

    uint16_t vendorId() const { return vid_; }
    uint16_t productId() const { return pid_; }
    const std::string &path() const { return path_; }
    // 4 super speed, 2 high speed, 0 otherwise (or when the device no longer answers).
    uint32_t speedCode();

    bool vendorRequest(uint8_t request, bool in, uint16_t value, uint16_t index, uint8_t *data, size_t length);
    // Bytes moved, -1 on failure.
    int bulkOut(const uint8_t *data, size_t length);
    int bulkIn(uint8_t *data, size_t length);
    int bulkInShortWait(uint8_t *data, size_t length);   // the 50 ms wait used to empty the pipe
    void setReadTimeout(uint32_t ms) { readTimeoutMs_ = ms; }
    uint32_t readTimeout() const { return readTimeoutMs_; }
    bool resetPort();
    // The "CY" image into the boot loader's RAM: 0 done, 1 failed, 3 not an image, 5 past the
    // end, 8 a piece larger than the image.
    int32_t DownloadFirmware(const std::vector<uint8_t> &image, uint8_t request);

    jxusb::Device &raw() { return *device_; }

    int32_t eepromMode = -1;   // -1 unknown, 0-3 (DeviceStore.h)
    int32_t flashFlag = -1;    // -1 unknown, 0 no, 1 the store is in the SPI flash
    int headerMap[4] = {0, 3, 1, 2};   // RW_TCA channel maps (DeviceChannel.h)
    int statusMap[4] = {0, 2, 3, 1};

private:
    UsbportDevice(std::unique_ptr<jxusb::Device> device, uint16_t vid, uint16_t pid);

    std::unique_ptr<jxusb::Device> device_;
    uint16_t vid_;
    uint16_t pid_;
    std::string path_;
    uint32_t readTimeoutMs_ = kDefaultTimeoutMs;
};

} // namespace usbport
