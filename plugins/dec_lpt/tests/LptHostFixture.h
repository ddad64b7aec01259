#pragma once
// The LPT plug-in loaded as a host loads it, on generated EPP cycles.

#include "plugins/dec_lpt/tests/LptSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

enum : uint32_t { kReadAddressK = 0, kWriteAddressK, kReadDataK, kWriteDataK, kIdleK, kErrorK };

inline uint32_t LptCode(uint32_t kind, uint32_t byte) { return byte << 16 | kind; }

class LptHostTest : public PluginHostFixture
{
protected:
    LptHostTest() : PluginHostFixture("dec_lpt", 10000000) {}
};
