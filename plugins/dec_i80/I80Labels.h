#pragma once
// The label of one i8080 record: "Write: " or "Read: " and the bus word in the host's radix, in
// the Command or Data colour when the D/C line is used, else in the Write or Read colour.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace I80 {

// A bus word as labels and the report show it: the host's radix over the bus width.
std::string WordText(const _PLUGINCFG *cfg, uint32_t value);

// DataConv: 0 for an idle record, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace I80
