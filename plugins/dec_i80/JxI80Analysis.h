#pragma once
// The i8080 bus decoder: one bus word latched at every rising WR or RD edge while CS is low,
// classed as command or data by the D/C line (data when the line is not used), and an idle
// record wherever CS rises and at both ends of the range. One code and one position per record;
// a record lasts until the next one begins.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace I80 {

// Record kinds (bits 24-31); bits 0-23 hold the bus word.
constexpr uint32_t kWordMask = 0x00FFFFFF;
constexpr uint32_t kWrite = 0x01000000, kRead = 0x02000000, kCommand = 0x04000000, kData = 0x08000000,
                   kError = 0x20000000, kIdle = 0x40000000, kUnknown = 0x80000000;

// The bus word of the data lines' levels (bit i: D(i)) for a bus of `width` lines: LSB first puts
// D0 at the top bit of the word, MSB first keeps D(i) at bit i.
uint32_t OrderBusWord(uint32_t lines, int width, bool msbFirst);

class JxI80Analysis : public PluginDecoder
{
public:
    ~JxI80Analysis() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // Publishes after a decode that ran, nothing after a refused one; the count is the codes'.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // False only when the host's data check (or an unusable channel) refuses the decode; a
    // decode stopped by the host still publishes what it stored.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

private:
    bool walkBus();
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor *m_cursor = nullptr;     // the cursor of the last decode, replaced by the next
    int64_t m_firstSample = 0, m_lastSample = 0; // the decode range, in samples
    int32_t m_dcChannel = -1, m_wrChannel = 0, m_rdChannel = 1, m_csChannel = 2;
    int m_width = 8;                      // bus lines in use
    bool m_msbFirst = false;              // D(i) at bit i instead of bit width - 1 - i
    bool m_dcUsed = false;
    int32_t m_dataChannels[24] = {};      // capture channels of D0 .. D23 (the first m_width used)
};

} // namespace I80
