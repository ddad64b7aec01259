// The per-model parameter object: the blocks the hardware is programmed with. Here only what the
// connection and firmware paths use; the family classes add their blocks.
#pragma once

#include <cstdint>

namespace acqlink {

class cParamBase
{
public:
    virtual ~cParamBase() = default;

    // Two pairs of calibration words: A0/A1 from the identity record, B0/B1 from the auxiliary read.
    uint32_t calA[2] = {0, 0};
    uint32_t calB[2] = {0, 0};

    // Per-port data of the identity record (64 bytes), handed over at connection.
    virtual void setPortData(int port, const uint8_t *data64)
    {
        (void)port;
        (void)data64;
    }
};

// The family classes share this base until they carry their own blocks.
class cWZKParam : public cParamBase {};
class cRQTParam : public cParamBase {};
class cKX7QParam : public cParamBase {};
class cZUVParam : public cParamBase
{
public:
    explicit cZUVParam(bool stacked = false) : stacked(stacked) {}
    bool stacked;
};

} // namespace acqlink
