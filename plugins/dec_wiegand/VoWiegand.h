#pragma once
// The Wiegand decoder: the two data lines rest high and every bit is a low pulse of 80-120 us on
// Data 0 (a 0) or Data 1 (a 1); both lines high for more than 2.4 ms end a frame. Each stretch
// between two changes of either line is classified (idle, inter-bit gap, data bit, unknown); a
// frame's bits are gathered and written out as its leading even-parity bit, its data bytes and
// its trailing odd-parity bit, or, cut off by an unusable stretch or the range end, as the bits
// received with the leading record flagged.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace Wiegand {

// Record codes: a parity record carries its bit in bit 0, a data record its byte index in bits
// 8-15 and the byte in bits 0-7.
constexpr uint32_t kLeadingParity = 0x08000000u, kData = 0x10000000u, kTrailingParity = 0x04000000u,
                   kIdle = 0x20000000u, kUnknown = 0x40000000u, kParityError = 0x00080000u;

// The limits of a stretch in samples at a sample rate.
struct TimeLimits {
    uint64_t t80 = 0, t120 = 0, t800 = 0, t2400 = 0;
};
TimeLimits LimitsAt(uint64_t rate);

class VoWiegand : public PluginDecoder
{
public:
    // The bits a frame holds at most.
    static constexpr int kFrameBits = 1024;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // A refused decode publishes nothing; otherwise every record.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // Analysis always ends at 1000.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return true; }

private:
    struct Frame {
        int n = 0;                      // bits received
        uint32_t bits[kFrameBits / 32]; // bit k in bit k mod 32 of word k / 32
        int64_t start[kFrameBits];      // where the pulse of bit k began
        int Bit(int k) const { return int((bits[k / 32] >> (k % 32)) & 1); }
    };

    void Decode(SampleCursor &cursor);
    void Emit(uint32_t code, int64_t position);
    void CloseFrame(Frame &f);
    void CutOffFrame(Frame &f);
    void EmitDataBytes(const Frame &f, int first, int last);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_data0 = 0, m_data1 = 0;
    TimeLimits m_limits;
    uint32_t m_newest = 0; // the newest code written
};

} // namespace Wiegand
