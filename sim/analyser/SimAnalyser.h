// A simulated analyser as its firmware answers on USB: the controller's boot loader (request A0),
// the configuration loads (B1/B2/B5/B6/B9/BB, direct and streamed), the EEPROM (B3/B4, with its
// EEPROM kind and addressing set-up C2), register access through the bridge (C1 then BE/BF, port
// tables C0/C4/C6/C7, bridge status C5, bridge command CC/CD), the SPI bridge (CE/CF), resets
// (BC/BD) and bulk data. It refuses what the firmware refuses: bulk traffic before a
// configuration, boot-loader requests once started, requests of the wrong length or tag.
//
// Every exchange is recorded. Later behaviour (parameter blocks, status blocks, captures,
// streaming) grows in subclasses through the protected hooks.
#pragma once

#include "common/controller/ControllerProtocol.h"
#include "common/controller/IdentityRecord.h"
#include "platform/usb/SimRegistry.h"
#include "sim/analyser/SimCapture.h"
#include "sim/controller/SimEeprom.h"
#include "sim/controller/SimTransfer.h"
#include "sim/controller/SimTransferLog.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace sim {

class SimAnalyser : public jxusb::SimDevice
{
public:
    struct Config
    {
        uint16_t pid = 0x0100;              // product id once the controller runs its firmware
        bool bootLoader = false;            // starts in the boot loader, waiting for a start-up image
        bool bootVendorIds = false;         // the boot loader shows the controller vendor's ids
        jxusb::Speed speed = jxusb::Speed::Super;
        int eepromKind = 0;                 // 0, 1 or 2 (signature in the first 32 EEPROM bytes)
        bool wantsLeadingBytes = false;     // B5 byte 2 = 2: a USB 2 load starts with 512 zero bytes
        uint32_t modelId = 300;
        std::string serial = "SIM-0001";
        uint32_t calA = 0x11111111;
        uint32_t calB = 0x22220000;
        SimCapture::Config capture;         // capture side: block layout and sample width
    };

    explicit SimAnalyser(const Config &config);
    ~SimAnalyser() override;

    // jxusb::SimDevice
    uint16_t vid() const override;
    uint16_t pid() const override;
    bool answers() const override { return answering_; }
    int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length) override;
    int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length) override;
    int bulkOut(const uint8_t *data, size_t length, uint32_t timeoutMs) override;
    int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) override;
    void cancelBulkIn() override { cancel_ = true; }
    bool resetPort() override;
    jxusb::Speed speed() const override { return config_.speed; }

    // Test set-up.
    void setAnswering(bool on) { answering_ = on; }
    void setIdentity(const PA_EEP_IDENTITY &record);   // record and its copy at byte 1024
    void writeEeprom(uint32_t address, const std::vector<uint8_t> &bytes);
    std::vector<uint8_t> eeprom(uint32_t address, size_t length) const;
    void queueBulkIn(const std::vector<uint8_t> &bytes);
    void setRegister(uint8_t port, uint8_t reg, const std::vector<uint8_t> &bytes);
    void setPortTable(uint8_t request, const std::vector<uint8_t> &table256);
    // Bulk-OUT transfers fail (a stalled or missing endpoint) while set.
    void refuseBulkOut(bool on);
    // Bulk-IN answers are cut into transfers of at most this many bytes (0: no limit).
    void limitBulkIn(size_t bytes);
    // The next n configuration loads end unconfigured (as with a corrupt image).
    void refuseConfigurations(int n);
    uint32_t identityAddress() const;

    // The capture side (blocks, packets, registers, pattern); use under captureLock().
    SimCapture &capture() { return capture_; }
    std::unique_lock<std::recursive_mutex> captureLock() const { return std::unique_lock<std::recursive_mutex>(mutex_); }
    uint8_t lastBridgeValue() const;

    // Observations.
    std::vector<SimTransfer> transfers() const;
    void clearTransfers();
    bool inBootLoader() const;
    bool configured() const;
    std::vector<uint8_t> configImage() const;       // last configuration received (decoded)
    int configLoads() const;
    std::map<uint32_t, std::vector<uint8_t>> bootSections() const;   // writes by load address
    uint32_t bootEntry() const;
    std::vector<std::vector<uint8_t>> commandBlocks() const;          // tagged bulk-OUT blocks
    std::vector<uint8_t> registerValue(uint8_t port, uint8_t reg) const;
    int portResets() const;
    int deviceResets() const;

protected:
    // Hooks for later behaviour; called with the model's lock held. Return true when handled.
    virtual bool onVendorIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length, int &result);
    virtual bool onVendorOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length, int &result);
    // Bulk OUT data after configuration (command blocks, parameter blocks).
    virtual void onBulkData(const uint8_t *data, size_t length);

    mutable std::recursive_mutex mutex_;
    Config config_;

private:
    int vendorIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length);
    int vendorOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length);
    uint32_t eepromAddress(uint16_t value, uint16_t index) const;
    void finishDirectLoad();
    void finishStreamedLoad();
    void record(SimTransfer::Kind kind, uint8_t request, uint16_t value, uint16_t index,
                const uint8_t *data, size_t length, bool ok);

    std::atomic<bool> answering_{true};
    std::atomic<bool> cancel_{false};
    bool bootLoader_;
    bool bootIds_;
    SimEeprom eeprom_;
    bool addressingEnabled_ = false;
    SimTransferLog transfers_;

    // configuration loads
    bool configured_ = false;
    bool directPending_ = false;
    uint32_t directLength_ = 0;
    std::vector<uint8_t> directData_;
    bool leadingAnnounced_ = false;
    bool streaming_ = false;
    std::vector<uint8_t> streamData_;
    std::vector<uint8_t> configImage_;
    int configLoads_ = 0;
    int refuseLoads_ = 0;

    // boot loader memory
    std::map<uint32_t, std::vector<uint8_t>> bootSections_;
    uint32_t bootEntry_ = 0;

    // bridge and registers
    uint8_t regPort_ = 0;
    uint8_t regNumber_ = 0;
    std::map<uint16_t, std::vector<uint8_t>> registers_;
    std::map<uint8_t, std::vector<uint8_t>> portTables_;
    std::vector<uint8_t> spiWrite_;

    std::deque<uint8_t> bulkIn_;
    SimCapture capture_;
    bool refuseBulkOut_ = false;
    size_t bulkInLimit_ = 0;
    uint8_t lastBridgeValue_ = 0;
    std::vector<std::vector<uint8_t>> commandBlocks_;
    int portResets_ = 0;
    int deviceResets_ = 0;
};

// Reverses the streamed configuration form (32-bit words, bit-reversed byte pairs, repeated words
// with bit 16 set) into the image bytes.
std::vector<uint8_t> decodeStreamedImage(const std::vector<uint8_t> &words);

} // namespace sim
