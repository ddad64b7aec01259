#pragma once
// Labels and the report of the HID over I2C plug-in (the layer's DataConv, report and column
// bodies are in HidI2cReport.cpp).

#include "plugins/dec_hid_i2c/HidI2cDecoder.h"

namespace hidi2c {

// The module's one decoder (its output store feeds the labels and the report).
HidI2cDecoder &Decoder();

// The label of one output record (one code, or the three codes of one position); the colour
// index, or -1 for none.
int32_t LabelRecord(const PluginSettingsV2 &s, const CustomFormat &names, const int32_t *list, char *text,
                    int32_t size);

// The report pass over the output store (positions and codes, n codes) into the layer's writer.
void BuildReport(const PluginSettingsV2 &s, const CustomFormat &names, const int64_t *positions,
                 const uint32_t *codes, int32_t n);

} // namespace hidi2c
