/*
 * Gives default access to the four calibration words in bytes 24-39 of a block and encodes skews
 * as 6-bit fields.
 */
#include "libs/acqlink/param/cParamBase.h"

#include "libs/acqlink/param/BlockBits.h"

namespace acqlink {

uint32_t cParamBase::GetCalWordCD(int32_t i) { return getU32(Block(), 32 + 4 * static_cast<size_t>(i & 1)); }
uint32_t cParamBase::GetCalWordAB(int32_t i) { return getU32(Block(), 24 + 4 * static_cast<size_t>(i & 1)); }
void cParamBase::SetCalWordCD(int32_t i, uint32_t v) { putU32(Block(), 32 + 4 * static_cast<size_t>(i & 1), v); }
void cParamBase::SetCalWordAB(int32_t i, uint32_t v) { putU32(Block(), 24 + 4 * static_cast<size_t>(i & 1), v); }

uint32_t deskewField(const int32_t *p, int32_t n, int32_t index)
{
    const int32_t v = index < n ? p[index] : 0;
    // Skew counts down from 16: 0 gives 16, 16 gives 0, and 17 wraps to 63.
    return static_cast<uint32_t>(16 - v) & 0x3Fu;
}

} // namespace acqlink
