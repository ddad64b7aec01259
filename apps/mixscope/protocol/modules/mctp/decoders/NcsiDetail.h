#pragma once
// NC-SI control packets carried over MCTP (message type 2): the control packet header, the
// response and reason codes, the Get Link Status and OEM Command responses, AENs, the padding
// and the checksum; and the names the record table shares.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

void AddNcsiDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O);

// Static texts, empty when not listed.
const char *NcsiCommandName(unsigned command);
const char *NcsiResponseCodeName(unsigned code);
const char *NcsiStandardResponseCodeName(unsigned code);
const char *NcsiReasonCodeName(unsigned code);
const char *NcsiAenTypeName(unsigned type);
