#pragma once
// The SDQ decoder object: one line of the BQ2024/BQ2025/BQ2026 identification and memory devices
// decoded into its two stores, by bytes framed between idle gaps (model 1) or by transactions
// framed between resets (models 0 and 2), published by Analysis, and the report of them.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SampleCursor;

namespace Sdq {

// Record codes.
constexpr uint32_t kGap = 0xA0000000u;
constexpr uint32_t kEndOfData = 0x10000000u; // gap-framed
constexpr uint32_t kBit = 0xD0000000u;       // + bit, gap-framed bit display
constexpr uint32_t kCommand = 0xF0000000u;   // + direction + value, gap-framed
constexpr uint32_t kData = 0xE0000000u;      // + direction + value, gap-framed
constexpr uint32_t kDirectionOne = 0x0E000000u, kDirectionZero = 0x0F000000u;
constexpr uint32_t kReset = 0xD0000000u;    // reset-framed
constexpr uint32_t kPresence = 0xC0000000u; // reset-framed
// A byte of a reset-framed transaction: 0xE0000000 + (n << 16) + (k << 8) + value, bit 24 set on
// every byte but a last byte whose CRC failed; a last byte where the command has no CRC carries
// bit 25 instead (a plain data byte).
constexpr uint32_t kByte = 0xE0000000u, kCrcGood = 0x01000000u, kPlainLast = 0x02000000u;
constexpr int kMaxBytes = 32;
inline uint32_t ByteCode(uint32_t n, uint32_t k, uint32_t value, uint32_t flags)
{
    return kByte | flags | (n & 0xFF) << 16 | (k & 0xFF) << 8 | (value & 0xFF);
}

} // namespace Sdq

class VoSDQ : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published after a decode that ran; the report widths of the model after one that left more
    // than its first position; positions - 1 either way.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

    void DecodeGapFrames(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t first, int64_t last);
    void DecodeResetFrames(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t first, int64_t last);

private:
    void writeFrameReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeStreamReport(ReportWriter &w, _PLUGINCFG *cfg);
};
