#pragma once
// The texts of the ULPI records: waveform labels (DataConv) and the report's cells, which share
// the command and field texts. Values are formatted in the radix and with the display flags of
// the last decode (the block DataConv is given before any decode).

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Ulpi {

// Keeps the radix and display flags of a decode for the labels that follow it.
void RememberLastDecode(const _PLUGINCFG *cfg);

// A value of `bits` bits in the last decode's radix.
std::string Value(const _PLUGINCFG *cfg, uint32_t value, int bits);
// "REGW: 05(85h)", "PID: 01(41h)", "NOPID: (40h)": the TX CMD text of a command code.
std::string CommandText(const _PLUGINCFG *cfg, uint32_t code);
// The text of a USB-mode field record ("PID_IN: 6", "ADDR: 05", ... or the byte).
std::string FieldText(const _PLUGINCFG *cfg, uint32_t code, bool labelForm);

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Ulpi

using Ulpi::RememberLastDecode;
