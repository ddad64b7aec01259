#pragma once
// The DMX512 decoder object: one asynchronous line (a start bit, eight data bits least
// significant first, two stop bits) whose packets begin with a break of at least 22 bit periods
// and a mark after break. The line is cut into runs between its changes, each measured in bit
// periods; a run either continues the slot being gathered (whose bits are read at their centres
// from the slot's start edge) or is a break, a mark, an idle stretch or a run that fits no rule. The newest 20 records are held back, so that a break can
// still relabel the idle stretch before it as the mark before break. A pass that finds no slot
// is run again on the inverted line.
//
// Record codes: bit flags, the slot's byte in the low byte.
//   0x40000000 + byte  slot (start code or channel value)
//   0x80000000 break   0x08000000 mark after break   0x04000000 mark before break
//   0x10000000 idle    0x20000000 unrecognised (also the ends of the range)

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

struct HostStreams;
class ReportWriter;
class SampleCursor;

class VoDMX512 : public PluginDecoder
{
public:
    static constexpr uint32_t kSlot = 0x40000000;
    static constexpr uint32_t kBreak = 0x80000000;
    static constexpr uint32_t kMab = 0x08000000;
    static constexpr uint32_t kMbb = 0x04000000;
    static constexpr uint32_t kIdle = 0x10000000;
    static constexpr uint32_t kUnknown = 0x20000000;

    // Records held back before they reach the stores.
    static constexpr int kPending = 20;
    // The host stream that carries the baud rate from DecodeProc to ReportProc.
    static constexpr int32_t kBaudStream = 2;

    // False when the host's data check refused the capture, the channel is not the capture's, or
    // the baud rate gives no whole sample a bit.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The outside host's entries: the rate goes to stream 2 and is read back from it.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override;
    void ReportRoutine(_PLUGINCFG *cfg) override;
    void BindBaudStream(const HostStreams *streams);

    // Range and bit period from the block; false when no bit period can be had.
    bool SetUp(_PLUGINCFG *cfg);
    uint32_t BaudRate() const { return m_baud; }
    int64_t SamplesPerBit() const { return m_spb; }

private:
    // One pass with the given idle level; true when a slot was decoded.
    bool decode(SampleCursor &cursor, bool idleLevel);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    int64_t m_spb = 0;     // samples per bit
    uint32_t m_baud = 0;   // bit/s, given or measured
    CodeStore m_baudStore; // stream 2 of an outside host
    bool m_baudBound = false;
};
