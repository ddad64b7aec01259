#pragma once
// The HDMI SCDC registers (I2C address 54h) as the DDC interpreter names and explains them:
// a register's name by its offset and the text of a value, several lines separated by "\n".

#include <cstdint>
#include <string>

namespace jx::edid {

// The register's name; "Reserved" for an offset the register map does not hold.
const char *ScdcRegisterName(uint32_t offset);
// The value's explanation, one line per "\n"-ended part.
std::string ScdcValueText(uint32_t offset, uint8_t value);

} // namespace jx::edid
