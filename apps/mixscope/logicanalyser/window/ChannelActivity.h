#pragma once
// The activity dots of the channel labels: which channels were seen low and which high since
// the last read, gathered from every device's 32 activity bytes into 128-bit masks.

#include <cstdint>

struct ChannelActivityMasks
{
    uint64_t zeroL = 0, zeroH = 0; // channels seen low (0-63, 64-127)
    uint64_t oneL = 0, oneH = 0;   // channels seen high
};

constexpr int kActivityBytes = 32; // 2 bits for each of 128 channels

// Adds device `device`'s bytes: channel k has the 2-bit code (byte k/4 >> 2*(k mod 4)) & 3, bit
// value 2 for high, 1 for low; its number is device * channelsPerDevice + k. Numbers past 127
// have no place in the masks.
void AddChannelActivity(ChannelActivityMasks &masks, const uint8_t (&activity)[kActivityBytes], int device,
                        int channelsPerDevice);
