#pragma once
// Labels and the report of the HID over SPI plug-in (the layer's DataConv, report and column
// bodies are in HidSpiReport.cpp).

#include "plugins/dec_hid_spi/HidSpiDecoder.h"

namespace hidspi {

// The module's one decoder.
HidSpiDecoder &Decoder();

extern const char *const kInputTypeNames[12];
extern const char *const kOutputTypeNames[8];
extern const char *const kCommandContentNames[4];

// The label of one record code; the colour index, or -1 for none.
int32_t LabelRecord(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size);

// The report pass over the store (n records) into the layer's writer.
void BuildReport(const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes, int32_t n);

} // namespace hidspi
