#pragma once
// The Mini/Micro LED driver decoder object: a data clock DCLK, a latch enable LE and one data
// line. In command mode every LE pulse is a command, the number of DCLK edges counted while LE
// was high. In data mode each processed DCLK interval is cut into H sub-slots (the GCLK
// multiplier, doubled with DDR), the data line is read at the sampled sub-slots (moved by the
// delay) from the edges seen since the last DCLK edges, and the bits make words of 8-16 bits.
//
// Record codes:
//   0x40000000 separator (start, restart after a skip, end)
//   0xB0000000 + n command of n DCLK edges      0xD0000000 + w data word w
//   0xC0000000 + d / 0xC0010000 + d            positive / negative sampling delay of d samples
// The position store leads by one: record i lasts from position i to position i + 1.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoMiniLED : public PluginDecoder
{
public:
    static constexpr uint32_t kSeparator = 0x40000000, kCommand = 0xB0000000, kData = 0xD0000000,
                              kDelay = 0xC0000000, kNegativeDelay = 0xC0010000;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The sampling delay of the block in samples (rounded up, negative when set so), held at
    // +-2^40: computed in 128 bits, so that large delays at high rates cannot wrap.
    static int64_t DelaySamples(const _PLUGINCFG *cfg);

private:
    void add(uint32_t code, int64_t endPosition);
    void commandPass(SampleCursor &cursor);
    void dataPass(SampleCursor &cursor);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_dclk = 0, m_le = 1, m_data = 2;
    int64_t m_last = 0; // the newest position stored
};
