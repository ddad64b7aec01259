#pragma once
// NVMe-MI messages (MCTP message type 4): the message header bit by bit, the opcode of a request
// or the status of a response, the fixed fields of control primitives, NVMe-MI, NVMe Admin and
// PCIe commands and their responses, the rest as a byte count, and the message integrity check.
// The MIC is shown, not verified.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

// IC: bit 7 of the MCTP message-type byte; non-zero says the last four bytes are the MIC.
void AddNvmeMiDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int IC);
