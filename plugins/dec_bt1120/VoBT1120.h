#pragma once
// The BT.1120 stream decoder: one 8-bit stream (luma, or the multiplexed colour differences) cut
// into segments at each timing reference (0xFF). The lengths of the first two segments tell
// whether the first reference is an SAV or an EAV; from there the two alternate, and each
// segment's words are labelled: the four reference words, after an EAV the line number and CRC
// words and the ancillary words, after an SAV the data words, each with its word counter.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace Bt1120 {

// Record kinds (bits 28-31); bits 16-27 the word counter, bits 0-7 the word.
enum Kind : uint32_t {
    kIdle = 0x2,
    kCbd = 0x3,
    kCrd = 0x4,
    kYd = 0x5,
    kEav = 0x6,
    kCr1 = 0x7,
    kCr0 = 0x8,
    kLn1 = 0x9,
    kLn0 = 0xA,
    kAncillary = 0xC,
    kSav = 0xD,
};
constexpr int kSegmentWords = 3000;
constexpr uint32_t kCounterLimit = 4095; // the counter field's 12 bits

inline uint32_t KindOf(uint32_t code) { return code >> 28; }
inline uint32_t CounterOf(uint32_t code) { return (code >> 16) & 0xFFF; }

class VoBT1120 : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The stores are published after every decode; the closing record is not counted.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Segment;
    // One record: its code and the position where it begins.
    void Emit(uint32_t code, int64_t position) { AddRecord(code, position); }
    void closeSegment(Segment &s);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
};

} // namespace Bt1120
