#pragma once
// The M-Bus plug-in as a host loads it, with the settings its tests name.

#include "plugins/dec_mbus/tests/MBusLines.h"

#include "testing/decodehost/PluginHostFixture.h"

namespace MBusTest {

// Settings word 0 of the tests: range choices, bit order, report, bit rate, parity, polarities.
struct Word0 {
    uint32_t from = 0, to = 0;
    bool msbFirst = false, advanced = false, autoBaud = false;
    uint32_t parity = 2;
    uint32_t master = 1, slave = 1; // idle high
    uint32_t Value() const
    {
        return from | to << 4 | (msbFirst ? 1u : 0u) << 12 | (advanced ? 1u : 0u) << 13 | (autoBaud ? 1u : 0u) << 14 |
               parity << 15 | master << 18 | slave << 20;
    }
};

// Record codes of the tests: character, field kind, item, line flag.
constexpr uint32_t Char(uint32_t byte, uint32_t kind, uint32_t item = 0, bool slave = false)
{
    return byte | kind << 20 | item << 12 | (slave ? 0x10000000u : 0x20000000u);
}
constexpr uint32_t kGap = 0x40000000;

class MBusHostTest : public PluginHostFixture
{
protected:
    MBusHostTest() : PluginHostFixture("dec_mbus", kRate) {}

    // Fixed baud rate, even parity, idle-high lines; `two` decodes the Slave line too.
    void Configure(uint32_t baud, Word0 w = {}, bool two = false)
    {
        host.Cfg().dwSettings[0] = w.Value();
        host.Cfg().dwSettings[2] = baud;
        host.Cfg().dwInputCount = two ? 2 : 1;
        host.Cfg().iChannelMap[0] = kMasterChannel;
        host.Cfg().iChannelMap[1] = kSlaveChannel;
    }
};

} // namespace MBusTest
