#pragma once
// The I3C protocol module (id 2460): its row of the module table, its two report column lists
// and the record-kind names the report shows.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <QString>

#include <cstdint>

// The current list (with "Error", "Information", "End") and the older one (with "Stop"), each of
// 12 columns ended by an entry of kind 0.
const PAColumnDesc *I3CColumnList(bool older);
// Report column order: 7 columns, 0, 1, 2, 3, 4, 5, 7.
extern const int32_t kI3CColumnOrder[8];

// Which list all I3C windows use, one choice for the whole program: written by a stored block
// on the GUI thread and by a capture start on a decoding worker, so it is held atomically.
bool I3COlderColumnListChosen();
void I3CChooseColumnList(bool older);

// The display text of an integer cell of an I3C record: with 0x20000 set a CCC code
// ("ENTDAA(07)"), else a record-kind name.
QString I3CRecordTypeName(int value);

// Fills the module's row and registers it; false when the table refuses it.
bool RegisterI3CModule();
