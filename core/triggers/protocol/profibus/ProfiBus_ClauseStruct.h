#pragma once
// The PROFIBUS trigger (TrigType 13) as a clause structure: eight frame conditions, the
// framework's counters and timers, the bit rate and port, and the simple frame, error and
// parity triggers, encoded into its copy of a ClauseTrigRecord with the samples per bit the
// firmware works from, and decoded from it.
//
// Record bytes of the PROFIBUS trigger (little-endian):
//   112 + i frame-type index of condition i, 120 bit rate (u32), 124 port (1 = UART TX port),
//   231 bit i condition i enabled, 328 the reset record's port byte, 329 data channel (u32),
//   333 (u16) bits 0-14 samples per bit, 335 (u16) bits 0-14 samples per half bit (bit 15 of
//   both kept), 337 (u16) bits 5-12 event byte, bit 13 parity error, 14 odd parity, 15 start bit
//   high (bits 0-4 kept), 339 + 32 i condition entries.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class ProfiBus_TrigObj;

namespace jx::triggers::profibus {
constexpr int kFrameTypeOffset = 112;
constexpr int kBitRateOffset = 120;
constexpr int kPortOffset = 124;
constexpr int kEnableOffset = 231;
constexpr int kResetPortOffset = 328;
constexpr int kChannelOffset = 329;
constexpr int kSpbOffset = 333;
constexpr int kHalfOffset = 335;
constexpr int kEventOffset = 337;
constexpr int kEntryOffset = 339;
constexpr int kEntrySize = 32;
constexpr int kFwBlockSize = 399;
constexpr uint32_t kResetBitRate = 9600;
constexpr uint64_t kDefaultSampleRate = 200000000;

// Event byte bits.
constexpr uint8_t kEndOfFrame = 0x01;
constexpr uint8_t kStartOfFrame = 0x02;
constexpr uint8_t kDaSaError = 0x08;
constexpr uint8_t kLeError = 0x10;
constexpr uint8_t kEdError = 0x20;
constexpr uint8_t kSdError = 0x40;
constexpr uint8_t kChecksumError = 0x80;

// Samples per bit and per half bit for a rate and a bit rate, each cut to its 15 bits in
// the record (bit 15 of both words kept). A bit rate of 0 writes 0 samples.
void WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t bitRate);
} // namespace jx::triggers::profibus

class ProfiBus_ClauseStruct : public jx::triggers::timedentry::EntryClauseStruct<ProfiBus_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    // Signal 0 is the data line; there is no other.
    explicit ProfiBus_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool &Initialised() override { return m_fInitialised; }

    bool m_fPortFlag = false;
    uint32_t m_u32BitRate = 0;
    uint8_t m_uEvents = 0;          // the event byte, reserved bit 2 carried
    bool m_fParityError = false;
    bool m_fOddParity = false;
    bool m_fStartBitHigh = false;
    bool m_fInitialised = false;

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(jx::triggers::kit::RecordView &view) override;
};
