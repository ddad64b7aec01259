#pragma once
// The eSPI module's reader of the capture words: the instrument hands one word per byte of an
// eSPI transaction (chip select low to high), with end-of-transaction, valid, Reset#, error
// and Alert bits. The reader collects a transaction's bytes, then walks them through the
// command, header, address, data, turn-around, response, status and CRC phases into typed
// tokens, which become report rows and statistics counts.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/espi/eSPIRpmcDecoder.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/tables/protocol/PaTableRecords.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

class ceSPIStat;
class QModelIndex;
template <typename T>
class jXListBase;

// The fields of one capture word (targets of the word layout).
struct eSPIWordFields
{
    uint32_t data = 0;       // bits 7..0
    uint32_t endLost = 0;    // bit 8: end of transaction, not synchronised after it
    uint32_t endSync = 0;    // bit 9: end of transaction, synchronised
    uint32_t valid = 0;      // bit 10
    uint32_t reset = 0;      // bit 11: Reset# seen
    uint32_t error = 4;      // bits 14..12: 4 none
    uint32_t alert = 0;      // bit 15
    uint32_t bit16 = 0;      // bit 16
    uint32_t all = 0;        // bits 16..0
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace eSPIWord {
constexpr uint32_t kEndLost = 1u << 8;
constexpr uint32_t kEndSync = 1u << 9;
constexpr uint32_t kValid = 1u << 10;
constexpr uint32_t kReset = 1u << 11;
constexpr uint32_t kAlert = 1u << 15;
constexpr uint32_t kNoError = 4u << 12;
inline uint32_t Byte(uint8_t b) { return kNoError | kValid | b; }
inline uint32_t End() { return kNoError | kEndSync; }
inline uint32_t Error(uint32_t code) { return (code & 7u) << 12; }
} // namespace eSPIWord

// Token kinds of the byte state machine.
namespace eSPIToken {
enum Kind : uint8_t {
    kOpcode = 0, kCycleType = 1, kAddress = 2, kAddress32 = 3, kData = 4, kRequestCrc = 5, kTurnAround = 6,
    kResponse = 7, kResponseData = 9, kResponseCrc = 10, kStatus = 11, kUnparsed = 13, kVwIndex = 14,
    kVwData = 15, kVwIndexResponse = 16, kVwDataResponse = 17, kMessageCode = 19, kMessageByte = 20, kTag = 21,
    kLength = 22, kRequestCrcError = 25, kResponseCrcError = 26,
};
inline uint32_t Value(uint64_t t) { return uint32_t(t); }
inline uint8_t KindOf(uint64_t t) { return uint8_t(t >> 32); }
inline uint8_t Opcode(uint64_t t) { return uint8_t(t >> 40); }
inline uint8_t EcCommand(uint64_t t) { return uint8_t(t >> 56); }
} // namespace eSPIToken

// Lookups of the decoder's tables; null when nothing matches. code: 0x1000 + 0x100 x table + row.
const jx::pa::EspiCommandRow *eSPIFindCommand(uint8_t opcode, int *code = nullptr, uint8_t *mask = nullptr);
const jx::pa::EspiCycleTypeRow *eSPIFindCycleType(uint8_t byte, uint8_t channelMask, int *row = nullptr);
// Never null: a byte no row takes gets the last row ("RESERVED").
const jx::pa::EspiResponseRow *eSPIFindResponse(uint8_t byte, int *index = nullptr);

// One eSPI channel's transaction state.
struct eSPIChannelDecoder
{
    // Well above the largest eSPI packet (opcode, header, 4096 payload bytes, CRC, response,
    // status): bytes beyond are dropped and the transaction shows "Frame Length Error".
    static constexpr std::size_t kMaxBytes = 8192;

    std::vector<uint8_t> bytes;
    std::size_t position = 0;
    std::vector<uint64_t> tokens;
    std::vector<uint8_t> crc;
    int state = 0;
    uint8_t channelMask = 128;
    const jx::pa::EspiCommandRow *command = nullptr;
    const jx::pa::EspiCycleTypeRow *cycle = nullptr;
    const jx::pa::EspiResponseRow *response = nullptr;
    int commandCode = 0xFFFF, cycleCode = 0xFFFF, responseIndex = 0xFF;
    uint8_t opcode = 0;
    uint8_t ecCommand = 0xFF;
    bool ecPending = false;   // the next request data byte is an EC/KBC command
    uint64_t address = 0;
    bool registerAccess = false;
    int64_t registerAddress = -1;
    uint32_t registerData = 0;
    int registerDataBytes = 0;
    int pendingWidth = 1, width = 1;
    bool resetMark = false;
    bool synchronised = false, resetSeen = false, triggerSeen = false;
    uint8_t errors = 0;
    // RPMC commands and their completions, fed while the transaction's rows are built.
    eSPIRpmcDecoder rpmc;

    void ResetTransaction();
    void RestoreDefaults();
    void Append(uint8_t byte);
    // Runs the byte state machine over the buffer into the token list.
    void Run();

private:
    bool next(uint8_t &byte, bool toCrc = true);
    void put(uint8_t kind, uint32_t value);
    int handle(int state);
    int readHeader(int state);
    int readList(int state);
    void applyRegister();
};

class cPAeSPI_FWData : public cPAFWData
{
public:
    cPAeSPI_FWData(PAProtocolSession *session, int columnCount);
    ~cPAeSPI_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    // The capture preparation (value, flag) of the run slot's preparation mode.
    void StartCapture(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The cells and codes of the current transaction's rows (code 0x2000 ends a row). Feeds the
    // channel's RPMC decoder, so it runs once per transaction.
    std::vector<std::pair<QVariant, uint32_t>> BuildCellList();

    eSPIWordFields m_w;
    eSPIChannelDecoder &Decoder(int k) { return m_decoders[k & 3]; }
    uint64_t TransactionStart() const { return m_u64Start; }
    int ColumnCount() const { return m_iColumns; }

private:
    ceSPIStat *Stat() const;
    uint16_t trigFlags() const;
    void addAlert();
    void count(const eSPIChannelDecoder &d);

    int m_iColumns;
    int m_iChannel = 0;
    int m_iAlertChannel = 0;
    eSPIChannelDecoder m_decoders[4];
    eSPIChannelDecoder m_spare;
    int64_t m_i64LastTrigger = -1;
    uint64_t m_u64Start = 0;
};

// The 18-byte record key of cell 0.
QByteArray eSPIRecordKey(int channel, int command, int cycle, int response, int width, uint64_t address);
// The CRC cell's text from its four bytes (computed, received, 0x19 on a mismatch).
QString eSPIAdjustCellText(PAProtocolSession *session, const QString &bytes);
// The detail text of the transaction starting at a row.
QString eSPIDetailText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint64_t row);
void eSPIGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t key,
                     const QByteArray &data, const QModelIndex &index, QString &out);
