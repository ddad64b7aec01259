#pragma once
// The DisplayPort AUX trigger (TrigType 34) as a clause structure: eight AUX match conditions,
// the framework's counters and timers, the simple triggers, the half-bit rate and the port
// choice, encoded into the protocol bytes of its copy of a ClauseTrigRecord and decoded from
// them.
//
// Record bytes of the DisplayPort AUX trigger (little-endian):
//   112 + 2 i summary word of condition i, 128 half-bit rate in Hz, 231 bit i condition i
//   enabled, 328 port mapping (1 the dedicated AUX port), 329 AUX channel (i32), 333 samples per
//   half bit, 335 per quarter bit, 337 the 400-microsecond reply time-out in 256 samples (u16
//   each), 339 simple triggers, 340-343 carried as they are, 344 + 42 i the eight 42-byte
//   condition entries.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class DP_AUX_TrigObj;

namespace jx::triggers::dpaux {
constexpr int kSummaryOffset = 112;
constexpr int kHalfBitRateOffset = 128;
constexpr int kEnableOffset = 231;
constexpr int kPortOffset = 328;
constexpr int kChannelOffset = 329;
constexpr int kHalfBitOffset = 333;
constexpr int kQuarterBitOffset = 335;
constexpr int kTimeoutOffset = 337;
constexpr int kFlagsOffset = 339;
constexpr int kParameterBytes = 11;    // 333 to 343, copied into the block as they stand
constexpr int kEntryOffset = 344;
constexpr int kEntrySize = 42;
constexpr int kCompareBytes = 20;

// Simple-trigger bits of the flag byte (record offset 339).
constexpr uint8_t kNoReply = 0x01;
constexpr uint8_t kSinkEnd = 0x08;
constexpr uint8_t kSinkStart = 0x10;
constexpr uint8_t kSourceEnd = 0x20;
constexpr uint8_t kSourceStart = 0x40;
constexpr uint8_t kFlagCarried = 0x80;
constexpr uint8_t kFlagsOwned = kNoReply | kSinkEnd | kSinkStart | kSourceEnd | kSourceStart | kFlagCarried;

// The three timing words for a sample rate and a half-bit rate in Hz (0 gives 0 per bit).
struct DpAuxTiming
{
    uint16_t halfBit;
    uint16_t quarterBit;
    uint16_t timeout;
};
DpAuxTiming TimingFor(uint64_t storedSampleRate, uint32_t halfBitRate);
} // namespace jx::triggers::dpaux

class DP_AUX_ClauseStruct : public jx::triggers::ConditionClause<DP_AUX_TrigObj>
{
public:
    static constexpr int kSignalAux = 0;

    explicit DP_AUX_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Only index 0, the AUX line, has a channel; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    uint8_t m_u8Flags = 0;          // the bits of record offset 339
    uint32_t m_u32HalfBitRate = 0;  // Hz: the data rate in kHz x 2000
    bool m_fPortMapping = false;    // the dedicated AUX port instead of an analyser channel
};
