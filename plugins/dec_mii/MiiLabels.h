#pragma once
// The labels of the MII decoder's records and the Ethernet type names its report shows.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Mii {

// The name of an EtherType, null when it has none.
const char *EtherTypeName(uint32_t type);
// DataConv: one code, or with the record-list flag a count and the codes of one position.
int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Mii
