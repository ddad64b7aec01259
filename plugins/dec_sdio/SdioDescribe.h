#pragma once
// The explanation lines of the SD/SDIO Command report's "Adv. Report": the fields of a command's
// argument, one line each, handed to `line` in order.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sdio {

using DetailLine = std::function<void(const std::string &)>;

// b[0] holds argument bits 31:24, b[3] bits 7:0; app: the command follows CMD55.
void DescribeArgument(const _PLUGINCFG *cfg, const uint8_t b[4], int index, bool app, const DetailLine &line);

} // namespace sdio
