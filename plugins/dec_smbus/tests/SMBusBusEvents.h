#pragma once
// The SMBus plug-in's published records in the bus terms of sigrok-cli's i2c decoder.
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"

// The SMBus records as bus events (addresses take their direction from the record after them).
inline std::vector<BusEvent> smbusEvents(const std::vector<Record> &records)
{
    std::vector<BusEvent> events;
    bool read = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t c = records[i].first;
        const int64_t at = records[i].second;
        if (c == smbustest::kStart)
            events.push_back({"S", 0, at});
        else if (c == smbustest::kSr)
            events.push_back({"Sr", 0, at});
        else if ((c & 0xFF000000u) == smbustest::kAddr) {
            read = i + 1 < records.size() && records[i + 1].first == smbustest::kR;
            events.push_back({read ? "AR" : "AW", int(c & 0xFF), at});
        } else if (c == smbustest::kAck || c == smbustest::kNack)
            events.push_back({c == smbustest::kAck ? "A" : "N", 0, at});
        else if ((c & 0x80000000u) != 0)
            events.push_back({"P", 0, at});
        else if ((c & 0x7F000000u) == smbustest::kCmd || (c & 0x7F000000u) == smbustest::kPec ||
                 (c & 0xFFFF0000u) == smbustest::kData || (c & 0xFFFFC000u) == smbustest::kLow || (c & 0xFFFFC000u) == smbustest::kHigh ||
                 (c & 0xFFFF0000u) == smbustest::kCount)
            events.push_back({read ? "DR" : "DW", int(c & 0xFF), at});
    }
    return events;
}

