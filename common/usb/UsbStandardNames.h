#pragma once
// The names of the standard device requests and of the type and recipient fields of
// bmRequestType, as the USB definition spells them: one copy for the USB decoder plug-in and the
// protocol analyser's USB 1.1 module, which show them in their own frames.

namespace UsbStandardNames {

// "GET_STATUS" ... "SYNCH_FRAME" for bRequest 0 to 12; null for the two numbers the definition
// keeps reserved (2 and 4) and from 13 on.
const char *RequestName(int bRequest);
// Bits 6..5 of bmRequestType: "Standard", "Class", "Vendor", "Reserved".
const char *RequestTypeName(int type);
// Bits 4..0: "Device", "Interface", "Endpoint", "Other", and "Reserved" from 4 on.
const char *RecipientName(int recipient);

} // namespace UsbStandardNames
