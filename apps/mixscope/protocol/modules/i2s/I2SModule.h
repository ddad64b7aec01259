#pragma once
// The I2S protocol module (id 2310): its row of the module table and its report columns.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <QString>

#include <cstdint>

// The report columns, ended by an entry of value type 0.
extern const PAColumnDesc kI2SColumns[5];
// Report column order: 4 columns, 0 to 3.
extern const int32_t kI2SColumnOrder[5];
// The record kind names: 0 "Right", 1 "Left"; an empty text outside.
QString I2SRecordTypeName(int type);

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterI2SModule();
