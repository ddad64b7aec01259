// One exchange seen by a simulated instrument, kept so tests can compare bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

struct SimTransfer
{
    enum Kind { ControlIn, ControlOut, BulkIn, BulkOut, PortReset };
    Kind kind = ControlIn;
    uint8_t request = 0;          // control transfers only
    uint16_t value = 0;
    uint16_t index = 0;
    std::vector<uint8_t> data;    // bytes sent (OUT) or answered (IN)
    bool ok = true;               // false: the device refused (stall / time-out)
};

} // namespace sim
