#pragma once
// The USB Power Delivery protocol module (id 2430): its row of the protocol table and its two
// column lists (with and without "Extended Msg Hdr", for parameter blocks saved before it).

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

extern const int32_t kUSB_PDColumnOrder[8];
extern const PAColumnDesc kUSB_PDColumnList13[14];
extern const PAColumnDesc kUSB_PDColumnList12[13];

PAProtocolOps USB_PDModuleOps();
bool RegisterUsbPdModule();
