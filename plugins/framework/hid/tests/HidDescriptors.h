#pragma once
// HID traffic contents the HID plug-in tests put on their buses: report descriptors of a touch
// screen, a mouse and a keyboard built item by item from the HID 1.11 short-item format, and a
// 30-byte HID descriptor in the HID over I2C layout.

#include <cstdint>
#include <vector>

namespace hidtest {

enum class Device { TouchScreen, Mouse, Keyboard };

// One short item: the prefix from tag, type (0 main, 1 global, 2 local) and the data's byte
// count (0, 1, 2 or 4), then the data little-endian.
void PutItem(std::vector<uint8_t> &out, uint8_t tag, uint8_t type, uint32_t data, int32_t bytes);

std::vector<uint8_t> ReportDescriptor(Device device);

// The HID descriptor (wHIDDescLength 30 ... wVersionID, reserved), little-endian words.
std::vector<uint8_t> HidDescriptor(uint16_t reportDescLength, uint16_t vendor = 0x04F3, uint16_t product = 0x2A1C);

} // namespace hidtest
