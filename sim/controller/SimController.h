// The USB controller of a simulated instrument, as its firmware answers: the boot loader's RAM
// (request A0, with re-enumeration on a new path after the entry record), the EEPROM (B3/B4 with
// the addressing set by C2 0x38, or "EEP NG" when it is bad), the SPI flash behind the
// pass-through (CF/CE), the board requests (B5/B2/B1, B6/B9/BB) and the bulk pipes. Every
// exchange is recorded. Faults are set on request. Instruments grow their own side (command
// blocks, configuration streams, data) through the protected hooks.
#pragma once

#include "platform/usb/SimRegistry.h"
#include "sim/controller/SimEeprom.h"
#include "sim/controller/SimTransfer.h"
#include "sim/controller/SimTransferLog.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// Bytes the instrument has for bulk IN: appended at the back, taken from the front. One
// contiguous buffer with a read position, so that a capture block goes in and comes out as one
// copy each (a byte deque costs a node per 512 bytes, which instrumented builds pay dearly for).
class SimByteQueue
{
public:
    // Copied in once: sizing the buffer first would clear every byte before the copy wrote it.
    void append(const uint8_t *data, size_t length)
    {
        dropTaken();
        bytes_.insert(bytes_.end(), data, data + length);
    }
    void append(const std::vector<uint8_t> &data) { append(data.data(), data.size()); }
    void appendZeros(size_t length)
    {
        dropTaken();
        bytes_.resize(bytes_.size() + length);
    }
    size_t size() const { return bytes_.size() - head_; }
    bool empty() const { return size() == 0; }
    uint8_t &operator[](size_t index) { return bytes_[head_ + index]; }
    // Moves the first `length` bytes (at most size()) to `out`.
    void take(uint8_t *out, size_t length)
    {
        std::memcpy(out, bytes_.data() + head_, length);
        head_ += length;
        if (head_ == bytes_.size()) {
            bytes_.clear();
            head_ = 0;
        }
    }

private:
    // What was taken is dropped once it is most of the buffer.
    void dropTaken()
    {
        if (head_ > 0 && head_ >= bytes_.size() / 2) {
            bytes_.erase(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
    }

    std::vector<uint8_t> bytes_;
    size_t head_ = 0;
};

class SimController : public jxusb::SimDevice
{
public:
    struct Config
    {
        uint16_t vid = 0x5E17;
        uint16_t pid = 0x0500;
        bool bootLoader = false;             // starts as the controller vendor's boot loader
        uint16_t bootVid = 0x04B4;
        uint16_t bootPid = 0x00F3;
        jxusb::Speed speed = jxusb::Speed::Super;
        int storeMode = 0;                   // 0 plain, 1 boot header, 2 boot image, 3 "EEP NG" (flash)
        bool flashAnswers = true;            // in mode 3 the SPI flash identifies as C2 28 12
        bool leadInOnUsb2 = false;           // B5 byte 2 = 2
        bool boardRunning = false;           // BB byte 2 = 2 from the start
    };

    enum class Fault { None, Stall, ShortRead, EndlessBusy, Unplug };

    static constexpr size_t kFlashSize = 0x40000;
    static constexpr uint32_t kFlashStoreBase = 0x20000;   // the store's image in flash

    explicit SimController(const Config &config);
    ~SimController() override;

    // Where the device sits, so that it can re-enumerate (after its start-up download) or be
    // replugged elsewhere.
    void attach(jxusb::SimRegistry *registry, const std::string &path);
    std::string path() const;
    void replugAt(const std::string &newPath);

    // jxusb::SimDevice
    uint16_t vid() const override;
    uint16_t pid() const override;
    bool answers() const override;
    int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length) override;
    int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length) override;
    int bulkOut(const uint8_t *data, size_t length, uint32_t timeoutMs) override;
    int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) override;
    bool resetPort() override;
    jxusb::Speed speed() const override;

    // Test set-up and inspection.
    void setFault(Fault f);
    void writeStore(uint32_t offset, const std::vector<uint8_t> &bytes);   // EEPROM, or flash store in mode 3
    std::vector<uint8_t> store(uint32_t offset, size_t length) const;
    std::vector<uint8_t> flash(uint32_t address, size_t length) const;
    void queueBulkIn(const std::vector<uint8_t> &bytes);
    std::vector<SimTransfer> transfers() const;
    std::vector<SimTransfer> transfersOf(SimTransfer::Kind kind, int request = -1) const;
    std::vector<uint8_t> ram(uint32_t address, size_t length) const;   // boot loader RAM
    int downloads() const;          // entry records taken
    bool booted() const;            // left the boot loader

protected:
    // Bulk OUT bytes for the instrument's side, under the lock; return the bytes taken.
    virtual int onBulkOut(const uint8_t *data, size_t length);
    // Board requests B6/B9/BB: the configuration stream begins, ends, or its status is asked.
    virtual void onConfigurationStart() {}
    virtual bool onConfigurationEnd() { return true; }   // true: the FPGA reports done
    virtual bool onDirectLoad(const std::vector<uint8_t> &stream) { (void)stream; return true; }

    mutable std::recursive_mutex mutex_;
    Config config_;
    SimByteQueue bulkInQueue_;
    bool configuring_ = false;   // between B6 and B9
    bool fpgaDone_ = false;

private:
    int spiPacket(const uint8_t *data, uint16_t length);
    void record(SimTransfer::Kind kind, uint8_t request, uint16_t value, uint16_t index, const uint8_t *data,
                size_t length, bool ok);
    uint32_t storeOffset(uint16_t value, uint16_t index) const;

    jxusb::SimRegistry *registry_ = nullptr;
    std::string path_;
    bool bootLoader_;
    int downloads_ = 0;
    Fault fault_ = Fault::None;
    SimEeprom eeprom_;
    std::vector<uint8_t> flash_;
    std::vector<uint8_t> ram_;
    bool planeAddressing_ = false;   // C2 0x38 value 1: the byte offset is the high half
    bool writeEnabled_ = false;
    std::vector<uint8_t> spiAnswer_;
    uint32_t directLength_ = 0;
    std::vector<uint8_t> directData_;
    bool directPending_ = false;
    bool directResult_ = false;
    SimTransferLog log_;
};

} // namespace sim
