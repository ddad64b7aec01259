#pragma once
// The DALI decoder object: one data line, Manchester coded at 1200 bit/s (a 1 is low then high,
// the line idles high), forward frames of 16 bits to control gear and 24 bits to control devices
// and 8-bit backward frames (answers). Bits are decided at the bit boundaries from the edges seen
// since the last decision; a line that stayed high longer than 1.1 bit before a fall ends the
// frame (the stop bits and the idle).
//
// Record codes: the kind in the top four bits, the value in the low 24.
//   F  frame start (the start bit)      value: the whole frame
//   3  first byte of a 16- or 24-bit frame, 2 the second byte, 1 the third   value: the frame
//   A  the byte of an answer: bits 8-19 the command code it answers, bits 0-7 the byte; bit 24
//      set when it answers a 24-bit device command
//   6  first stop bit, 5 second stop bit, 4 idle, 7 a frame of fewer than 8 data bits (dropped)
// Each record begins where the one before it ends: the position store holds one more position,
// the start of the first record, until the closing idle record.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoDALI : public PluginDecoder
{
public:
    static constexpr uint32_t kStart = 0xF0000000;
    static constexpr uint32_t kFirstByte = 0x30000000;
    static constexpr uint32_t kSecondByte = 0x20000000;
    static constexpr uint32_t kThirdByte = 0x10000000;
    static constexpr uint32_t kAnswer = 0xA0000000;
    static constexpr uint32_t kStop1 = 0x60000000;
    static constexpr uint32_t kStop2 = 0x50000000;
    static constexpr uint32_t kIdle = 0x40000000;
    static constexpr uint32_t kRunt = 0x70000000;
    static constexpr uint32_t kAnswersDevice = 0x01000000;

    // False when the host's data check refused the capture, the channel is not the capture's or
    // the rate cannot tell a DALI bit from a sample.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Records - 1 (the position store leads by one); 0 when a stopped decode left the two stores
    // unequal.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Frame; // the decode pass's state
    void decode(SampleCursor &cursor);
    void addRecord(uint32_t code, int64_t position);
    void addFrame(Frame &f, int64_t pos, bool track);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    double m_t = 0, m_tMin = 0, m_tMax = 0; // one bit, 0.9 and 1.1 bit, in samples
    int64_t m_lastPosition = 0;            // the newest position stored
};
