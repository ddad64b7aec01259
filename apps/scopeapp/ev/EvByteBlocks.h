// The settings data of the buses that keep their blocks as bytes, laid as EV_SETTINGS holds them
// (I2C, MIPI I3C): the blocks' sizes, and values read and written at a byte offset.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstdint>
#include <cstring>

namespace evbytes {

template <typename T> T get(const uint8_t *block, int offset)
{
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}
template <typename T> void put(uint8_t *block, int offset, T v)
{
    std::memcpy(block + offset, &v, sizeof v);
}

} // namespace evbytes

class EVByteBlockStruct : public VirtualEVStruct
{
public:
    static constexpr int kLimitSize = 4096;
    static constexpr int kBusSize = 1024;
    static constexpr int kTriggerSize = 2048;
};
