/*
 * Looks up a channel picker mode in a fixed table, multiplies two device figures into a channel
 * count and puts a pair in order, with no state shared between the three.
 */
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"

#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"

#include <cstdint>
#include <utility>

namespace {

struct ModeRow
{
    int64_t id;   // -1 ends the table
    int mode;
};

const ModeRow kModes[] = {
    {2410, 8},      {2420, 8},  {2520, 8},  {2430, 13}, {2240, 10}, {2460, 10},     {68158840, 10}, {68158890, 10},
    {68158990, 10}, {2390, 10}, {2350, 10}, {2300, 10}, {2280, 8},  {68158690, 2},  {2340, 3},      {2260, 5},
    {2330, 12},     {2320, 10}, {2360, 10}, {2400, 10}, {2310, 13}, {2270, 16},     {2290, 11},     {2370, 32},
    {2480, 11},     {2530, 23}, {2510, 9},  {2450, 3},  {68158740, 16}, {-1, 0},
};

} // namespace

int PAChannelWidgetMode(uint32_t protocolId)
{
    // Ids are compared as int64_t, so the id 0xFFFFFFFF stays positive and cannot be taken for the
    // -1 end mark.
    for (const ModeRow *r = kModes; r->id != -1; ++r)
        if (r->id == int64_t(protocolId))
            return r->mode;
    return 0;
}

int PAPageChannelCount()
{
    int32_t ports[64] = {};
    int32_t channels[64] = {};
    AnalyserPort::paGetInfo(CurrentDeviceSlot, 6, ports);
    AnalyserPort::paGetInfo(CurrentDeviceSlot, 7, channels);
    // Both arrays start zeroed, so a query that fills nothing in gives 0.
    return int(int64_t(ports[0]) * channels[0]);
}

void PASortPair(int &first, int &second)
{
    if (second < first)
        std::swap(first, second);
}
