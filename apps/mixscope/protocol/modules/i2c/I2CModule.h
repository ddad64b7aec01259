#pragma once
// The I2C protocol module (id 2240): its row of the module table and its report columns.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <QString>

#include <cstdint>

class PAProtocolSession;

// The report columns for an address mode (0 7-bit, 1 8-bit, 2 10-bit; others as 0), with or
// without the Error column; ended by an entry of value type 0.
const PAColumnDesc *I2CColumnList(int32_t mode, bool withError);
// Report column order: 5 columns, 0 to 4.
extern const int32_t kI2CColumnOrder[6];
// The record kind names 0-6 ("Start" ... "P"); an empty text outside.
QString I2CRecordTypeName(int type);

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterI2CModule();
