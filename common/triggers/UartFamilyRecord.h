// The firmware form the UART bus family (UART, Modbus) shares between its trigger dialogs: the
// packed clause program, the 11 line-setting bytes at record 337 and the first four 67-byte
// condition entries at 348, and the reading of a compare condition typed as one or two values.
#pragma once

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>

namespace jx::triggers {

constexpr int kUartFamilySettingsOffset = 337;   // 337-347: frame triggers, idle, timing, format
constexpr int kUartFamilySettingsSize = 11;
constexpr int kUartFamilyConditionOffset = 348;  // 67-byte condition entries
constexpr int kUartFamilyConditionSize = 67;
constexpr int kUartFamilyBlockConditions = 4;    // the block carries entries 0-3
constexpr int kUartFamilyPackedSize =
    89 + kUartFamilySettingsSize + kUartFamilyConditionSize * kUartFamilyBlockConditions;

// Writes the firmware form of a UART-family record into out and returns 368; 0 (nothing
// written) when room is below 368 or a pointer is null.
int PackUartFamilyRecord(const ClauseTrigRecord *record, uint8_t *out, int room);

// The comparisons of the choices "=", "!=", ">=", "<=", "In Range", "Not In Range".
enum CompareCode : int
{
    kCompareEqual = 0,
    kCompareNotEqual = 1,
    kCompareAtLeast = 2,
    kCompareAtMost = 3,
    kCompareInRange = 4,
    kCompareNotInRange = 5,
};

// text1 and text2 read as bit patterns of bitCount (1 to 32) positions: first = the value of
// text1 ('X' counts as 0); second = the care mask of text1 for codes 0-3, the value of text2
// for codes 4 and 5; negate for codes 1, 3 and 5; spare always false. A null text counts as
// empty (all don't care).
void ParseCompareValues(int code, int bitCount, const char *text1, const char *text2, uint32_t &first,
                        uint32_t &second, bool &negate, bool &spare);

} // namespace jx::triggers

static_assert(jx::triggers::kUartFamilyPackedSize == 368);
