/*
 * Turns record codes into label text and picks the palette colour for each. UsbDataConv is the
 * entry point: it migrates the block's colours, sets the label style from ColourSlotOf, then
 * writes the text from FormatUsbRecord. Both lookups test exact codes before bit fields, because
 * several fixed codes also match the wider masks.
 */
#include "plugins/dec_usb/UsbLabels.h"

#include "plugins/dec_usb/UsbRecords.h"
#include "plugins/dec_usb/UsbRequests.h"
#include "plugins/dec_usb/UsbSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/usb/UsbPid.h"

#include <cstdio>

namespace Usb {

namespace {

// The digits of v after a leading marker that keeps the zeros: 4 (wide) or 2 (narrow) hex digits,
// 16 or 14 binary, 6 or 4 octal.
std::string valueText(uint32_t v, uint32_t radix, bool wide)
{
    char t[48];
    switch (radix) {
    case kRadixHex:
        // The added 0x10000 forces five digits, which keeps the zeros: 0x2A prints as 1002A, and
        // skipping one or three characters gives 002A or 2A.
        std::snprintf(t, sizeof t, "%X", (v & 0xFFFF) + 0x10000);
        return t + (wide ? 1 : 3);
    case kRadixDec:
        std::snprintf(t, sizeof t, "%d", int(v));
        return t;
    case kRadixOct:
        // 0x40000 is 1000000 in octal, so 0x2A prints as 1000052 and is cut to 000052 or 0052.
        std::snprintf(t, sizeof t, "%o", (v & 0xFFFF) + 0x40000);
        return t + (wide ? 1 : 3);
    case kRadixBin: {
        // Bits 16 to 0 make 17 characters, the first being the added 1; dropping one leaves 16
        // digits and dropping three leaves 14.
        const uint32_t x = (v & 0xFFFF) + 0x10000;
        std::string s;
        for (int b = 16; b >= 0; --b)
            s += ((x >> b) & 1) ? '1' : '0';
        return s.substr(wide ? 1 : 3);
    }
    case kRadixAscii:
        // Only the low byte is shown: 0x80 gives <80h>, while 0x1234 gives the name of character
        // 0x34.
        if (v & 0x80) {
            std::snprintf(t, sizeof t, "<%02Xh>", v & 0xFF);
            return t;
        }
        return DefaultCharNames()[v & 0x7F];
    default: return {};
    }
}

// Returns null for codes whose text depends on a value. SYNC and the LPM sub-PID lie within the
// PID range, so callers have to ask here before testing for a PID.
const char *fixedText(uint32_t code)
{
    using namespace UsbRec;
    switch (code) {
    case kLpmSubPid: return "SubPID:LPM";
    case kSync: return "SYNC";
    case kStuffError: return "Bit Stuffing Error";
    case kError: return "Error";
    case kEop: return "EOP";
    case kReset: return "Reset";
    case kIdle: return "Idle";
    case kUnknown: return "Unknown";
    default: break;
    }
    return nullptr;
}

} // namespace

std::string FormatUsbRecord(uint32_t flags, uint32_t code, uint32_t radix, bool shortLabels)
{
    using namespace UsbRec;
    if (const char *fixed = fixedText(code))
        return fixed;
    // A pattern without an entry, or one of the sync class, falls through to the default case
    // below and prints as a bare number; in hexadecimal, pattern 0x37 would give 0037.
    if ((code & 0xFFFFFF00u) == kPid) {
        if (const UsbPid::PidEntry *e = UsbPid::FromPattern(uint8_t(code)))
            if (e->pidClass != UsbPid::PidClass::kSync)
                return std::string("PID:") + e->name;
    }
    std::string label;
    bool wide = true, showValue = true;
    // The mask removes the kind and the check flag, so 0x20061234 and 0x61234 both print as
    // CRC16:1234.
    uint32_t value = code & 0xFFFF;
    if (UsbRequest::IsRequestRecord(code)) {
        label = UsbRequest::Label(code, &showValue, &wide);
        value = UsbRequest::ValueOf(code);
    } else {
        switch (KindOf(code)) {
        case kFrame: label = "Frame:"; break;
        case kAddress: label = "Address:"; wide = false; break;
        case kEndpoint: label = "Endpoint:"; wide = false; break;
        case kCrc5: label = "CRC5:"; wide = false; break;
        case kCrc16: label = "CRC16:"; break;
        case kData: label = "DATA:"; wide = false; break;
        case kLpmVariable: label = "Variable:"; break;
        default: value = code; break;
        }
    }
    // The Gray conversion needs the bare value; applied to the whole code it would mix kind bits
    // into the digits.
    if (flags & kCfgGray)
        value = BinaryToGray(value);
    // A record without a value keeps its label even with shortLabels set, as it would otherwise
    // have no text.
    if (!showValue)
        return label;
    return (shortLabels ? std::string() : label) + valueText(value, radix, wide);
}

int ColourSlotOf(uint32_t code)
{
    using namespace UsbRec;
    using namespace UsbRequest;
    if (code == kSync)
        return kSyncColour;
    if ((code & 0xFFFFFF00u) == kPid)
        return kPidColour;
    if (code == kEop)
        return kEopColour;
    // These codes have nearly all bits set and would pass the request tests below, so they must
    // leave here.
    if (code == kReset || code == kIdle || code == kUnknown)
        return -1;
    // The kind is tested before the request bits because a good CRC carries its flag in bit 28 or
    // 29, within the range the request records use for their kind.
    switch (KindOf(code)) {
    case kFrame:
    case kAddress:
    case kEndpoint:
    case kLpmVariable:
    case kData: return kFieldColour;
    case kCrc5:
    case kCrc16: return kCrcColour;
    default: break;
    }
    if (code & kDirection)
        return kDirColour;
    if (code & kType)
        return kTypeColour;
    if (code & kRecipient)
        return kRecipientColour;
    if (code & kRequest)
        return kRequestColour;
    if (code & kValue)
        return kValueColour;
    if (code & kIndex)
        return kIndexColour;
    if (code & kLength)
        return kLengthColour;
    if (code & kDescriptorByte)
        return kDescriptorColour;
    return -1;
}

int32_t UsbDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // The code is always one record, whatever the display flags say.
    const uint32_t code = uint32_t(value);
    // Migration has to come before ColourIndex reads the block, and it changes the caller's block.
    MigrateColours(cfg);
    const int slot = ColourSlotOf(code);
    if (slot >= 0)
        SetPaletteLabel(cfg, ColourIndex(cfg, slot));
    else
        cfg->dwLabelStyle = 0;
    PutLabel(text, size, FormatUsbRecord(cfg->dwFlags, code, cfg->dwRadix, cfg->dwFlags & kCfgValueOnly));
    // Idle returns 0 although its text has been written; other codes return 1.
    return code == UsbRec::kIdle ? 0 : 1;
}

} // namespace Usb
