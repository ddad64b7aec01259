#pragma once
// The PMBus plug-in as a host loads it, on captures the I2C bus generator writes. Its records
// end where their field ends (one leading position more than fields), so a record here is
// (code, end position); the trailing idle code the host never reads is left out.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <cstdint>
#include <vector>

namespace pmtest {

enum : uint32_t { kIdle = 0, kS = 1, kSr = 2, kA7 = 3, kA8 = 4, kR = 7, kW = 8, kAck = 9, kNack = 10, kRd = 11,
                  kWd = 12, kCmd = 13, kExt = 14, kPecOk = 15, kPecBad = 16, kP = 17 };
constexpr uint16_t kOptDialog = 0x01, kOptPec = 0x02, kOptEightBit = 0x04, kOptTimeout = 0x08, kOptStretch = 0x80;

inline uint32_t Addr(uint8_t a) { return kA7 | uint32_t(a) << 8; }
// A data-phase byte of `kind` at its index in the segment, and the acknowledge after it.
inline uint32_t Byte(uint32_t kind, uint8_t v, int index) { return kind | uint32_t(v) << 8 | uint32_t(index & 0xFF) << 16; }
inline uint32_t AckOf(int index, bool nack = false) { return (nack ? kNack : kAck) | uint32_t((index + 1) & 0xFF) << 16; }

} // namespace pmtest

class PMBusHostFixture : public PluginHostFixture
{
protected:
    PMBusHostFixture() : PluginHostFixture("dec_pmbus") {}

    void Options(uint16_t set) { host.Cfg().wDecoderFlags = set; }
    // The glitch filter: on or off, and its width field (width - 1).
    void Filter(bool on, uint32_t field)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[1] = (cfg.dwSettings[1] & ~0xF0000u) | (on ? 0x10000u : 0);
        cfg.dwSettings[2] = (cfg.dwSettings[2] & 0x0FFFFFFFu) | field << 28;
    }
    void Threshold(int32_t whole, int32_t fraction, int32_t digits)
    {
        host.Cfg().dwSettings[3] = uint32_t(whole);
        host.Cfg().dwSettings[4] = uint32_t(fraction);
        host.Cfg().dwSettings[5] = uint32_t(digits);
    }
    // Every record but the trailing code, as (code, end position).
    std::vector<Record> Ends(const Capture &capture, uint64_t rate = 1000000)
    {
        const int n = Run(capture, rate);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i + 1 < n; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i + 1]);
        return out;
    }
    // The codes without the idle ones.
    std::vector<uint32_t> BusCodes(const I2cBusGenerator &g)
    {
        std::vector<uint32_t> codes;
        for (const Record &r : Ends(g.Build()))
            if (r.first != pmtest::kIdle)
                codes.push_back(r.first);
        return codes;
    }
    ReportTable Report(const I2cBusGenerator &g)
    {
        Run(g.Build(), 1000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};
