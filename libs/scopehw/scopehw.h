// scopehw: the hardware back end of the four-channel oscilloscopes. It reaches the instruments
// only through the USB device manager libusbport.so, which it loads by name at run time (beside
// this library, else from the current folder), and takes their FPGA images from files of the
// image's name in the current folder or from the pack "ZD5TFwPack.bin" beside it.
//
// Inside: the manager binding with its per-device FPGA cache and transfer watchdog (cUSB3), the
// image pack reader, and the instrument back end ZD5T_HW: numbered parameters, register and FPGA
// images, calibration records and the trigger register fields. The hardware controller that the
// programs call is what the shared library will export; until it comes, the back end is the
// module scopehw_core, which its tests link.
#pragma once

#define SCOPEHW_API __attribute__((visibility("default")))
