#pragma once
// The CODEC SSI decoder object: the two-wire control port of an audio codec, CLK and DATA, DATA
// sampled just before each rising CLK edge. A transfer: a sync bit (DATA high at an edge), the
// read/write bit and a 9-bit address; a read then waits through the turnaround until DATA is high
// and takes 8 data bits after one more clock; a write carries its 8 data bits after the address.
//
// Record words: bits 28-31 the type, bits 0-8 the value
//   0x9 Idle, 0xF SYNC, 0xE Rd, 0xD Wr, 0xB Address (9 bits), 0xC Z (turnaround), 0xA Data (8 bits)
// Each record is appended when its field ends; the position store begins with an extra 0, so that
// record i runs from position i to position i + 1.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoCODEC_SSI : public PluginDecoder
{
public:
    // False only when the host's data check refuses; otherwise decodes and returns true.
    bool Setup(_PLUGINCFG *cfg);
    // False when the host asked to stop.
    bool Decode(SampleCursor &cursor);
    void WriteReport(_PLUGINCFG *cfg);

    bool RunDecode(_PLUGINCFG *cfg) override { return Setup(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // The record count is the code store's (the position store holds one element more).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Setup(cfg) ? 1 : 0; }

private:
    void setRange(_PLUGINCFG *cfg);
    void buildReport(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0; // the decoded range
};
