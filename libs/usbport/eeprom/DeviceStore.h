// The instrument's non-volatile store: its I2C EEPROM through requests B3/B4 (addressing stated
// with C2 0x38), or, on boards whose EEPROM reports "EEP NG", an area of the 256 KiB SPI flash
// driven through the pass-through (CF/CE). Mode detection by the store's signatures, the flash
// flag, and the identity record (model id, serial text, 16-byte block) kept twice in the record.
#pragma once

#include "common/controller/IdentityRecord.h"
#include "libs/usbport/device/UsbportDevice.h"

#include <cstdint>

namespace usbport {

class DeviceChannel;

// Pause after an operation-1 pass-through packet (ms): L = write length + 5, doubled for page
// programs of 2 bytes or more and for other packets above 10 bytes.
uint32_t passThroughPause(size_t writeLength, size_t readLength, bool pageProgram);

constexpr uint32_t kFlashSize = 0x40000;
constexpr uint32_t kFlashStoreBase = 0x20000;

// 0 on success, non-zero on failure.
int EepromAccess(UsbportDevice &dev, uint8_t *buffer, uint32_t length, bool write, uint32_t address);
bool FlashRead(UsbportDevice &dev, uint32_t address, uint8_t *buffer, size_t length);
bool FlashWrite(UsbportDevice &dev, uint32_t address, const uint8_t *buffer, size_t length);
bool FlashErase(UsbportDevice &dev, uint32_t unitAddress, uint32_t unitSize);
// The cached flag, found on first use from the SPI identification (C2 28 12).
bool FlashFlag(UsbportDevice &dev);
// "EEP NG" at address 0 sends the board to its flash store; `startSequence` runs the board start
// sequence through `channel` afterwards.
bool ProbeEepNg(UsbportDevice &dev, DeviceChannel *channel, bool startSequence);

// The identity record with the device it was read from.
struct DeviceIdentity
{
    UsbportDevice *device = nullptr;
    int32_t mode = -1;             // the store mode found for it; -1 not yet known
    PA_EEP_IDENTITY record{};      // decoded (unscrambled, copies applied)
    bool read = false;

    uint32_t address() const { return mode == 0 ? 1024u : 0x4000000u; }
    bool DetectEepromMode();
    bool ReadIdentity();
    bool WriteIdentity();
    void SetBlock16(const uint8_t *block16);
    void SetModelId(uint32_t id);
    void SetSerial(const char *serial32);
    bool WriteHeaderSignature(uint32_t k);
};

} // namespace usbport
