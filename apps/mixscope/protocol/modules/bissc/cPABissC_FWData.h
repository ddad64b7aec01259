#pragma once
// The BiSS-C module's reader of the capture words: the instrument hands one word per BiSS cycle
// with that cycle's CDM bit (from the master) and CDS bit (from the slave). The reader shifts
// both bits into their registers, takes the control frame's fields out of them at fixed bit
// counts as tagged entries (CTS, ID, address or command, status, data bytes, the IDL/IDA texts)
// and lists the entries of one control frame as one record, feeding the statistics of the
// register accesses as it goes.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cBissCStat;

// The fields of one capture word (targets of the word layout).
struct BissCWordFields
{
    uint32_t reservedA = 0;   // bit 2
    uint32_t reservedB = 0;   // bit 3
    uint32_t lines = 0;       // bits 1..0: bit 1 CDM, bit 0 CDS
    uint32_t strobe = 0;      // bit 4: the word carries a BiSS cycle
    uint32_t error = 0;       // bits 7..5: 0 none, 1-4 error state, 5-7 no text
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace BissCWord {
constexpr uint32_t kStrobe = 1u << 4;
inline uint32_t Cycle(int cdm, int cds) { return kStrobe | uint32_t(cdm & 1) << 1 | uint32_t(cds & 1); }
inline uint32_t Error(uint32_t code) { return (code & 7u) << 5; }
} // namespace BissCWord

// The entry tags of a control frame: the field each entry's value belongs to.
namespace BissCTag {
constexpr uint32_t kCts = 0x80000000u;
constexpr uint32_t kId = 0x40000000u;
constexpr uint32_t kAddress = 0x20000000u;
constexpr uint32_t kCrc = 0x10000000u;
constexpr uint32_t kRead = 0x08000000u;
constexpr uint32_t kWrite = 0x04000000u;
constexpr uint32_t kCommandId = 0x02000000u;
constexpr uint32_t kCommand = 0x01000000u;
constexpr uint32_t kIdl = 0x400000u;
constexpr uint32_t kIdlLong = 0x200000u;
constexpr uint32_t kIda = 0x100000u;
constexpr uint32_t kStatusHigh = 0x80000u;
constexpr uint32_t kStatusLow = 0x40000u;
constexpr uint32_t kBroadcast = 0x20000u;
constexpr uint32_t kAddressed = 0x10000u;
constexpr uint32_t kWrittenByte = 0x8000u;
constexpr uint32_t kReadByte = 0x4000u;
} // namespace BissCTag

class cPABissC_FWData : public cPAFWData
{
public:
    static constexpr int kMaxEntries = 1024;
    static constexpr int kMaxBytes = 1024;
    static constexpr uint8_t kComplete = 15, kFlagged = 0;

    cPABissC_FWData(PAProtocolSession *session, int columnCount);
    ~cPABissC_FWData() override;

    // False when the frame was dropped because its entry list filled up.
    bool ParseWord() override;
    // The record of the frame in hand (nothing when it holds no entry).
    void EmitRecord() override;

    // The start of a decode pass (phase 3 of the run slot).
    void BeginDecode(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The error text of an error code 1 to 4; empty otherwise.
    static QString ErrorText(int code);

    BissCWordFields m_w;
    uint32_t m_uLevel = 0;   // bits 27..12 of the word; the decoder does not read them

    int EntryCount() const { return m_iEntryCount; }
    bool InFrame() const { return m_bInFrame; }
    int ColumnCount() const { return m_iColumns; }

private:
    cBissCStat *Stat() const;
    void store(uint32_t entry);
    void replaceLast(uint32_t entry);
    void startFrame();
    void clearFrame();
    void shift(int cdm, int cds);
    void headerStage(int cdm, int cds);
    void dataStage(int cdm);

    int m_iColumns;
    bool m_bInFrame = false;
    bool m_bEnd = false;
    int m_iStage = 0;            // 0 header, 1 data or command
    int m_iCts = -1;             // -1 not yet received, 0 command, 1 register access
    bool m_bRead = false;
    uint32_t m_uA = 0;           // CDM register
    uint32_t m_uB = 0;           // CDS register
    int m_iCountA = 0;
    int m_iCountB = 0;
    bool m_bSkip = false;        // a data stage has just started
    bool m_bContinue = false;    // another data byte follows
    uint32_t m_entries[kMaxEntries] = {};
    int m_iEntryCount = 0;
    uint8_t m_bytes[kMaxBytes] = {};
    uint8_t m_zeros[kMaxBytes] = {};
    int m_iByteCount = 0;
    uint32_t m_uErrorCode = 0;
    QString m_errorText;
    uint64_t m_u64FrameTime = 0;
};
