#pragma once
// The PMBus command choice of the PMBus trigger's condition editor: "XXh" for any command, then
// one text per command code 00h-FFh, the command's name with its code ("PAGE (00h)").

namespace jx::triggers::pmbus {

constexpr int kPMBusCommandRows = 257;
extern const char *const kPMBusCommandNames[kPMBusCommandRows];

// Row p of the choice: any command for 0, code p - 1 otherwise.
constexpr int CommandOfRow(int row) { return row - 1; }
constexpr int RowOfCommand(int code) { return code + 1; }

} // namespace jx::triggers::pmbus
