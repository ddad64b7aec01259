// The list of attached analysers (at most 8 entries) and every exchange with them: rescans with
// start-up image download, EEPROM kind, vendor requests, bulk transfers, configuration loads,
// register and EEPROM access, the SPI bridge. One source file per group of members:
// PA_USBList.cpp (entries, selection, speed), PA_USBListRescan.cpp, PA_USBListBoot.cpp,
// PA_USBListTransfers.cpp, PA_USBListLoads.cpp.
#pragma once

#include "libs/acqlink/usb/UsbKit.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace acqlink {

struct PA_USBEntry
{
    int64_t deviceHandle = -1;     // OS handle of the opened device
    uint16_t vid = 0;
    uint16_t pid = 0;
    int32_t kitIndex = -1;         // index in the kit's enumeration
    int32_t maxTransfer = 1024;    // largest single bulk transfer in bytes
    int32_t packetSize = 1024;     // bulk lengths are padded to a multiple of it
    std::string devicePath;
    uint8_t ready = 0;             // configured; bulk transfers are refused before
    int32_t usbGeneration = 1;     // 3 super speed, 2 high speed, else 1
    int32_t usb3Transfer = 0x400000;
    int32_t usb2Transfer = 0x100000;
    uint32_t readTimeoutMs = 500;  // bulk-IN time-out
};

class PA_USBList
{
public:
    static constexpr int kMaxEntries = 8;

    PA_USBList(uint64_t window, std::vector<uint8_t> startup0, std::vector<uint8_t> startup1);
    ~PA_USBList();

    std::recursive_mutex listMutex;
    UsbKit kit;
    int32_t selected = 0;
    std::array<int32_t, kMaxEntries> usbKind;
    int32_t lastLoadError = 0;

    int32_t rescan();
    int32_t count() const { return count_; }
    void decrementCount();
    PA_USBEntry *entry(int n);
    PA_USBEntry *selectedEntry() { return entry(selected); }
    bool select(int n);                       // selected entry and the kit's current device
    int32_t listIndexOfKit(int kitIndex);
    int32_t refreshGeneration(int n, bool tryBriefly);

    // Transfers on the selected entry.
    bool sendData(const uint8_t *data, size_t length);
    int32_t receiveData(uint8_t *data, size_t length, bool direct);
    bool sendExact(const uint8_t *data, size_t length);
    int32_t receiveDirect(uint8_t *data, size_t length, bool lock);
    int32_t receiveChunk(uint8_t *data, size_t length);
    int32_t drainInput();
    bool vendorRequest(uint8_t code, bool in, uint16_t value, uint16_t index, uint8_t *data, size_t length);
    bool eepromRequest(bool write, uint32_t address, uint8_t *data, size_t length);
    bool registerAccess(uint8_t *data, int32_t length, int32_t port, int32_t reg, bool write);
    bool spiReadWrite(int32_t type, int32_t writeLength, int32_t readLength, const uint8_t *writeData,
                      uint8_t *readBuffer, int32_t *outCount);
    void setReadTimeout(int n, uint32_t ms);
    void wake(int n);
    bool resetDevice(int n, bool second);     // drain, then request BD (second) or BC

    // Configuration loads (mode low 4 bits 0: `source` names a file).
    bool loadCtrlA(int32_t mode, const void *source, int32_t length);
    bool loadCtrlB(int32_t mode, const void *source, int32_t length);

    // Start-up image into a device in its boot loader: 0 ok, 1 verify failed, 3 no "CY",
    // 5 image shorter than its sections, 8 a section runs past the image end.
    static int32_t bootDownload(jxusb::Device &device, const std::vector<uint8_t> &image);

private:
    bool loadImage(int32_t mode, std::vector<uint8_t> image);
    bool directLoad(const std::vector<uint8_t> &image);
    bool streamedLoad(const uint8_t *image, size_t length);
    bool bridgeLoad(const uint8_t *image, size_t length);
    bool readSource(int32_t mode, const void *source, int32_t length, std::vector<uint8_t> &image);
    jxusb::Device *selectedDevice();
    int32_t determineKind(jxusb::Device &device);
    void noteGeneration(int n, PA_USBEntry &e, jxusb::Speed speed);
    void prepareStartup();
    int32_t startupPass();
    std::vector<int> awaitAnalysers();

    std::array<std::unique_ptr<PA_USBEntry>, kMaxEntries> entries_;
    int32_t count_ = 0;
    // Speed of each entry when last seen (0 none), for a caller that cannot wait for the lock.
    std::array<std::atomic<int32_t>, kMaxEntries> lastGeneration_{};
    std::vector<uint8_t> startup_[2];
    std::array<uint8_t, 4> rowMap_{{0, 3, 1, 2}};
    std::array<uint8_t, 4> bitMap_{{0, 2, 3, 1}};
    static std::atomic<bool> streamBusy_;
};

// Analyser product ids once the controller runs its firmware.
bool isAnalyserIds(uint16_t vid, uint16_t pid);

} // namespace acqlink
