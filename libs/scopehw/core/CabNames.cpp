/*
 * Encodes entry names for the pack's directory and sums its records, so a reader can compare
 * scrambled bytes without unscrambling them.
 */
#include "libs/scopehw/core/CabNames.h"

#include <cstring>

namespace scopehw {

namespace {
const char kKey[] = "Jx-ZD5T/cab:names#2026";
constexpr size_t kKeyLength = sizeof kKey - 1;
constexpr size_t kKeyStart = 7;
constexpr uint8_t kFirstPrevious = 0x5A;
} // namespace

void ScrambleCabName(const std::string &latin1, uint8_t out[kCabNameField])
{
    uint8_t previous = kFirstPrevious;
    for (size_t i = 0; i < kCabNameField; ++i) {
        const uint8_t plain = i < latin1.size() ? static_cast<uint8_t>(latin1[i]) : 0;
        // Each output byte depends only on the name bytes up to it; the key index wraps to 0 at i
        // = 15.
        previous = static_cast<uint8_t>(plain ^ static_cast<uint8_t>(kKey[(kKeyStart + i) % kKeyLength]) ^ previous);
        out[i] = previous;
    }
}

int64_t CabRecordCheck(const CabDirRecord &record)
{
    uint8_t bytes[80];
    std::memcpy(bytes, &record, 80);
    // Starting at 82 makes a zero-filled record fail its check.
    int64_t sum = 82;
    for (int i = 0; i < 20; ++i) {
        int32_t w;
        std::memcpy(&w, bytes + 4 * i, 4);
        sum += w;
    }
    return sum;
}

} // namespace scopehw
