#include "plugins/dec_hid_i2c/HidI2cReport.h"

#include "plugins/framework/hid/HidTables.h"

#include <cstdio>
#include <cstring>

namespace hidi2c {

int32_t LabelRecord(const PluginSettingsV2 &s, const CustomFormat &names, const int32_t *list, char *text,
                    int32_t size)
{
    text[0] = 0;
    const int32_t n = list[0];
    if (n < 1 || size <= 0)
        return -1;
    const uint32_t first = uint32_t(list[1]);
    uint32_t byte = first & 0xFF;
    int32_t display = int32_t((first >> 8) & 0x3FF);
    if (n >= 3) {
        display = int32_t(uint32_t(list[2]) >> 8);
        byte = uint32_t(list[3]) & 0xFF;
    }
    const size_t room = size_t(size);
    switch (KindOf(first)) {
    case kBusIdle: std::snprintf(text, room, "Idle"); return 15;
    case kBusStart:
        std::snprintf(text, room, (first & 0xFF) ? "Sr" : "S");
        return SlotColour(s, (first & 0xFF) ? kSlotRestart : kSlotStart);
    case kBusAddress7: std::snprintf(text, room, "Addr(7b):%02X", first & 0xFF); return SlotColour(s, kSlotAddress);
    case kBusAddress8: std::snprintf(text, room, "Addr(8b):%02X", first & 0xFF); return SlotColour(s, kSlotAddress);
    case kBus10First:
        std::snprintf(text, room, "11110 + Addr(10b):%u%u", (first >> 1) & 1, first & 1);
        return SlotColour(s, kSlotAddress);
    case kBus10Second: std::snprintf(text, room, "%02X", first & 0xFF); return SlotColour(s, kSlotAddress);
    case kBusReadWrite:
        std::snprintf(text, room, (first & 1) ? "Rd" : "Wr");
        return SlotColour(s, (first & 1) ? kSlotRead : kSlotWrite);
    case kBusAddressAck:
    case kBusAck: std::snprintf(text, room, (first & 1) ? "N" : "A"); return (first & 1) ? 14 : 10;
    case kBusStop: std::snprintf(text, room, "P"); return SlotColour(s, kSlotStop);
    case kBusWrite:
    case kBusRead: {
        const int32_t name = FieldNameOf(first);
        const bool variable = name >= 0 && size_t(name) < names.Names().size() && names.Names()[size_t(name)].variable;
        if (variable)
            std::snprintf(text, room, "%s_%d:%02X", names.NameText(name), display, byte);
        else
            std::snprintf(text, room, "%s:%02X", names.NameText(name), byte);
        return SlotColour(s, KindOf(first) == kBusWrite ? kSlotWrite : kSlotRead);
    }
    case kBusHidDesc: {
        if (display > 31)
            return -1;
        char value[40] = {};
        FwFormatValue(byte, s.dwRadix, 8, value, sizeof value);
        std::snprintf(text, room, hid::HidDescFieldTable[display / 2].label, value);
        return SlotColour(s, kSlotWrite);
    }
    case kBusReportDesc:
        std::snprintf(text, room, display < 2 ? "Report Desc Addr:%02X" : "Report Desc:%02X", byte);
        return SlotColour(s, kSlotRead);
    default: return -1;
    }
}

} // namespace hidi2c

int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    *colour = hidi2c::LabelRecord(*settings, hidi2c::Decoder().Format(), list, text, size);
    return 1;
}

bool DecoderReportColumns(PluginSettingsV2 *settings, char *text)
{
    static const char *const kAddress[3] = {"Address(7b)", "Address(8b)", "Address(10b)"};
    std::sprintf(text, "Status,%s,Field,Information", kAddress[int(hidi2c::AddressModeOf(*settings))]);
    return true;
}

void DecoderReport(PluginSettingsV2 *, const int64_t *, const uint32_t *, int32_t) {}
