#pragma once
// The AVSBus decoder object, on a clock and two data lines (MData from the master, SData from
// the slave). Bits are taken at falling clock edges. Versions 1.3 to 1.4 send 32-bit frames;
// version 2.0 sends 48-bit frames that open with eight zeros on MData and carry a marker bit
// after every seven data bits. One line is shown at a time.
//
// Record codes: bits 31-28 the kind, bits 23-0 the value; bit 27 a check record's mismatch (kind
// 0xB) or a target address (kind 4); bit 26 a prefix (kind 5); bits 27-24 kind 9's sub-kind;
// bits 18-16 the piece of a field split around markers (kinds 6, 8, 9, 0xE).
//   1 idle   2 the bit after the slave acknowledge   3 status response   4 start code / target
//   address   5 slave acknowledge / prefix   6 select   7 21 reserved bits   8 reserved command
//   data   9 reserved bits and markers   0xA no label   0xB frame check   0xC command group
//   0xD command data type   0xE command data   0xF command
// Positions are the records' boundaries: position i starts code i and position i + 1 ends it;
// the stores begin with position 0 and a no-label code, and end with a last code the host never
// counts.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <string>

namespace AVS {

enum Kind : uint32_t {
    kIdle = 0x1, kSingleBit = 0x2, kStatus = 0x3, kStartCode = 0x4, kSlaveAck = 0x5, kSelect = 0x6,
    kReserved21 = 0x7, kReservedData = 0x8, kReserved = 0x9, kNoLabel = 0xA, kCheck = 0xB, kGroup = 0xC,
    kDataType = 0xD, kData = 0xE, kCommand = 0xF
};
constexpr uint32_t kMismatch = 0x08000000u, kTarget = 0x08000000u, kPrefix = 0x04000000u;
// Kind 9's sub-kinds.
enum SubKind : uint32_t { kR5 = 0, kR11 = 1, kR27 = 2, kR1 = 3, kMarker = 4 };

inline uint32_t KindOf(uint32_t code) { return code >> 28; }
inline uint32_t PieceOf(uint32_t code) { return (code >> 16) & 7; }
inline uint32_t SubKindOf(uint32_t code) { return (code >> 24) & 0xF; }
// The value bits of a code: 16 for the kinds with a piece number, else 24.
inline uint32_t ValueOf(uint32_t code)
{
    const uint32_t kind = KindOf(code);
    return (kind == kSelect || kind == kReservedData || kind == kReserved || kind == kData) ? code & 0xFFFF
                                                                                            : code & 0xFFFFFF;
}

// The 3-bit frame check (x^3 + x + 1, starting at 0) of the first n frame bits followed by
// three 0 bits; bits[i] is 0 or 1 in the order clocked.
uint32_t ComputeFrameCheck(const uint8_t *bits, int n);

} // namespace AVS

class VoAVS : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override { return Run(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // The record count is one less than the positions; -1 when the decode was refused.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records > 0 && cfg->szReportName[0] != 0;
    }
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override
    {
        (void)reported;
        return records > 0 && !PluginStopRequested(cfg);
    }

    // False when the host's data check refused the decode (stores empty), a channel cannot be
    // read, or the decode stopped early (stop request, empty range).
    bool Run(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

private:
    bool DecodeV1x();
    bool DecodeV20();
    // Appends a record ending at `end`; an end is kept inside the range and never before the
    // previous one.
    void write(uint32_t code, int64_t end);
    void writeReportV1x(ReportWriter &w);
    void writeReportV20(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_firstSample = 0;
    int64_t m_lastSample = 0;
    int64_t m_lastEnd = 0;
    bool m_stopped = false;
};
