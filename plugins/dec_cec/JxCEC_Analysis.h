#pragma once
// The HDMI CEC decoder object, on one open-drain line that idles high. A message is a start bit
// (low 3.7 ms of 4.5 ms) and ten-bit blocks: eight data bits, most significant first, the
// end-of-message bit and the acknowledge bit; a bit is 2.4 ms from fall to fall, low 1.5 ms for
// a 0 and 0.6 ms for a 1. Bits are read by the cursor's pulse-width bit reader, whose period the
// capture gives.
//
// Record codes, each at the sample where its field begins (the next record ends it):
//   0x80000000 start bit (its falling edge)
//   0x40000000 | byte  data block at its first bit; | 0x100 the header block, | 0x200 the opcode
//                      block (the "Advanced" format only)
//   0x20000000 | e     EOM bit
//   0x10000000 | a     ACK bit: 0 acknowledged, 1 not
//   0x08000000         idle
//   0x04000000 | n     broken block: 0 the run did not end in idle, 1 a bad single bit, 2 a block
//                      broken after some of its bits
//   0xFFFFFFFF         the end of the range

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SampleCursor;

namespace Cec {

constexpr uint32_t kStart = 0x80000000u, kByte = 0x40000000u, kEom = 0x20000000u, kAck = 0x10000000u,
                   kIdle = 0x08000000u, kBroken = 0x04000000u, kEndRecord = 0xFFFFFFFFu;
constexpr uint32_t kHeaderBlock = 0x100, kOpcodeBlock = 0x200;
constexpr int32_t kForced = -1; // the value that stores a record whatever came before

// The six timing limits in samples for a sample rate (64-bit arithmetic, kept to 32 bits).
struct Limits {
    int32_t startLowMin, startLowMax, startPeriodMin, startPeriodMax, bitMin, bitMax;
};
Limits LimitsFor(uint64_t rate);

} // namespace Cec

class JxCEC_Analysis : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // The stores are published after every decode, so that a refused or stopped one never leaves
    // the host the views of an earlier decode; the count is n - 1 after a decode that ran (the end
    // record is not a field), 0 otherwise.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // Analysis remembers the report format of its decode for the labels; an outside host's decode
    // leaves it as it was.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return RunAnalysis(cfg) ? 1 : 0; }

    // The decode over the block's capture into the stores: false when the host's data check
    // refused it (stores untouched), the channel cannot be read, or the host asked to stop.
    bool RunAnalysis(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

private:
    // The bit layer's state of one run.
    struct Bits {
        int64_t position = 0;  // start of the current bit
        int64_t byteStart = 0; // first bit of the byte being read
        uint32_t shift = 0;    // the byte's bits so far
        int32_t bitCount = 0;  // bits of the byte read so far
        int32_t state = 0;     // 0 hunting a start bit, 1 data bits, 2 EOM bit, 3 ACK bit
        bool eom = false;      // EOM value of the current block
        bool header = false;   // the next byte is the header block
        bool opcode = false;   // the next byte is the opcode block
        bool broadcast = false;
        bool ended = false;    // the last message ended with its ACK bit and idle
    };

    void decodeBits(SampleCursor &cursor);
    // Reads the blocks of a message whose first bit has class `bitClass`; returns where hunting
    // resumes (the cursor is sought there).
    int64_t readMessage(SampleCursor &cursor, int32_t bitClass);
    void onDataBit(int64_t a, int64_t b, int32_t c);
    void onEomBit(int64_t a, int64_t b, int32_t c);
    void onAckBit(int64_t a, int64_t b, int32_t c);
    // The store rule: a record of the kind alone right after a record of that kind alone is
    // dropped unless forced.
    void store(uint32_t kind, int32_t value, int64_t position);
    void fillReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    bool m_advanced = false;
    Cec::Limits m_limits{};
    Bits m_bits;
    bool m_stored = false;   // a record was stored in this run
    uint32_t m_lastCode = 0; // and the last one's code
    int64_t m_lastPosition = 0; // and its position
    uint32_t m_bitSteps = 0;  // bits read, for the stop word's polls
    bool m_stopped = false;
};
