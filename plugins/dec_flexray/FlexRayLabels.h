#pragma once
// The FlexRay records as label texts and colours (DataConv), the field names and value formats
// the labels and the report share, and the channel names.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace FlexRay {

// "Unknown field" for a code without a name.
const char *FieldName(uint32_t code);
struct ValueFormat {
    int column; // report column
    int width;  // bits
    int radix;  // 0 hex, 1 decimal, -1 the capture's data format
};
// The value format of a code; false for a code without one.
bool ValueFormatOf(uint32_t code, ValueFormat *format);
// The value in a format, with the block's display flags.
std::string ValueText(const _PLUGINCFG *cfg, const ValueFormat &format, uint32_t value);
// The error text of an error-form code's plain code ("Header CRC Error "), or "".
const char *ErrorText(uint32_t code);

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t argument, char *text, int32_t size);
bool ChannelNameOf(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

} // namespace FlexRay
