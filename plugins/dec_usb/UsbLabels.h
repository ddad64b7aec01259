#pragma once
// The label texts and colours of the USB 1.1 records.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Usb {

// The text of one record: fixed texts ("PID:SETUP", "EOP"), or a field's label and its value in
// the radix (hexadecimal, decimal, octal, binary, ASCII); shortLabels leaves the label out.
// flags: the block's display flags (Gray code).
std::string FormatUsbRecord(uint32_t flags, uint32_t code, uint32_t radix, bool shortLabels);

// The palette colour slot (UsbSettings Colour) of a record, -1 for Idle, Unknown and Reset.
int ColourSlotOf(uint32_t code);

int32_t UsbDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Usb
