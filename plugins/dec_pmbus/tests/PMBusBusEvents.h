#pragma once
// The PMBus plug-in's records in the bus terms of sigrok-cli's i2c decoder.
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"

// The records (code, start) as bus events; an address takes its direction from the next record.
inline std::vector<BusEvent> pmbusEvents(const std::vector<Record> &records)
{
    using namespace pmtest;
    std::vector<BusEvent> events;
    bool read = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t c = records[i].first, kind = c & 0xFF, v = (c >> 8) & 0xFF;
        const int64_t at = records[i].second;
        if (kind == kS || kind == kSr)
            events.push_back({kind == kS ? "S" : "Sr", 0, at});
        else if (kind == kA7) {
            read = i + 1 < records.size() && (records[i + 1].first & 0xFF) == kR;
            events.push_back({read ? "AR" : "AW", int(v), at});
        } else if (kind == kAck || kind == kNack)
            events.push_back({kind == kAck ? "A" : "N", 0, at});
        else if (kind >= kRd && kind <= kPecBad)
            events.push_back({read ? "DR" : "DW", int(v), at});
        else if (kind == kP)
            events.push_back({"P", 0, at});
    }
    return events;
}
