/*
 * Holds the command rows and the zero-ended field lists they point to, and finds the row for a
 * command byte. A caller gets a row number from CommandRow, turns it into an entry with CommandAt,
 * and walks one of its two lists, working out each field's repeats from the command's low bits.
 * All of it is constant static data, so references and list pointers stay valid.
 */
#include "plugins/dec_spmi/SpmiCommands.h"

namespace spmi {

namespace {

constexpr uint32_t BP = kFieldBusPark, ACK = kFieldAck;
// 0x10F is a data field with mask 0xF: command 0x03 gives 3 + 1 = 4 data bytes, each with its own
// parity. Entries with a zero low nibble occur once.
const uint32_t kErw10[] = {0x20, 0x10F, BP, 0};
// The 2.0 list of a write adds an acknowledge and a second bus park after the first.
const uint32_t kErw20[] = {0x20, 0x10F, BP, ACK, BP, 0};
const uint32_t kPark10[] = {BP, 0};
const uint32_t kPark20[] = {BP, ACK, BP, 0};
// Eight data bytes, each followed by a bus park.
const uint32_t kAuth[] = {0x200, BP, 0x400, BP, 0x200, BP, 0x400, BP, 0x200, BP, 0x400, BP, 0x200, BP, 0x400, BP, 0};
const uint32_t kMasterRead[] = {0x20, BP, 0x100, BP, 0};
const uint32_t kMasterWrite10[] = {0x20, 0x100, BP, 0};
const uint32_t kMasterWrite20[] = {0x20, 0x100, BP, ACK, BP, 0};
const uint32_t kReserved[] = {kFieldUndefined, 0};
const uint32_t kTransfer[] = {BP, kFieldTransfer, 0};
const uint32_t kDdb[] = {BP, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, BP, 0};
const uint32_t kErr[] = {0x20, BP, 0x10F, BP, 0};
const uint32_t kErwl10[] = {0x40, 0x80, 0x107, BP, 0};
const uint32_t kErwl20[] = {0x40, 0x80, 0x107, BP, ACK, BP, 0};
// Unlike the long write, a read has a bus park between address and data, where the sender changes.
const uint32_t kErrl[] = {0x40, 0x80, BP, 0x107, BP, 0};
const uint32_t kRw10[] = {0x100, BP, 0};
const uint32_t kRw20[] = {0x100, BP, ACK, BP, 0};
const uint32_t kRr[] = {BP, 0x100, BP, 0};

// The masks split the 256 byte values without overlap, so row order does not affect the match now;
// a new row that overlaps another would make it matter. The row count must stay equal to
// kCommandRows.
const SpmiCommand kTable[kCommandRows] = {
    {0x00, 0xF0, 1, 1, "Extended Register Write", "ERW", kErw10, kErw20},
    {0x10, 0xFF, 1, 0, "Reset", "RST", kPark10, kPark20},
    {0x11, 0xFF, 1, 0, "Sleep", "Sleep", kPark10, kPark20},
    {0x12, 0xFF, 1, 0, "Shutdown", "Shutdown", kPark10, kPark20},
    {0x13, 0xFF, 1, 0, "Wakeup", "Wakeup", kPark10, kPark20},
    {0x14, 0xFF, 1, 0, "Authenticate", "AuthN", kAuth, kAuth},
    {0x15, 0xFF, 3, 0, "Master Read", "MR", kMasterRead, kMasterRead},
    {0x16, 0xFF, 3, 0, "Master Write", "MW", kMasterWrite10, kMasterWrite20},
    {0x17, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x18, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x19, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x1A, 0xFF, 0, 0, "Transfer Bus Ownership", "TBO", kTransfer, kTransfer},
    {0x1B, 0xFF, 2, 0, "Device Descriptor Block Master Read", "DD Block Master Read", kDdb, kDdb},
    {0x1C, 0xFF, 1, 0, "Device Descriptor Block Slave Read", "DD Block Slave Read", kDdb, kDdb},
    {0x1D, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x1E, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x1F, 0xFF, 0, 0, "Reserved", "Resv.", kReserved, kReserved},
    {0x20, 0xF0, 1, 1, "Extended Register Read", "ERR", kErr, kErr},
    {0x30, 0xF8, 1, 1, "Extended Register Write Long", "ERWL", kErwl10, kErwl20},
    {0x38, 0xF8, 1, 1, "Extended Register Read Long", "ERRL", kErrl, kErrl},
    {0x40, 0xE0, 1, 2, "Register Write", "RW", kRw10, kRw20},
    {0x60, 0xE0, 1, 2, "Register Read", "RR", kRr, kRr},
    {0x80, 0x80, 1, 3, "Register 0 Write", "R0W", kPark10, kPark20},
};

} // namespace

// Masks are eight bits wide, so only the low byte counts. For 0x35, 0x35 & 0xF8 is 0x30, which
// selects row 18, the long write.
int CommandRow(uint32_t command)
{
    for (int r = 0; r < kCommandRows; ++r)
        if ((command & kTable[r].mask) == kTable[r].code)
            return r;
    return kCommandRows - 1;
}

// A row out of range yields row 0, so the reference is valid for every argument.
const SpmiCommand &CommandAt(int row) { return kTable[row < 0 || row >= kCommandRows ? 0 : row]; }

} // namespace spmi
