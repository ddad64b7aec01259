#pragma once
// The MHL CBUS decoder object. The bit layer (CbusBitState) turns the line's intervals into
// characters, pulse trains and failures; the transaction layer interprets acknowledged
// characters with a state machine of 60 states (DDC over CBUS: segment read, read, short read,
// write; MSC commands, message sub-commands and replies) and labels their data bytes. A DDC
// transfer's first characters wait in five pending rows, one per reading, until a later
// character decides which one it is.
//
// Record codes (kind in the upper 16 bits, the data byte or bit in the lower), each at the
// sample where its part begins:
//   0x00010000 Idle                0x00020000 discovery train   0x00040000 wake train
//   0x00080000 arbitration (sink)  0x00100000 arbitration (source)
//   0x00200000 NACK   0x00400000 parity error (the received bit)   0x01000000 ACK
//   0x02000000 parity correct (the received bit)   0x04000000 packet type (the control bit)
//   0x08000000 header (0-3)   0x10000000 sync   0x40000000 unknown
//   0x20000000 | byte  plain control character   0x29000000 | byte  plain data character
//   0x10D00000 .. 0x2F000000 | byte  an interpreted data byte (CbusLabels names them)
// A character is seven records: sync, header, packet type, value, parity, ACK or NACK, Idle.

#include "plugins/dec_cbus/CbusBitState.h"
#include "plugins/dec_cbus/CbusQueue.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SampleCursor;

namespace Cbus {

constexpr uint32_t kIdle = 0x00010000u, kDiscovery = 0x00020000u, kWake = 0x00040000u, kArbSink = 0x00080000u,
                   kArbSource = 0x00100000u, kNack = 0x00200000u, kParityError = 0x00400000u, kAck = 0x01000000u,
                   kParityOk = 0x02000000u, kPacketType = 0x04000000u, kHeader = 0x08000000u, kSync = 0x10000000u,
                   kUnknown = 0x40000000u, kPlainControl = 0x20000000u, kPlainData = 0x29000000u;
constexpr uint32_t kFirstValueKind = 0x10D00000u, kLastValueKind = 0x2F000000u;

// The unit the bit layer measures in, from the widths of the first 1000 intervals of a list of
// edges: the most frequent widths, the half-bit one when two clusters lie near 1:2. Never 0.
int64_t UnitOfWidths(const int64_t *widths, int count);

} // namespace Cbus

class VoCBUS : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published after every decode, so a refused one never hands over the last decode's records;
    // the count is the number of codes after a decode that ran, 0 otherwise.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The whole decode of the configured range: false when the host's data check refused it.
    bool Decode(_PLUGINCFG *cfg);
    int64_t Unit() const { return m_bits.unit; }

private:
    // The transaction layer's pending rows.
    static constexpr int kRows = 5, kRowItems = 256;
    enum Row { kReadRow = 0, kSegmentRow = 1, kShortRow = 2, kWriteRow = 3, kPlainRow = 4 };
    static constexpr int kWriteStateRow = 0, kSetIntRow = 1;

    void decodeEdges(SampleCursor &cursor);
    int64_t estimateUnit(SampleCursor &cursor);

    // Transaction layer.
    int dispatchCharacter(int state, uint32_t character);
    int handle(int state);
    void emitItem(uint32_t item);
    void pushCharacterPositions();
    void emitAs(uint32_t kind);
    void emitPlain() { emitAs(0); }
    // Adds the current character to the rows whose kind is given (kinds[r] < 0: row r not
    // written), and its positions to the queue.
    void pend(const int64_t (&kinds)[kRows]);
    void addTo(int row, uint32_t kind);
    void resolve(int row);
    int abandon();
    void emitPulse(uint32_t kind);
    void emitArbitration(uint32_t event);
    void emitError();
    // Single-record items (with their positions) into the queues, or into every row while a
    // transfer is pending.
    void putSingles(const uint32_t *items, const int64_t *positions, int n);
    uint32_t newestItem(int back) const;
    void dropNewest();

    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    Cbus::HeldQueue<uint32_t> m_codeQueue;
    Cbus::HeldQueue<int64_t> m_positionQueue;
    Cbus::CbusBitState m_bits;
    int m_state = 0;                  // transaction state 0..59
    uint32_t m_character = 0;         // the last character, raw
    uint32_t m_low = 0;               // and its low 16 bits
    int m_pending = 0;                // items in the pending rows
    uint32_t m_rows[kRows][kRowItems] = {};
    SampleRange m_range;
};
