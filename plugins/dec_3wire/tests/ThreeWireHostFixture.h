#pragma once
// Loads dec_3wire from build/plugin/x64 into the test decode host with the plug-in's defaults
// (LED mode, CS 0 active low, WR 1 rising, DATA 2, RD 3 in use).

#include "plugins/dec_3wire/tests/ThreeWireBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

class ThreeWireHostTest : public PluginHostFixture
{
protected:
    ThreeWireHostTest() : PluginHostFixture("dec_3wire", 1000000) {}

    // EEPROM mode with part (0 HT93LC46, 1 HT93LC66) and organisation (0 x8, 1 x16); CS active
    // high as the dialog sets it.
    void EepromMode(uint32_t part, uint32_t organisation)
    {
        host.Cfg().dwSettings[0] = 0x400 | part << 18;
        host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xF0000u) | organisation << 16;
        host.Cfg().dwSettings[2] = 1 | 2 | 8;
    }
};
