#pragma once
// The ISELED decoder object: one data line carrying bits of 500 ns as plain levels. The line is
// cut into runs of equal level, each run turned into whole bits; a run of more than 30 bits is a
// gap, and at a gap the bits gathered since the last one are classified by their number as one of
// four packet formats (upstream or downstream, with or without CRC), padded with 1 bits to the
// format's length and written as one record per field. The CRC is shown as received.
//
// Record codes: the kind in bits 24-27, except the 30-bit downstream data, marked by bit 31.
//   0x0F downstream packet   0x0E upstream packet   0x0D frequency sync   0x0C instruction
//   0x0B address   0x08 15-bit data   0x09 5-bit CRC   0x0A 10-bit CRC   0x07 end of content
//   0x40000000 separator (position 0, each packet's padded end, a short burst, the capture end)

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoDigitalLED : public PluginDecoder
{
public:
    static constexpr uint32_t kDownstream = 0x0F000000;
    static constexpr uint32_t kUpstream = 0x0E000000;
    static constexpr uint32_t kFreqSync = 0x0D000000;
    static constexpr uint32_t kInstruction = 0x0C000000;
    static constexpr uint32_t kAddress = 0x0B000000;
    static constexpr uint32_t kCrc10 = 0x0A000000;
    static constexpr uint32_t kCrc5 = 0x09000000;
    static constexpr uint32_t kData15 = 0x08000000;
    static constexpr uint32_t kEoc = 0x07000000;
    static constexpr uint32_t kData30 = 0x80000000;
    static constexpr uint32_t kSeparator = 0x40000000;

    // The most bits a packet holds, and the longest run still inside a packet.
    static constexpr int kMaxBits = 86;
    static constexpr uint64_t kLongestRunBits = 30;

    // False when the host's data check refused the capture, or the rate cannot tell a bit (below
    // 2 MS/s a bit is no whole sample) or the channel is not one the capture has.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The host is told one record less than the positions (the capture-end separator closes the
    // last); a refused decode publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The format length a burst of d bits is padded to (56, 61, 76 or 86), 0 for none.
    static int FormatLength(int d);

private:
    // The bits gathered since the last gap.
    struct Buffer {
        int d = 0;                 // bits held
        uint8_t level[kMaxBits];   // bit k's level
        int64_t stamp[kMaxBits];   // where bit k starts
    };

    void decodePass(SampleCursor &cursor, const SampleRange &range);
    // A run of n bits of `level` from h, ended by a change at g to the other level.
    void onRun(Buffer &b, int64_t h, int64_t g, uint64_t n, bool level);
    // The next packet's 15 sync bits ending at g.
    void takeSync(Buffer &b, int64_t g) const;
    // Pads the buffer with 1 bits from h to the length L and writes the packet and its separator.
    void writePacket(Buffer &b, int L, int64_t h);
    uint32_t field(const Buffer &b, int first, int count) const;
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_p = 0;   // the bit period in samples
    int64_t m_end = 0; // the capture's last sample
};
