/*
 * Keeps a second, packed block in step with the 172-byte one: most setters here call the base
 * version and then repeat the value in the secondary block. The analog divider, channel mask and
 * threshold codes go to the secondary block alone.
 */
#include "libs/acqlink/param/cZUVParam.h"

#include "libs/acqlink/param/BlockBits.h"

#include <cmath>

namespace acqlink {

cZUVParam::cZUVParam(bool stacked) : stacked_(stacked ? 1 : 0)
{
    acceptsAltMarker_ = true;
    for (int32_t g = 0; g < 2; ++g) {
        if (stacked)
            setOffsetGain(g, 27453.0f, 0.7876f);
        else
            setOffsetGain(g, 8192.0f, 0.32507935f);
    }
}

void cZUVParam::SetSampleDivider(uint32_t high, uint32_t low)
{
    cKX7QParam::SetSampleDivider(high, low);
    putU32(secondary_, 24, low);
    putU16(secondary_, 28, static_cast<uint16_t>(high));
}

void cZUVParam::SetAnalogDivider(uint32_t high, uint32_t low)
{
    putU32(secondary_, 30, low);
    putU16(secondary_, 34, static_cast<uint16_t>(high));
}

void cZUVParam::SetChannelMask(uint32_t mask) { putU32(secondary_, 45, mask); }

void cZUVParam::SetTrigIn(bool on)
{
    cKX7QParam::SetTrigIn(on);
    putBit8(secondary_, 49, 0, on);
}

void cZUVParam::SetPassCount(uint32_t count)
{
    cKX7QParam::SetPassCount(count);
    putU32(secondary_, 50, count);
}

// The DAC code of a group's setting, computed in single precision as the front end expects.
uint32_t cZUVParam::codeOf(int32_t group) const
{
    // Above the base the setting is already a code: 100500 gives 500.
    const int64_t s = thresholds_[group];
    if (s > kRawThresholdBase)
        return static_cast<uint32_t>(s - kRawThresholdBase);
    // With offset 8192 and gain 0.32507935, 1600 mV gives 8712.127, cut to 8712. Negative results
    // become 0, as converting them to unsigned would be undefined.
    const float code = static_cast<float>(s) * gain(group) + offset(group);
    return code < 0.0f ? 0u : static_cast<uint32_t>(std::trunc(code));
}

int32_t cZUVParam::GetGroupThreshold(int32_t group)
{
    if (group < 0 || group > 1)
        return 0;
    // Returns the DAC code, not the millivolts that were set, and rewrites it in the block,
    // computed from the gain and offset as they now stand.
    const uint32_t code = codeOf(group);
    putU32(secondary_, 36 + 4 * static_cast<size_t>(group), code);
    return static_cast<int32_t>(code);
}

void cZUVParam::SetGroupThreshold(int32_t group, int32_t mv)
{
    if (group < 0 || group > 1)
        return;
    thresholds_[group] = mv;
    putU32(secondary_, 36 + 4 * static_cast<size_t>(group), codeOf(group));
}

void cZUVParam::SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value)
{
    cKX7QParam::SetGlitch(bitmap, bytes, value);
    // The base call must come first, because these 12 bytes are copied from the table it has just
    // built; they fill the secondary block to its last byte.
    putU32(secondary_, 67, getU32(block_, 88));
    putU32(secondary_, 71, getU32(block_, 92));
    putU32(secondary_, 75, getU32(block_, 96));
}

} // namespace acqlink
