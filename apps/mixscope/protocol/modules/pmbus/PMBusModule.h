#pragma once
// The PMBus protocol module (id 2350): its row of the protocol table, the column lists of the
// two address modes and the record type names.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <QString>

#include <cstdint>

class PAProtocolSession;

// The 7-bit list (mode 0) or the 8-bit list (mode 1), 11 columns each.
const PAColumnDesc *PMBusColumnList(int32_t addressMode);
extern const int32_t kPMBusColumnOrder[8];
// Replaces the session's column table (when it has one) by the list of the address mode.
void PMBusSelectColumns(PAProtocolSession *session, int32_t addressMode);
// 0 "Start", 1 "Repeat Start", 2 "Rd", 3 "Wr", 4 "S", 5 "RS", 6 "P"; empty outside.
QString PMBusRecordTypeName(int type);

PAProtocolOps PMBusModuleOps();
bool RegisterPMBusModule();
