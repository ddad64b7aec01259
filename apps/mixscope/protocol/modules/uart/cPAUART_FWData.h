#pragma once
// The UART module's reader of the capture words: the instrument's serial receivers frame the
// characters of the Tx and Rx lines themselves and hand one word per character or line event.
// The characters of each line are collected into a record until the line goes idle (with the
// "Idle, Break" option), a data pattern starts a new record, or the wrap length is reached; each
// record carries the hex and ASCII texts and the positions of characters with parity or stop-bit
// errors.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

#include <cstdint>

class cUARTParam;
class cUARTStat;

// The receivers' capture word (the inverse of the layout; for tests, simulations and benches).
namespace UARTWord {
constexpr uint32_t kValid = 1u << 16, kIdle = 1u << 18, kRx = 1u << 21;
inline uint32_t Char(uint32_t value, int line = 0, int error = 0)
{
    return kValid | (value & 0xFFFFu) | (uint32_t(error & 3) << 19) | (line ? kRx : 0u);
}
inline uint32_t Idle(int line = 0) { return kIdle | (line ? kRx : 0u); }
} // namespace UARTWord

class cPAUART_FWData : public cPAFWData
{
public:
    static constexpr int kPositions = 256;

    cPAUART_FWData(PAProtocolSession *session, int columnCount);
    ~cPAUART_FWData() override;

    // Always true.
    bool ParseWord() override;
    // Closes the pending records in the order of their start times.
    void EmitRecord() override;

    void PrepareCapture(int64_t length, bool waveform);
    // Writes, stores and clears the pending record of one line.
    void BuildRecord(int line);
    // At the end of a capture: the core's flush, then every pending record.
    void FlushPending();

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The fields of the current capture word.
    uint32_t m_value = 0, m_valid = 0, m_unused17 = 0, m_idle = 0, m_error = 0, m_line = 0, m_common = 0;

    // Per-capture settings (for tests).
    uint32_t DataMask() const { return m_uMask; }
    int HexDigits() const { return m_iDigits; }
    uint64_t GapUnit() const { return m_u64Gap; }
    int Wrap() const { return m_iWrap; }
    int PatternMode() const { return m_iPatternMode; }
    int ColumnCount() const { return m_iColumns; }
    bool Pending(int line) const { return !m_lines[line & 1].hex.isEmpty(); }

private:
    struct Line
    {
        uint64_t start = 0, last = 0;
        QString hex, ascii;
        int32_t count = 0;
        uint16_t values[kPositions] = {};
        int32_t errors[kPositions] = {};
        uint16_t held = 0;
        bool holding = false;
    };

    cUARTParam *Param() const;
    cUARTStat *Stat() const;
    void append(Line &l, uint32_t v);
    void clearLine(Line &l);

    int m_iColumns;
    Line m_lines[2];
    uint32_t m_uMask = 0xFF;
    int m_iDigits = 2;
    uint64_t m_u64Gap = 0;
    bool m_bIdleOption = false;
    int m_iWrap = 8;
    int m_iPatternMode = 0;   // 0 none, 1 one byte, 2 two bytes
    uint32_t m_uP1 = 0, m_uP2 = 0;
};

// "Tx", "Rx" and "Break" for 0, 1 and 2; empty for any other index.
QString UARTRecordTypeName(int type);
// The ASCII text of a character value ("." from 512 on).
QString UARTCharText(uint32_t value);
