/*
 * Merges one device's activity codes into the caller's masks by OR, so that calls for several
 * devices add up; the masks are not cleared here.
 */
#include "apps/mixscope/logicanalyser/window/ChannelActivity.h"

void AddChannelActivity(ChannelActivityMasks &masks, const uint8_t (&activity)[kActivityBytes], int device,
                        int channelsPerDevice)
{
    for (int k = 0; k < 128; ++k) {
        const int code = (activity[k / 4] >> (2 * (k % 4))) & 3;
        // With 68 channels per device, k = 59 of device 1 is number 127, bit 63 of the high words;
        // k = 60 would be 128 and is skipped.
        const int number = device * channelsPerDevice + k;
        if (code == 0 || number < 0 || number >= 128)
            continue;
        const uint64_t bit = uint64_t(1) << (number % 64);
        const bool high = number >= 64;
        if (code & 2)
            (high ? masks.oneH : masks.oneL) |= bit;
        if (code & 1)
            (high ? masks.zeroH : masks.zeroL) |= bit;
    }
}
