#pragma once
// The BiSS-C trigger (TrigType 45) as a clause structure: eight BiSS-C match conditions, the
// framework's counters and timers, the frame and CRC triggers and the serial data length,
// encoded into the protocol bytes of its copy of a ClauseTrigRecord and decoded from them.
//
// Record bytes of the BiSS-C trigger (little-endian):
//   112 type of data (0 CDM, 1 CDS), 231 bit i condition i enabled, 328 MA channel, 332 SLO
//   channel (i32), 336 the constant 2000 (u16), 338 samples in 2 us (u16), 340 serial data
//   length, 341 bit 5 stop / bit 6 start of frame, 342 bit 5 CRC4 / bit 6 CRC6 error and bit 7
//   always set, 343 + 25 i the eight 25-byte condition entries.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class BissC_TrigObj;

namespace jx::triggers::bissc {
constexpr int kDataTypeOffset = 112;
constexpr int kEnableOffset = 231;
constexpr int kMaOffset = 328;
constexpr int kSloOffset = 332;
constexpr int kConstantOffset = 336;
constexpr uint16_t kConstant = 2000;
constexpr int kTwoMicrosOffset = 338;
constexpr int kLengthOffset = 340;
constexpr int kFrameOffset = 341;
constexpr int kErrorOffset = 342;
constexpr int kEntryOffset = 343;
constexpr int kEntrySize = 25;
constexpr int kOptionBytes = 7;        // 336 to 342, copied into the block as they stand

constexpr uint8_t kStopOfFrame = 0x20;
constexpr uint8_t kStartOfFrame = 0x40;
constexpr uint8_t kCrc4Error = 0x20;
constexpr uint8_t kCrc6Error = 0x40;
constexpr uint8_t kErrorAlways = 0x80;
constexpr uint8_t kErrorCleared = 0x18;

// A rate of 0 or below (nothing stored yet) counts as 200 MHz.
constexpr uint64_t kFallbackSampleRate = 200000000;
// Samples in 2 microseconds at the rate, rounded, as the record keeps them (low 16 bits).
uint16_t TwoMicrosecondSamples(uint64_t storedRate);
} // namespace jx::triggers::bissc

class BissC_ClauseStruct : public jx::triggers::ConditionClause<BissC_TrigObj>
{
public:
    static constexpr int kSignalMa = 0;
    static constexpr int kSignalSlo = 1;

    explicit BissC_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Index 0 is MA, every other index SLO.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    bool m_fStartFrame = false;
    bool m_fStopFrame = false;
    bool m_fCrc6Error = false;
    bool m_fCrc4Error = false;
    int32_t m_iDataLength = 0;    // serial data length in bits; the record keeps the low 8 bits
    uint8_t m_u8DataType = 0;     // 0 CDM, 1 CDS
};
