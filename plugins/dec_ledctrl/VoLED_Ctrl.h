#pragma once
// The LED controller decoder object: the single-wire data line of addressable LED chains, where
// each high pulse carries one bit (longer than T1 min: 1) and a low stretch of more than 200 us
// (the reset) ends a frame. Bits are gathered most significant first into 24-bit units (three
// bytes an LED), 32-bit units (command words C1 and C2, then LEDs of four bytes) or 48-bit units
// (current gain and output, 4 and 12 bits, for three colours).
//
// Record codes: the kind in the top nibble.
//   0xC0000000   separator (the start, each reset gap, the end)
//   0xD / 0xE / 0xF  LED byte / C2 byte / C1 byte: bits 12-27 unit index, 8-11 byte index, 0-7 byte
//   0xB          48-bit field: bits 16-27 LED index, 12-15 field index, 0-11 value
// Unit and LED indexes past their fields hold at the fields' largest value. In colour mode each
// unit is a pair of records at its start: a 0xD record (unit index, field count, last byte) and
// the unit's bytes packed b0 << 24 | b1 << 16 | b2 << 8 | b3; separators then come in pairs.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoLED_Ctrl : public PluginDecoder
{
public:
    static constexpr uint32_t kSeparator = 0xC0000000;
    static constexpr uint32_t kLed = 0xD, kC2 = 0xE, kC1 = 0xF, kField48 = 0xB;
    static constexpr uint32_t kMaxUnitIndex = 0xFFFF, kMaxLedIndex48 = 0xFFF;

    // False when the host's data check refused the capture, the channel is not the capture's or
    // the rate gives no whole picosecond a sample.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Unit; // the unit being gathered
    void decode(SampleCursor &cursor, bool invert);
    void countBit(Unit &u, bool bit, int64_t at);
    void writeIncomplete(Unit &u);
    void separator(int64_t at);
    void writeValueReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeColourReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    bool m_colourMode = false;
    bool m_firstRecord = true;
};
