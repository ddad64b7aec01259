#pragma once
// The register names and one-line field texts of the earlier DUZ3 record layout: records stored
// before the detail blob carry their packet bytes, and their descriptions name a register
// written, read or read back through this table of the 42 DUZ3 registers.

#include <cstdint>

// What the last call was given, kept by the capture-word reader.
struct DUZ3RegisterTextContext
{
    int32_t vrType = 0;   // 0 type 1, 1 type 2
    int32_t extra = 0;    // VID[8] for register 07h
};

// Stores the VR type and the extra value in the context. An offset above 255 empties both
// outputs; an offset without a row leaves both unchanged. Otherwise the name of the row for the
// VR type is copied, and, for a value of 0 to 255 (a register read passes none, -1), the field
// text is written; both within their capacities. stateWord (may be null) carries the output
// states of register 46h (bit 2 PWRGD, bit 1 VRHOT, bit 0 OCP_WARN) and is cleared after use.
// outputScale is the regulator's output-current scale code (1 to 7 scale the OCP thresholds
// from 1/256 to 1/4; 0, the custom scale, and -1, not known, show the raw code).
void FormatRegisterText(DUZ3RegisterTextContext *context, int offset, char *name, int nameCapacity, int value,
                        char *field, int fieldCapacity, int *stateWord, int vrType, int extra, int outputScale = -1);

// Trailing zeros of a fixed-point text cut off, a bare point with them, the unit ("A" or "V")
// kept: "1.000 V" reads "1 V", "0.250 V" reads "0.25 V". A text without trailing zeros stays.
void DUZ3TrimNumberText(char *text);
