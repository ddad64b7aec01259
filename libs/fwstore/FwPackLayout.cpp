#include "FwPackLayout.h"

#include "FwPackFormat.h"

#include <climits>

bool fwPlausibleInflation(uint64_t stored, uint64_t size)
{
    return size <= static_cast<uint64_t>(INT32_MAX) && size <= stored * fwpack::kMaxInflateRatio + fwpack::kInflateSlack;
}
