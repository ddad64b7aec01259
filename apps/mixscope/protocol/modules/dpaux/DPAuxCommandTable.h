#pragma once
// The AUX request and reply names: rows 0-7 the request commands (I2C-over-AUX by their
// command byte, then the two native commands), rows 8-11 the AUX reply names by reply code,
// rows 12-15 the I2C reply names by I2C reply code. The decoder, the filter and the statistics
// read the same rows.

#include <cstdint>

struct DPAuxCommandRow
{
    int32_t index;
    const char *name;
    uint32_t command;
    uint32_t mask;
};

extern const DPAuxCommandRow DPAuxCommandTable[16];

constexpr int kDPAuxRequestRows = 8;
constexpr int kDPAuxAuxReplyRow = 8;
constexpr int kDPAuxI2CReplyRow = 12;

// The AUX reply name of a reply code (0-3) and the I2C reply name of an I2C code (0-3).
inline const char *DPAuxAuxReplyName(uint32_t code) { return DPAuxCommandTable[kDPAuxAuxReplyRow + (code & 3)].name; }
inline const char *DPAuxI2CReplyName(uint32_t code) { return DPAuxCommandTable[kDPAuxI2CReplyRow + (code & 3)].name; }
