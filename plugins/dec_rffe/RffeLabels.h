#pragma once
// The label of one MIPI RFFE record (the decoder's part of DataConv) and the report pass.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace rffe {

class RffeDecoder;

// The label text of `code` into the host's buffer and its palette index (0-15).
void RffeLabel(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size, int32_t *colour);

// The report of the decoder's last decode through the layer's report writer (opened by the
// caller), with the data-generator file when the settings ask for it.
void RffeReport(RffeDecoder &decoder, const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes,
                int32_t n);

} // namespace rffe
