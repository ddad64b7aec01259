#pragma once
// What the store asks of an open pack, whichever layout it has. Indexes are checked by the
// caller (0 .. modeCount() - 1); every failure is a plain false or 0.

#include <cstdint>
#include <vector>

class FwPackLayout
{
public:
    virtual ~FwPackLayout() = default;

    virtual int32_t formatVersion() const = 0;
    virtual int32_t modeCount() const = 0;
    virtual uint32_t uniqueId(int32_t index) = 0;
    // The first index carrying uid, or -1.
    virtual int32_t indexOf(uint32_t uid) = 0;
    virtual int32_t type(int32_t index) = 0;
    // Fills 16 bytes with the mode's name; false when the mode cannot be read.
    virtual bool name(int32_t index, char destination[16]) = 0;

    // Uncompressed sizes of the image and the demo data; 0 when the mode's block is missing or
    // does not fit the pack.
    virtual int32_t codeSize(int32_t index) = 0;
    virtual int32_t demoSize(int32_t index) = 0;
    // Reads and inflates the block; false when it cannot be read or does not inflate.
    virtual bool code(int32_t index, std::vector<uint8_t> &image) = 0;
    virtual bool demo(int32_t index, std::vector<uint8_t> &data) = 0;

    // Old-layout lists; a format-2000 pack has none (false).
    virtual bool hasLists() const = 0;
    virtual bool frequencies(int32_t index, bool trMode, uint32_t destination[32]) = 0;
    virtual bool channelModes(int32_t index, bool trMode, char destination[32]) = 0;
    virtual bool triggerMask(int32_t index, uint32_t destination[8]) = 0;
};

// True when a block of `stored` compressed bytes can inflate to `size` bytes.
bool fwPlausibleInflation(uint64_t stored, uint64_t size);
