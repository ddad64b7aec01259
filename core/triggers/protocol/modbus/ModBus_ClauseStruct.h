#pragma once
// The Modbus trigger (TrigType 33) as a clause structure: eight character-run conditions on Tx
// or Rx (four reach the firmware), the framework's counters and timers, the serial line
// (bit rate, data bits, parity, stop bits, idle level), ASCII or RTU mode and the simple frame
// and parity triggers, encoded into its copy of a ClauseTrigRecord with the samples per bit the
// firmware works from, and decoded from it. The region has the UART trigger's layout:
//   112 analyser's UART port, 113 bit i condition i holds text, 114 bit rate (u32), 118 + i
//   skip count of condition i, 126 mode (0 ASCII, 1 RTU), 127 one-stop-bit flag, 231 bit i
//   condition i enabled, 328 the reset record's port byte, 329/333 Tx and Rx (u32), 337 bit 3
//   end of frame, 5 start of frame, 6 break/idle frame; 338 bit 3 parity error, 7 idle low;
//   339 (u16) + 341 bits 0-4 samples per bit, 342 (u16) + 344 half a bit; 345 data-bits code,
//   346 parity, 347 stop bits; 348 + 67 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

class ModBus_TrigObj;

namespace jx::triggers::modbus {
constexpr int kPortOffset = 112;
constexpr int kTextOffset = 113;
constexpr int kBitRateOffset = 114;
constexpr int kSkipOffset = 118;
constexpr int kModeOffset = 126;
constexpr int kOneStopOffset = 127;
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
constexpr int kChMapBegin = 14;
constexpr uint32_t kResetBitRate = 9600;

// Samples per bit and per half bit (rate / bit rate + 0.5, and half of it + 0.5, truncated)
// written into bytes 339-344, bits 0-20 of each; a bit rate of 0 writes 0 without dividing.
void WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t bitRate);
} // namespace jx::triggers::modbus

class ModBus_ClauseStruct : public cClauseTrig_Virtual
{
public:
    explicit ModBus_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Signal 0 is Tx, every other signal Rx.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    ModBus_TrigObj *Condition(int n) const;

    bool m_fValid = false;
    bool m_fUartPort = false;
    bool m_fIdleLow = false;
    bool m_fEndOfFrame = false;
    bool m_fStartOfFrame = false;
    bool m_fBreakFrame = false;
    bool m_fParityError = false;
    int m_iDataBitsCode = 5;   // 4, 5, 6: 7, 8, 9 data bits
    int m_iStopBits = 2;
    int m_iParity = 0;         // none, odd, even
    uint32_t m_u32BitRate = jx::triggers::modbus::kResetBitRate;
    int m_iMode = 0;           // 0 ASCII, 1 RTU
    bool m_fOneStopBit = false;
};
