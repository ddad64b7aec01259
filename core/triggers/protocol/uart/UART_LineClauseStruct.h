#pragma once
// What the UART family's line triggers (UART TrigType 15, Modbus TrigType 33) share as clause
// structures: eight line conditions (four reach the firmware), the framework's counters and
// timers, the Tx and Rx channels, the serial line's settings and the simple frame and parity
// triggers, encoded into the record's region with the samples per bit the firmware works from,
// and decoded from it. Each family adds its own bytes and the sample rate it times from.
//
// Record bytes of the line region (little-endian):
//   112 the analyser's UART port, 113 bit i condition i holds text, 114 bit rate (u32),
//   118 + i characters skipped after a break by condition i, 231 bit i condition i enabled,
//   328 the reset record's port byte, 329/333 Tx and Rx channels (u32), 337 bit 3 end of frame,
//   bit 5 start of frame, bit 6 break/idle frame; 338 bit 3 parity error, bit 7 idles low;
//   339 (u16) + 341 bits 0-4 samples per bit, 342 (u16) + 344 bits 0-4 half a bit; 345 data
//   bits, 346 parity, 347 stop bits selections; 348 + 67 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>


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

// Samples per bit and per half bit for a rate and a baud rate (rate / baud + 0.5, and half of
// it + 0.5, truncated; a baud rate of 0 gives 0 without dividing).
void BitTiming(double sampleRate, uint32_t baud, uint64_t &full, uint64_t &half);
// The timing written into the record, each value's bits 0-20 (bits 21 and up wrap away).
void WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t baud);
} // namespace jx::triggers::uart

class UART_LineClauseStruct : public cClauseTrig_Virtual
{
public:
    // Signal 0 is Tx, every other signal Rx.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    bool m_fIdleLow = false;
    bool m_fStartOfFrame = false;
    bool m_fEndOfFrame = false;
    bool m_fBreakFrame = false;
    bool m_fParityError = false;

    // The family's line settings, as it names them.
    struct Settings
    {
        bool &valid;       // the record has been encoded (capture flag bit 0)
        bool &uartPort;    // the analyser's UART port, else two logic channels
        int &dataBits;     // the family's data-bits selection
        int &parity;       // the family's parity selection
        int &stopBits;     // the family's stop-bits selection
        uint32_t &bitRate; // bit/s
    };
    virtual Settings LineSettings() = 0;

protected:
    explicit UART_LineClauseStruct(const jx::triggers::ClauseTrigRecord *record);

    // The eight conditions of the family's kind and the framework's objects.
    template <typename Condition>
    void CreateConditions(bool withEditors)
    {
        for (int32_t n = 0; n < jx::triggers::kEventObjectCount; ++n)
            SetObject(n, new Condition(n, n, withEditors));
        CreateFrameworkObjects();
    }
    template <typename Condition>
    Condition *ConditionAs(int n) const
    {
        return n >= 0 && n < jx::triggers::kEventObjectCount ? static_cast<Condition *>(GetObject(n)) : nullptr;
    }

    // The rate the bit timing is worked out from.
    virtual double TimingSampleRate() const = 0;
    // The family's own bytes written (before the states are propagated) or read.
    virtual void EncodeFamily(bool encode) = 0;
};
