#pragma once
// The SGPIO decoder (SClock, SLoad, SDataOut, SDataIn of an SFF-8485 bus) in its two modes:
// "3-bit Driver", bit streams framed by SLoad with three bits a drive on each data line and four
// vendor bits on SLoad, sampled at falling SClock edges; and "User Defined Data", packets begun
// by an SLoad level with words of 8 or 16 bits shifted in most significant bit first, each line
// latched on its own clock edge.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace Sgpio {

// "3-bit Driver" codes: a drive record has bit 30 (and bit 31 for drive 0), its number in bits
// 12-27, SLoad bits L0-L3 in bits 8-11 (drive 0), the second line's bits in 4-6, the first's in
// 0-2. "User Defined Data" writes pairs: a header and the word's value.
constexpr uint32_t kMarker = 0x20000000u, kEnd = 0x10000000u, kDrive = 0x40000000u, kDriveZero = 0x80000000u;
constexpr uint32_t kOutWord = 0x40000000u, kInWord = 0x80000000u;

class VoSGPIO : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }

private:
    void takeSettings(_PLUGINCFG *cfg);
    void DecodeDriverStreams(SampleCursor &cursor);
    void DecodeUserData(SampleCursor &cursor);
    void AppendPair(uint32_t first, uint32_t second, int64_t position);
    bool ReportDrivers(ReportWriter &w);
    bool ReportUserData(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_clock = 0, m_load = 0, m_first = 0, m_second = 0;
    int64_t m_start = 0, m_end = 0;
    int m_lines = 3; // 1 SDataOut only, 2 SDataIn only, 3 both
};

} // namespace Sgpio
