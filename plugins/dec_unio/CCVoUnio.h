#pragma once
// The UNI/O decoder object, on the SCIO line. After a standby pulse (high for 600 µs or more) a
// transfer begins with a low header pulse and 0x55 with MAK and NoSAK; every byte (most
// significant bit first, Manchester: the second half-bit is the bit) is followed by the master's
// MAK or NoMAK and the slave's SAK or NoSAK. Pulses are counted in half-bits of the width the
// header gave.
//
// Record codes, each at the position where its record begins (the next one ends it):
//   0x80000000 start header   0x40000000 standby pulse   0x10000000 unknown
//   0x08000000 NoSAK  0x04000000 SAK  0x02000000 NoMAK  0x01000000 MAK  0x00200000 hold
//   0x00400000 family byte, 0x00080000 data, 0x00040000 word address low, 0x00020000 word address
//   high, 0x00010000 device address: each with the byte's 16 half-bit levels in bits 15-0
//   (first half-bit in bit 15, 1 = high)
//   a command byte (READ 03, RDSR 05, CRRD 06, SETAL 67, WRITE 6C, ERAL 6D, WRSR 6E, WRDI 91,
//   WREN 96) as its plain value

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/PendingRecords.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <vector>


namespace Unio {

constexpr uint32_t kStartHeader = 0x80000000, kStandby = 0x40000000, kUnknown = 0x10000000,
                   kNoSak = 0x08000000, kSak = 0x04000000, kNoMak = 0x02000000, kMak = 0x01000000,
                   kFamily = 0x00400000, kHold = 0x00200000, kData = 0x00080000, kAddressLow = 0x00040000,
                   kAddressHigh = 0x00020000, kDevice = 0x00010000;
// The command bytes, in the order of their names.
constexpr uint8_t kCommands[9] = {0x03, 0x05, 0x06, 0x67, 0x6C, 0x6D, 0x6E, 0x91, 0x96};
// 0: not a command; 1 READ and WRITE (word address, then data); 2 RDSR, CRRD, WRSR (data);
// 3 SETAL, ERAL, WRDI, WREN (nothing follows).
int CommandClass(uint8_t value);

} // namespace Unio

// The byte of the 16 half-bit levels in the low bits of a record code: every second level.
uint8_t UnioHalfBitsToByte(uint32_t code);

class CCVoUnio : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // n - 1 of the published positions; 0 when only one position was stored.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Frame {
        bool device = false, family = false, command = false, addressHigh = false, addressLow = false;
        int commandClass = 0;
    };
    // One pass's edge walk: 1 when it ran to its end, 0 when stopped.
    bool decodeFrames(SampleCursor &cursor);
    // The edge where frame decoding resumes after a start header, 0 when the range ended first.
    // The search starts at the change the walk has just given (edge); it leaves m_now at the
    // level after the edge it returns. longForm: the header was read in its 21-half-bit form.
    int64_t findStartHeader(ChangeBatch &batch, int64_t edge, bool *longForm);
    bool checkStartHeader(const int64_t *widths, bool *longForm);
    bool level(const uint8_t *word) const;
    bool stopped() const;
    // Whether the MAK's and the SAK's middle edges lie where the tolerances allow: from the rising
    // edges the walk has kept when they reach back to a0, else by a look-ahead walk from a0.
    bool makEdgeInTime(SampleCursor &cursor, int64_t a0, int64_t a);
    bool makEdgeInTimeByWalk(SampleCursor &cursor, int64_t a0, int64_t a);
    // The walk's next change and the line's level after it (m_now), its rising edges kept for
    // makEdgeInTime.
    bool nextEdge(ChangeBatch &batch, int64_t *position)
    {
        if (m_held) {
            m_held = false;
            *position = m_heldAt;
            m_now = m_heldLevel;
            return true;
        }
        const CursorChange *change;
        if (!batch.Next(position, &change))
            return false;
        m_now = m_bit.In(*change);
        if (m_now && *position > m_risingLast) {
            m_risingLast = *position;
            const uint64_t slot = m_risingCount++ % kRisingKept;
            if (m_risingCount > kRisingKept)
                m_risingFrom = m_rising[slot]; // every rising edge after this one is kept
            m_rising[slot] = *position;
        }
        return true;
    }
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    PendingRecords m_pending;
    SampleRange m_range;
    int64_t m_h = 0;           // half-bit width, samples (0 until a header was recognised)
    int32_t m_channel = 0;     // SCIO
    ChangeBit m_bit;           // SCIO in a batched change
    bool m_now = false;        // SCIO after the walk's last change
    // A change the walk gave and took back (the frame's end edge comes again before it): the next
    // nextEdge gives it again.
    bool m_held = false, m_heldLevel = false;
    int64_t m_heldAt = 0;
    bool m_boundary = false;   // the header search appends the position of its first edge
    bool m_lastResult = false; // of the last pass
    // Short pulses have preceded a standby pulse once in this pass: the first time they are
    // recorded in the special form (per pass, so that two decodes of a capture agree).
    bool m_firstJunk = false;
    uint8_t m_word[16] = {};
    // The newest rising edges of the walk, oldest first from m_risingCount on (a ring), each once
    // however often a realign walks over it again: every rising edge after m_risingFrom is there.
    static constexpr uint64_t kRisingKept = 64;
    int64_t m_rising[kRisingKept] = {};
    uint64_t m_risingCount = 0;
    int64_t m_risingFrom = 0, m_risingLast = INT64_MIN;
};
