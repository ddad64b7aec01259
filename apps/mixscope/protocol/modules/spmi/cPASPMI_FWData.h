#pragma once
// The MIPI SPMI module's reader of the capture words: the instrument hands one word per bus
// event of a command sequence (the transfer start, the arbitration result, the sequence start,
// the address, command and data frames with their parity bits, the acknowledge frame and the
// bus park at its end). The reader follows the sequence through the command set and lists it
// as one record, feeding the statistics as each sequence ends.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/tables/protocol/PaTableRecords.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class cSPMIStat;
class QModelIndex;
template <typename T>
class jXListBase;

// The fields of one capture word of the SPMI engine (targets of the word layout).
struct SPMIWordFields
{
    uint32_t transferStart = 0;   // bit 15
    uint32_t sequenceEnd = 0;     // bit 14: bus park
    uint32_t carried13 = 0;       // bit 13
    uint32_t slaveArb2 = 0;       // bit 12
    uint32_t slaveArb = 0;        // bit 11
    uint32_t masterArb = 0;       // bit 10
    uint32_t sequenceStart = 0;   // bit 9
    uint32_t frame = 0;           // bit 16: a bus frame is in the frame field
    uint32_t field = 0;           // bits 8..0: data bits 8..1 and the parity bit 0
    uint32_t carried23 = 0;       // bits 23..21
    uint32_t ackCode = 0;         // bits 20..18: 2 no acknowledge
    uint32_t ack = 0;             // bit 17
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace SPMIWord {
constexpr uint32_t kTransferStart = 1u << 15;
constexpr uint32_t kSequenceEnd = 1u << 14;
constexpr uint32_t kSlaveArb2 = 1u << 12;
constexpr uint32_t kSlaveArb = 1u << 11;
constexpr uint32_t kMasterArb = 1u << 10;
constexpr uint32_t kSequenceStart = 1u << 9;
constexpr uint32_t kFrame = 1u << 16;
constexpr uint32_t kAck = 1u << 17;
// A 9-bit frame of a data byte with odd parity (badParity flips the parity bit).
inline uint32_t Frame(uint8_t byte, bool badParity = false)
{
    const uint32_t ones = uint32_t(__builtin_popcount(byte));
    const uint32_t parity = ((ones & 1u) ? 0u : 1u) ^ (badParity ? 1u : 0u);
    return kFrame | uint32_t(byte) << 1 | parity;
}
inline uint32_t Ack(uint32_t code) { return kAck | (code & 7u) << 18; }
} // namespace SPMIWord

// The command table row of a command code (the table covers all 256 codes) and its position.
const jx::pa::SpmiCommandRow &SPMICommandRowOf(uint8_t code, int *row = nullptr);
// Frame kind k (0 to 9) of a row.
uint16_t SPMIFrameKind(const jx::pa::SpmiCommandRow &row, int k);

class cPASPMI_FWData : public cPAFWData
{
public:
    static constexpr int kSlots = 30;
    static constexpr int kMaxSlotCount = 1024;
    static constexpr uint32_t kFilled = 1u << 28;
    static constexpr uint32_t kGoodParity = 1u << 24;
    static constexpr uint8_t kNoCommand = 15, kNack = 0;

    cPASPMI_FWData(PAProtocolSession *session, int columnCount);
    ~cPASPMI_FWData() override;

    // False when the sequence was discarded (slot count at its limit).
    bool ParseWord() override;
    void EmitRecord() override;

    // Phase 3 of the run slot: the core's preparation and the reader's own reset.
    void StartCapture(int64_t length, bool flag);
    // The run slot (entry slot 2).
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    SPMIWordFields m_w;   // the current capture word

    int State() const { return m_iState; }
    int SlotCount() const { return m_iSlotCount; }
    uint32_t Status() const { return m_uStatus; }
    // The state numbers the parser has been in since the capture started, as bits.
    uint32_t VisitedStates() const { return m_uVisited; }

private:
    cSPMIStat *Stat() const;
    void resetSequence();
    int startState() const;
    int version() const;

    int m_iColumns;
    int32_t m_slots[kSlots] = {};
    int m_iState = 0;
    int m_iSlotCount = 0;
    uint8_t m_u8Slave = 0;
    uint8_t m_u8Command = 0;
    const jx::pa::SpmiCommandRow *m_pRow = nullptr;
    int m_iExpected = 0;
    int m_iFrameIndex = 0;
    int m_iDataIndex = 0;
    uint32_t m_uAccumulator = 0;
    uint32_t m_uStatus = 0;
    uint32_t m_uVisited = 0;
    uint64_t m_u64Start = 0;
    bool m_bTriggerPending = false;
    PAReportRecord m_record;
};

// The plain text of a keyed data cell's detail (before the Courier wrapping).
QString SPMIDetailText(uint32_t key, const QByteArray &data);
void SPMIGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t key,
                     const QByteArray &data, const QModelIndex &index, QString &out);
