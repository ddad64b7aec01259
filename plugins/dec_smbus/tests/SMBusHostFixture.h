#pragma once
// The SMBus plug-in as a host loads it, on captures the I2C bus generator writes; records without
// the idle marks that separate transfers, and a Python model's PEC.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

namespace smbustest {

constexpr uint32_t kStart = 0x40000000u, kSr = 0x00080000u, kAddr = 0x02000000u, kW = 0x10000000u,
                   kR = 0x20000000u, kAck = 0x00001000u, kNack = 0x00002000u, kCmd = 0x01000000u,
                   kData = 0x00020000u, kLow = 0x00014000u, kHigh = 0x00018000u, kCount = 0x00800000u,
                   kCountWrong = 0x200u, kPec = 0x04000000u, kPecWrong = 0x100u, kStop = 0x80000000u,
                   kIdle = 0x200u;

} // namespace smbustest

class SMBusHostFixture : public PluginHostFixture
{
protected:
    SMBusHostFixture() : PluginHostFixture("dec_smbus") {}

    void Options(uint16_t set) { host.Cfg().wDecoderFlags = set; }
    void EightBit(bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[0];
        w = on ? (w | 0x1000u) : (w & ~0x1000u);
    }
    void IgnoreGlitch(bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[1];
        w = on ? (w | 0x1000u) : (w & ~0xF000u);
    }
    // Every published record but the idle marks.
    std::vector<Record> Bus(const I2cBusGenerator &g)
    {
        std::vector<Record> out;
        for (const Record &r : Decode(g.Build()))
            if (r.first != smbustest::kIdle)
                out.push_back(r);
        return out;
    }
    std::vector<uint32_t> BusCodes(const I2cBusGenerator &g) { return CodesOf(Bus(g)); }
};
