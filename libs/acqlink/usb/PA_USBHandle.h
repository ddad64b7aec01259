// A device object's link to its list entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace acqlink {

class PA_USBList;

struct PA_USBHandle
{
    int32_t listIndex = -1;
    int64_t deviceHandle = -1;   // captured at select; -1 until then
    uint8_t altFlag = 0;         // stacked models: other EEPROM address encoding

    // Selects the entry and captures its handle; false when the entry is gone.
    bool select(PA_USBList &list);
    // The entry still carries the captured handle.
    bool sameDevice(PA_USBList &list) const;
    bool eepromTransfer(PA_USBList &list, uint8_t *buffer, size_t length, bool write, uint32_t address);
    bool registerAccess(PA_USBList &list, uint8_t *data, int32_t length, int32_t port, int32_t reg, bool write);
    void setReadTimeout(PA_USBList &list, uint32_t ms);
    void wake(PA_USBList &list);
    // Drains the bulk-IN endpoint, sends the device reset and takes the entry off the count.
    void release(PA_USBList &list);
};

} // namespace acqlink
