#pragma once
// What a stack-capable analyser reports about its synchronisation inputs: the run time's eight
// status words (information type 28), unchanged.

#include "core/stacking/StackLinkThread.h"

#include <cstdint>

struct StackCableStatus : StackLinkWords
{
    // Words 2 and 3: identity number arriving on Clk-In and Trig-In, 0 with nothing connected.
    uint32_t clockInIdentity() const { return firstInput(); }
    uint32_t triggerInIdentity() const { return secondInput(); }
};

static_assert(sizeof(StackCableStatus) == 32, "eight status words as the run time returns them");

// The identity number the detection gives the stack-capable device at a position (from 0).
constexpr uint32_t StackIdentity(int stackPosition)
{
    return 0x41424344u + uint32_t(stackPosition);
}
