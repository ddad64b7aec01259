// Export macro of the USB layer: marks what libjxusb exports, and only that; the build makes the
// library's version script from the declarations that jxusb.h reaches.
#pragma once

#define JXUSB_API __attribute__((visibility("default")))
