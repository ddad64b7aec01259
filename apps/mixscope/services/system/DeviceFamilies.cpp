#include "apps/mixscope/services/system/DeviceFamilies.h"

#include "common/models/AnalyserModels.h"
#include "platform/os/KernelVersion.h"

namespace {

struct IdRange
{
    int first;
    int last;
};

struct FamilyRange
{
    int first;
    int last;
    int family;
};

// For ids that no family table lists: tested in this order; the first range holding the id decides.
const FamilyRange kFamilyRanges[] = {
    {100, 143, 0},
    {200, 227, 1},
    {270, 295, 2},
    {300, 305, 3}, {311, 313, 3}, {320, 323, 3}, {331, 333, 3},
    {400, 443, 4}, {500, 553, 4},
};

const IdRange kListedModels[] = {
    {200, 201}, {210, 211}, {220, 222}, {225, 227}, {270, 273}, {275, 278}, {280, 285},
    {290, 295}, {303, 303}, {313, 313}, {323, 323}, {333, 333}, {400, 404}, {406, 407},
    {410, 411}, {415, 416}, {420, 422}, {432, 434}, {443, 443}, {500, 504}, {550, 552},
    {554, 554},
};

} // namespace

int DeviceFamilyOfModel(int modelId)
{
    // A model the run time's tables list belongs to the family that lists it.
    if (modelId >= 0) {
        const int32_t listed = jxmodels::ListingFamily(static_cast<uint32_t>(modelId), 0, 4);
        if (listed >= 0)
            return listed;
    }
    for (const FamilyRange &range : kFamilyRanges) {
        if (modelId >= range.first && modelId <= range.last)
            return range.family;
    }
    return -1;
}

QString DeviceFamilyName(int familyCode)
{
    switch (familyCode) {
    case 0:
    case 10:
        return QStringLiteral("Ravolen");
    case 1:
        return QStringLiteral("Petrasol");
    case 2:
        return QStringLiteral("Quorin 500");
    case 3:
        return QStringLiteral("Lumarik");
    case 4:
        return QStringLiteral("ZUV");
    default:
        return QStringLiteral("Unknown");
    }
}

bool IsListedModel(int modelId)
{
    for (const IdRange &range : kListedModels) {
        if (modelId >= range.first && modelId <= range.last)
            return true;
    }
    return false;
}

bool KernelVersionHasDigit5()
{
    return KernelVersionText(QueryKernelVersion()).contains(QLatin1Char('5'));
}
