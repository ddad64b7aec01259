#pragma once
// The DALI trigger (TrigType 31) as a clause structure: eight DALI match conditions, the
// framework's counters and timers, the simple-trigger options and the data rate, encoded into
// the protocol bytes of its copy of a ClauseTrigRecord and decoded from them.
//
// Record bytes of the DALI trigger (little-endian):
//   112 + i .. 160 + i the editor positions of condition i (frame type, address kind, arc
//   power, address item, data item, opcode item, custom), 168 data rate in bit/s (record only),
//   231 bit i condition i enabled, 329 DALI line channel (i32), 333 and 336 two 24-bit
//   constants, 339 options, 340 + 7 i the eight 7-byte condition entries.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class DALI_TrigObj;

namespace jx::triggers::dali {
constexpr int kFrameTypeOffset = 112;
constexpr int kAddressKindOffset = 120;
constexpr int kArcPowerOffset = 128;
constexpr int kAddressItemOffset = 136;
constexpr int kDataItemOffset = 144;
constexpr int kOpcodeItemOffset = 152;
constexpr int kCustomOffset = 160;
constexpr int kDataRateOffset = 168;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 329;
constexpr int kConstantsOffset = 333;  // 93333 and its half, 24 bits each
constexpr int kOptionsOffset = 339;
constexpr int kEntryOffset = 340;
constexpr int kEntrySize = 7;
constexpr int kOptionBytes = 7;        // 333 to 339, copied into the block as they stand

// The options word of the clause structure, bits 0-6.
enum DaliOption : uint16_t
{
    kOptStartOfFrame = 0x01,
    kOptEndOfFrame = 0x02,
    kOptTrigData = 0x04,
    kOptDaliLow = 0x08,
    kOptFrameCheck = 0x10,
    kOptIdleCheckF = 0x20,
    kOptIdleCheckB = 0x40,
};
// Option byte 339: bit 6 start of frame, as a reset record sets it.
constexpr uint8_t kRecordStartOfFrame = 0x40;

// Writes the two constants (0x016C95 and 0x00B64B) at 333-338.
void PutConstants(uint8_t *recordBytes);
} // namespace jx::triggers::dali

class DALI_ClauseStruct : public jx::triggers::ConditionClause<DALI_TrigObj>
{
public:
    static constexpr int kSignalLine = 0;

    explicit DALI_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Only index 0, the DALI line, has a channel; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    uint16_t m_u16Options = 0;   // DaliOption bits
    uint32_t m_u32DataRate = 0;  // bit/s
};
