#pragma once
// The BSD report table over the open layer report.

#include "plugins/framework/export/ExportLayer.h"

void WriteBsdReport(const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes, int32_t n);
