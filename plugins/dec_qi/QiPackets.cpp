/*
 * Turns the numbers of decoded records into text and colour slots, from constant tables. A record
 * type is looked up directly by index, a packet by searching for its header byte. The packet found
 * carries a Fields value, which FieldRows uses to choose the layout that splits the message bytes
 * into rows of text. MessageLength stands apart from the tables and computes the length from the
 * header alone, so it also covers headers no table lists.
 */
#include "plugins/dec_qi/QiPackets.h"

#include <cstdio>

namespace Qi {

namespace {

// Indexed by record type; the last entry serves types above 8, so a new type must go in before it,
// here and in kTypeSlots alike.
const char *const kTypeNames[] = {"Preamble", "Header ", "Message ", "Check Sum ", "Check Sum ",
                                  "Start",    "Parity",  "Stop",     "Idle",       "Unknown"};
// Both checksum types share slot 3, while Idle and unknown types fall to slot 0.
const int kTypeSlots[] = {0, 1, 2, 3, 3, 4, 5, 6, 0, 0};

// The number after each packet name agrees with MessageLength of its header: 0xA4 gives 8 + 36 / 8
// = 12. Keep the two in step when adding a row.
struct Row {
    uint32_t header;
    Packet packet;
};
// Searched in this order; the first matching header wins.
const Row kPackets[] = {
    {0x01, {"Signal Strength", 1, Fields::kNone}},
    {0x02, {"End Power Transfer", 1, Fields::kEndPowerTransfer}},
    {0x06, {"Power Control Hold-off", 1, Fields::kNone}},
    {0x51, {"Configuration", 5, Fields::kConfiguration}},
    {0x71, {"Identification", 7, Fields::kIdentification}},
    {0x81, {"Extended Identification", 8, Fields::kExtendedIdentification}},
    {0x03, {"Control Error", 1, Fields::kNone}},
    {0x04, {"Received Power", 1, Fields::kNone}},
    {0x05, {"Charge Status", 1, Fields::kNone}},
    {0x18, {"Proprietary", 1, Fields::kNone}},
    {0x19, {"Proprietary", 1, Fields::kNone}},
    {0x28, {"Proprietary", 2, Fields::kNone}},
    {0x29, {"Proprietary", 2, Fields::kNone}},
    {0x38, {"Proprietary", 3, Fields::kNone}},
    {0x48, {"Proprietary", 4, Fields::kNone}},
    {0x58, {"Proprietary", 5, Fields::kNone}},
    {0x68, {"Proprietary", 6, Fields::kNone}},
    {0x78, {"Proprietary", 7, Fields::kNone}},
    {0x84, {"Proprietary", 8, Fields::kNone}},
    {0xA4, {"Proprietary", 12, Fields::kNone}},
    {0xC4, {"Proprietary", 16, Fields::kNone}},
    {0xE2, {"Proprietary", 20, Fields::kNone}},
    {0xF2, {"Proprietary", 24, Fields::kNone}},
};
const Packet kReserved = {"Reserved", 1, Fields::kNone};

// One field: bits of one message byte; a joined field's text goes on in the next one's.
struct Field {
    // Counted from the lowest bit of byte 0: bit 27 is byte 3, shifted right by 3. A field has to
    // lie within one byte, as only that byte is read.
    int bit;
    uint32_t mask;
    const char *format;
    bool joined;
};

const Field kConfiguration[] = {
    {0, 0x3F, "Maximun Power (%02X)", false}, {6, 0x3, "Power Class (%X)", false},
    {16, 0x7, "Count (%X)", false},           {23, 0x1, "Prop (%X)", false},
    {24, 0x7, "Window Offset (%X)", false},   {27, 0x1F, "Window Size (%02X)", false},
};
// Rows come out in table order, not bit order. Ext is the top bit of byte 3 and stands last so
// that it does not split the joined identifier: a byte 3 of 0xA5 shows as 25 there and as Ext (1).
const Field kIdentification[] = {
    {0, 0xF, "Minor Version (%X)", false},
    {4, 0xF, "Major Version (%X)", false},
    {8, 0xFF, "Manufacturer Code (%02X", true},
    {16, 0xFF, " %02X)", false},
    {24, 0x7F, "Basic Device Identifier (%02X", true},
    {32, 0xFF, " %02X", true},
    {40, 0xFF, " %02X", true},
    {48, 0xFF, " %02X)", false},
    {31, 0x1, "Ext (%X)", false},
};
const Field kExtendedIdentification[] = {
    {0, 0xFF, "Extended Device Identifier (%02X", true},
    {8, 0xFF, " %02X", true},
    {16, 0xFF, " %02X", true},
    {24, 0xFF, " %02X", true},
    {32, 0xFF, " %02X", true},
    {40, 0xFF, " %02X", true},
    {48, 0xFF, " %02X", true},
    {56, 0xFF, " %02X)", false},
};

// Indexed by the reason byte; the limit of 8 in FieldRows must follow the size of this table.
const char *const kEndReasons[] = {"Unknown",         "Charge Complete", "Internal Fault",
                                   "Over Temperature", "Over Voltage",    "Over Current",
                                   "Battery Failure",  "Reconfigure",     "No Response"};

// Joined parts gather in text until a field with joined false closes the row, so a table must end
// with such a field or its last text is lost. Bytes beyond count read as 0, so a short message
// still gives every row.
template <size_t N>
std::vector<std::string> rowsOf(const Field (&table)[N], const uint8_t *bytes, int count)
{
    std::vector<std::string> rows;
    std::string text;
    for (const Field &f : table) {
        const int index = f.bit / 8;
        const uint32_t byte = index < count ? bytes[index] : 0;
        char part[64];
        std::snprintf(part, sizeof part, f.format, (byte >> (f.bit % 8)) & f.mask);
        text += part;
        if (!f.joined) {
            rows.push_back(text);
            text.clear();
        }
    }
    return rows;
}

} // namespace

const char *TypeName(uint32_t type) { return kTypeNames[type < 9 ? type : 9]; }
int TypeSlot(uint32_t type) { return kTypeSlots[type < 9 ? type : 9]; }

// The ranges join without a gap: 1, then 2 to 7, 8 to 19 and 20 to 27 for a header byte up to
// 0xFF. Header 0x51 gives 2 + 49 / 16 = 5.
int MessageLength(uint32_t h)
{
    if (h < 0x20)
        return 1;
    if (h < 0x80)
        return 2 + int(h - 0x20) / 16;
    if (h < 0xE0)
        return 8 + int(h - 0x80) / 8;
    return 20 + int(h - 0xE0) / 4;
}

const Packet &PacketOf(uint32_t header)
{
    for (const Row &r : kPackets)
        if (r.header == header)
            return r.packet;
    return kReserved;
}

std::vector<std::string> FieldRows(Fields fields, const uint8_t *bytes, int count)
{
    switch (fields) {
    case Fields::kEndPowerTransfer: {
        // An empty message reads as reason 0, "Unknown (0)".
        const uint32_t reason = count > 0 ? bytes[0] : 0;
        char text[64];
        if (reason <= 8) {
            std::snprintf(text, sizeof text, "%s (%X)", kEndReasons[reason], reason);
        } else {
            // Reason 10 becomes "Reserved (0Ah) (A)".
            char name[24];
            std::snprintf(name, sizeof name, "Reserved (%02Xh)", reason);
            std::snprintf(text, sizeof text, "%s (%X)", name, reason);
        }
        return {text};
    }
    case Fields::kConfiguration: return rowsOf(kConfiguration, bytes, count);
    case Fields::kIdentification: return rowsOf(kIdentification, bytes, count);
    case Fields::kExtendedIdentification: return rowsOf(kExtendedIdentification, bytes, count);
    case Fields::kNone: break;
    }
    return {};
}

} // namespace Qi
