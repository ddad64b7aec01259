#pragma once
// The labels of the humidity and temperature sensor records (DataConv): humidity and temperature
// in their units, the checksum verdict, Start, Echo and End, each in the colour of its slot of
// settings word 0; errors in colour 14.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace HtSensor {

// 1 with the label's text and colours set; 0 for a stretch (no text, label width 0).
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

// The unit texts of the labels (UTF-8) and of the report, by unit 0-2; empty for another unit.
const char *LabelUnit(uint32_t unit);
const char *ReportUnit(uint32_t unit);

} // namespace HtSensor
