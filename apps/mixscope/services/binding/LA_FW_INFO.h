#pragma once
// The firmware information block an instrument reports: two halves of 512 bytes, each valid
// when its first eight 32-bit words hold the status tag.

#include <cstdint>

struct LA_FW_INFO
{
    static constexpr uint32_t kTag = 0x96946217u;
    static constexpr int kHalfBytes = 512;

    uint8_t bytes[1024];

    uint32_t word(int i) const;
    // The eight leading words of the first half all hold the tag.
    bool firstHalfValid() const;
    // The instrument keeps a second copy: a block whose first word is not the tag takes the
    // second half in place of the first.
    void preferSecondHalfWhenFirstDamaged();
};

static_assert(sizeof(LA_FW_INFO) == 1024, "firmware information block is 1024 bytes");
