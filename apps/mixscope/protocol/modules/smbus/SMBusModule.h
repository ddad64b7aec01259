#pragma once
// The SMBus protocol module (id 2390): its row of the protocol table, the column lists of the
// two address modes and the record type names.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <QString>

#include <cstdint>

class PAProtocolSession;

// The 7-bit list (mode 0, and any other mode) or the 8-bit list (mode 1), 11 columns each.
const PAColumnDesc *SMBusColumnList(int32_t addressMode);
extern const int32_t kSMBusColumnOrder[8];
// Replaces the session's column table (when it has one) by the list of the address mode.
void SMBusSelectColumns(PAProtocolSession *session, int32_t addressMode);
// 0 "Start", 1 "Repeat Start", 2 "Rd", 3 "Wr", 4 "S", 5 "RS", 6 "P"; empty outside.
QString SMBusRecordTypeName(int type);

PAProtocolOps SMBusModuleOps();
bool RegisterSMBusModule();
