#include "plugins/dec_hid_spi/HidSpiReport.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/hid/HidTables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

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

namespace {

enum Column : int32_t { kStatus = 0, kField = 1, kRawData = 2, kDetail = 3, kInformation = 4 };
constexpr int32_t kColumns = 5;
constexpr int32_t kPairBlackOnWhite = 4, kPairWhiteOnRed = 5;

// A byte as "%02X" prints it, without a format call: most lines show one.
void hex2(char *out, uint32_t byte)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out[0] = kDigits[byte >> 4 & 15];
    out[1] = kDigits[byte & 15];
    out[2] = 0;
}

const char *const kHeaderFields[4] = {"Header_0", "Header_1", "Header_2", "Header_3"};

class ReportPass
{
public:
    void Record(uint32_t code, int64_t pos)
    {
        if (code < kRead)
            return;
        const bool read = IsRead(code);
        const uint32_t byte = code & 0xFF, index = IndexOf(code);
        // Texts of literals or of the two buffers: a line costs no string building beyond its
        // formatted fields.
        const char *status = "", *field = "", *detail = "";
        char raw[16] = {}, formatted[96], header[16];
        hex2(raw, byte);
        switch (KindOf(code)) {
        case kOpcode:
            colour(read ? 0 : 1);
            field = "Opcode";
            detail = byte == kOutputReport ? "Write" : byte == kReadApproval ? "Read" : "";
            if (!read)
                status = "Output Report";
            else
                status = index == 0 ? "Read Approval_0" : index == 1 ? "Read Approval_1" : "Input Report Body";
            break;
        case kAddress: field = "Address"; std::snprintf(raw, sizeof raw, "%06X", code & 0xFFFFFF); break;
        case kPlaceholder:
            field = "Placeholder Bytes";
            if (byte != 0xFF)
                std::snprintf(raw, sizeof raw, "%02X (Error)", byte);
            break;
        case kHeader:
            if (index < 4) {
                field = kHeaderFields[index];
            } else {
                std::snprintf(header, sizeof header, "Header_%u", index);
                field = header;
            }
            if (index == 0) {
                status = "Input Report Header";
                std::snprintf(formatted, sizeof formatted, "[3:0]Version:%u", byte & 0xF);
                detail = formatted;
            } else if (index == 1) {
                detail = (byte >> 6) & 1 ? "[14]Last Fragment Flag:1" : "[14]Last Fragment Flag:0";
                m_headerHigh = byte;
            } else if (index == 2) {
                const uint32_t length = (m_headerHigh & 0x3F) << 8 | byte;
                std::snprintf(formatted, sizeof formatted, "[13:0]Input Report Length:%u(%04X)", length, length);
                detail = formatted;
            } else if (index == 3) {
                detail = byte == 0x5A ? "[7:0]Sync Constant" : "[7:0]Sync Constant (Error)";
            }
            break;
        case kType:
            field = "Type";
            if (read && byte < 12) {
                status = "Input Report Body";
                detail = kInputTypeNames[byte];
            } else if (!read && byte < 8) {
                detail = kOutputTypeNames[byte];
            }
            m_walk.Reset();
            break;
        case kLength:
            field = "Len";
            std::snprintf(raw, sizeof raw, "%04X", code & 0xFFFF);
            std::snprintf(formatted, sizeof formatted, "%u(Decimal)", code & 0xFFFF);
            detail = formatted;
            break;
        case kContentId: field = "ID"; break;
        case kCommandOpcode:
            field = "CMD";
            if (byte < 4)
                detail = kCommandContentNames[byte];
            break;
        case kContent: field = "Content"; break;
        case kCommandContent: field = "CMD Content"; break;
        case kPadding: field = "Padding"; break;
        case kHidDescContent: hidDescByte(byte, index, pos); return;
        case kReportDescContent: reportDescByte(byte, pos); return;
        default: return; // raw bytes
        }
        line(pos, status, field, raw, detail, "");
    }

private:
    void colour(int32_t pair) { FwReportSetColumnsColor(0, kColumns, pair); }

    void line(int64_t clock, const char *status, const char *field, const char *raw, const char *detail,
              const char *information)
    {
        FwReportSetClock(clock);
        FwReportSetColumnText(kStatus, status);
        FwReportSetColumnText(kField, field);
        FwReportSetColumnText(kRawData, raw);
        FwReportSetColumnText(kDetail, detail);
        FwReportSetColumnText(kInformation, information);
        FwReportFlushLine();
    }

    void hidDescByte(uint32_t byte, uint32_t index, int64_t pos)
    {
        if (index > 31)
            return;
        if ((index & 1) == 0) {
            m_descLow = byte;
            m_descAt = pos;
            return;
        }
        char rawText[8], label[64], info[64];
        std::snprintf(rawText, sizeof rawText, "%02X%02X", byte, m_descLow);
        hid::FormatHidDescField(int32_t((index + 1) / 2), rawText, m_descLow | byte << 8, label, sizeof label, info,
                                sizeof info);
        colour(3);
        line(m_descAt, "", "", rawText, label, info);
    }

    void reportDescByte(uint32_t byte, int64_t pos)
    {
        hid::HidItemDone item;
        if (!hid::WalkReportDescByte(m_walk, uint8_t(byte), pos, &item))
            return;
        colour(2);
        std::string raw = item.length == 1 ? std::string(item.prefixText)
                                           : std::string(item.prefixText) + "/" + item.dataText;
        std::string detail = item.unknown ? std::string()
                             : item.length == 1 ? std::string(item.name)
                                                : std::string(item.name) + "(" + item.valueText + ")";
        line(item.position, "", "", raw.c_str(), detail.c_str(), "Report Descriptor");
    }

    uint32_t m_headerHigh = 0;
    uint32_t m_descLow = 0;
    int64_t m_descAt = 0;
    hid::ReportDescWalk m_walk;
};

ReportHandle &keptReport()
{
    static ReportHandle handle;
    return handle;
}

} // namespace

void BuildReport(const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    keptReport().reset();
    if (!FwReportOpen(n, true))
        return;
    static const char *const kTitles[kColumns] = {"Status", "Field", "Raw Data", "Detail", "Information"};
    for (int32_t column = 0; column < kColumns; ++column)
        FwReportSetColumnName(column, kTitles[column]);
    for (int32_t pair = 0; pair < 4; ++pair) {
        const int32_t c = SlotColour(s, pair);
        FwReportSetColorPair(pair, CColorPicker::GetTextColor(c), CColorPicker::GetColor(c));
    }
    FwReportSetColorPair(kPairBlackOnWhite, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(kPairWhiteOnRed, 0xFFFFFF, 0x0000FF);
    FwReportWriteHeader();
    FwSetProgressRange(750, 1000, std::max(n, 1));
    ReportPass pass;
    // The stop word and the progress once every 64 records, and the progress at the end.
    int32_t i = 0;
    for (; i < n; ++i) {
        if ((i & 63) == 0) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
        }
        pass.Record(codes[i], positions[i]);
    }
    if (i == n && n > 0)
        FwUpdateProgress(n - 1);
    keptReport() = FwReportFinish();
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

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    hidspi::BuildReport(*settings, positions, codes, n);
}
