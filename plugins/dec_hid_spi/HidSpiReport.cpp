#include "plugins/dec_hid_spi/HidSpiReport.h"

#include "plugins/framework/hid/HidTables.h"

#include <cstdio>
#include <cstring>

namespace hidspi {

const char *const kInputTypeNames[12] = {
    "Reserved", "Data", "Reset response", "Command response", "Get feature response", "Device Descriptor",
    "Report descriptor", "Set feature response", "Set output report response", "Get input report response", "", "",
};
const char *const kOutputTypeNames[8] = {
    "Reserved", "Request for device descriptor", "Request for report descriptor", "HID SET_FEATURE content",
    "HID GET_FEATURE content.", " HID OUTPUT_REPORT content", "Request for input report", "Command content",
};
const char *const kCommandContentNames[4] = {"Reserved", "Set Power ON", "Set Power Sleep", "Set Power OFF"};

int32_t LabelRecord(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size)
{
    if (size <= 0)
        return -1;
    text[0] = 0;
    const size_t room = size_t(size);
    if (code < kRead) {
        std::snprintf(text, room, "Idle");
        return 15;
    }
    const bool read = IsRead(code);
    const uint32_t byte = code & 0xFF, index = IndexOf(code);
    int32_t colour = SlotColour(s, read ? kSlotInput : kSlotOutput);
    switch (KindOf(code)) {
    case kCommandOpcode:
        std::snprintf(text, room, byte == 1 ? "CMD:Set Power(%02X)" : "CMD:Reserved(%02X)", byte);
        break;
    case kPadding: std::snprintf(text, room, "PADDING:%02X", byte); break;
    case kContentId: std::snprintf(text, room, "ID:%02X", byte); break;
    case kLength: std::snprintf(text, room, "Len:%u", code & 0xFFFF); break;
    case kType:
        if (read ? byte < 12 : byte < 8)
            std::snprintf(text, room, "Type:%s(%02X)", read ? kInputTypeNames[byte] : kOutputTypeNames[byte], byte);
        else
            std::snprintf(text, room, "Type:Reserved(%02X)", byte);
        break;
    case kPlaceholder: std::snprintf(text, room, "PB:%02X", byte); break;
    case kAddress: std::snprintf(text, room, "ADDR:%06X", code & 0xFFFFFF); break;
    case kOpcode: std::snprintf(text, room, "OP:%02X", byte); break;
    case kHeader: std::snprintf(text, room, "Header:%02X", byte); break;
    case kContent: std::snprintf(text, room, "C_%u:%02X", index, byte); break;
    case kHidDescContent: {
        const uint32_t row = index / 2 + 1;
        if (row >= uint32_t(hid::kHidDescFieldRows))
            return -1;
        char value[40] = {};
        FwFormatValue(byte, s.dwRadix, 8, value, sizeof value);
        std::snprintf(text, room, hid::HidDescFieldTable[row].label, value);
        colour = SlotColour(s, kSlotHidDesc);
        break;
    }
    case kReportDescContent:
        std::snprintf(text, room, "Report Desc:%02X", byte);
        colour = SlotColour(s, kSlotReportDesc);
        break;
    case kCommandContent:
        if (byte < 4)
            std::snprintf(text, room, "%s(%02X)", kCommandContentNames[byte], byte);
        else
            std::snprintf(text, room, "CMD Content:%02X", byte);
        break;
    default: std::snprintf(text, room, "Idle"); return 15;
    }
    return colour;
}

} // namespace hidspi

int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    *colour = list[0] >= 1 ? hidspi::LabelRecord(*settings, uint32_t(list[1]), text, size) : -1;
    return 1;
}

bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "Status,Field,Raw Data,Detail,Information");
    return true;
}

void DecoderReport(PluginSettingsV2 *, const int64_t *, const uint32_t *, int32_t) {}
