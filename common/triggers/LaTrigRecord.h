// The logic analyser's channel-trigger record (single level, multi-level, width, timeout) and
// the firmware blocks built from it. The record travels by value inside the clause-trigger
// record at offset 240; the blocks are sent to the instrument with command 1. Packed,
// little-endian byte images; every offset is part of the firmware interface and of stored
// trigger settings.
#pragma once

#include "common/triggers/ClauseTrigRecord.h"

#include <vector>

namespace jx::triggers {

constexpr uint32_t kLaTrigRecordSize = 1180;
constexpr uint32_t kLaTrigFwBlockSize = 412;
constexpr uint32_t kLaTimeoutFwBlockSize = 304;
constexpr int kTrigLevelCount = 16;
constexpr int kTrigChannelCount = 128;
constexpr int kTimeoutChannelRoom = 40;

// TimingMode, bits 61-63 of timing word 1: 4 = no timing condition; 0-3 the width compare modes.
constexpr uint64_t kTimingModeNone = 4;
constexpr int kTimingModeShift = 61;
constexpr uint64_t kTimingCountMask = (uint64_t(1) << 36) - 1;   // counts 1 and 2: bits 0-35

// A channel's condition in one level, as the condition menu lists them.
enum LevelCondition : int32_t
{
    kLevelLow = 0,
    kLevelHigh = 1,
    kLevelAny = 2,
    kLevelRising = 3,
    kLevelFalling = 4,
    kLevelEither = 5,
};

#pragma pack(push, 1)

// 128 channels: bit n of low = channel n (0-63), bit n of high = channel 64 + n.
struct ChannelMask128
{
    uint64_t low;
    uint64_t high;
};

// Level layout (single level, multi-level, width). Groups A-D are indexed by level number,
// the u16 level fields by position in the level list.
struct LaTrigRecord
{
    uint8_t reserved0[28];
    uint8_t sequenceChannel;         // 28: multi-level only: bit 7 enabled, bits 0-6 the channel
    uint8_t reserved29[3];
    uint64_t timingWord1;            // 32: bits 0-35 count 1 (sample clocks); 61-63 TimingMode
    uint64_t timingWord2;            // 40: bits 0-35 count 2
    uint16_t levelIdMask[16];        // 48: per position, 1 << the level number it uses
    uint64_t reservedOnes[8];        // 80: all bits set by every reset
    uint16_t reserved144;
    uint16_t startLevels;            // 146: a condition sequence begins at this position
    uint16_t nextLevels;             // 148: followed by a "Next IF" level
    uint16_t finalLevels;            // 150: a match here completes the trigger
    uint16_t boundaryLevels;         // 152: first and closing position of a width sequence
    uint16_t reserved154;
    ChannelMask128 levelValue[16];   // 156: A, the level a channel must hold (1 high)
    ChannelMask128 levelCare[16];    // 412: B, channels that take part as a level
    ChannelMask128 levelRise[16];    // 668: C, channels that must rise
    ChannelMask128 levelFall[16];    // 924: D, channels that must fall
};

// The block sent for a level-layout record: its first 156 bytes, then channels 0-31 of the four
// groups. Channels 32-127 stay in the record.
struct LaTrigFwBlock
{
    uint8_t head[156];
    uint32_t levelValue[16];         // 156
    uint32_t levelCare[16];          // 220
    uint32_t levelRise[16];          // 284
    uint32_t levelFall[16];          // 348
};

// Timeout layout: the first 304 bytes of the record are this block; the rest of the record
// keeps what it held.
struct LaTimeoutFwBlock
{
    uint8_t reserved0[8];
    uint8_t channels[40];            // 8: watched channels, ascending; unused entries 0
    uint8_t flags;                   // 48: bit 0 list present, bit 1 any value
    uint8_t reserved49[5];
    uint8_t valueBits[5];            // 54: bit k = level the k-th listed channel must hold
    uint8_t careBits[5];             // 59: bit k = 1 for every listed channel
    uint8_t counts[40][6];           // 64: the timeout in sample periods, 48-bit, 40 copies
};

// The state-mode clock options (ClockQualifier) the capture engine hands to the run time.
struct StateClockRecord
{
    uint8_t rising;                  // 1 rising / changing, 0 falling, 0xFF sample clock
    uint8_t falling;                 // 1 falling / changing, 0 rising, 0xFF sample clock
    uint8_t reserved[2];
    uint8_t options[32];             // all 0xFF in the multi-level dialog's qualifier
};
using ClockQualifier = StateClockRecord;

// The width trigger's settings block, at clause-record offset 112.
struct WidthTrigSetting
{
    int64_t value;                   // channel value
    int64_t t1Ns;                    // 120 in the clause record
    int64_t t2Ns;                    // 128
    int32_t t1Unit;
    int32_t t2Unit;
    int32_t condition;               // 144: WidthCondition, 0-5
    char labelName[32];              // UTF-8, NUL-terminated
};

// The timeout trigger's settings block, at clause-record offset 112 (56 of its 128 bytes).
struct TimeoutTrigSetting
{
    int64_t value;
    uint64_t timeNs;                 // 120 in the clause record
    int32_t unit;
    char labelName[32];
    uint8_t flags;                   // bit 0: any value
    uint8_t reserved[3];
};

#pragma pack(pop)

inline LaTrigRecord *LaRecordOf(ClauseTrigRecord &trig)
{
    return reinterpret_cast<LaTrigRecord *>(RecordBytes(trig) + kLaTrigRecordOffset);
}
inline const LaTrigRecord *LaRecordOf(const ClauseTrigRecord &trig)
{
    return reinterpret_cast<const LaTrigRecord *>(RecordBytes(trig) + kLaTrigRecordOffset);
}
inline WidthTrigSetting *WidthSettingOf(ClauseTrigRecord &trig)
{
    return reinterpret_cast<WidthTrigSetting *>(TypeSettingBlock(trig));
}
inline TimeoutTrigSetting *TimeoutSettingOf(ClauseTrigRecord &trig)
{
    return reinterpret_cast<TimeoutTrigSetting *>(TypeSettingBlock(trig));
}

// --- Record operations -------------------------------------------------------------------------

// All zero, TimingMode 4, bytes 80-143 all ones.
void ResetLaTrigRecord(LaTrigRecord &record);

// The capture engine's resets for free run (type 0) and manual (type 1): positions i use level
// i, a sequence starts at position 0, and for free run every position completes the trigger.
void ResetLaTrigRecordForType(LaTrigRecord &record, int32_t trigType);

// Sets the bit of channel 0-127 to the low bit of `bit`; other channels are ignored.
void SetMaskBit(ChannelMask128 &mask, int channel, int bit);
bool MaskBit(const ChannelMask128 &mask, int channel);

// A channel's condition in a level (codes as in LevelCondition), written into groups A-D and
// read back care first, then rise, then fall.
void SetLevelCondition(LaTrigRecord &record, int level, int channel, int32_t condition);
int32_t GetLevelCondition(const LaTrigRecord &record, int level, int channel);

// The channels 0-127, ascending, that care, rise or fall masks of any level name (a value bit
// alone does not use a channel).
std::vector<int32_t> CollectTrigChannels(const LaTrigRecord &record);

} // namespace jx::triggers

static_assert(sizeof(jx::triggers::ChannelMask128) == 16);
static_assert(sizeof(jx::triggers::LaTrigRecord) == jx::triggers::kLaTrigRecordSize);
static_assert(offsetof(jx::triggers::LaTrigRecord, sequenceChannel) == 28);
static_assert(offsetof(jx::triggers::LaTrigRecord, timingWord1) == 32);
static_assert(offsetof(jx::triggers::LaTrigRecord, timingWord2) == 40);
static_assert(offsetof(jx::triggers::LaTrigRecord, levelIdMask) == 48);
static_assert(offsetof(jx::triggers::LaTrigRecord, reservedOnes) == 80);
static_assert(offsetof(jx::triggers::LaTrigRecord, startLevels) == 146);
static_assert(offsetof(jx::triggers::LaTrigRecord, nextLevels) == 148);
static_assert(offsetof(jx::triggers::LaTrigRecord, finalLevels) == 150);
static_assert(offsetof(jx::triggers::LaTrigRecord, boundaryLevels) == 152);
static_assert(offsetof(jx::triggers::LaTrigRecord, levelValue) == 156);
static_assert(offsetof(jx::triggers::LaTrigRecord, levelCare) == 412);
static_assert(offsetof(jx::triggers::LaTrigRecord, levelRise) == 668);
static_assert(offsetof(jx::triggers::LaTrigRecord, levelFall) == 924);
static_assert(sizeof(jx::triggers::LaTrigFwBlock) == jx::triggers::kLaTrigFwBlockSize);
static_assert(offsetof(jx::triggers::LaTrigFwBlock, levelValue) == 156);
static_assert(offsetof(jx::triggers::LaTrigFwBlock, levelCare) == 220);
static_assert(offsetof(jx::triggers::LaTrigFwBlock, levelRise) == 284);
static_assert(offsetof(jx::triggers::LaTrigFwBlock, levelFall) == 348);
static_assert(sizeof(jx::triggers::LaTimeoutFwBlock) == jx::triggers::kLaTimeoutFwBlockSize);
static_assert(offsetof(jx::triggers::LaTimeoutFwBlock, flags) == 48);
static_assert(offsetof(jx::triggers::LaTimeoutFwBlock, valueBits) == 54);
static_assert(offsetof(jx::triggers::LaTimeoutFwBlock, careBits) == 59);
static_assert(offsetof(jx::triggers::LaTimeoutFwBlock, counts) == 64);
static_assert(sizeof(jx::triggers::StateClockRecord) == 36);
static_assert(sizeof(jx::triggers::WidthTrigSetting) == 68);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::WidthTrigSetting, t1Ns) == 120);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::WidthTrigSetting, t2Ns) == 128);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::WidthTrigSetting, condition) == 144);
static_assert(sizeof(jx::triggers::TimeoutTrigSetting) == 56);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::TimeoutTrigSetting, timeNs) == 120);
static_assert(offsetof(jx::triggers::TimeoutTrigSetting, flags) == 52);
static_assert(jx::triggers::kLaTrigRecordOffset + jx::triggers::kLaTrigRecordSize <= jx::triggers::kClauseTrigRecordSize);
