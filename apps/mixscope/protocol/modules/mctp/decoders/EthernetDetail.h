#pragma once
// Ethernet frames carried over MCTP (message type 3): the addresses byte by byte, up to two
// 802.1Q / 802.1ad tags, the Ethertype with a short name, and the rest as a byte count.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

void AddEthernetDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O);

// A short name of the common Ethertypes; empty for the others and for length values.
const char *EthertypeName(unsigned ethertype);
