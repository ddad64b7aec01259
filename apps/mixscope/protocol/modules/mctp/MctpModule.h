#pragma once
// The MCTP protocol module: one row of operations for both table entries (MCTP over SMBus/I2C
// and MCTP over I3C), the binding taken from the protocol id at creation. Two record tables:
// packets and messages.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <QString>

#include <cstdint>

extern const PAColumnDesc kMctpPacketColumns[17];
extern const PAColumnDesc kMctpMessageColumns[8];
extern const int32_t kMctpColumnOrder[5];

// With 0x20000 set the I3C command name and "(XX)", else the frame-kind name (0..42).
QString MctpRecordTypeName(PAProtocolSession *session, int flags);

PAProtocolOps MctpModuleOps();
// Registers both entries; false when the table refuses either.
bool RegisterMctpModule();
