#pragma once
// The label of one MDDI record: "name (value)" in the host's radix with the value's width, in the
// colour of its kind; the host hands the record as a code group (count, code word, value word).

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Mddi {

// A record's value as labels and the report show it: the host's radix (ASCII shown as
// hexadecimal), over the record's width.
std::string ValueText(const _PLUGINCFG *cfg, uint32_t value, int width);

// DataConv: 0 for an Idle record, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Mddi
