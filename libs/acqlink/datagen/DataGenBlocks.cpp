#include "libs/acqlink/datagen/DataGenBlocks.h"

#include "libs/acqlink/acqlink.h"

#include <cstring>

namespace acqlink {

namespace {

const DgSource kSources[kDgSourceCount] = {
    {"DGSource#1", "WZK-DataGen.bin", 0},
    {"DGSource#2", "RQT-2-DataGen.bin", 1},
    {"DGSource#3", "KX7Q-DataGen.bin", 3},
};

struct Threshold
{
    int32_t level;   // mV
    uint8_t code;
};

// Source row 1: the first row whose level is at or below the asked level gives the code.
const Threshold kRow1Thresholds[] = {
    {4000, 0},   {3950, 20},  {3910, 48},  {3870, 90},  {3830, 100}, {3790, 104}, {3740, 106}, {3700, 109},
    {3660, 112}, {3620, 115}, {3580, 117}, {3540, 120}, {3500, 123}, {3460, 125}, {3410, 128}, {3370, 131},
    {3330, 134}, {3290, 136}, {3250, 139}, {3210, 142}, {3170, 145}, {3130, 147}, {3090, 150}, {3040, 153},
    {3000, 155}, {2960, 158}, {2920, 161}, {2880, 164}, {2840, 166}, {2800, 169}, {2760, 172}, {2670, 174},
    {2630, 175}, {2590, 180}, {2560, 184}, {2470, 188}, {2430, 191}, {2390, 194}, {2340, 196}, {2300, 199},
    {2260, 202}, {2220, 204}, {2180, 207}, {2140, 210}, {2100, 231}, {2060, 215}, {2020, 218}, {1970, 221},
    {1930, 223}, {1890, 227}, {1850, 229}, {1810, 232}, {1770, 234}, {1730, 237}, {1690, 240}, {1650, 243},
    {1600, 245}, {1560, 248}, {1520, 251}, {1500, 253},
};
constexpr uint8_t kRow1BelowTable = 128;

void header(std::vector<uint8_t> &b, uint8_t command)
{
    const uint32_t tag = ACQLINK_CMD_TAG;
    std::memcpy(b.data() + 16, &tag, 4);
    b[20] = command;
}

} // namespace

const DgSource &dgSource(int row) { return kSources[row]; }

int dgSourceRow(const char *identity)
{
    if (!identity)
        return -1;
    for (int i = 0; i < kDgSourceCount; ++i)
        if (std::strcmp(identity, kSources[i].identity) == 0)
            return i;
    return -1;
}

uint64_t dgClockDivider(uint64_t rateHz, int sourceRow)
{
    if (rateHz < 1 || rateHz > 200000000ull)
        return 0;
    const uint64_t q = 200000000ull / rateHz;
    if (sourceRow == 1)
        return q >= 2 ? q - 2 : 0;   // above 100 MHz the generator runs undivided
    return (0x800000000000ull / q) & 0xFFFFFFFFFFFFull;
}

uint8_t dgThresholdCode(int32_t levelMv, int sourceRow)
{
    if (sourceRow == 1) {
        for (const Threshold &t : kRow1Thresholds)
            if (t.level <= levelMv)
                return t.code;
        return kRow1BelowTable;
    }
    if (levelMv < 0)
        return static_cast<uint8_t>(-static_cast<int64_t>(levelMv));
    return static_cast<uint8_t>(255 - (levelMv - 1500) / 10);
}

std::vector<uint8_t> dgParamBlock(const uint32_t *cal, uint64_t divider, bool flag, uint8_t thresholdCode)
{
    std::vector<uint8_t> b(ACQLINK_CMD_BLOCK_SIZE, 0);
    header(b, 1);
    if (cal)
        std::memcpy(b.data() + 24, cal, 16);
    const uint32_t low = static_cast<uint32_t>(divider);
    const uint16_t high = static_cast<uint16_t>(divider >> 32);
    std::memcpy(b.data() + 40, &low, 4);
    std::memcpy(b.data() + 44, &high, 2);
    b[47] = flag ? 1 : 0;
    b[52] = thresholdCode;
    b[53] = thresholdCode;
    const uint32_t mask = 0x3FFFFFFFu;
    std::memcpy(b.data() + 60, &mask, 4);
    return b;
}

std::vector<uint8_t> dgPatternBlock(const uint8_t *pattern, int32_t length)
{
    const size_t n = pattern && length > 0 ? static_cast<size_t>(length) : 0;
    const size_t total = (24 + n + 1023) / 1024 * 1024;
    std::vector<uint8_t> b(total, 0);
    header(b, 2);
    const uint16_t field = static_cast<uint16_t>(n > 8192 ? 8192 : n);
    std::memcpy(b.data() + 21, &field, 2);
    if (n)
        std::memcpy(b.data() + 24, pattern, n);
    return b;
}

std::vector<uint8_t> dgCommandBlock(uint8_t command)
{
    std::vector<uint8_t> b(ACQLINK_CMD_BLOCK_SIZE, 0);
    header(b, command);
    return b;
}

} // namespace acqlink
