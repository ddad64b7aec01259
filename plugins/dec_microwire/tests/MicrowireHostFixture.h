#pragma once
// Loads dec_microwire from build/plugin/x64 into the test decode host with the plug-in's
// defaults (CS 0, CLK 1, DI 2, DO 3, CS active high, rising edges, part 93xx46A).

#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

class MicrowireHostTest : public PluginHostFixture
{
protected:
    MicrowireHostTest() : PluginHostFixture("dec_microwire", 1000000) {}

    void SetPart(uint32_t part)
    {
        host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~(0xFFu << 15)) | part << 15;
    }
};
