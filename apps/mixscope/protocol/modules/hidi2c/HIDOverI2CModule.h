#pragma once
// The HID over I2C protocol module (id 2300): its row of the module table and its columns.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <cstdint>

// The report columns for an address mode (0 7-bit, 1 8-bit, 2 10-bit; others as 0).
const PAColumnDesc *HIDOverI2CColumnList(int32_t mode);
extern const int32_t kHIDOverI2CColumnOrder[6];

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterHIDoverI2CModule();
