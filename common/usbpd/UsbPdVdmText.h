#pragma once
// The built-in text of the VDM definition file "USBPD_VDM.txt" (CR LF line ends, none after the
// last line), one copy for the USB PD decoder plug-in and the protocol analyser's USB PD module,
// which both write it when the user has no file of their own.

#include <cstddef>

extern const char kUsbPdVdmDefaultText[];
extern const size_t kUsbPdVdmDefaultTextSize;
