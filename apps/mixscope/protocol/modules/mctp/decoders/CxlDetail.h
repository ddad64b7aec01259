#pragma once
// CXL messages over MCTP (message type 7, Fabric Manager API, and 8, Component Command
// Interface), which share the CCI message format: the 12-byte header byte by byte with the
// command and return-code names, and the payload as a byte count.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

// fmApi: message type 7 (the opcode is named from the FM API command set), else type 8.
void AddCxlDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, bool fmApi);
