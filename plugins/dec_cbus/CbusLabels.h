#pragma once
// The CBUS records as names, label texts and colours (DataConv), shared with the report.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Cbus {

// The record's name ("SYNC", "MSC(10)", "READ_DEVCAP(", "Press Play(" ...); known is false for a
// kind without a name (its text is empty).
std::string RecordName(uint32_t code, bool *known = nullptr);
// A command or data kind (0x10D00000 to 0x2F000000, with the plain control character): its
// value follows its name.
bool IsValueKind(uint32_t code);
// The name, the data byte in the host's format (ASCII through `names`, DefaultCharNames when
// null) and ")" when the name opened one.
std::string ValueText(const _PLUGINCFG *cfg, uint32_t code, const char (*names)[8] = nullptr);

// DataConv of one code: 0 for Idle (no label), else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace Cbus
