#pragma once
// The BT.656 stream decoder: data words assembled at the rising clock edges (Data 9 or Data 7 the
// most significant bit), timing references (all ones, zero, zero, XY) told apart as SAV and EAV
// with the XY word's protection bits checked, blanking between EAV and SAV, and every word of
// active video labelled Cb, Y, Cr, Y. A second machine reads four word-interleaved lanes, each
// with its own references and its channel number in the XY word. One code and one position per
// record.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>

class ReportWriter;
class SampleCursor;

namespace Itu656 {

// Record kinds (bits 24-31); bit 23 marks an SAV or EAV whose XY failed its check.
constexpr uint32_t kY = 0x01000000, kCb = 0x02000000, kCr = 0x04000000, kPreamble = 0x08000000,
                   kEav = 0x10000000, kBlanking = 0x20000000, kSav = 0x40000000, kUnknown = 0x80000000;
constexpr uint32_t kXyError = 0x00800000;

// Whether an XY word of a single stream fails: a protection bit that does not match F, V and H,
// or (10 bits) a low bit set.
bool XyFails(uint32_t w, int bits);

class VoITU656 : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published after every decode that ran; the closing record is not counted.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    // One record: its code and the position where it begins.
    void Emit(uint32_t code, int64_t position) { AddRecord(code, position); }
    void decodeStream(SampleCursor &cursor);
    void decodeLanes(SampleCursor &cursor);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
    // Writes one line's active bytes; false when the file cannot be made.
    bool writeRawFile(const std::string &bytes, int number);

    _PLUGINCFG *m_cfg = nullptr;
    int m_mode = 1;           // 1 one stream, 4 four interleaved lanes
    int32_t m_clock = 0;      // capture channel of the clock
    int32_t m_data[10] = {};  // capture channels of Data 0 .. Data 9
    int m_bits = 8;           // 8 or 10
    int64_t m_first = 0, m_last = 0;
};

} // namespace Itu656
