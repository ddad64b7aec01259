#pragma once
// The MIPI SPMI plug-in as a host loads it (build/plugin/x64/dec_spmi.so), on traffic the SPMI
// bus generator writes.
#include "common/scope/ev/SpmiRecords.h"
#include "plugins/dec_spmi/tests/SpmiTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace spmitest {
constexpr uint64_t kRate = 100000000; // 10 ns a sample, 5 samples a half period: 10 MHz SCLK
constexpr uint32_t kArbitrationOff = 1u << 12, kSplit = 1u << 20, kDetailed = 1u << 21;
} // namespace spmitest

class SpmiHostFixture : public PluginHostFixture
{
protected:
    SpmiHostFixture() : PluginHostFixture("dec_spmi", spmitest::kRate) {}

    // Version 0 (1.0), 1 (2.0) or 15 (compatibility), arbitration, report modes.
    void Settings(uint32_t version, bool arbitration, uint32_t modes = 0)
    {
        host.Cfg().dwSettings[0] = version << 8 | (arbitration ? 0 : spmitest::kArbitrationOff) | 1u << 16 | modes;
    }
    std::vector<Record> Records(const SpmiBus &bus) { return Decode(bus.Build(), spmitest::kRate); }
    std::vector<uint32_t> Codes(const SpmiBus &bus) { return CodesOf(Records(bus)); }
    ReportTable Report(const SpmiBus &bus)
    {
        Run(bus.Build(), spmitest::kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};
