#pragma once
// The BiSS report: one line per data word of a frame in single-cycle mode, one line per control
// frame (or row of register bytes) in the register modes.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

void BuildBissReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n);
