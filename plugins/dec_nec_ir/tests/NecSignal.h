#pragma once
// NEC frames from the protocol's public timing: a 9 ms leader mark and 4.5 ms space, 32 bits
// least significant first (a 560 µs mark and a space to the bit period: 1.125 ms a 0, 2.25 ms a
// 1), a closing 560 µs burst; a repeat is a 9 ms mark, a 2.25 ms space and a 560 µs burst.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>

// The four bytes as sent; the usual frame has the inverted bytes after address and command.
void AppendNecFrame(PulseTrain &train, uint8_t address, uint8_t invAddress, uint8_t command, uint8_t invCommand);
inline void AppendNecFrame(PulseTrain &train, uint8_t address, uint8_t command)
{
    AppendNecFrame(train, address, uint8_t(~address), command, uint8_t(~command));
}
void AppendNecRepeat(PulseTrain &train);
