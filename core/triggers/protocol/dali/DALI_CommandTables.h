#pragma once
// The DALI command names the condition editor offers: the frame types, the address kinds and
// five command-name tables (control gear commands and special commands; control device
// special, instance and device commands). Constant data; only the DALI condition editor reads it.

#include <QString>
#include <QStringList>

namespace jx::triggers::dali {

// "102", "103".
QStringList DALI_FrameTypes();
// "Short Address", "Group Address", "Broadcast", "Response", "Special Command"; the part 103
// list has no "Response".
QStringList DALI_AddressKinds(bool part103);

enum DaliCommandTable
{
    DALI_102Commands,         // 256 rows, the opcode of a control-gear forward frame
    DALI_102SpecialCommands,  // 48 rows, row k the address byte 0x81 + 2 k
    DALI_103SpecialCommands,  // 256 codes, the second byte after address byte 0xC1
    DALI_103InstanceCommands, // 147 codes, the opcode of a frame to an instance
    DALI_103DeviceCommands,   // 73 codes, the opcode after instance byte 0xFE
};

// Rows the table holds.
int DaliTableRows(DaliCommandTable table);
// The number a row shows: the row itself, but 0 and 256-287 for the control-gear special
// commands.
int DaliRowNumber(DaliCommandTable table, int row);
// A row's name; empty for a row without a name or past the table's end.
QString DaliRowName(DaliCommandTable table, int row);
// "%1_%2": the row's number and name, so an unnamed row gives the number and "_".
QString DaliListItem(DaliCommandTable table, int row);

} // namespace jx::triggers::dali
