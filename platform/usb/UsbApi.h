// Export macro of the USB layer. The layer is one shared library so that every library and test
// of a process sees the same back end, device registry and clock.
#pragma once

#if defined(JXUSB_BUILD)
#define JXUSB_API __attribute__((visibility("default")))
#else
#define JXUSB_API
#endif
