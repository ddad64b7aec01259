// jxusb: the USB layer of the suite.
//
// One shared library, so that every library and test of a process sees the same back end,
// simulated-device registry and clock. It lists devices by device-interface GUID or vendor/product
// id, opens them, and carries vendor control requests, bulk transfers with time-outs, port reset
// and bus speed, with arrival/removal notification. Two back ends: libusb-1.0 for real instruments
// (the default) and the registry of simulated instruments that tests and runs without hardware
// plug in (the sim/ models).
//
// The interface is C++ and internal to the suite: its classes cross only between libraries and
// programs built together from this tree, with one compiler and one C++ library, and make no
// promise to anything built elsewhere. Exported are exactly the classes and functions marked
// JXUSB_API in the headers below; everything else, the C++ library's template instances included,
// stays inside, so that the library can be unloaded.
#pragma once

#include "platform/usb/UsbApi.h"

#include "platform/usb/UsbDevice.h"     // Device: one opened device, its requests and transfers
#include "platform/usb/UsbBackend.h"    // Backend, filters and the process-wide back end
#include "platform/usb/SimRegistry.h"   // SimDevice, SimRegistry: the simulated back end
#include "platform/usb/UsbClock.h"      // Clock: the time seam of every wait around USB traffic
#include "platform/usb/HostMessages.h"  // messages for the host to show
