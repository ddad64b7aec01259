// One opened USB device: vendor control requests on endpoint 0, bulk transfers on the data
// endpoints, port reset and bus speed. Results of transfers are byte counts, -1 on failure.
#pragma once

#include "platform/usb/UsbApi.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace jxusb {

enum class Speed : int32_t { Unknown = 0, Full = 1, High = 2, Super = 3 };

class JXUSB_API Device
{
public:
    virtual ~Device();

    // Vendor and product id from the device descriptor; false when the device no longer answers.
    virtual bool descriptor(uint16_t &vid, uint16_t &pid) = 0;

    // Vendor request, recipient device. IN: device to host.
    virtual int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data,
                          uint16_t length, uint32_t timeoutMs) = 0;
    virtual int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data,
                           uint16_t length, uint32_t timeoutMs) = 0;

    virtual int bulkOut(const uint8_t *data, size_t length, uint32_t timeoutMs) = 0;
    virtual int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) = 0;
    // Cuts a pending (or the next) bulk-IN transfer short; callable from any thread.
    virtual void cancelBulkIn() = 0;

    virtual bool resetPort() = 0;
    virtual Speed speed() = 0;
    virtual std::string path() const = 0;
};

} // namespace jxusb
