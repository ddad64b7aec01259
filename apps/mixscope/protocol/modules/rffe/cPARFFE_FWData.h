#pragma once
// The MIPI RFFE module's reader of the capture words: the instrument hands one word per frame
// piece of a command sequence (the slave address, the command, address, byte count, mask and
// data frames, interrupt response bits, the sequence start and the bus park at its end), with
// parity, frame and bus park errors already detected. The reader gathers the bytes of one
// sequence and lists it as one record; errors reported before a sequence's first byte make
// error records of their own.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>

class cRFFEStat;

// The fields of one capture word of the RFFE engine (targets of the word layout).
struct RFFEWordFields
{
    uint32_t ssc = 0;          // bit 11: sequence start condition
    uint32_t bytePresent = 0;  // bit 12
    uint32_t seqEnd = 0;       // bit 10: bus park, the sequence ends
    uint32_t intResponse = 0;  // bit 9: an interrupt response bit slot
    uint32_t byteValue = 0;    // bits 8..1
    uint32_t lowBit = 0;       // bit 0: completes the slave address in a sequence's first word
    uint32_t unused = 0;       // bits 23..15
    uint32_t errCode = 0;      // bits 14..13: 0 none, 1 parity, 2 frame, 3 bus park
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace RFFEWord {
constexpr uint32_t kBytePresent = 1u << 12;
constexpr uint32_t kSsc = 1u << 11;
constexpr uint32_t kSeqEnd = 1u << 10;
constexpr uint32_t kIntResponse = 1u << 9;
inline uint32_t Byte(uint8_t value) { return kBytePresent | uint32_t(value) << 1; }
// The first word of a sequence: SA bits 3..1 in the byte, bit 0 in the low bit.
inline uint32_t Address(uint8_t sa) { return kSsc | kBytePresent | uint32_t((sa >> 1) & 7) << 1 | (sa & 1u); }
inline uint32_t Error(uint32_t code) { return (code & 3u) << 13; }
} // namespace RFFEWord

class cPARFFE_FWData : public cPAFWData
{
public:
    static constexpr int kBufferSize = 1024;
    // Record status bytes.
    static constexpr uint8_t kPlain = 15, kWithError = 0;

    cPARFFE_FWData(PAProtocolSession *session, int columnCount);
    ~cPARFFE_FWData() override;

    // False when the sequence was dropped (buffer full).
    bool ParseWord() override;
    void EmitRecord() override;

    // Phase 3 of the run slot: the core's preparation and the reader's own reset.
    void PrepareCapture(int64_t length);
    // The run slot (entry slot 2).
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The record type of a command byte (0 for the reserved codes 0x10 to 0x18).
    static int CommandType(uint8_t command);
    // The keyed data cell: byte 3, the key (SA or MID, type, address high, address low), then
    // the byte-data cell of the data bytes.
    static QByteArray KeyedCell(uint8_t sa, uint8_t type, uint16_t address, const uint8_t *data, int count);

    RFFEWordFields m_w;   // the current capture word

    int ColumnCount() const { return m_iColumns; }
    int Collected() const { return m_iCount; }

    // The MANUFACTURER_ID low byte the detail texts remember between two details (-1 none):
    // written on the GUI thread, reset by the capture preparation on the decode thread.
    std::atomic<int32_t> m_iManufacturerId{-1};
    int32_t m_iRegisterAddress = 0;

private:
    cRFFEStat *Stat() const;
    void closeSequence();
    void fillCells(int type);
    void countStat(int type, int dataBytes);

    int m_iColumns;
    uint8_t m_buffer[kBufferSize] = {};
    int m_iCount = 0;
    uint64_t m_u64SequenceTime = 0;
    bool m_bOpen = false;
    bool m_bEnd = false;
    bool m_bTriggerPending = false;
    bool m_bInterrupt = false;
    int32_t m_iInterruptCount = 0;
    int32_t m_iLastError = 0;
    QString m_errorText;
    bool m_bErrorOnly = false;
    PAReportRecord m_record;
};
