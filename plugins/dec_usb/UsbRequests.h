#pragma once
// The standard device requests of SETUP data as records: bmRequestType split into direction,
// type and recipient, the request checked against the bmRequestType it requires, and wValue,
// wIndex and wLength by request. The label and report texts of those records.

#include <cstdint>
#include <string>

namespace UsbRequest {

// Record kinds (bits 20-31 of the code; the low bits carry the value).
constexpr uint32_t kDirection = 0x100000;
constexpr uint32_t kType = 0x200000;
constexpr uint32_t kRecipient = 0x400000;
constexpr uint32_t kRequest = 0x800000;
constexpr uint32_t kValue = 0x1000000;
constexpr uint32_t kIndex = 0x2000000;
constexpr uint32_t kLength = 0x4000000;
constexpr uint32_t kDescriptorByte = 0x8000000;

// bRequest numbers of the table.
enum : int { kGetStatus = 0, kClearFeature = 1, kSetFeature = 3, kSetAddress = 5, kGetDescriptor = 6,
             kSetDescriptor = 7, kGetConfiguration = 8, kSetConfiguration = 9, kGetInterface = 10,
             kSetInterface = 11, kSynchFrame = 12 };

// The request record of bRequest under bmRequestType; *request gets bRequest when it is
// recognised with its bmRequestType, else -1.
uint32_t RequestCode(uint8_t requestType, uint8_t bRequest, int *request);
uint32_t ValueCode(int request, uint8_t requestType, uint16_t value);
uint32_t IndexCode(int request, uint8_t requestType, uint16_t index);
inline uint32_t LengthCode(uint16_t length) { return kLength + length; }

// Whether a code is a request record, and the label of one ("GET_DESCRIPTOR", "wLength:" ...);
// *showValue says whether the value follows, *wide whether it is a 16-bit field.
bool IsRequestRecord(uint32_t code);
std::string Label(uint32_t code, bool *showValue, bool *wide);
uint32_t ValueOf(uint32_t code);

// The report's text of a request record, or empty for the records that give none; wValue is
// appended by the report where the request wants it.
std::string ReportText(uint32_t requestCode);
// The report's wValue text after the request's text ("5h", "DEVICE").
std::string ReportValueText(uint32_t requestCode, uint16_t value);
const char *DescriptorTypeName(uint8_t type);

} // namespace UsbRequest
