#pragma once
// The MIPI RFFE plug-in as a host loads it (build/plugin/x64/dec_rffe.so), on traffic the RFFE
// bus generator writes.
#include "common/scope/ev/RffeRecords.h"
#include "plugins/dec_rffe/tests/RffeTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace rffetest {
constexpr uint64_t kRate = 100000000; // 10 ns a sample, 10 samples a half period: 5 MHz SCLK
constexpr uint16_t kSet = 0x1, kPdt = 0x2, kUserIds = 0x4, kSRead = 0x8, kRaw = 0x10;
} // namespace rffetest

class RffeHostFixture : public PluginHostFixture
{
protected:
    RffeHostFixture() : PluginHostFixture("dec_rffe", rffetest::kRate) {}

    void Options(uint16_t options) { host.Cfg().wDecoderFlags = uint16_t(rffetest::kSet | options); }
    std::vector<Record> Records(const RffeBus &bus, uint64_t rate = rffetest::kRate) { return Decode(bus.Build(), rate); }
    std::vector<uint32_t> Codes(const RffeBus &bus, uint64_t rate = rffetest::kRate) { return CodesOf(Records(bus, rate)); }
    ReportTable Report(const RffeBus &bus, uint64_t rate = rffetest::kRate)
    {
        Run(bus.Build(), rate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};
