#pragma once
// The AVSBus records as label texts and colours (DataConv), and the name tables the labels and
// the reports share.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace AVS {

const char *CommandName(uint32_t v);       // labels and the 1.x report
const char *CommandNameV20(uint32_t v);    // the 2.0 report
const char *GroupName(uint32_t v);         // 0 and 1 only
const char *SelectName(uint32_t v);        // 0 and 1 only
const char *DataTypeName(uint32_t v);      // labels and the 1.x report
const char *DataTypeNameV20(uint32_t v);   // the 2.0 report
const char *CommitModeName(uint32_t v);
const char *ResponseName(uint32_t v);

// DataConv of one code (or, with the host's record-list flag, of a counted list): 0 for the
// no-label kinds, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace AVS
