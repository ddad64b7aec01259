#pragma once
// SPDM messages (MCTP message type 5): the header (version, request/response code, Param1,
// Param2) and the fixed layout of every SPDM 1.0-1.3 message body as named fields; variable
// parts the decoder does not break down are one summary field each. Fields whose size depends
// on the negotiated algorithms take it from the caller's SpdmSizeState.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>

// The negotiated SPDM sizes the MCTP parser keeps while it reads a capture; the values are the
// ones the parser starts with.
struct SpdmSizeState
{
    int32_t S = 256; // signature size in bytes
    int32_t H = 2;   // hash size in bytes
    int32_t A = 1;   // extended asymmetric algorithm count
    int32_t E = 1;   // extended hash algorithm count
    int32_t M = 1;   // non-zero: a CHALLENGE_AUTH carries a measurement summary hash
};

// The detail works on the caller's copy of the sizes (only S, H and M are read), so that what
// the parser learns later never changes a detail being built.
void AddSpdmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, SpdmSizeState sizes);

// One-byte field at p: "XXh", then " " and the note when the note is not empty. Returns p + 1,
// or p when the body has ended.
int AddSpdmByteField(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int p, const QString &name,
                     const QString &note = QString());
// Field of `count` bytes at p: up to four present bytes one row each ("Name[7:0] (suffix)"),
// else one summary field. Returns the offset after the bytes it showed.
int AddSpdmBytesField(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int p, int64_t count,
                      const QString &name);

// The signature and hash sizes and extended-algorithm counts a NEGOTIATE_ALGORITHMS (E3h) or
// ALGORITHMS (63h) message states; only the outputs whose bytes are present are written, and any
// other code writes nothing.
void SpdmAlgorithmSizes(const uint8_t *message, int len, unsigned code, int32_t &S, int32_t &H, int32_t &A, int32_t &E);
// The same into the state the parser keeps.
void SpdmAlgorithmSizes(const uint8_t *message, int len, unsigned code, SpdmSizeState &state);
