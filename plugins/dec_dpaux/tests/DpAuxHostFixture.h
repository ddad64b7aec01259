#pragma once
// The DisplayPort AUX plug-in loaded as a host loads it, over generated lines.

#include "plugins/dec_dpaux/tests/DpAuxSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <vector>

class DpAuxHostTest : public PluginHostFixture
{
protected:
    DpAuxHostTest() : PluginHostFixture("dec_dpaux", 10000000) {}

    void SetMode(uint32_t mode)
    {
        uint32_t &w = host.Cfg().dwSettings[0];
        w = (w & ~0xF000u) | (mode << 12);
    }
    void SetOption(uint32_t bits, bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[0];
        w = on ? (w | bits) : (w & ~bits);
    }
    // The records other than idle.
    static std::vector<Record> Busy(const std::vector<Record> &records)
    {
        std::vector<Record> out;
        for (const Record &r : records)
            if (r.first != 1)
                out.push_back(r);
        return out;
    }
    static std::vector<uint32_t> BusyCodes(const std::vector<Record> &records) { return CodesOf(Busy(records)); }
};

// Record words as the decoder writes them.
inline uint32_t AuxWord(uint32_t kind, bool request, bool i2c, uint32_t value)
{
    return kind | (request ? 0x10u : 0) | (i2c ? 0x100u : 0) | value << 12;
}
inline uint32_t AuxData(int n, uint8_t byte) { return 9u + 16u * uint32_t(n) + (uint32_t(byte) << 12); }
// The SYNC End word of a bit period of `samples` whole samples.
inline uint32_t AuxSyncEnd(bool request, bool i2c, uint32_t samples) { return AuxWord(4, request, i2c, samples << 4); }
