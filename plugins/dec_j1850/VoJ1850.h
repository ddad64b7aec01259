#pragma once
// The SAE J1850 decoder object, on one line that idles passive (low; the invert bit turns it
// over). VPW: every change ends a pulse whose level and width carry the meaning (SOF, data bits
// of two widths, EOD, NB, response bits, EOF). PWM: every bit is a cell begun by a rising edge,
// the active phase giving the bit value. The decoder works on frames only: header bytes are data
// bytes like the rest and the CRC-8 is the only check.
//
// Record codes (the high nibble is the kind), each at a sample position:
//   0x1 | n     error frame: n extra bits that made no whole byte, at the first of them
//   0x2         break, at the start of its pulse
//   0x3         IFS begins
//   0x4         EOF
//   0x5 | byte  response byte, at its first bit
//   0x6 | nb    normalisation bit (VPW)
//   0x7         EOD
//   0x8 / 0x9   response CRC byte, mismatch / match
//   0xA / 0xB   data CRC byte, mismatch / match
//   0xC | byte  data byte (header bytes included)
//   0xD         SOF
//   0xE         boundary without label: range start, frame ends, range end

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class ReportWriter;

namespace J1850 {

enum Kind : uint32_t {
    kError = 0x1, kBreak = 0x2, kIfs = 0x3, kEof = 0x4, kIfrByte = 0x5, kNb = 0x6, kEod = 0x7,
    kIfrCrcBad = 0x8, kIfrCrcGood = 0x9, kDataCrcBad = 0xA, kDataCrcGood = 0xB, kDataByte = 0xC, kSof = 0xD,
    kBoundary = 0xE
};
inline uint32_t Code(uint32_t kind, uint32_t low = 0) { return kind << 28 | (low & 0x0FFFFFFF); }
inline uint32_t KindOf(uint32_t code) { return code >> 28; }

// A frame may hold at most twelve bytes, data and response together.
constexpr int kMaxFrameBytes = 12;

// One received bit: where its pulse or cell begins, and its value.
struct J1850BitRecord {
    int64_t i64Pos;
    uint8_t bBit;
};
using J1850BitList = std::vector<J1850BitRecord>;

// A length x matches a nominal time t within 10 % either way, both bounds included.
inline bool Matches(double x, double t) { return x >= 0.9 * t && x <= 1.1 * t; }

} // namespace J1850

class VoJ1850 : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override { RunReport(cfg); }
    // A decode that ran reports its records less the closing boundary; a refused one, whose
    // stores were emptied before it, reports 0 and publishes the empty stores.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    void RunReport(_PLUGINCFG *cfg);

    // The record helpers both passes share (public for the tests of the frame rules).
    void AddRecord(int64_t position, uint32_t code);
    // n byte records from the first 8n bits of the list, in the configured bit order.
    void EmitBytes(const J1850::J1850BitList &list, int n, uint32_t kind) { emitBytes(list.data(), n, kind); }
    // Byte records and a checked CRC record for the last byte; empties the list.
    void EmitBytesWithCrc(J1850::J1850BitList &list, uint32_t kind);
    // What a broken frame still holds: its first twelve whole bytes (checked when its bits are
    // whole bytes or past eleven bytes) and an error record for a partial byte; empties the list.
    void FlushFrameOnError(J1850::J1850BitList &list, uint32_t kind);
    void SetBitOrder(bool lsbFirst) { m_lsbFirst = lsbFirst; }

private:
    // Timing of one pass in microseconds and samples.
    struct Timing {
        double rate = 0;     // samples per second
        double t[9] = {};    // the timing words as microseconds
        int64_t samples[9] = {};
    };
    // The state both passes keep over one walk.
    struct Pass {
        int state = 0;              // 0 idle, 1 data, 3 waiting for the NB (VPW), 4 response
        int64_t prev = 0;           // VPW: the previous change (F); PWM: the last change (t1)
        int64_t cellStart = 0;      // PWM: the change before the last (t0)
        bool level = false;         // the line's level after the last change
        int64_t pendingEnd = 0;     // a boundary still owed for a frame that ended in error
        bool pending = false;
        int frameBytes = 0;         // the frame's data bytes (CRC included), against the limit
        bool ifrCrc = false;        // VPW: the response carries a CRC byte
        J1850::J1850BitList data;   // SOF to EOD: header, data and CRC bits
        J1850::J1850BitList ifr;    // the response's bits
    };

    double micros(int64_t a, int64_t b) const { return double(b - a) * 1000000.0 / m_timing.rate; }
    void emitBytes(const J1850::J1850BitRecord *bits, int n, uint32_t kind);
    void emitBytesWithCrc(const J1850::J1850BitRecord *bits, size_t n, uint32_t kind);
    bool wholeBytes(const J1850::J1850BitList &list, int already) const
    {
        return list.size() % 8 == 0 && already + int(list.size() / 8) <= J1850::kMaxFrameBytes;
    }
    void failFrame(J1850::J1850BitList &list, int64_t pendingAt);

    bool classifyVpwBit(J1850::J1850BitList &list, double width, int64_t position, bool active) const;
    bool classifyPwmBit(J1850::J1850BitList &list, double active, int64_t position) const;
    void vpwChange(int64_t p, bool level);
    void vpwActiveEnded(int64_t p, double w);
    void vpwPassiveEnded(int64_t p, double w);
    void vpwEnd();
    void pwmChange(int64_t p, bool level);
    void pwmEnd();
    void endFrame(int64_t eofAt, int64_t ifsAt, int64_t boundaryAt);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;     // the range the selectors give
    SampleRange m_effective; // as the cursor clamped it
    int32_t m_channel = 0;
    bool m_lsbFirst = false;
    uint8_t m_crcNb = 1;
    Timing m_timing;
    Pass m_pass;
};
