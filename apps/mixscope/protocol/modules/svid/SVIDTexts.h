#pragma once
// The SVID record texts: command names, the regulator generations with their VID tables, the
// register names, and the payload texts of the commands and register reads.

#include <QString>

#include <cstdint>

namespace SVIDTexts {

constexpr int kSpecCount = 20;

// A stored generation outside the list counts as the first one.
int ValidSpec(int32_t spec);
// The VID table kind of a generation (0 plain 5 mV, 1 doubled, 2 5 mV, 3 and 5 10 mV, 4 5 mV).
int VidTableKind(int32_t spec);
QString SpecSettingsText(int32_t spec);
QString SpecProtocolIdText(int32_t spec);

double VidToVolt(int code, int32_t spec);
// "%.03fV (%02Xh)" for kind 0, "%.02fV (%02Xh)" for the other kinds.
QString VidText(int code, int32_t spec);
// 12.50 -> 12.5, 48.00 -> 48; a text without a point is kept.
QString TrimZeros(const QString &text);

// The record-type name of a table index: acknowledge codes 0-3, " " for 4-7, command + 8.
QString RecordTypeName(int index);
// The name of command 00h-1Fh ("GetReg(07h)", "14h").
QString CommandName(int command);
// The register's name, or an empty text when the register is not in the table.
QString RegisterName(int address);
// "Fast/2" ... "Fast/16" by the highest of bits 3..0, with the divider it selects; empty
// (divider untouched) when none of them is set.
QString SlowDividerText(int value, int32_t *divider);
QString PowerStateName(int state, int32_t spec);
QString WorkingPointText(int payload);
QString CapabilityText(int value);
QString StatusText(int reg, int value);
QString VendorName(int value);

} // namespace SVIDTexts
