#pragma once
// The PSI5 decoder: Manchester bits from the mid-bit edges of one channel, a frame starting at
// the first edge after an idle gap longer than two bit periods, two start bits, l data bits
// (least significant first) split into payload regions, then a parity bit or a CRC-3.
//
// Record codes: kind = code & 0x70000000, bit 31 a failed check.
//   0xFFFFFFFF idle; 0x10000000 + S start bits (the first in bit 1); 0x20000000 + D the data
//   field; 0x50000000 + (i << 25) + V region i; 0x40000000 + P the parity bit; 0x30000000 + C
//   the CRC (the first received bit in bit 2).

#include "plugins/dec_psi5/Psi5Settings.h"
#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace psi5 {

constexpr uint32_t kIdle = 0xFFFFFFFFu;
constexpr uint32_t kKindMask = 0x70000000u;
constexpr uint32_t kStart = 0x10000000u, kData = 0x20000000u, kCrc = 0x30000000u, kParity = 0x40000000u,
                   kRegion = 0x50000000u, kFailed = 0x80000000u;

// The expected check of l data bits.
uint32_t Psi5Crc3(uint32_t data, int32_t bits);
uint32_t Psi5Parity(uint32_t data, int32_t bits, bool odd);

// The bit period in samples (at least 2) and the edge window of a tolerance index.
double BitPeriod(const Options &o, uint64_t sampleRate);
double EdgeWindow(double d, uint32_t tolerance);

class VoPSI5 : public TemplateDecoder
{
public:
    // The report column-width list the host reads (rebuilt at each decode).
    static uint32_t *ColumnWidths();
    static void RebuildWidths(const Options &o);

    // The label of one record under the current settings; the colour index.
    static int32_t DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size);

protected:
    bool ReadOptions(const PluginSettingsV2 &s) override;
    void Run() override;
    void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) override;

private:
    void EmitFrame(uint32_t start, uint32_t data, uint32_t check, int64_t o, double d);

    Options m_options;
    int32_t m_channel = 0;
    int32_t m_dataBits = 10;
    int32_t m_checkBits = 1;
    Regions m_regions;
    uint64_t m_rate = 0;
};

VoPSI5 &Decoder();

} // namespace psi5
