#pragma once
// The SWIM decoder object: follows the single-wire debug line and records the entry pulse trains
// and the command and byte frames with their header, parity and acknowledge bits.
//
// Every bit starts with a falling edge; a short low time is a 1, a long one a 0. A frame ends
// when the line stays high for more than 4 µs after a bit, or at its eleventh bit. A command frame
// is a header bit, three command bits, a parity bit and the acknowledge bit; a byte frame a header
// bit, eight data bits, a parity bit and the acknowledge bit. The receiver's acknowledge may come
// as a one-bit frame of its own, so a frame without it is held back until the next frame says
// whether it was one.
//
// Record codes: bits 24-31 the frame kind (0x80 command, 0x40 length, 0x20/0x10/0x08 address
// bytes, 0x04 data), bits 20-23 the field (0x8 header, 0x4 value, 0x2 parity, 0x1 acknowledge),
// bits 16-19 an entry pulse train (0x8 2 kHz, 0x4 1.5 kHz, 0x2 1 kHz, 0x1 0.75 kHz). A value
// record has bit 10 (acknowledge seen), 9 (acknowledged) and 8 (parity correct) below its value; a
// parity record bit 1 (correct) and bit 0 (the parity bit). 0x01000000 alone marks the end of a
// frame or of a pulse train, or a frame of unexpected length.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <vector>

class SampleCursor;

class VoSWIM : public PluginDecoder
{
public:
    static constexpr uint32_t kCommand = 0x80000000, kLength = 0x40000000, kExtended = 0x20000000,
                              kHigh = 0x10000000, kLow = 0x08000000, kDataByte = 0x04000000;
    static constexpr uint32_t kAckField = 0x100000, kParityField = 0x200000, kValueField = 0x400000,
                              kHeaderField = 0x800000;
    static constexpr uint32_t kPulse2k = 0x80000, kPulse1k5 = 0x40000, kPulse1k = 0x20000, kPulse0k75 = 0x10000;
    static constexpr uint32_t kAckSeen = 0x400, kAcked = 0x200, kParityOk = 0x100;
    static constexpr uint32_t kMark = 0x01000000;

    // One decoding pass; false when the host's data check refused the capture.
    bool Decode(_PLUGINCFG *cfg);
    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    // A refused capture publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (!decoded)
            return 0;
        PublishStores(cfg);
        return Positions().Count();
    }
    // The report pass writes the progress; a decode alone writes none.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return false; }

private:
    // A frame whose records wait for its acknowledge bit.
    struct Pending {
        bool held = false;
        uint32_t kind = 0;
        uint32_t value = 0;
        bool parityOk = false;
        uint32_t parityBit = 0;
        int64_t valueAt = 0;  // P[1]
        int64_t parityAt = 0; // the parity bit's start
        int64_t period = 0;   // P[1] - P[0]
    };

    void decodeFrames(SampleCursor &cursor);
    // The pending frame's value and parity records, with its acknowledge when `ack` >= 0, its
    // acknowledge record at `ackAt` and the end mark.
    void writeFrame(const Pending &frame, int ack, int64_t ackAt);

    void reportFrames(ReportWriter &w, _PLUGINCFG *cfg);
    void writeRegisterName(ReportWriter &w, const std::vector<uint8_t> &gathered);
    void writeRegisterFields(ReportWriter &w, int command, int reg, const std::vector<uint8_t> &data);

    _PLUGINCFG *m_cfg = nullptr; // the block of the current pass
    int64_t m_start = 0;         // first sample of the decode range
    int64_t m_end = 0;           // last sample of the decode range
};
