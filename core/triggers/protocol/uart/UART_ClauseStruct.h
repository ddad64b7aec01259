#pragma once
// The UART trigger (TrigType 15) as a clause structure: eight UART data conditions (four reach
// the firmware), the framework's counters and timers, the line settings and the simple frame
// and error triggers, encoded into its copy of a ClauseTrigRecord with the samples per bit the
// firmware works from, and decoded from it.
//
// Record bytes of the UART trigger (little-endian):
//   112 mapped UART port, 113 bit i condition i holds ASCII text, 114 baud rate (u32),
//   118 + i bytes skipped after a break by condition i, 231 bit i condition i enabled,
//   328 the reset record's port byte, 329/333 Tx and Rx channels (u32), 337 bit 3 end of frame,
//   bit 5 start of frame, bit 6 break/idle frame; 338 bit 2 stop bit error, bit 3 parity error,
//   bit 7 idles low; 339 (u16) + 341 bits 0-4 samples per bit, 342 (u16) + 344 bits 0-4 half
//   a bit; 345 data bits, 346 parity, 347 stop bits selections; 348 + 67 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

class UART_TrigObj;

namespace jx::triggers::uart {
constexpr int kPortOffset = 112;
constexpr int kAsciiOffset = 113;
constexpr int kBaudOffset = 114;
constexpr int kSkipOffset = 118;
constexpr int kEnableOffset = 231;
constexpr int kResetPortOffset = 328;
constexpr int kTxOffset = 329;
constexpr int kRxOffset = 333;
constexpr int kFrameOffset = 337;
constexpr int kLineOffset = 338;
constexpr int kSpbOffset = 339;
constexpr int kSpbHighOffset = 341;
constexpr int kHalfOffset = 342;
constexpr int kHalfHighOffset = 344;
constexpr int kDataBitsOffset = 345;
constexpr int kParityOffset = 346;
constexpr int kStopBitsOffset = 347;
constexpr int kEntryOffset = 348;
constexpr int kEntrySize = 67;
constexpr int kValues = 16;
constexpr int kFwBlockSize = 416;
constexpr uint32_t kMaxSamples = 0x1FFFFF;   // 21 bits reach the record
constexpr uint32_t kResetBaud = 9600;

// Samples per bit and per half bit for a rate and a baud rate (a baud rate of 0 gives 0).
void BitTiming(double sampleRate, uint32_t baud, uint64_t &full, uint64_t &half);
// The timing written into the record, each value's bits 0-20 (bits 21 and up wrap away).
void WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t baud);
} // namespace jx::triggers::uart

class UART_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit UART_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Signal 0 is Tx, every other signal Rx.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    UART_TrigObj *Condition(int n) const;

    bool m_fMappedPort = false;
    bool m_fIdleLow = false;
    bool m_fStartOfFrame = false;
    bool m_fEndOfFrame = false;
    bool m_fBreakFrame = false;
    bool m_fParityError = false;
    bool m_fStopBitError = false;
    int m_iDataBitsIndex = 4;   // 0 = 4 bits .. 12 = 16 bits
    int m_iParityIndex = 0;     // None, Odd, Even, Mark, Space
    int m_iStopBitsIndex = 0;   // 1 to 4.5 stop bits in half steps
    uint32_t m_u32BaudRate = jx::triggers::uart::kResetBaud;
    bool m_fInitialised = false;
};
