#pragma once
// PLDM messages (MCTP message type 1): the header fields, the payload of the common base,
// platform, FRU and firmware-update commands byte by byte, and the rest as a byte count.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

void AddPldmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O);
