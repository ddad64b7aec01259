#include "plugins/framework/samples/NominalTime.h"

namespace NominalTime {

uint64_t FloorSamples(uint64_t rate, uint64_t time, uint64_t unitsPerSecond)
{
    if (unitsPerSecond == 0)
        return 0;
    const unsigned __int128 q = (unsigned __int128)rate * time / unitsPerSecond;
    return q > UINT64_MAX ? UINT64_MAX : uint64_t(q);
}

} // namespace NominalTime
