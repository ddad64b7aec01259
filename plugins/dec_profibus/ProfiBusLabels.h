#pragma once
// The labels of the PROFIBUS records (DataConv) and the byte texts the report shares with them:
// the field's name ("SD1 ", "LE ", "DA ", "SA ", "FC ", "DU ", "FCS ", "ED ") and the character
// in the display radix (ASCII shown as hexadecimal) in the field's colour; "Unknown" in colour
// 15. The prefix is shown whatever the display flags say; errors are not marked in a label.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace ProfiBus {

// 1 with the label's text and colours set; 0 for a gap record (nothing written).
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

// A character in the display radix, ASCII shown as hexadecimal.
std::string ByteText(const _PLUGINCFG *cfg, uint32_t byte);

} // namespace ProfiBus
