#include "libs/acqlink/device/InfoTables.h"

#include "common/models/AnalyserModels.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace acqlink {

namespace {

const std::pair<uint32_t, uint32_t> kRateTable[] = {
    {100, 2}, {101, 2}, {102, 2}, {103, 2}, {104, 2}, {110, 2}, {111, 2}, {112, 2}, {113, 2}, {17826792, 2},
    {115, 2}, {116, 2}, {117, 2}, {118, 2}, {119, 2}, {120, 2}, {121, 2}, {17827192, 2}, {17827242, 2},
    {17827292, 2}, {122, 2}, {123, 2}, {200, 2}, {201, 2}, {17826842, 8}, {18875418, 8}, {19923994, 8},
    {300, 40}, {306, 24}, {34603158, 24}, {310, 24}, {320, 24}, {330, 24}, {340, 24}, {500, 24}, {900, 24},
    {34604208, 24}, {400, 24}, {600, 2}, {34604408, 2}, {34604458, 2}, {34604508, 2}, {610, 10},
    {34604258, 24}, {630, 2}, {640, 2}, {650, 2}, {660, 2}, {670, 2}, {680, 2}, {690, 2}, {700, 2}, {710, 2},
    {720, 2}, {730, 2}, {740, 2}, {750, 2}, {760, 2}, {770, 10}, {780, 5}, {790, 2}, {800, 2}, {880, 5},
    {810, 5}, {840, 2}, {890, 24}, {870, 10}, {34604308, 24}, {34604558, 24}, {1300, 20}, {1354, 20},
    {51380374, 20}, {1310, 20}, {1320, 10}, {1340, 20}, {1500, 20}, {1900, 20}, {51381524, 20}, {1600, 10},
    {1820, 10}, {51381624, 10}, {51381674, 10}, {51381724, 10}, {1610, 20}, {51381474, 20}, {1630, 2},
    {1640, 2}, {1650, 2}, {1660, 10}, {1670, 2}, {1680, 2}, {1690, 2}, {1700, 2}, {1710, 10}, {1720, 2},
    {1730, 2}, {1740, 2}, {1750, 10}, {1760, 2}, {1770, 10}, {1780, 5}, {1790, 2}, {1800, 2}, {1880, 5},
    {1810, 5}, {1840, 2}, {1890, 20}, {1870, 10}, {2230, 20}, {2730, 20}, {68157590, 20}, {2580, 20},
    {2410, 10}, {2420, 5}, {2560, 20}, {2540, 20}, {2530, 20}, {2520, 5}, {2260, 20}, {2570, 20}, {2240, 10},
    {2460, 10}, {68158840, 10}, {68158890, 10}, {68158940, 10}, {2510, 10}, {68158740, 20}, {2450, 5},
};

const uint32_t kFeatureList[] = {
    1300, 1304, 1303, 1302, 1301, 1350, 1354, 51380374, 1900, 1904, 1903, 1902, 1901, 1310, 1314, 1313, 1312,
    1311, 1340, 1344, 1343, 1342, 1341, 1890, 1894, 1893, 1892, 1891, 1500, 1504, 1503, 1502, 1501, 1610, 1614,
    1613, 1612, 1611, 51381474, 51381478, 51381477, 51381476, 51381475,
};

bool in(uint32_t v, uint32_t a, uint32_t b) { return v >= a && v <= b; }

uint32_t normaliseExtended(uint32_t m) { return (m & 0xFFFF0000u) | ((m & 0xFFFFu) / 50 * 50); }

bool featureHas(uint32_t m)
{
    return std::find(std::begin(kFeatureList), std::end(kFeatureList), m) != std::end(kFeatureList);
}

} // namespace

const char *productFamilyName(uint32_t id)
{
    return jxmodels::FactsOf(id).productFamily;
}

uint32_t productCode(uint32_t id)
{
    return jxmodels::FactsOf(id).productCode;
}

const std::vector<uint32_t> &protocolList(int32_t family, uint32_t modelId)
{
    static const std::vector<uint32_t> empty;
    static const std::vector<uint32_t> f0 = {115, 104, 122, 126, 121, 100, 113, 125, 17827192, 17827242, 17827292, 110,
                                             103, 117, 124, 119, 112, 116, 17826792, 118, 101, 102, 111, 17827092};
    static const std::vector<uint32_t> f12 = {630, 640, 400, 650, 840, 770, 660, 34604208, 600, 670, 820, 34604408,
                                              34604458, 34604508, 680, 740, 690, 890, 6000, 310, 700, 320, 790, 710,
                                              720, 730, 870, 340, 34604008, 34603108, 500, 750, 610, 810, 800, 780,
                                              34604258, 760, 34604308};
    static const std::vector<uint32_t> m203 = {630, 640, 400, 650, 840, 770, 660, 34604208, 600, 670, 820, 34604408,
                                               34604458, 34604508, 680, 740, 34604558, 690, 890, 700, 320, 790, 710,
                                               720, 730, 340, 34604008, 500, 750, 610, 810, 780, 34604258, 760,
                                               34604308};
    static const std::vector<uint32_t> f3 = {1630, 1640, 1650, 1840, 1770, 1660, 1600, 1670, 1820, 51381624, 51381674,
                                             51381724, 1680, 1740, 1690, 1890, 5000, 1700, 1320, 1790, 1710, 1720,
                                             1730, 1870, 1340, 51381224, 51380324, 1500, 1750, 1610, 1810, 1800, 1780,
                                             51381474, 1760, 51381524};
    static const std::vector<uint32_t> f4 = {2770, 2780, 2790, 2980, 2910, 2800, 2740, 2810, 2960, 68158840, 68158890,
                                             68158940, 2820, 2880, 2830, 3030, 3040, 2840, 2930, 2850, 2860, 2870,
                                             3010, 3060, 68158440, 68157540, 3070, 2890, 2760, 2950, 2940, 2920, 3020,
                                             68158690, 2900, 68158740};
    switch (family) {
    case kFamilyRavolen: return f0;
    case kFamilyPetrasol: case kFamilyQuorin: return modelId == 203 ? m203 : f12;
    case kFamilyLumarik: return f3;
    case kFamilyZuv: return f4;
    default: return empty;   // families 5-9 have no protocol list
    }
}

uint32_t rateUnits(uint32_t m, uint32_t d)
{
    const jxmodels::ModelFacts &model = jxmodels::FactsOf(d);
    uint32_t cap = model.rateCap;
    if ((model.traits & jxmodels::kSlowModesCapped) && (in(m, 1500, 1504) || in(m, 8500, 8504)))
        cap = 10;
    if (m > 0xFFFF) {
        const uint32_t n = normaliseExtended(m);
        for (const auto &r : kRateTable)
            if (r.first == n)
                return std::min(r.second, cap);
        return 2;
    }
    if (in(m, 2730, 3091))
        m -= 500;
    for (const auto &r : kRateTable) {
        const uint32_t c = r.first;
        if ((m >= c && m <= c + 8) || (m >= c + 7000 && m <= c + 7005) || (r.second > 23 && (m == c + 51 || m == c + 55)))
            return std::min(r.second, cap);
    }
    return 2;
}

bool featureListed(uint32_t m, uint64_t rate)
{
    if (m > 0xFFFF)
        return featureHas(normaliseExtended(m));
    if (rate > 200000000ull) {
        m = m == 1354 || m == 8354 ? 1300 : m / 10 * 10;
        if (rate >= 2400000000ull)
            m += 51;
        else if (rate >= 2000000000ull)
            m += 1;
        else if (rate >= 1000000000ull)
            m += 2;
        else if (rate >= 500000000ull)
            m += 3;
        else if (rate >= 333000000ull)
            m += 306;
        else if (rate >= 300000000ull)
            m += 54;
        else
            m += 4;
    }
    return featureHas(m) || (m >= 7000 && featureHas(m - 7000));
}

} // namespace acqlink
