/*
 * Turns the decoder's records into text: a label for a single record and a report table for a
 * whole capture. LabelRecord works from one record alone, whereas the report needs memory between
 * records, which ReportPass keeps while it collects addresses, words, descriptor items and runs of
 * data into lines. BuildReport feeds it the records in order and must call Finish, or the last
 * collected bytes would be lost. Both take field names from the decoder's table, so the codes and
 * the table must come from the same decode.
 */
#include "plugins/dec_hid_i2c/HidI2cReport.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/hid/HidTables.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace hidi2c {

namespace {

// Sixteen entries, one for each value of the 4-bit opcode, so the masked index cannot run past the
// end.
const char *const kOpcodeNames[16] = {"RESERVED", "RESET", "GET_REPORT", "SET_REPORT", "GET_IDLE", "SET_IDLE",
                                      "GET_PROTOCOL", "SET_PROTOCOL", "SET_POWER", "RESERVED", "RESERVED",
                                      "RESERVED", "RESERVED", "RESERVED", "RESERVED", "RESERVED"};
const char *const kReportTypeNames[4] = {"Reserved", "Input", "Output", "Feature"};

enum Column : int32_t { kStatus = 0, kAddressColumn = 1, kField = 2, kInformation = 3 };
// These follow pairs 0 to 5, which BuildReport fills from the colour slots.
constexpr int32_t kPairBlackOnWhite = 6, kPairWhiteOnRed = 7;

// A byte as "%02X" prints it, appended without a format call: most texts are runs of them.
void appendHex2(std::string &out, uint32_t v)
{
    // Only the low eight bits are printed, so a whole bus code may be passed in and its kind bits
    // drop out.
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[v >> 4 & 15];
    out += kDigits[v & 15];
}

std::string hex2(uint32_t v)
{
    std::string t;
    appendHex2(t, v);
    return t;
}

// The report pass over the output store, one record (three codes) at a time.
class ReportPass
{
public:
    explicit ReportPass(const CustomFormat &names) : m_names(names) {}

    // Handles one record. The start and address cases only set column texts; it is the field lines
    // that complete rows through line(). Acknowledges and stops add nothing to the report.
    void Record(uint32_t first, uint32_t second, uint32_t byteCode, int64_t pos)
    {
        const uint32_t kind = KindOf(first);
        const uint32_t byte = byteCode & 0xFF;
        const int32_t display = int32_t(second >> 8);
        switch (kind) {
        // Data and report-field lines are held back until full, so the end of the traffic has to
        // push out a partly filled one.
        case kBusIdle: flushGroups(); break;
        case kBusStart:
            // Closes a row still open from before, such as an address with no field after it, so
            // its texts do not mix with the new start.
            FwReportFlushLine();
            FwReportSetClock(pos);
            FwReportSetColumnText(kStatus, (first & 0xFF) ? "Repeat Start" : "Start");
            // An item cut off by the start must not swallow the first bytes of the next
            // descriptor.
            m_walk.Reset();
            m_reportBytes = 0;
            break;
        // Kept until the read/write bit arrives, since the direction is printed in front of the
        // address.
        case kBusAddress7: m_address = hex2(first) + " "; break;
        case kBus10First: m_tenBitHigh = int32_t(first & 3); break;
        case kBusReadWrite:
            // Stored before setAddress is called, because the row's colour depends on it. For a
            // 10-bit address this is all that happens here.
            m_read = first & 1;
            if (m_tenBitHigh < 0) // a 10-bit address names its direction at its second byte
                setAddress((m_read ? "Rd " : "Wr ") + m_address);
            break;
        case kBusAddress8: {
            // In this mode the direction is the lowest bit of the address byte itself, which is
            // printed whole: A1 gives "Rd A1".
            m_read = first & 1;
            char t[24];
            std::snprintf(t, sizeof t, "%s %02X ", m_read ? "Rd" : "Wr", first & 0xFF);
            setAddress(t);
            break;
        }
        case kBus10Second: {
            char t[40];
            // Joins the two high bits kept from the first byte with this one: 2 and 5A give 25A.
            std::snprintf(t, sizeof t, "10b(11110) %s %03X ", m_read ? "Rd" : "Wr", (m_tenBitHigh << 8) | (first & 0xFF));
            setAddress(t);
            // Back to "no 10-bit address open"; otherwise the next read/write bit would be taken
            // for part of one.
            m_tenBitHigh = -1;
            break;
        }
        case kBusHidDesc: hidDescByte(byte, display, pos); break;
        case kBusReportDesc: reportDescByte(byte, display, pos); break;
        case kBusWrite:
        case kBusRead: fieldByte(first, byte, display, pos); break;
        default: break;
        }
    }

    void Finish() { flushGroups(); }

private:
    // Does not flush the row, so the first field line that follows lands on the same row as the
    // start and the address.
    void setAddress(const std::string &text)
    {
        FwReportSetColumnText(kAddressColumn, text.c_str());
        FwReportSetColumnsColor(0, 4, m_read ? 2 : 1);
    }

    // Completes a row. Callers that gather several bytes may pass the position of the first one as
    // the clock.
    void line(int64_t clock, const std::string &field, const std::string &information)
    {
        FwReportSetClock(clock);
        FwReportSetColumnText(kField, field.c_str());
        FwReportSetColumnText(kInformation, information.c_str());
        FwReportFlushLine();
    }

    // Joins two bytes into a little-endian word: 1E at index 0 and 00 at index 1 print as "001E"
    // with the value 0x001E, for field 0. Indexes 0 to 31 cover 16 words; later bytes are ignored.
    void hidDescByte(uint32_t byte, int32_t display, int64_t pos)
    {
        if (display > 31)
            return;
        if ((display & 1) == 0) {
            m_descLow = byte;
            return;
        }
        char raw[8], label[64], info[64];
        std::snprintf(raw, sizeof raw, "%02X%02X", byte, m_descLow);
        hid::FormatHidDescField(display / 2, raw, m_descLow | byte << 8, label, sizeof label, info, sizeof info);
        line(pos, label, info);
    }

    void reportDescByte(uint32_t byte, int32_t display, int64_t pos)
    {
        // Indexes 0 and 1 are the two address bytes; descriptor items begin at index 2.
        if (display < 2) {
            if (display == 0) {
                m_descLow = byte;
                return;
            }
            char field[48];
            std::snprintf(field, sizeof field, "Report Descriptor Address(%02X%02X)", m_descLow, byte);
            line(pos, field, "Report Descriptor");
            return;
        }
        hid::HidItemDone item;
        // Items span several bytes, so the walker keeps its state in m_walk and a line is written
        // only when it reports an item complete.
        if (!hid::WalkReportDescByte(m_walk, uint8_t(byte), pos, &item))
            return;
        char field[160];
        if (item.unknown)
            std::snprintf(field, sizeof field, "(%s %s) ----", item.prefixText, item.dataText);
        else if (item.length == 1)
            std::snprintf(field, sizeof field, "(%02X)  %s", item.prefix, item.name);
        else
            std::snprintf(field, sizeof field, "(%s %s)  %s(%s)", item.prefixText, item.dataText, item.name,
                          item.valueText);
        // Uses the position the walker recorded for the item, not that of the byte that completed
        // it.
        line(item.position, field, "Report Descriptor");
    }

    // Three treatments by field name: "Data" runs gather up to 32 bytes a line, "Report Field"
    // bytes form words with 16 bytes a line, and any other field gets a line of its own once
    // complete.
    void fieldByte(uint32_t first, uint32_t byte, int32_t display, int64_t pos)
    {
        const int32_t name = FieldNameOf(first);
        const bool eof = (first & kEndOfField) != 0;
        const FieldName *entry =
            name >= 0 && size_t(name) < m_names.Names().size() ? &m_names.Names()[size_t(name)] : nullptr;
        const bool bigEndian = entry && entry->bigEndian;
        if (name == kNameData) {
            // The line's first byte gives its clock and the first number of "Data first-last".
            if (m_data.count == 0) {
                m_data.first = display;
                m_data.clock = pos;
            }
            ++m_data.count;
            appendHex2(m_data.text, byte);
            // A wider gap after each eighth byte splits a full line into four groups.
            m_data.text += m_data.count % 8 == 0 ? "   " : " ";
            m_data.last = display;
            // For a variable little-endian field, index 1 is taken as the last byte, so the line
            // is closed there without waiting for 32 bytes.
            const bool lastLittleEndian = entry && entry->variable && !bigEndian && display == 1;
            if (m_data.count >= 32 || lastLittleEndian)
                flushData();
            return;
        }
        if (name == kNameReportField) {
            if (m_pairs.bytes % 16 == 0)
                m_pairs.clock = pos;
            if (m_pairs.bytes % 2 == 0) {
                m_pairs.low = byte;
            } else {
                // The word is printed high byte first: 34 then 12 gives "1234", or "3412" when the
                // name is big-endian.
                appendHex2(m_pairs.text, bigEndian ? m_pairs.low : byte);
                appendHex2(m_pairs.text, bigEndian ? byte : m_pairs.low);
                m_pairs.text += ' ';
            }
            ++m_pairs.bytes;
            ++m_reportBytes;
            if (m_pairs.bytes == 16)
                flushPairs();
            return;
        }
        // Any other field: its bytes most significant first (in bus order for a big-endian name).
        m_other = bigEndian ? m_other + hex2(byte) : hex2(byte) + m_other;
        // Holds the bytes in bus order for the command decoding below; m_other holds the same
        // bytes as text, already arranged for display.
        m_otherBytes.push_back(uint8_t(byte));
        // Waits for the end-of-field bit, but closes the line at 16 bytes even without it, so a
        // long field is spread over several lines.
        if (!eof && m_otherBytes.size() < 16)
            return;
        char field[160];
        if (entry && entry->variable)
            std::snprintf(field, sizeof field, "%s_%d(%s) ", m_names.NameText(name), display, m_other.c_str());
        else
            std::snprintf(field, sizeof field, "%s(%s) ", m_names.NameText(name), m_other.c_str());
        std::string information;
        if (name == kNameCommand) {
            // Rebuilt from bus order, low byte first, whatever order the text uses. Bytes 11 02
            // give 0x0211: opcode 2 is GET_REPORT, type 1 is Input and the report ID is 1.
            uint32_t v = 0;
            for (size_t i = 0; i < m_otherBytes.size() && i < 4; ++i)
                v |= uint32_t(m_otherBytes[i]) << (8 * i);
            char text[96];
            std::snprintf(text, sizeof text, "OPCode:%s(%01X), ReportType:%s(%d), ReportID:%01X",
                          kOpcodeNames[(v >> 8) & 0xF], (v >> 8) & 0xF, kReportTypeNames[(v >> 4) & 3],
                          int((v >> 4) & 3), v & 0xF);
            information = text;
        }
        line(pos, field, information);
        m_other.clear();
        m_otherBytes.clear();
    }

    void flushData()
    {
        if (m_data.count == 0)
            return;
        char field[48];
        std::snprintf(field, sizeof field, "Data %d-%d", m_data.first, m_data.last);
        line(m_data.clock, field, m_data.text);
        // A fresh value clears text and count, so the next data byte starts a new line with its
        // own clock. With no bytes held, the function has already returned, and no empty line
        // appears.
        m_data = DataLine();
    }

    void flushPairs()
    {
        if (m_pairs.bytes == 0)
            return;
        // An odd count leaves one byte without a partner; it is printed alone.
        if (m_pairs.bytes % 2)
            m_pairs.text += hex2(m_pairs.low) + " ";
        // The numbers run on over the lines of a transfer: with 32 bytes seen and 16 on this line,
        // they are 16-31.
        const int32_t last = m_reportBytes - 1, first = last - (m_pairs.bytes - 1);
        char field[96];
        std::snprintf(field, sizeof field, "%s %d-%d", m_names.NameText(kNameReportField), first, last);
        line(m_pairs.clock, field, m_pairs.text);
        m_pairs = PairLine();
    }

    void flushGroups()
    {
        flushData();
        flushPairs();
    }

    // A "Data" line being gathered; a count of 0 means none is open.
    struct DataLine {
        int32_t count = 0, first = 0, last = 0;
        int64_t clock = 0;
        std::string text;
    };
    // A "Report Field" line being gathered; low is the first byte of a pair, waiting for the
    // second.
    struct PairLine {
        int32_t bytes = 0;
        uint32_t low = 0;
        int64_t clock = 0;
        std::string text;
    };

    // Held by reference, so the table has to outlive the pass and stay unchanged during it.
    const CustomFormat &m_names;
    std::string m_address;
    bool m_read = false;
    // High two bits of a 10-bit address between its first and second byte, -1 when none is open.
    int32_t m_tenBitHigh = -1;
    // First byte of a two-byte word, shared by the HID descriptor and the report descriptor
    // address.
    uint32_t m_descLow = 0;
    hid::ReportDescWalk m_walk;
    DataLine m_data;
    PairLine m_pairs;
    int32_t m_reportBytes = 0; // "Report Field" bytes of the transfer so far
    std::string m_other;
    std::vector<uint8_t> m_otherBytes;
};

// Keeps the finished report's handle alive between calls; the next BuildReport replaces it.
ReportHandle &keptReport()
{
    static ReportHandle handle;
    return handle;
}

} // namespace

void BuildReport(const PluginSettingsV2 &s, const CustomFormat &names, const int64_t *positions,
                 const uint32_t *codes, int32_t n)
{
    // The previous report is let go before a new one opens, so if opening fails, no old report
    // remains in its place.
    keptReport().reset();
    if (!FwReportOpen(n, true))
        return;
    static const char *const kAddress[3] = {"Address(7b)", "Address(8b)", "Address(10b)"};
    FwReportSetColumnName(kStatus, "Status");
    FwReportSetColumnName(kAddressColumn, kAddress[int(AddressModeOf(s))]);
    FwReportSetColumnName(kField, "Field");
    FwReportSetColumnName(kInformation, "Information");
    // Pair numbers equal slot numbers here, with the text colour passed before the background.
    for (int32_t pair = 0; pair < 6; ++pair) {
        const int32_t colour = SlotColour(s, pair);
        FwReportSetColorPair(pair, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    FwReportSetColorPair(kPairBlackOnWhite, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(kPairWhiteOnRed, 0xFFFFFF, 0x0000FF);
    FwReportWriteHeader();
    for (int32_t column = 0; column < 4; ++column)
        FwReportSetColumnColor(column, kPairWhiteOnRed);
    // Three codes make a record, so a remainder of one or two codes is ignored: 10 codes give 3
    // records.
    const int32_t records = n / 3;
    // At least 1, so the range is not empty when there are no records.
    FwSetProgressRange(750, 1000, std::max(records, 1));
    ReportPass pass(names);
    // The stop word and the progress once every 64 records, and the progress at the end.
    int32_t r = 1;
    for (; r < records; ++r) {
        if ((r & 63) == 1) {
            // A stop leaves the loop early, but the lines written so far are still finished into a
            // report below. As r then stays under the record count, the closing progress step is
            // skipped.
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(r);
        }
        const size_t k = size_t(r) * 3;
        pass.Record(codes[k], codes[k + 1], codes[k + 2], positions[k]);
    }
    if (r == records && records > 1)
        FwUpdateProgress(records - 1);
    // Writes out groups still held when the records end without an idle, or when the loop was
    // stopped.
    pass.Finish();
    keptReport() = FwReportFinish();
}

// Writes the label of one record and returns its colour, or -1 for a record that gets no label.
// The list holds the number of codes first and then the codes, so list[1] is the first code.
int32_t LabelRecord(const PluginSettingsV2 &s, const CustomFormat &names, const int32_t *list, char *text,
                    int32_t size)
{
    text[0] = 0;
    const int32_t n = list[0];
    if (n < 1 || size <= 0)
        return -1;
    const uint32_t first = uint32_t(list[1]);
    uint32_t byte = first & 0xFF;
    // With fewer than three codes, the index is read from bits 8 to 17 of the first code, just
    // under the end-of-field bit, and the byte from its low eight bits.
    int32_t display = int32_t((first >> 8) & 0x3FF);
    if (n >= 3) {
        // Cast to unsigned before the shift, so a set top bit is not smeared into the index.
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
        // The two high address bits are printed as binary digits: a value of 2 shows as "10".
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
        // The index is checked against the table first. Variable fields also show the byte's
        // index, so bytes sharing a name can be told apart.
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
        // Each byte is labelled on its own in the user's radix, and both bytes of a word share the
        // table entry at index / 2. That entry is itself the format string and takes the value as
        // text.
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

// Always returns 1; a record without a label is told by the colour -1. The names come from the
// last decode, so the list should hold codes from it.
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    *colour = hidi2c::LabelRecord(*settings, hidi2c::Decoder().Format(), list, text, size);
    return 1;
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    hidi2c::BuildReport(*settings, hidi2c::Decoder().Format(), positions, codes, n);
}

// Gives the same column titles, in the same order, as BuildReport sets on the report; a change to
// one needs the other.
bool DecoderReportColumns(PluginSettingsV2 *settings, char *text)
{
    static const char *const kAddress[3] = {"Address(7b)", "Address(8b)", "Address(10b)"};
    std::sprintf(text, "Status,%s,Field,Information", kAddress[int(hidi2c::AddressModeOf(*settings))]);
    return true;
}

