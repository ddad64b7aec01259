#pragma once
// The PS/2 name tables the labels and the reports look codes up in: make and break codes of the
// scan code sets 1, 2 and 3 (several bytes packed first byte most significant: E0 12 E0 7C is
// 0xe012e07c), the keyboard and mouse commands, the mouse identifiers, sample rates, resolutions
// and typematic rates. Each table ends with a row whose code is kTableEnd.

#include <cstdint>
#include <string>

namespace Ps2 {

struct PS2NameRow {
    uint64_t code;
    const char *name;
};

constexpr uint64_t kTableEnd = 0x0fffffffffffffffull;

enum class NameTable {
    kSet1Make, kSet1Break, kSet2Make, kSet2Break, kSet3Make, kSet3Break,
    kKeyboardCommands, kMouseCommands, kMouseIds, kSampleRates, kResolutions, kTypematicRates,
};

// The table's rows up to and including its end row.
const PS2NameRow *Table(NameTable table);
// The name of the first row whose code is `value`; "Not in Table" and false when none is.
bool LookupName(NameTable table, uint64_t value, std::string *name);

} // namespace Ps2
