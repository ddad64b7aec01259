/*
 * Collects a limit object's arrays in the fixed order frequency, time, voltage, which
 * EVReadLimitGroups relies on when it pairs them with names and scales.
 */
#include "apps/scopeapp/ev/EvLimitGroups.h"

EVLimitArrays EVJsonLimitArrays(const rapidjson::Value *limits)
{
    static const char *const kGroups[3] = {"frequency", "time", "voltage"};
    EVLimitArrays arrays;
    for (int g = 0; g < 3; ++g) {
        const rapidjson::Value *v = limits ? EVJsonMember(*limits, kGroups[g]) : nullptr;
        arrays.group[g] = v && v->IsArray() ? v : nullptr;
        arrays.items += arrays.group[g] ? arrays.group[g]->Size() : 0;
    }
    return arrays;
}
