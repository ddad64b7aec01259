#pragma once
// The LIN trigger (TrigType 11) as a clause structure: eight LIN frame conditions, the
// framework's counters and timers, the simple frame and error triggers, the checksum mode, the
// LIN version and the bit rate, encoded into its copy of a ClauseTrigRecord with the samples per
// bit the firmware works from, and decoded from it.
//
// Record bytes of the LIN trigger (little-endian):
//   112 bit rate (u32), 231 bit i condition i enabled, 328 LIN channel (u32),
//   332 bit 1 wake-up frame, 2 data frame, 3 end of frame, 4 sync frame, 5 start of frame;
//   333 bit 1 stop-bit error, 2 checksum error, 3 parity error, 4 sync error, 5 LIN 2.x,
//   6 enhanced checksum; 334 (u16) + 336 bits 0-2 samples per bit, 337 (u16) + 339 bits 0-2
//   samples per half bit; 340 + 19 i condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstdint>

class LIN_TrigObj;

namespace jx::triggers::lin {
constexpr int kBitRateOffset = 112;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 328;
constexpr int kFramesOffset = 332;
constexpr int kErrorsOffset = 333;
constexpr int kSpbOffset = 334;
constexpr int kSpbHighOffset = 336;
constexpr int kHalfOffset = 337;
constexpr int kHalfHighOffset = 339;
constexpr int kEntryOffset = 340;
constexpr int kEntrySize = 19;
constexpr int kFwBlockSize = 297;
constexpr uint64_t kMaxSamples = 0x7FFFF;   // 19 bits reach the record
constexpr uint32_t kResetBitRate = 9600;
constexpr uint64_t kDefaultRecordRate = 200000000;

// Option flags A and B of the structure.
namespace opt {
constexpr uint8_t kStartFrame = 1u << 0, kEndFrame = 1u << 1, kSyncFrame = 1u << 2, kDataFrame = 1u << 3,
                  kWakeUpFrame = 1u << 4, kSyncError = 1u << 5, kParityError = 1u << 6, kChecksumError = 1u << 7;
constexpr uint8_t kStopError = 1u << 0, kEnhanced = 1u << 1;
} // namespace opt

// Samples per bit and per half bit (rate / bit rate, + 0.5, truncated); 0 for a bit rate of 0.
void BitTiming(uint64_t sampleRate, uint32_t bitRate, uint64_t &full, uint64_t &half);
// The timing written into the record, bounded to the 19 bits the record holds.
void WriteBitTiming(ClauseTrigRecord &record, uint64_t sampleRate, uint32_t bitRate);
} // namespace jx::triggers::lin

class LIN_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit LIN_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    LIN_TrigObj *Condition(int n) const;

    uint8_t m_u8OptionsA = 0;
    uint8_t m_u8OptionsB = 0;
    bool m_fLin2x = false;
    uint32_t m_u32BitRate = jx::triggers::lin::kResetBitRate;
    bool m_fInitialised = false;
};
