#pragma once
// The BiSS plug-in's report columns (names and widths by mode and layout) and the label of a
// record (ConvertLabel): texts and colour slots by record kind, the position values whole from
// their three records.

#include "plugins/dec_biss/BissSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Biss {

// The report columns after "Clock" of the settings' mode and layout.
std::vector<std::string> ColumnNames(const PluginSettingsV2 &s);
// The plug-in's width table the host keeps the address of (ended by 0).
const int32_t *ColumnWidthTable();

// The position fields' widths in bits: the whole position, its single-turn and multi-turn parts.
int DataWidth(const cJxBiSSSettings &s);
int SingleTurnWidth(const cJxBiSSSettings &s);
int MultiTurnWidth(const cJxBiSSSettings &s);

// value as FwFormatValue64 writes it above 32 bits, else as FwFormatValue.
std::string FormatWide(uint64_t value, uint32_t radix, int bits);
// "BiSS-B" or "BiSS-C".
const char *ProtocolName(const cJxBiSSSettings &s);

} // namespace Biss

// Refills the width table from the settings.
void FillColumnWidths(const PluginSettingsV2 &settings);

// list: a count and that many codes from the record to label on. Writes the text and a palette
// index; 1 for a label, 0 for none.
int32_t ConvertLabel(const PluginSettingsV2 &settings, const int32_t *list, char *text, int32_t size, int32_t *colour);
