/*
 * Turns a clause record into the packed bytes that UART-family blocks carry, and a typed compare
 * condition into two words and a negate flag. Packing checks its arguments before the first write,
 * so the caller's buffer is left alone on refusal. The parser has no failure result: it clamps the
 * width and treats unreadable text as all don't care.
 */
#include "common/triggers/UartFamilyRecord.h"

#include "common/triggers/BitPattern.h"
#include "common/triggers/PackClauseRecord.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers {

int PackUartFamilyRecord(const ClauseTrigRecord *record, uint8_t *out, int room)
{
    if (!record || !out || room < kUartFamilyPackedSize)
        return 0;
    PackClauseRecord(&record->program, out);
    const uint8_t *bytes = RecordBytes(*record);
    // Settings (337-347) and entries 0-3 (348-615) are adjacent in the record, so one copy of 11 +
    // 268 = 279 bytes takes both.
    std::memcpy(out + kPackedClauseProgramSize, bytes + kUartFamilySettingsOffset,
                kUartFamilySettingsSize + kUartFamilyConditionSize * kUartFamilyBlockConditions);
    return kUartFamilyPackedSize;
}

namespace {

void UartComparePattern(const char *text, int bits, uint32_t &value, uint32_t &mask)
{
    // A new pattern is all 'X', so a null text ends with value 0 and mask 0.
    BitPattern pattern;
    pattern.length = bits;
    if (text)
        pattern.fromText(text);
    value = 0;
    mask = 0;
    for (int i = 0; i < bits; ++i) {
        const char c = pattern.characters[i];
        value = value << 1 | (c == '1' ? 1u : 0u);
        mask = mask << 1 | (c != 'X' ? 1u : 0u);
    }
}

} // namespace

void ParseCompareValues(int code, int bitCount, const char *text1, const char *text2, uint32_t &first,
                        uint32_t &second, bool &negate, bool &spare)
{
    const int bits = std::clamp(bitCount, 1, 32);
    uint32_t value1, mask1, value2, mask2;
    UartComparePattern(text1, bits, value1, mask1);
    UartComparePattern(text2, bits, value2, mask2);
    first = value1;
    // Four positions reading 1X0X give value 8 and mask 10. A range needs this word for its upper
    // text, so the masks are dropped and an 'X' in either bound acts as 0.
    second = (code == kCompareInRange || code == kCompareNotInRange) ? value2 : mask1;
    negate = code == kCompareNotEqual || code == kCompareAtMost || code == kCompareNotInRange;
    spare = false;
}

} // namespace jx::triggers
