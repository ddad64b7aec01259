#pragma once
// Loads dec_hdlc from build/plugin/x64 into the test decode host, with current settings for a
// chosen line coding: 1 MHz sampling at 9600 bits per second gives 104 samples per bit.

#include "plugins/dec_hdlc/tests/HdlcLineGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <vector>

struct HdlcRecord {
    uint32_t code;
    int64_t start;
    int64_t end;
    uint32_t marker() const { return code >> 28; }
    uint32_t kind() const { return (code >> 24) & 0xF; }
    uint32_t type() const { return (code >> 20) & 0xF; }
    uint32_t index() const { return (code >> 8) & 0xFFF; }
    uint32_t value() const { return code & 0xFF; }
};

class HdlcHostTest : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 1000000;
    static constexpr double kBit = 104;

    HdlcHostTest() : PluginHostFixture("dec_hdlc", kRate) {}

    // Current settings: coding, order "MSB" or "LSB", 32-bit FCS, 16-bit address and control.
    void Configure(uint32_t mode, bool msb, bool fcs32 = false, bool wide = false, uint32_t baud = 9600)
    {
        host.Cfg().dwSettings[0] = 0x02000000 | mode << 12;
        host.Cfg().dwSettings[1] = 0x546C8321;
        host.Cfg().dwSettings[2] = (fcs32 ? 2u : 0u) | (msb ? 4u : 0u) | (wide ? 9u : 0u) | baud << 4;
    }

    // Records with both ends; the host's copy holds one trailing idle code that spans nothing.
    std::vector<HdlcRecord> Decode(const Capture &capture)
    {
        const int n = Run(capture, kRate);
        std::vector<HdlcRecord> records;
        for (int i = 0; i + 1 < n; ++i)
            records.push_back({host.Codes()[size_t(i)], host.Positions()[size_t(i)], host.Positions()[size_t(i) + 1]});
        return records;
    }

    static std::vector<HdlcRecord> Bytes(const std::vector<HdlcRecord> &records)
    {
        std::vector<HdlcRecord> bytes;
        for (const HdlcRecord &r : records)
            if (r.marker() == 0x4)
                bytes.push_back(r);
        return bytes;
    }
};
