#pragma once
// The SPI protocol module (id 2260): its row of the protocol table and its column list.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstdint>

extern const PAColumnDesc kSPIColumns[6];
extern const int32_t kSPIColumnOrder[6];

bool RegisterSPIModule();
