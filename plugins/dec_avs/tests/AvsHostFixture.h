#pragma once
// The AVSBus plug-in as a host loads it, on captures the AVSBus generator writes. Its positions
// are record boundaries, so a record here is (code, the position where it ends).
#include "plugins/dec_avs/tests/AvsBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <cstdint>
#include <vector>

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace avstest {

constexpr uint64_t kRate = 10000000;
constexpr uint32_t kVersionSet = 1u << 11, kV20Bit = 1u << 24, kDetail = 1u << 25, kSData = 1u << 26,
                   kValid = 1u << 27;
inline uint32_t KindOf(uint32_t code) { return code >> 28; }
// n bits of ones, and two bit lists one after the other.
inline AvsBits Ones(int n) { return AvsBits(size_t(n), 1); }
inline AvsBits Cat(AvsBits a, const AvsBits &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace avstest

class AvsHostFixture : public PluginHostFixture
{
protected:
    AvsHostFixture() : PluginHostFixture("dec_avs", avstest::kRate) {}

    // Version 0 "1.3" .. 3 "2.0", the line shown, the detail bit.
    void Settings(int version, bool sdata, bool detail = true)
    {
        uint32_t &w = host.Cfg().dwSettings[0];
        w = (w & 0x00FF0000u) | uint32_t(version) << 8 | avstest::kVersionSet | avstest::kValid |
            (version == 3 ? avstest::kV20Bit : 0) | (sdata ? avstest::kSData : 0) | (detail ? avstest::kDetail : 0);
    }
    // Every record as (code, end).
    std::vector<Record> Ends(const AvsBusGenerator &g) { return DecodeWithEnds(g.Build(), avstest::kRate); }
    // The records without the no-label ones.
    std::vector<Record> Labelled(const AvsBusGenerator &g)
    {
        std::vector<Record> out;
        for (const Record &r : Ends(g))
            if (avstest::KindOf(r.first) != 0xA)
                out.push_back(r);
        return out;
    }
    std::vector<uint32_t> Codes(const AvsBusGenerator &g) { return CodesOf(Labelled(g)); }
    ReportTable Report(const AvsBusGenerator &g)
    {
        Run(g.Build(), avstest::kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};
