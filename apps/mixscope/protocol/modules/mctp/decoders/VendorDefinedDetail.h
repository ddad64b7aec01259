#pragma once
// Vendor-defined MCTP messages (message types 7Eh, PCI vendor id, and 7Fh, IANA enterprise
// number, most significant byte first): the identifier byte by byte, spelled out once with the
// vendor's name when it is a well-known one, and the vendor payload as a byte count.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

// type: 0x7E or 0x7F.
void AddVendorDefinedDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, unsigned type);

// The short vendor lists the detail names; empty for any other identifier.
const char *PciVendorName(unsigned id);
const char *IanaEnterpriseName(uint32_t number);
