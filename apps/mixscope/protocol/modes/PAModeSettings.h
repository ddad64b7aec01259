#pragma once
// The operating mode and the limits of each mode, kept in a fixed area of the common header of a
// protocol's parameter block (bytes 276-355 and 392-399). The block is stored in window files and
// the settings archive, so these offsets are a file format. Flags are one byte, 0 or 1; numbers
// are little-endian 32-bit.
//
// The readers here give what the capture and the status bar use: a stored block may be damaged
// or come from an older layout, so values the controls bound are held within those bounds.

#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <algorithm>
#include <cstdint>

namespace PAModeSettings {

enum Mode { kAnalyser = 0, kLogger = 1, kMonitor = 2 };

constexpr int kOperatingMode = 276;      // i32: Mode
constexpr int kUsablePcMemoryKB = 280;   // i32: written by the mode dialog on opening
constexpr int kRTRepeat = 284;           // byte
constexpr int kRTRepeatTimes = 288;      // i32: 0 endless
constexpr int kPCRamLimit = 292;         // byte
constexpr int kPCRamLimitPercent = 296;  // i32
constexpr int kRTDeviceRamLimit = 300;   // byte
constexpr int kRTDeviceRamPercent = 304; // i32: 1-100
constexpr int kLineLimit = 312;          // byte
constexpr int kLineLimitMode = 316;      // i32: 0 custom, 1 maximum, 2 minimum
constexpr int kLineLimitCustom = 320;    // i32: 10000-50000000
constexpr int kLogSplitSize = 324;       // i32: index into the split sizes
constexpr int kLogProcessAfterStop = 328; // byte
constexpr int kMTRepeat = 332;           // byte (always stored as 0)
constexpr int kMTRepeatTimes = 336;      // i32
constexpr int kMTDeviceRamLimit = 340;   // byte
constexpr int kMTDeviceRamPercent = 344; // i32: 1-100
constexpr int kMTTriggerPosition = 348;  // i32: 1, 10, 20 ... 100
constexpr int kMTWaitMode = 352;         // i32: 0 wait for stop, 1 wait for trigger
constexpr int kMTTriggeredAction = 392;  // i32: 0 fill then stop, 1 stop at once, 2 wait seconds
constexpr int kMTWaitSeconds = 396;      // i32: 1-300

// The part a change of protocol carries over to the new protocol's block.
constexpr int kCarriedFirst = 276;
constexpr int kCarriedLength = 80;       // 276-355
// The bytes a block needs to hold the whole record.
constexpr int kBytesNeeded = 400;

constexpr int kMaximumLineLimit = 50000000;
constexpr int kMinimumLineLimit = 10000;

inline int32_t Int(const uint8_t *block, int offset) { return PAParamBlock::Get<int32_t>(block, offset); }
inline void SetInt(uint8_t *block, int offset, int32_t v) { PAParamBlock::Put<int32_t>(block, offset, v); }
inline bool Flag(const uint8_t *block, int offset) { return block[offset] != 0; }
inline void SetFlag(uint8_t *block, int offset, bool on) { block[offset] = on ? 1 : 0; }

// The values a reset of the common header writes: analyser mode, endless repetition, no record
// limit (custom 1000000), half of the memory, the monitor waiting for its trigger at 50 %. The
// usable memory, the reserved word, the monitor's triggered action and its wait stay as they are.
inline void ResetDefaults(uint8_t *block)
{
    SetInt(block, kOperatingMode, kAnalyser);
    SetFlag(block, kRTRepeat, true);
    SetInt(block, kRTRepeatTimes, 0);
    SetFlag(block, kPCRamLimit, false);
    SetInt(block, kPCRamLimitPercent, 50);
    SetFlag(block, kRTDeviceRamLimit, false);
    SetInt(block, kRTDeviceRamPercent, 50);
    SetFlag(block, kLineLimit, false);
    SetInt(block, kLineLimitMode, 0);
    SetInt(block, kLineLimitCustom, 1000000);
    SetInt(block, kLogSplitSize, 0);
    SetFlag(block, kLogProcessAfterStop, true);
    SetFlag(block, kMTRepeat, false);
    SetInt(block, kMTRepeatTimes, 0);
    SetFlag(block, kMTDeviceRamLimit, false);
    SetInt(block, kMTDeviceRamPercent, 50);
    SetInt(block, kMTTriggerPosition, 50);
    SetInt(block, kMTWaitMode, 1);
}

inline int OperatingMode(const uint8_t *block)
{
    const int32_t mode = Int(block, kOperatingMode);
    return mode == kLogger || mode == kMonitor ? mode : kAnalyser;
}

// A stored percentage of 0 (a damaged block) reads as the slider's least value.
inline int HeldPercent(int32_t stored) { return std::clamp<int32_t>(stored, 1, 100); }
inline int RTDeviceRamPercent(const uint8_t *block) { return HeldPercent(Int(block, kRTDeviceRamPercent)); }
inline int MTDeviceRamPercent(const uint8_t *block) { return HeldPercent(Int(block, kMTDeviceRamPercent)); }

// The record limit the analyser stops at, or 0 when the line limit is off.
inline int LineLimit(const uint8_t *block)
{
    if (!Flag(block, kLineLimit))
        return 0;
    switch (Int(block, kLineLimitMode)) {
    case 1: return kMaximumLineLimit;
    case 2: return kMinimumLineLimit;
    default: return std::clamp<int32_t>(Int(block, kLineLimitCustom), kMinimumLineLimit, kMaximumLineLimit);
    }
}

// The logger's split size in MiB for the stored index; 0 when the parts are not split.
inline int64_t LogSplitSizeMiB(const uint8_t *block)
{
    static constexpr int64_t kSizes[] = {0, 10, 100, 1000, 10000, 100000};
    const int32_t index = Int(block, kLogSplitSize);
    return index > 0 && index < 6 ? kSizes[index] : 0;
}

inline int MTTriggerPosition(const uint8_t *block) { return std::clamp<int32_t>(Int(block, kMTTriggerPosition), 1, 100); }
inline int MTWaitSeconds(const uint8_t *block) { return std::clamp<int32_t>(Int(block, kMTWaitSeconds), 1, 300); }
inline int MTTriggeredAction(const uint8_t *block)
{
    const int32_t action = Int(block, kMTTriggeredAction);
    return action >= 0 && action <= 2 ? action : 0;
}

} // namespace PAModeSettings
