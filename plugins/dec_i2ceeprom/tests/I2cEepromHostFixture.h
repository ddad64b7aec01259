#pragma once
// Loads dec_i2ceeprom from build/plugin/x64 into the test decode host with the plug-in's
// defaults (SCL 0, SDA 1, control-code form, width index 0, glitch filter on) and names its
// records in short texts for the tables.

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <string>
#include <vector>

class I2cEepromHostTest : public PluginHostFixture
{
protected:
    I2cEepromHostTest() : PluginHostFixture("dec_i2ceeprom", 1000000) {}

    // The settings a dialog writes: the form bits and the width index, with the written bits.
    void SetOptions(uint16_t options) { host.Cfg().wDecoderFlags = uint16_t(options | 0x1100); }
    void SetGlitchFilter(bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[2];
        w = (w & ~0xF00000u) | (on ? 0x100000u : 0);
    }
};

// A record as the tables write it: "S", "Sr", "CC a", "CS 0", "A7 50", "W8 a0", "R8 a1", "Wr",
// "Rd", "A", "N", "WA 10", "HI 12", "LO 34", "OE 0", "CMD 2", "ID 35", "D 56", "U", "P", "E".
inline std::string RecordName(uint32_t code)
{
    char v[16];
    std::snprintf(v, sizeof v, "%x", code & 0xFF);
    if (code & 0x80000000u) {
        std::snprintf(v, sizeof v, "%x", code & 0xF);
        return std::string("CC ") + v;
    }
    switch (code & 0xFFFFFF00u) {
    case 0x40000000: return code & 1 ? "Sr" : "S";
    case 0x00200000: return std::string("CS ") + v;
    case 0x00000200: return std::string("A7 ") + v;
    case 0x04000100: return std::string("W8 ") + v;
    case 0x02000100: return std::string("R8 ") + v;
    case 0x04000000: return "Wr";
    case 0x02000000: return "Rd";
    case 0x08000000: return "A";
    case 0x00100000: return "N";
    case 0x00001000: return std::string("WA ") + v;
    case 0x00002000: return std::string("HI ") + v;
    case 0x00004000: return std::string("LO ") + v;
    case 0x00400000: return std::string("OE ") + v;
    case 0x00010000: return std::string("CMD ") + v;
    case 0x00800000: return std::string("ID ") + v;
    case 0x00020000: return std::string("D ") + v;
    case 0x10000000: return "U";
    case 0x00000000: return "P";
    case 0x20000000: return "E";
    default: return "?";
    }
}

inline std::string RecordNames(const std::vector<Record> &records)
{
    std::string out;
    for (const Record &r : records)
        out += (out.empty() ? "" : ",") + RecordName(r.first);
    return out;
}
