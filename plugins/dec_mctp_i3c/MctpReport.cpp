// The MCTP report: one group of lines per packet in 13 columns (the target address, the
// transport header fields, the message type, the body bytes 16 to a line, the PEC).
#include "plugins/dec_mctp_i3c/MctpAnalysis.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <cstdio>
#include <string>
#include <vector>

namespace mctp {

using namespace i3c;

namespace {

const char *const kColumns[13] = {"SlaveAddr", "HeaderVer", "DEID", "SEID", "SOM", "EOM", "PktSeq.",
                                  "TO", "MsgTag", "IC", "MsgType", "MsgBody", "PEC"};

const char *reportTypeName(uint32_t t)
{
    static const char *const names[10] = {"MCTP Control", "PLDM", "NC-SI", "Ethernet", "NVMe",
                                          "SPDM", "Secured-SPDM", "CXL FM API", "CXL Type3 CCI", "PCIe-MI"};
    // 0x0A to 0x7D, and values above 0x7F, fall through to Reserved.
    if (t <= 9)
        return names[t];
    if (t == 0x7E)
        return "Vendor PCI";
    if (t == 0x7F)
        return "Vendor IANA";
    return "Reserved";
}

std::string formatted(uint32_t v, uint32_t radix, int bits)
{
    char t[64] = {};
    // A negative result means the host could not format the value; it is then printed as hex, with
    // one digit for up to 4 bits and at least two for wider fields.
    if (FwFormatValue(v, radix, bits, t, sizeof t) < 0)
        std::snprintf(t, sizeof t, bits <= 4 ? "%X" : "%02X", v);
    return t;
}

// Caps per message: body bytes and field lines beyond these are left out of the report, while
// decoding of the entries goes on.
constexpr size_t kBodyBytes = 1088;
constexpr size_t kFieldLines = 64;

// The long name of the first entry with the value (the low byte compared), or none.
const char *valueLongName(const MctpValueName *table, uint32_t value)
{
    for (const MctpValueName *e = table; e && e->shortName; ++e)
        if (uint8_t(e->value) == uint8_t(value))
            return e->longName ? e->longName : e->shortName;
    return nullptr;
}

// A PLDM command is named by its type and code together.
const char *pldmCommandName(uint32_t type, uint32_t command)
{
    // The table key holds the command in the high byte and the type in the low one, so command
    // 0x11 of type 2 is looked up as 0x1102.
    for (const MctpValueName *e = kPldmCommandNames; e->shortName; ++e)
        if (e->value == (command << 8 | type))
            return e->longName ? e->longName : e->shortName;
    return "Unknown";
}

// A response takes its command's text when it has none of its own.
const char *ncsiPacketTypeText(uint32_t type)
{
    if (type == 0x7F)
        return nullptr;
    if (const char *t = valueLongName(kNcsiPacketTypeNames, type))
        return t;
    // With no entry of its own, 0x81 is looked up again as 0x01.
    return (type & 0x80) ? valueLongName(kNcsiPacketTypeNames, type & 0x7F) : nullptr;
}

// Whether the report breaks a message type down field by field.
bool showsFields(const PluginSettingsV2 &s, uint32_t type)
{
    // Types 7 and 8 are broken down whatever the settings say. The 0xFFFFFFFF that BuildReport
    // uses for "no type yet" reaches the final false.
    if (type == 7 || type == 8)
        return true;
    if (type <= 5)
        return mctp::kTypeFields[type].Get(&s) != 0;
    if (type == 0x7E)
        return mctp::kVendorPci.get(&s);
    if (type == 0x7F)
        return mctp::kVendorIana.get(&s);
    return false;
}

// One field of a message broken down: "index[bit]: name = value (text)".
std::string fieldLine(const MctpFieldRow &row, uint32_t code, uint32_t v, int index, uint32_t radix,
                      uint32_t &pldmType, uint32_t &pldmCommand)
{
    const int width = row.highBit - row.lowBit + 1;
    // Only the field's own bits are printed. The upper bytes of v can carry context, such as the
    // command beside a completion code, and the lookups below read them from v, not from b.
    const uint32_t b = v & ((1u << width) - 1) & 0xFF;
    char label[32];
    if (width == 1)
        std::snprintf(label, sizeof label, "%d[%d]", index, row.lowBit);
    else
        std::snprintf(label, sizeof label, "%d[%d-%d]", index, row.highBit, row.lowBit);
    const char *note = nullptr;
    // The PLDM type and command are kept through the references for later calls: a command needs
    // the type seen before it, and a completion code needs the command, so lines must be built in
    // record order.
    switch (code) {
    case 0x75: pldmType = b; break;
    case 0x76: pldmCommand = b; note = pldmCommandName(pldmType, b); break;
    case 0x77: note = PldmCompletionName(pldmCommand, v & 0xFF); break;
    case 0x9C: note = NcsiReasonName(v, true); break;
    case 0x65:
        // Two completion codes that only one command each gives.
        if ((v & 0xFF) == 0x80 && ((v >> 8) & 0xFF) == 4)
            note = "message type number not supported";
        else if ((v & 0xFF) == 0x80 && ((v >> 8) & 0xFF) == 9)
            note = "insufficient space in routing table";
        break;
    case 0x84: note = ncsiPacketTypeText(b); break;
    case 0x9A: note = (v & 0x8000) ? "OEM/Vendor Response" : valueLongName(kNcsiResponseNames, v); break;
    default: break;
    }
    const uint32_t low = code & 0xFF;
    // These two-byte codes arrive with the first byte lowest, so the bytes are swapped before the
    // lookup: v = 0x0051 is searched as 0x5100. Byte 1 of the record code, the message code,
    // selects between the two command tables.
    if (low == 0xCD || (low == 0xD0 && ((code >> 16) & 0xFF) == 1)) {
        const MctpValueName *table = low == 0xD0 ? kCxlReturnCodeNames
                                     : ((code >> 8) & 0x7F) == 0x07 ? kCxlFmApiCommandNames
                                                                    : kCxlCciCommandNames;
        if (const MctpValueName *e = FindWholeValue(table, (v & 0xFF) << 8 | ((v >> 8) & 0xFF)))
            note = e->longName ? e->longName : e->shortName;
    }
    // Codes with a lookup of their own stay out of the general table even when that lookup found
    // nothing; it compares only the low byte and could put a wrong name on a 16-bit code.
    if (!note && code != 0x76 && code != 0x77 && code != 0x9C && code != 0x84 && code != 0x9A && row.values)
        note = valueLongName(row.values, b);
    if (!note && row.values)
        note = ReservedRangeName(row.values, b);
    // Range names come last so that a listed name wins: an unlisted command from 21 to 239 is
    // Reserved, and from 240 up it is Transport Specific.
    if (!note && code == 0x64)
        note = b >= 240 ? "Transport Specific" : b >= 21 ? "Reserved" : nullptr;
    if (!note && code == 0x65)
        note = (v & 0xFF) >= 0x80 ? "COMMAND_SPECIFIC" : (v & 0xFF) >= 6 ? "Reserved" : nullptr;
    std::string line = std::string(label) + ": " + row.name + " = " + formatted(b, radix, width);
    if (note)
        line += std::string(" (") + note + ")";
    return line;
}

} // namespace

void cJxMCTPAnalysis::BuildReport()
{
    // UseSettings and a decode must come first; without settings or records nothing is written.
    if (!m_settings || m_mctpCodes.Count() == 0)
        return;
    const PluginSettingsV2 &s = *m_settings;
    m_mctpCodes.Finish();
    m_mctpPositions.Finish();
    for (int c = 0; c < 13; ++c)
        FwReportSetColumnName(c, kColumns[c]);
    for (int p = 0; p < 16; ++p)
        FwReportSetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    FwReportWriteHeader();
    const uint32_t radix = s.dwRadix;
    const auto slot = [&](int k) { return mctp::SlotColour(s, k); };
    const auto allColours = [&](int pair) { FwReportSetColumnsColor(0, 13, pair); };
    // Column 0 takes slot 0, columns 1 to 8 the header slot, and column 12 slot 7. Columns 9 to 11
    // stay neutral until the message type is known.
    const auto packetColours = [&]() {
        FwReportSetColumnColor(0, slot(0));
        FwReportSetColumnsColor(1, 8, slot(1));
        FwReportSetColumnsColor(9, 3, 7);
        FwReportSetColumnColor(12, slot(7));
    };
    const int64_t count = m_mctpCodes.Count();
    FwSetProgressRange(800, 1000, count > 0 ? count : 1);
    // State carried from entry to entry: a type entry sets the code that the following value
    // entries belong to. messageType is 0xFFFFFFFF while the packet has shown no type byte.
    uint32_t code = 0, lastCode = 0, requestBit = 0, messageType = 0xFFFFFFFFu;
    uint32_t pldmType = 0, pldmCommand = 0;
    int bodyIndex = 0;
    bool pending = false;
    std::vector<uint8_t> body;
    std::vector<std::string> fieldLines;
    uint32_t partial = 0;
    // pending means the current line holds text not yet written, so a flush with nothing pending
    // adds no empty line.
    const auto flush = [&]() {
        if (pending)
            FwReportFlushLine();
        pending = false;
    };
    for (int64_t i = 0; i < count; ++i) {
        // The stop flag is polled once per 1024 entries. A stop leaves the loop but still reaches
        // the last flush.
        if ((i & 1023) == 0) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(i);
        }
        const uint32_t entry = m_mctpCodes.Get(i);
        if (entry & kType) {
            lastCode = code;
            code = entry & kLow24;
            continue;
        }
        if (entry & kIndex) {
            // Printed indexes count from packet byte 6, the one after the message type byte, so a
            // stored index of 9 is shown as 3.
            bodyIndex = int(entry & kLow24) - 6;
            continue;
        }
        if (!(entry & kValue))
            continue;
        const uint32_t v = entry & kLow24, b = v & 0xFF;
        const int64_t position = m_mctpPositions.Get(i);
        switch (code) {
        case kEndpointAddress: {
            // A packet that ended without a PEC record still has its line open; it is written
            // before the new packet takes over the columns.
            flush();
            allColours(7);
            packetColours();
            FwReportSetClock(position);
            // Bit 0 is the read flag and the upper seven bits are the address: 0x11 gives address
            // 8 with (RD).
            const std::string text = formatted(b >> 1, radix, 7) + ((b & 1) ? "(RD)" : "(WR)");
            FwReportSetColumnText(0, text.c_str());
            pending = true;
            body.clear();
            messageType = 0xFFFFFFFFu;
            break;
        }
        case 66: case 67: case 68: case 69: case 70: case 71: case 72: case 73: {
            // Codes 66 to 73 fall on columns 1 to 8 through code - 65. The two endpoint ids are
            // printed as 8 bits, the other fields as 4, and the sequence number keeps only its low
            // two bits.
            std::string text = formatted(code == 71 ? (b & 3) : b, radix, (code == 67 || code == 68) ? 8 : 4);
            if (code == 66 && (b & 0xF) != 1)
                text += " (invalid!)";
            if ((code == 67 || code == 68) && b == 0)
                text += " (Null EID)";
            else if ((code == 67 || code == 68) && b <= 7)
                text += " (Reserved)";
            else if (code == 67 && b == 0xFF)
                text += " (Broadcast)";
            // An out-of-order record also carries the expected sequence number in bits 9 and 10.
            if (code == 71 && (v & kSequenceOutOfOrder)) {
                char extra[32];
                std::snprintf(extra, sizeof extra, " (OoS, exp %X)", (v >> 9) & 3);
                text += extra;
            }
            FwReportSetColumnText(int(code - 65), text.c_str());
            pending = true;
            break;
        }
        case 74: FwReportSetColumnText(9, formatted(b, radix, 4).c_str()); break;
        case 75: {
            messageType = b;
            const std::string text = std::string(reportTypeName(b)) + "(" + formatted(b, radix, 8) + ")";
            FwReportSetColumnText(10, text.c_str());
            // Types 0 to 8 use colour slots 2 to 10; all later types share slot 7.
            FwReportSetColumnsColor(9, 3, b <= 8 ? slot(int(b) + 2) : slot(7));
            // The type byte starts a new message, so bytes and field lines gathered before it are
            // dropped.
            body.clear();
            fieldLines.clear();
            break;
        }
        case kIbiByte: {
            const std::string text = "IBI(" + formatted(b, radix, 8) + ")";
            FwReportSetColumnText(10, text.c_str());
            FwReportSetColumnsColor(9, 3, 2);
            // An IBI byte gets a line of its own; pending is set so that flush writes it, and the
            // colours are reset only after that.
            pending = true;
            flush();
            allColours(7);
            break;
        }
        case kPecMatch:
        case kPecMismatch: {
            // The body 16 bytes a line; the last group stays on the line with the PEC.
            size_t at = 0;
            // A body of 40 bytes makes groups of 16, 16 and 8: the first two are flushed here and
            // the 8 wait for the PEC text. An empty body leaves column 11 alone.
            while (at < body.size()) {
                std::string line;
                const size_t end = std::min(body.size(), at + 16);
                for (size_t k = at; k < end; ++k) {
                    char t[4];
                    std::snprintf(t, sizeof t, k == at ? "%02X" : " %02X", body[k]);
                    line += t;
                }
                FwReportSetColumnText(11, line.c_str());
                at = end;
                if (at < body.size())
                    FwReportFlushLine();
            }
            // A mismatch record packs two bytes: the PEC shown first in bits 8 to 15 and the
            // expected one in the low byte.
            std::string text = formatted(code == kPecMatch ? b : (v >> 8) & 0xFF, radix, 8);
            if (code == kPecMismatch)
                text += "(expect:" + formatted(b, radix, 8) + ")";
            FwReportSetColumnText(12, text.c_str());
            FwReportSetColumnColor(12, code == kPecMatch ? 11 : 14);
            pending = true;
            // The packet's line must go out before the field lines, which reuse column 11.
            flush();
            // The fields of a message type broken down, a line each.
            for (const std::string &line : fieldLines) {
                FwReportSetColumnText(11, line.c_str());
                FwReportFlushLine();
            }
            fieldLines.clear();
            // The user's OEM fields of a vendor-defined message, one more line.
            std::vector<uint32_t> bodySlots(body.begin(), body.end());
            // OverlayText takes one body byte per 32-bit slot, hence the widened copy. Empty text
            // adds no line.
            const std::string overlay = m_oem.OverlayText(messageType, bodySlots.data(), int(bodySlots.size()));
            if (!overlay.empty()) {
                FwReportSetColumnText(11, overlay.c_str());
                FwReportFlushLine();
            }
            body.clear();
            allColours(7);
            break;
        }
        default:
            // Code 97 directly after 96 means the request bit was stored on an earlier pass, so
            // the plain type name in column 10 can be replaced by one that tells request from
            // response. Codes 112 and 113 do the same for PLDM.
            if (code == 97 && lastCode == 96)
                FwReportSetColumnText(10, requestBit ? "MCTP Control(0)-Request" : "MCTP Control(0)-Response");
            if (code == 113 && lastCode == 112)
                FwReportSetColumnText(10, requestBit ? "PLDM(1)-Request" : "PLDM(1)-Response");
            if (code == 96 || code == 112)
                requestBit = b;
            if (code == 76 || code == kRawByte) {
                if (body.size() < kBodyBytes)
                    body.push_back(uint8_t(b));
            } else if (code >= 96) {
                // A code without a table row adds neither a body byte nor a field line.
                if (const MctpFieldRow *row = FindRowById(code)) {
                    // Bit fields of one byte come back together into the byte.
                    if (row->highBit == 7)
                        partial = 0;
                    const uint32_t width = uint32_t(row->highBit - row->lowBit + 1);
                    // Rows must come from the high bits down: a field at bits 7-5 with value 2
                    // gives 0x40, then bits 4-0 with value 3 make 0x43, which is stored once bit 0
                    // is reached.
                    partial |= (b & ((1u << width) - 1)) << row->lowBit;
                    if (row->lowBit == 0 && body.size() < kBodyBytes)
                        body.push_back(uint8_t(partial));
                    // fieldLine also records the PLDM type and command, so these are updated only
                    // while the message type is being broken down and the cap isn't reached.
                    if (showsFields(s, messageType) && fieldLines.size() < kFieldLines)
                        fieldLines.push_back(fieldLine(*row, code, v, bodyIndex, radix, pldmType, pldmCommand));
                }
            }
            break;
        }
    }
    // Writes the line of a last packet that had no PEC record, or one cut short by a stop.
    flush();
}

} // namespace mctp
