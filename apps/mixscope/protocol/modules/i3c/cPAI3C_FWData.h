#pragma once
// The I3C module's reader of the capture words. Each word of the engine carries one bit group of
// the bus; the reader collects one frame at a time as a string of one-character symbols with the
// time, data word, T-bit, preamble and parity bits of each, a frame type and the frame's error
// codes, and hands the finished frame to EmitRecord at START, at every repeated START and at
// STOP. The MCTP module's reader derives from this class: it keeps ParseWord and the frame walk
// and brings its own EmitRecord, which must leave the slot reset as this class's does.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QMutex>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class cI3CParam;
class cI3CStat;

// One frame under construction. Each list is filled as its own meaning says, so they differ in
// length (see AppendSymbol).
struct I3CFrameSlot
{
    int32_t count = 0;        // repeated STARTs since the frame's START
    int32_t type = 0;         // frame type
    int32_t phase = 32;       // 32 SDR; 33 HDR-DDR, 34 HDR-TSL, 35 HDR-TSP, 36 HDR-BT, 37 HDR-ML
    uint8_t trig = 0;         // trigger bit of the word of the last symbol
    int32_t code = -1;        // CCC code of the transfer, -1 none
    std::vector<uint64_t> times;
    std::vector<uint8_t> symbols;
    std::vector<uint8_t> preamble;
    std::vector<uint16_t> words;
    int32_t subword = 0;
    std::vector<uint8_t> tbits;
    std::vector<uint8_t> parity;
    std::vector<int32_t> errors;
    std::vector<QString> texts;

    void Reset();
    // Keeps count, type, phase and code.
    void ResetForRestart();
};

// What ENTDAA assigned to one dynamic address.
struct I3CDaaEntry
{
    uint8_t valid = 0;
    uint8_t pid[6] = {};
    uint8_t bcr = 0;
    uint8_t dcr = 0;
    int32_t round = 0;
};

using I3CDaaTable = std::array<I3CDaaEntry, 128>;

// The engine's data word (the inverse of the layout; for tests and simulations).
namespace I3CWord {
constexpr uint32_t kT = 1u << 0;
constexpr uint32_t kStop = 1u << 9;
constexpr uint32_t kSr = 1u << 10;
constexpr uint32_t kStart = 1u << 11;
constexpr uint32_t kByte = 1u << 12;
inline uint32_t Group(uint8_t data, bool t) { return kByte | uint32_t(data) << 1 | (t ? kT : 0); }
inline uint32_t Error(uint32_t code) { return (code & 0xF) << 13; }
} // namespace I3CWord

// The symbols of a frame.
namespace I3CSymbol {
constexpr uint8_t kStart = '0', kRestart = '1', kHdrRestart = '=', kStop = '<', kHdrExit = 'A';
constexpr uint8_t kAddress = '2', kCcc = '5', kData = '7', kHdr = '?', kHdrCommand = '>', kHdrCrc = '@';
inline bool IsControl(uint8_t s)
{
    return s == kStart || s == kRestart || s == kHdrRestart || s == kStop || s == kHdrExit;
}
} // namespace I3CSymbol

class cPAI3C_FWData : public cPAFWData
{
public:
    static constexpr int kSlots = 8;

    cPAI3C_FWData(PAProtocolSession *session, int columnCount);
    ~cPAI3C_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    // Per capture: the core's preparation, statistics, the ENTDAA table, the column list, the
    // slots in the startup mode and the custom static addresses.
    void StartCapture(int64_t length, bool waveform);
    // At the end of a capture (the MCTP decode): the core's flush only.
    void EndCapture() { Flush(); }
    void AppendSymbol(uint8_t symbol, int32_t type);
    void LoadCustomStaticAddresses();

    // A copy of the ENTDAA table taken under its lock: the decoding worker writes the table
    // while the detail text reads it on the GUI thread.
    I3CDaaTable DaaSnapshot() const;
    int32_t DaaRound() const { return m_iDaaRound; }
    const I3CFrameSlot &Slot(int i) const { return m_slots[size_t(i & (kSlots - 1))]; }
    const std::vector<uint32_t> &CustomStaticList() const { return m_customStaticList; }

protected:
    cI3CParam *Param() const;
    cI3CStat *Stat() const;
    // Writes one entry of the ENTDAA table under its lock.
    void SetDaaEntry(int address, const I3CDaaEntry &entry);
    void ClearDaaTable();

    // The fields of the current capture word (targets of the word layout).
    uint32_t T = 0, STOP = 0, Sr = 0, START = 0, BYTE = 0, DATA = 0, ERR = 0;
    uint32_t m_uField7 = 0;   // bits 23..17, not read
    int32_t columnCount = 0;
    I3CFrameSlot m_slots[kSlots];
    int32_t currentSlot = 0;
    int32_t emitEnabled = 0;
    uint8_t triggerPending = 0;
    PAReportRecord record;
    int32_t m_iDaaRound = 0;
    I3CDaaTable daaTable{};
    std::vector<uint32_t> m_customStaticList;
    uint8_t legacyI2C[256] = {};

private:
    mutable QMutex m_daaLock;
};

// The HDR-DDR word checks: the CRC-5 (x^5 + x^2 + 1) fed with the 16 bits of a word, most
// significant first; and whether a word's two parity bits (first << 1 | second) break the rule
// (first = XOR of the odd-numbered bits 15, 13 .. 1; second = inverted XOR of the even ones).
uint8_t I3CCrc5Feed(uint8_t crc, uint16_t word);
bool I3CDdrParityError(uint16_t word, uint8_t parityBits);
// The row colour of the first record of a transfer, by frame type.
uint8_t I3CRowColour(int32_t type);
