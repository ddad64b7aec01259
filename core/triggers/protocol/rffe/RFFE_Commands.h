#pragma once
// The RFFE command table the condition editor offers: one row per command type, with the code
// and mask the condition matches the command byte with, the editor entries the command uses and
// the widths their values are checked at.

#include <cstdint>

namespace jx::triggers::rffe {

// Entries of the condition editor, as bits of RffeCommand::entries.
enum RffeEntry : uint16_t
{
    kEntryAL = 1u << 0,
    kEntryAH = 1u << 1,
    kEntrySA = 1u << 2,
    kEntryD1 = 1u << 3, // D1 ... D8 follow
};
constexpr uint16_t DataEntries(int count)
{
    return uint16_t(((1u << count) - 1u) << 3);
}

struct RffeCommand
{
    const char *text;
    uint8_t code;
    uint8_t mask;
    uint16_t entries;
    uint8_t addressHighBits; // width the AH entry is checked at
};

constexpr int kRffeCommandCount = 15;
constexpr int kRegWrRow = 12;
constexpr int kRegRdRow = 13;
constexpr int kReg0WrRow = 14;

const RffeCommand &RffeCommandRow(int index); // index outside 0 ... 14: row 0
bool RffeEntryEnabled(int row, uint16_t entry);

} // namespace jx::triggers::rffe
