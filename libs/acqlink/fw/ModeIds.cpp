#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/device/FamilyCodes.h"

namespace acqlink {

uint32_t normaliseModeId(uint32_t m, int32_t family, uint32_t model)
{
    if (family != kFamilyRavolen || model < 130)
        return m;
    const uint32_t base = model < 140 ? 0x1200000u : 0x1300000u;
    if (m >= 0x1100000u)
        return base + (m & 0xFFFFu);
    if (m == 16 || m == 28)
        return model < 140 ? 26u : 28u;
    return base + 50u * m;
}

namespace {
struct RateStep
{
    uint64_t rate;
    uint32_t add;
};

uint32_t lookup(const RateStep *table, int n, uint64_t rate)
{
    for (int i = 0; i < n; ++i)
        if (table[i].rate == rate)
            return table[i].add;
    return 0;
}

constexpr uint64_t MHz = 1000000ull;
} // namespace

uint32_t remapModeId(uint32_t m, uint64_t r, uint8_t o, uint8_t &protocolOption)
{
    if (m >= 0x10000u) {
        const uint32_t low = m & 0xFFFFu;
        if (m == 0x210041Au || m == 0x210044Cu || m == 0x210047Eu || m == 0x2100546u || low % 50 == 15
            || low % 50 == 16)
            return m;
        static const RateStep steps[] = {{250 * MHz, 1},  {300 * MHz, 6},   {333 * MHz, 9},   {400 * MHz, 10},
                                         {500 * MHz, 2},  {800 * MHz, 11},  {1000 * MHz, 3},  {2000 * MHz, 4},
                                         {2400 * MHz, 7}, {4000 * MHz, 12}, {4800 * MHz, 13}};
        uint32_t id = (m & 0xFFFF0000u) + (low - low % 50) + lookup(steps, 11, r);
        if (r == 2000 * MHz || r == 2400 * MHz || r == 4000 * MHz || r == 4800 * MHz) {
            id += o;
            protocolOption = o;
        }
        return id;
    }
    if (m < 300 || m == 850 || m == 860 || m == 2000 || (m >= 2730 && m <= 3090))
        return m;
    static const RateStep steps[] = {{250 * MHz, 4},   {300 * MHz, 54},  {333 * MHz, 6},  {400 * MHz, 6},
                                     {500 * MHz, 3},   {600 * MHz, 53},  {1000 * MHz, 2}, {1200 * MHz, 52},
                                     {4000 * MHz, 7},  {4800 * MHz, 8}};
    uint32_t add = lookup(steps, 10, r);
    if (r == 2000 * MHz) {
        add = o ? 5 : 1;
        protocolOption = o;
    } else if (r == 2400 * MHz) {
        add = o ? 55 : 51;
        protocolOption = o;
    }
    return m + add;
}

uint32_t channelOptionModeId(uint32_t m)
{
    return m >= 0x10000u ? m + 30 : m + 7000;
}

uint32_t uniqueIdForMode(uint32_t m, uint32_t model)
{
    const bool extended = (model >= 220 && model <= 222) || (model >= 225 && model <= 227)
                          || (model >= 270 && model <= 273) || (model >= 275 && model <= 278);
    if (extended && m != 24)
        return 0x2200000u + (m & 0xFFFFu);
    return m;
}

uint32_t familyDefaultMode(int32_t family)
{
    switch (family) {
    case kFamilyRavolen: return 200;
    case kFamilyPetrasol: case kFamilyQuorin: return 300;
    case kFamilyLumarik: return 1300;
    case kFamilyZuv: return 2230;
    default: return 0;
    }
}

bool isStackedModel(int32_t family, uint32_t model)
{
    return (family == kFamilyZuv || family == kFamilyStacked) && model >= 500 && model <= 554;
}

uint32_t firstModeFor(int32_t family, uint32_t model)
{
    switch (family) {
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: return 300;
    case kFamilyLumarik: case kFamilyGeneratorLumarik: return 1300;
    case kFamilyZuv: return model >= 500 && model <= 554 ? 2230u : 2730u;
    case kFamilyStacked: return 2230;
    case kFamilyRavolen:
        if (model <= 129)
            return 0x110041Au;
        return model <= 139 ? 0x120041Au : 0x130041Au;
    default: return 0x110041Au;
    }
}

uint32_t workingModeFor(int32_t family)
{
    switch (family) {
    case kFamilyLumarik: case kFamilyGeneratorLumarik: return 1300;
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: return 300;
    case kFamilyStacked: return 2230;
    case kFamilyZuv: return 2730;
    default: return 200;
    }
}

const char *packForFamily(int32_t family, uint32_t model, bool diagnostic)
{
    if (diagnostic)
        return "DiagFwPack.bin";
    const bool stacked = model >= 500 && model <= 554;
    switch (family) {
    case kFamilyLumarik: case kFamilyGeneratorLumarik: return "KXFWPack.bin";
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: return "QVFWPack.bin";
    case kFamilyZuv: return stacked ? "ZD5FWPack.bin" : "ZDFWPack.bin";
    case kFamilyStacked: return stacked ? "ZD5FWPack.bin" : "LAFwPack.bin";
    default: return "LAFwPack.bin";
    }
}

} // namespace acqlink

namespace acqlink {
bool isLaModeId(int32_t family, uint32_t m)
{
    if (family != kFamilyZuv && family != kFamilyStacked)
        return false;
    if (m == 19 || m == 21 || m == 22 || (m >= 2730 && m <= 3091) || (m >= 9730 && m <= 10091))
        return true;
    return m >= 0x4100000u && m <= 0x410FFFFu && ((m & 0xFFFFu) % 50 == 15 || (m & 0xFFFFu) % 50 == 16);
}
}
