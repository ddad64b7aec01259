#pragma once
// The HDQ decoder object: the records of one line's breaks, recoveries, command bytes and data
// bytes in its two stores (the position store one longer, from its leading position 0: record i
// spans position i to position i + 1), published by Analysis, and the report of them in the plain
// or the fuel-gauge register layout.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

namespace Hdq {

// Record codes: the kind in bits 24-31, the value below.
constexpr uint32_t kGap = 0x01000000u;
constexpr uint32_t kBreak = 0x08000000u;
constexpr uint32_t kRecovery = 0x04000000u;
constexpr uint32_t kAddress = 0x80000000u; // + address (bits 0-6)
constexpr uint32_t kWrite = 0x10000000u;
constexpr uint32_t kRead = 0x20000000u;
constexpr uint32_t kData = 0x40000000u; // + byte
constexpr uint32_t kError = 0x02000000u;
constexpr uint32_t kAddressError = kError | 0, kRwError = kError | 1, kDataError = kError | 2;
constexpr uint32_t KindOf(uint32_t code) { return code >> 24; }

} // namespace Hdq

class HDQ_Analysis : public PluginDecoder
{
public:
    // False when the host's data check refused the capture (nothing decoded); true otherwise,
    // whatever the pass wrote.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published only after a decode that ran; positions - 1 either way.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report after every decode that left other than its one leading position.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

private:
    void writePlainReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeRegisterReport(ReportWriter &w, _PLUGINCFG *cfg);
};
