#pragma once
// The labels of the UNI/O records (DataConv, and the report's cell texts): a text by the record
// kind, bytes in the display radix, the colour of the kind from the settings.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Unio {

// The text of one record code, and the palette index of its colour.
std::string LabelText(const _PLUGINCFG *cfg, uint32_t code, int *colour);
// DataConv: the label's text and colours; always 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace Unio
