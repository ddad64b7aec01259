#pragma once
// Secured messages using SPDM (MCTP message type 6): the clear-text record header (session id,
// sequence number, length, the encrypted application-data length) byte by byte and the encrypted
// rest as a byte count. No session keys are held, so nothing is decrypted or verified.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

void AddSecuredSpdmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O);
