#pragma once
// The IST Manchester decoder: the line's edges over the range are listed first; bursts of edges
// closer than three line units (the half-bit time of the whole range) are frames, each cut into
// half-bit cells by its own half-bit time measured from its edges, paired into bits and read as
// two SYNC bits, R/W, a 7-bit address, two dummy bits in read frames, a data byte and a CRC-3.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <utility>
#include <vector>

class ReportWriter;
class SampleCursor;

namespace Ist {

// Record codes: the kind in the high nibble, the frame value in the low bits (bit 18 R/W, bits
// 11-17 the address, bits 3-10 the data byte, bits 0-2 the received CRC).
constexpr uint32_t kIdle = 0x40000000u, kSync = 0xF0000000u, kRw = 0xE0000000u, kAddress = 0xD0000000u,
                   kDummy = 0xC0000000u, kData = 0xB0000000u, kCrcOk = 0xA0000000u, kCrcErr = 0x90000000u,
                   kFramingError = 0x80000000u;

// The frame value's fields.
inline uint32_t RwOf(uint32_t code) { return (code >> 18) & 1; }
inline uint32_t AddressOf(uint32_t code) { return (code >> 11) & 0x7F; }
inline uint32_t DataOf(uint32_t code) { return (code >> 3) & 0xFF; }
inline uint32_t CrcOf(uint32_t code) { return code & 7; }
// The CRC the frame's fields call for.
uint32_t ExpectedCrc(uint32_t code);

// The half-bit estimate over positive intervals: the mean of the first cluster (values within
// 1.5 times its smallest) that holds at least a sixth of them (and at least two); 0 for none.
double HalfBitEstimate(std::vector<int64_t> intervals);

class VoIST : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The views are published after every decode; the host is told one less than the records
    // (-1 for none), or 0 when the two stores disagree.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    class Edges;
    void Decode(SampleCursor &cursor);
    void Bursts(Edges &edges);
    void Frame(Edges &edges, int64_t j, int64_t e, int idleLevel);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_channel = 0;
    std::vector<int64_t> m_intervals; // one frame's intervals, for its half-bit time
    std::vector<std::pair<int64_t, int64_t>> m_counts; // and how often each value occurs
};

} // namespace Ist
