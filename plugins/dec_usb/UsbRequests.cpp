/*
 * Turns the fields of a standard device request into 32-bit record codes and those codes back into
 * text. RequestCode must run first: the request number it hands out, or -1, decides which kind
 * ValueCode and IndexCode give to the next two fields. In those field codes the top byte tells the
 * meaning and the low 16 bits carry the value. The text functions need just a code, plus the value
 * for ReportValueText, and find the request through one constant table; no state is kept between
 * calls.
 */
#include "plugins/dec_usb/UsbRequests.h"

#include "common/usb/UsbStandardNames.h"

#include <cstdio>

namespace UsbRequest {

namespace {

struct RequestRow {
    uint8_t types[3];   // the bmRequestTypes it requires
    uint8_t typeCount;  // 0: any
    // The number sits in bits 8 to 15 and is never zero, which keeps recognised requests apart
    // from unrecognised ones, coded as 0x800000 plus bRequest in the low byte. It does not follow
    // bRequest: request 0 has 0x800500.
    uint32_t code;
    const char *report;
};

// The row index is bRequest itself: RequestCode looks rows up by it and Label gets it back by
// subtracting the table's start. Rows must therefore not be sorted or removed.
const RequestRow kRequests[13] = {
    {{0x80, 0x81, 0x82}, 3, 0x800500, "Get Status"},
    {{0x00, 0x01, 0x02}, 3, 0x800100, "Clear Feature"},
    {{0, 0, 0}, 0, 0x800C00, "Reserved"},
    {{0x00, 0x01, 0x02}, 3, 0x800900, "Set Feature"},
    {{0, 0, 0}, 0, 0x800D00, "Reserved"},
    {{0x00}, 1, 0x800600, "Set Address: "},
    {{0x80}, 1, 0x800300, "Get Descriptor: "},
    {{0x00}, 1, 0x800800, "Set Descriptor: "},
    {{0x80}, 1, 0x800200, "Get Configuration"},
    {{0x00}, 1, 0x800700, "Set Configuration: "},
    {{0x81}, 1, 0x800400, "Get Interface"},
    {{0x01}, 1, 0x800A00, "Set Interface"},
    {{0x82}, 1, 0x800B00, "Synch Frame"},
};

// Compares the whole code, so an unrecognised request such as 0x800006 finds no row.
const RequestRow *rowOfCode(uint32_t code)
{
    for (const RequestRow &r : kRequests)
        if (r.code == code)
            return &r;
    return nullptr;
}

// wIndex of requests whose recipient names what the index is: device (must be zero), interface or
// endpoint, by the request's three bmRequestTypes.
uint32_t indexByRecipient(uint8_t requestType, uint8_t deviceType, uint16_t index)
{
    // For Get Status deviceType is 0x80, so 0x81 with index 2 gives the interface code 0x12000002
    // and 0x82 the endpoint code 0x22000002. A device index other than zero gets the plain index
    // code.
    if (requestType == deviceType)
        return index == 0 ? 0x42000000u : kIndex + index;
    if (requestType == deviceType + 1)
        return 0x12000000u + index;
    if (requestType == deviceType + 2)
        return 0x22000000u + index;
    return kIndex + index;
}

// The digits are a minimum width: 5 gives "5" and 0x12 gives "12" when one digit is asked for.
std::string hex(uint32_t v, int digits)
{
    char t[16];
    std::snprintf(t, sizeof t, "%0*X", digits, v);
    return t;
}

} // namespace

// Type 0x80 with bRequest 6 gives 0x800300 and sets *request to 6. Type 0x00 with the same
// bRequest does not fit the row, so the result is 0x800006 and *request stays -1.
uint32_t RequestCode(uint8_t requestType, uint8_t bRequest, int *request)
{
    *request = -1;
    if (bRequest < 13) {
        const RequestRow &r = kRequests[bRequest];
        // The reserved rows list no types and so fit whatever bmRequestType comes.
        bool fits = r.typeCount == 0;
        for (int i = 0; i < r.typeCount; ++i)
            fits = fits || r.types[i] == requestType;
        if (fits) {
            *request = bRequest;
            return r.code;
        }
    }
    return kRequest + bRequest;
}

// A request of -1 matches no case and gets the plain wValue code, so fields of an unrecognised
// request are shown without interpretation.
uint32_t ValueCode(int request, uint8_t requestType, uint16_t value)
{
    switch (request) {
    case kClearFeature:
    case kSetFeature:
        if ((requestType & 0x1F) == 0 && value == 1)
            return 0x11000001u;
        if ((requestType & 0x1F) == 2 && value == 0)
            return 0x11000002u;
        return 0x11000000u + value;
    case kGetConfiguration:
    case kGetInterface:
    case kGetStatus:
    // These requests expect a wValue of zero, which has a code of its own; another value is shown
    // as a plain wValue.
    case kSynchFrame: return value == 0 ? 0x61000000u : kValue + value;
    case kGetDescriptor:
    case kSetDescriptor: return 0x21000000u + value;
    case kSetAddress: return 0x31000000u + value;
    case kSetConfiguration: return 0x41000000u + value;
    case kSetInterface: return 0x51000000u + value;
    default: return kValue + value;
    }
}

// Picks the code by what wIndex means for the request: an interface, an endpoint, a plain number,
// or a field expected to be zero.
uint32_t IndexCode(int request, uint8_t requestType, uint16_t index)
{
    switch (request) {
    case kClearFeature:
    case kSetFeature: return indexByRecipient(requestType, 0x00, index);
    case kGetStatus: return indexByRecipient(requestType, 0x80, index);
    case kGetInterface:
    case kSetInterface: return 0x12000000u + index;
    case kGetDescriptor:
    case kSetDescriptor: return 0x32000000u + index;
    case kGetConfiguration:
    case kSetAddress:
    case kSetConfiguration: return index == 0 ? 0x42000000u : kIndex + index;
    case kSynchFrame: return 0x22000000u + index;
    default: return kIndex + index;
    }
}

bool IsRequestRecord(uint32_t code)
{
    // Request records keep bits 16 to 19 clear and have at least one bit above them set. A line
    // record such as 0x10054 has bit 16 set and is refused.
    return (code & 0xF0000) == 0 && (code & 0xFFF00000u) != 0;
}

// The first three kinds each carry the whole bmRequestType in the low byte and differ in the bits
// read from it: 0xA1 gives direction 1, type 1 and recipient 1.
uint32_t ValueOf(uint32_t code)
{
    switch (code & 0xFFF00000u) {
    case kDirection: return (code >> 7) & 1;
    case kType: return (code >> 5) & 3;
    case kRecipient: return code & 0x1F;
    case kRequest:
    case kDescriptorByte: return code & 0xFF;
    default: return code & 0xFFFF;
    }
}

std::string Label(uint32_t code, bool *showValue, bool *wide)
{
    *showValue = true;
    *wide = false;
    const uint32_t b = code & 0xFF;
    if ((code & 0xFFF00000u) == kDirection)
        return (b & 0x80) ? "D to H:" : "H to D:";
    if ((code & 0xFFF00000u) == kType)
        return std::string(UsbStandardNames::RequestTypeName((b >> 5) & 3)) + ":";
    if ((code & 0xFFF00000u) == kRecipient)
        return std::string(UsbStandardNames::RecipientName(b & 0x1F)) + ":";
    if ((code & 0xFFF00000u) == kRequest) {
        if (const RequestRow *r = rowOfCode(code)) {
            *showValue = false;
            // The two reserved numbers have no name of their own.
            const char *name = UsbStandardNames::RequestName(int(r - kRequests));
            return name ? name : "RESERVED";
        }
        return "bRequest:";
    }
    if ((code & 0xFFF00000u) == kDescriptorByte)
        return "Descriptor:";
    *wide = true;
    const uint32_t v = code & 0xFFFF;
    // Codes whose exact value has a name are tested before the groups below, which look at the top
    // byte alone and would label 0x11000001 as a general feature selector.
    switch (code) {
    case 0x11000001u:
        *showValue = false;
        return "DEVICE_REMOTE_WAKEUP";
    case 0x11000002u:
        *showValue = false;
        return "ENDPOINT_HALT";
    case 0x61000000u:
    case 0x42000000u:
        *showValue = false;
        return "Zero";
    default: break;
    }
    switch (code & 0xFF000000u) {
    case kValue: return "wValue:";
    case 0x11000000u: return "Feature Selector:";
    case 0x21000000u: return "Descriptor Type and Descriptor Index:";
    case 0x31000000u: return "Device Address:";
    case 0x41000000u: return "Configuration Value:";
    case 0x51000000u: return "Alternate Setting:";
    case kIndex:
    case 0x22000000u:
    case 0x32000000u:
        if (v == 0) {
            *showValue = false;
            return "Zero";
        }
        return "";
    case 0x12000000u:
        if (v == 0) {
            *showValue = false;
            return "Zero";
        }
        return "Interface:";
    case kLength: return "wLength:";
    default: return "";
    }
}

std::string ReportText(uint32_t requestCode)
{
    const RequestRow *r = rowOfCode(requestCode);
    return r ? r->report : std::string();
}

std::string ReportValueText(uint32_t requestCode, uint16_t value)
{
    switch (requestCode) {
    case 0x800600:
    case 0x800700: return hex(value, 1) + "h";
    case 0x800300:
    // The high byte of wValue is the descriptor type and the low byte its index, so 0x0100 gives
    // DEVICE.
    case 0x800800: return DescriptorTypeName(uint8_t(value >> 8));
    default: return {};
    }
}

const char *DescriptorTypeName(uint8_t type)
{
    static const char *const names[9] = {"Unknown", "DEVICE", "CONFIGURATION", "STRING", "INTERFACE", "ENDPOINT",
                                         "DEVICE_QUALIFIER", "OTHER_SPEED_CONFIGURATION", "INTERFACE_POWER"};
    // Type 0 and the types from 9 up share the text "Unknown".
    return type < 9 ? names[type] : "Unknown";
}

} // namespace UsbRequest
