#pragma once
// The SWIM and debug-module register descriptions the detailed report explains written and read
// values with: one row per register number 0-33, each a name and its bit fields.

#include <cstdint>

namespace Swim {

struct RegisterField {
    int access;            // 1: shown for ROTF only, 3: for ROTF and WOTF
    int firstByte, lastByte; // the data bytes the field spans
    int highBit, lowBit;   // counted from bit 0 of the last byte
    uint32_t minimum, maximum;
    const char *name;
    const char *const *texts; // value texts by field value (textCount of them), or none
    int textCount;
};

struct RegisterRow {
    const char *name;      // empty: no description
    const RegisterField *fields;
    int fieldCount;
};

constexpr int kRegisterCount = 34;
extern const RegisterRow kRegisters[kRegisterCount];

// The register the three address bytes select, or -1.
int RegisterOf(uint8_t extended, uint8_t high, uint8_t low);

} // namespace Swim
