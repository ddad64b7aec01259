#pragma once
// The SPD5 hub's registers MR0 to MR52 as data: heading, fields (high bits first) and value names.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

namespace SMBus::Spd5 {

struct Field {
    int high, low;
    const char *name;
    const ValueName *values; // or null
};

struct Register {
    const char *heading;
    const Field *fields; // null for a register read as a whole byte
    int fieldCount;
};

constexpr int kRegisters = 53;
// Register n as its read table shows it.
const Register &RegisterAt(int n);

} // namespace SMBus::Spd5
