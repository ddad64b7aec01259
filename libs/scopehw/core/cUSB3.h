// The binding to the USB device manager libusbport.so: loaded by name at run time, never linked.
// Every device operation of the oscilloscope back end goes through here: enumeration, open and
// close, command blocks, bulk data, control requests, EEPROM reads, FPGA loads with a per-device
// checksum cache, and register-block reads and writes. Waits and the transfer clock run on
// jxusb's clock seam, so tests run them on virtual time.
#pragma once

#include "libs/scopehw/core/CabImageStore.h"

#include <QLibrary>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace scopehw {

class cUSB3
{
public:
    // folder: where libusbport.so and ZD5TFwPack.bin are looked for first (empty: the folder of
    // the module holding this code); then the current folder.
    explicit cUSB3(uint32_t productId, const QString &folder = QString());
    ~cUSB3();
    cUSB3(const cUSB3 &) = delete;
    cUSB3 &operator=(const cUSB3 &) = delete;

    bool isLoaded() const { return handle_.isLoaded(); }
    // How many of the 19 entry points resolved.
    int resolvedCount() const { return resolved_; }

    int GetDeviceCount();
    bool OpenDevice(uint32_t index);
    bool CloseDevice(uint32_t index);
    void ClearFpgaCache(uint32_t index);
    uint64_t GetModelId(uint32_t index);
    bool GetSerialNumber(uint32_t index, QString &text);
    uint32_t GetUsbType(uint32_t index);
    bool WriteCommand(uint32_t index, uint32_t command, uint32_t parameter);
    bool WriteData(uint32_t index, const void *buffer, uint32_t length);
    bool ReadData(uint32_t index, void *buffer, uint32_t &length);
    bool ControlTransfer(uint32_t index, uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, bool write);
    bool ReadEepromBlock(uint32_t index, uint32_t address, uint8_t *buffer, int32_t length, bool enable);
    bool LoadFpgaImage(uint32_t index, const uint8_t *data, uint32_t length, bool force, bool &reloaded);
    bool LoadFpgaFile(uint32_t index, const QString &name, bool force, bool &reloaded);
    bool ReadRegisters(uint32_t index, uint32_t count, void *buffer, uint32_t address);
    bool WriteRegisters(uint32_t index, const uint32_t *values, int32_t start, uint32_t count);

    static uint32_t FpgaImageChecksum(const uint8_t *data, uint32_t length);

    // One request and its reply on the instruments' bulk pipes, whole, while it lives: a reply
    // comes back in the order its request went out, so a second thread's request sent between
    // another's request and its reply (the watchdog's status poll during a block read) would
    // take that reply's first bytes and leave its own behind the rest, every later read out of
    // step. The thread holding one may open more (ReadRegisters inside a longer exchange).
    class Exchange
    {
    public:
        explicit Exchange(cUSB3 &usb);
        ~Exchange();
        Exchange(const Exchange &) = delete;
        Exchange &operator=(const Exchange &) = delete;

    private:
        cUSB3 &usb_;
        std::lock_guard<std::recursive_mutex> lock_;
    };

    // Milliseconds since the last successful transfer (the USB watchdog's measure); 0 while an
    // exchange is under way: a reply being read is the instrument answering.
    uint64_t msSinceTransfer() const;
    // The cached value of a register below 32 as last written.
    uint32_t cachedRegister(int n) const { return n >= 0 && n < 32 ? registerCache_[n] : 0; }
    const CabImageStore &cabStore() const { return *store_; }

private:
    struct Entries;
    void touch();

    QLibrary handle_;
    std::unique_ptr<Entries> e_;
    int resolved_ = 0;
    std::atomic<uint64_t> lastTransferMs_{0};
    std::recursive_mutex exchange_;
    std::atomic<int> exchanges_{0};   // exchanges open (nested ones counted)
    std::unique_ptr<CabImageStore> store_;
    std::vector<uint32_t> fpgaChecksum_;
    std::vector<uint32_t> fpgaLength_;
    uint32_t registerCache_[32] = {};
};

} // namespace scopehw
