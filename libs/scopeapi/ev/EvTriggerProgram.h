// The clause program the EV tests' raw protocol triggers start with: a single state that fires
// on the protocol condition of the block behind it.
#pragma once

#include <cstdint>

// Packs that program into `out` (89 bytes) and returns the packed length, where the block's
// protocol parameters begin.
int PackSingleStateClause(uint8_t *out);
