#include "libs/scopeapi/ev/EdgeList.h"

#include "core/data/jXListRAM.h"

#include <cstdint>

// Each list is created with its whole chunk table (untouched pages until chunks are stored).
static_assert(jXListRAM<uint64_t>::kChunkTableSize * sizeof(uint64_t *) == 12582912);

EdgeList::~EdgeList()
{
    delete pTimeStamps;
    delete pSamples;
}

void EdgeList::reset()
{
    delete pTimeStamps;
    delete pSamples;
    pTimeStamps = nullptr;
    pSamples = nullptr;
    pTimeStamps = new jXListRAM<uint64_t>;
    pSamples = new jXListRAM<uint8_t>;
    // A stale last time would make the list drop every change up to it.
    u64LastTimeStamp = UINT64_MAX;
}
