// What a connected instrument is spoken to through: command blocks, bulk data in pieces (4 MiB on
// a super-speed link, 64 KiB otherwise), the emptying of stale input, vendor requests for the
// caller, the I2C bridge (RW_TCA), the board start sequence and the two FPGA load protocols.
#pragma once

#include "libs/usbport/device/UsbportDevice.h"

#include <cstdint>
#include <memory>

namespace usbport {

class DeviceChannel
{
public:
    explicit DeviceChannel(std::unique_ptr<UsbportDevice> device);

    UsbportDevice &device() { return *device_; }
    size_t pieceSize() const { return piece_; }

    void SendCommand(uint32_t command, uint32_t parameter);
    bool WriteBulk(const uint8_t *buffer, size_t length);
    bool ReadBulk(uint8_t *buffer, uint32_t &length);
    void DrainInput();
    bool ControlIn(uint8_t request, uint16_t index, uint16_t value, uint8_t *buffer, uint32_t &length);
    bool ControlOut(uint8_t request, uint16_t index, uint16_t value, const uint8_t *buffer, uint32_t length);
    void SetReadTimeout(uint32_t ms) { device_->setReadTimeout(ms); }
    bool BridgeTransfer(uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, bool write);
    bool BoardStartSequence();
    // `secondProtocol`: the manager's selector is non-zero. False when a step of the load failed
    // or the instrument did not report its FPGA done.
    bool LoadFpga(const uint8_t *stream, size_t size, bool secondProtocol);

private:
    // A board request with its 16-byte reply zeroed first (bytes 0-1 "NO" when `presetNo`).
    bool board(uint8_t request, uint8_t *reply16, bool presetNo = false);
    void prepareFpga(uint8_t *reply16);
    bool bridgeStatus(uint8_t *buffer, int32_t length, uint8_t channel);

    std::unique_ptr<UsbportDevice> device_;
    size_t piece_;
};

} // namespace usbport
