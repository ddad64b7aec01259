#pragma once
// The MIPI RFFE vocabulary: command names by kind, the built-in slave names, the register map
// with its value decoders.

#include <cstdint>
#include <string>

namespace rffe {

// Short (label) and long (report) command names of a command kind; "Unknown" for any other.
const char *CommandShortName(uint32_t kind);
const char *CommandLongName(uint32_t kind);
// The built-in name of slave address 0-15.
const char *BuiltInSlaveName(uint32_t sa);
// The register map name of register 0-63 (null above).
const char *RegisterName(uint32_t reg);
// The value text of a register with a value decoder (43, 45-63); false for the others.
bool RegisterValueText(uint32_t reg, uint32_t byte, std::string *text);
// The power-mode text of PM_TRIG bits 7-6.
const char *PowerModeName(uint32_t mode);

// The data-generator command index and name of a kind; false for kinds without one.
bool PdtCommand(uint32_t kind, int *code, const char **name);

} // namespace rffe
