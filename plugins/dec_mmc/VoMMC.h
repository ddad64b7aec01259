#pragma once
// The MMC/eMMC decoder: command and response tokens on the CMD line (sampled on CLK, or rebuilt
// from the CMD line's own timing without a clock), and in data-bus mode the data blocks on
// DAT0-DAT7 with their CRC16 per line and sampling phase, the CRC status after a write, BUSY and
// the boot acknowledge, following the bus configuration the commands set. One record code and
// one sample position per decoded field go into the two stores.

#include "plugins/dec_mmc/MmcValueText.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <vector>

namespace mmc {

// Record codes of the CMD line (kind in the top nibble).
constexpr uint32_t kSeparator = 0x30000000u;
constexpr uint32_t kCommand = 0xF0000000u;
constexpr uint32_t kResponse = 0xE0000000u;
constexpr uint32_t kPayload = 0xD0000000u;
constexpr uint32_t kCheck = 0xC0000000u;
constexpr uint32_t kFrequencyField = 0x00F00000u;
constexpr uint32_t kErrorMark = 0x00800000u;
// Data-bus record codes (kind in bits 24-27).
constexpr uint32_t kBlockStart = 0x0F000000u;
constexpr uint32_t kBlockNumber = 0x05000000u;
constexpr uint32_t kDataByte = 0x0E000000u;
constexpr uint32_t kReplayMark = 0x90000000u;
constexpr uint32_t kCrc16 = 0x0D000000u;
constexpr uint32_t kEndBit = 0x02000000u;
constexpr uint32_t kRisingDelay = 0x0C000000u;
constexpr uint32_t kFallingDelay = 0x0B000000u;
constexpr uint32_t kNegativeDelay = 0x00100000u;
constexpr uint32_t kCrcStatus = 0x0A000000u;
constexpr uint32_t kBootAck = 0x08000000u;
constexpr uint32_t kBusy = 0x09000000u;
constexpr uint32_t kSpanEnd = 0u;

// Response types (bits 8-15 of a response record).
constexpr uint32_t kR1 = 0x01, kR2 = 0x02, kR3 = 0x03, kR4 = 0x04, kR5 = 0x05, kR1b = 0x1B;

// The response type that answers a command by its first byte.
uint32_t ResponseTypeAfter(int commandByte);

class VoMMC : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records >= 1 && cfg->szReportName[0] != 0;
    }
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return false; }

    // The statistics of the last report's BUSY lines.
    const BusyStatistics &Busy() const { return m_busy; }

private:
    struct Bus;
    bool decode(_PLUGINCFG *cfg);
    bool decodeNoClock(_PLUGINCFG *cfg, int64_t first, int64_t last);
    void writeCommandReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeDataReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeBusyStatistics(ReportWriter &w, int column);

    BusyStatistics m_busy;
    int m_rows = 0;          // report rows written so far
    int64_t m_sampleRate = 0; // of the decode the report describes
};

} // namespace mmc

using mmc::VoMMC;
