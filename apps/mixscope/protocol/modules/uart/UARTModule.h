#pragma once
// The UART protocol module (id 68158690): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstdint>

extern const PAColumnDesc kUARTColumns[8];
extern const int32_t kUARTColumnOrder[8];

bool RegisterUARTModule();
