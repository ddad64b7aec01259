#pragma once
// The SD/SDIO decoder: command and response tokens on the CMD line sampled on CLK (Command
// analysis), the SD card's SPI mode (commands, responses, tokens, data blocks with their CRC16,
// the data response and busy). One record code and one sample position per decoded field go
// into the two stores.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

namespace sdio {

// Command-analysis record codes (kind in the top nibble).
constexpr uint32_t kCommand = 0xF0000000u;
constexpr uint32_t kResponse = 0xE0000000u;
constexpr uint32_t kCommandByte = 0xD0000000u;
constexpr uint32_t kResponseByte = 0xC0000000u;
constexpr uint32_t kCrcRecord = 0x80000000u;
constexpr uint32_t kFrequencyField = 0x00F00000u;
constexpr uint32_t kFailed = 0x00800000u;
constexpr uint32_t kTokenEnd = 0x30000000u;
constexpr uint32_t kGapNcc = 0x00A00000u, kGapNrc = 0x00B00000u, kGapNcr = 0x00D00000u;
constexpr uint32_t kGapUnknown = 9999999u;

// Response types (bits 8-15 of a response's first record).
constexpr uint32_t kR1 = 0x01, kR2 = 0x02, kR3 = 0x03, kR4 = 0x04, kR5 = 0x05, kR6 = 0x06, kR7 = 0x07,
                   kR1b = 0x1B, kSdioR5 = 0x25;

// SPI-mode record codes (kind in the top nibble).
namespace spi {
constexpr uint32_t kSeparator = 0xF0000000u;
constexpr uint32_t kFrequency = 0x10F00000u;
constexpr uint32_t kCommand = 0xE0000000u;
constexpr uint32_t kAppCommand = 0x08000000u;
constexpr uint32_t kCrcUnchecked = 0x90000000u, kCrcFailed = 0xA0000000u, kCrcGood = 0xB0000000u;
constexpr uint32_t kResponse = 0xD0000000u;
constexpr uint32_t kToken = 0x40000000u;
constexpr uint32_t kData = 0x80000000u;
constexpr uint32_t kCrc16Good = 0x60000000u, kCrc16Failed = 0x50000000u;
constexpr uint32_t kDataResponse = 0x70000000u;
constexpr uint32_t kBusyEnd = 0x30000000u;
} // namespace spi

// The response type that answers a command by its first byte (0x40 or the index).
uint32_t ResponseTypeAfter(int commandByte);

class VoSDIO : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records >= 1 && cfg->szReportName[0] != 0;
    }

private:
    bool decodeCommandBus(_PLUGINCFG *cfg, int64_t first, int64_t last);
    bool decodeClocklessCommandBus(_PLUGINCFG *cfg, int64_t first, int64_t last);
    bool decodeDataBus(_PLUGINCFG *cfg, int64_t first, int64_t last);
    bool decodeSpiBus(_PLUGINCFG *cfg, int64_t first, int64_t last);
    void writeCommandReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeDataReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeSpiReport(ReportWriter &w, _PLUGINCFG *cfg);

    int64_t m_sampleRate = 0; // of the decode the report describes
    bool m_advanced = false;
};

} // namespace sdio

using sdio::VoSDIO;
