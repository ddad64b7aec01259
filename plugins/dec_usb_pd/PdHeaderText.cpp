/*
 * Turns a 16-bit message header into the cells of the report's header columns. DescribeHeader
 * walks the descriptor table in order, skips the fields that do not apply to the ordered set, and
 * has text() turn the masked bits into a name or a number. Three rows read the same type bits, and
 * the extended flag and object count pick which of them is used. Two fields share column 3, so the
 * order of the table matters. A last check flags message types on the ordered sets other than SOP.
 */
#include "plugins/dec_usb_pd/PdHeaderText.h"

namespace {

// This table and the two after it are indexed by the five-bit message type. Null places and types
// past the end are allowed: text() falls back to the reserved name, so data types 13 and 20 both
// show as reserved.
const char *const kControl[25] = {nullptr,
                                  "GoodCRC",
                                  "GotoMin",
                                  "Accept",
                                  "Reject",
                                  "Ping",
                                  "PS_RDY",
                                  "Get_Source_Cap",
                                  "Get_Sink_Cap",
                                  "DR_Swap",
                                  "PR_Swap",
                                  "VCONN_Swap",
                                  "Wait",
                                  "Soft Reset",
                                  "Data Reset",
                                  "Data_Reset_Complete",
                                  "Not_Supported",
                                  "Get_Source_Cap_Extended",
                                  "Get_Status",
                                  "FR_Swap",
                                  "Get_PPS_Status",
                                  "Get_Country_Codes",
                                  "Get_Sink_Cap_Extended",
                                  "Get_Source_Info",
                                  "Get_Revision"};
const char *const kData[16] = {nullptr,        "Source Capabilities", "Request",     "BIST",
                               "Sink Capabilities", "Battery_Status", "Alert",       "Get_Country_Info",
                               "Enter_USB",    "EPR_Request",         "EPR_Mode",    "Source_Info",
                               "Revision",     nullptr,               nullptr,       "Vendor Defined(VDM)"};
const char *const kExtended[31] = {nullptr,
                                   "Source Capabilities_Extended",
                                   "Status",
                                   "Get_Battery_Cap",
                                   "Get_Battery_Status",
                                   "Battery_Capabilities",
                                   "Get_Manufactures_Info",
                                   "Manufacturer_Info",
                                   "Security_Request",
                                   "Security_Response",
                                   "Firmware_Update_Request",
                                   "Firmware_Update_Response",
                                   "PPS_Status",
                                   "Country_Info",
                                   "Country_Codes",
                                   "Sink_Capabilities_Extended",
                                   "Extended_Control",
                                   "EPR_Source_Capabilities",
                                   "EPR_Sink_Capabilities",
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr,
                                   "Vendor_Defined_Extended"};
// The trailing slash is there because the power role is appended to the same cell, as in
// "DFP(SRC->SNK)/SRC".
const char *const kDataRole[2] = {"UFP(SNK->SRC)/", "DFP(SRC->SNK)/"};
const char *const kRevision[4] = {"1.0", "2.0", "3.0", "Reserved(11b)"};
const char *const kPowerRole[2] = {"SNK", "SRC"};
const char *const kCable[2] = {"DFP or UFP", "Cable Plug or VPD"};

// These values index kFields, so both must keep the same order. kDataRoleField must stay ahead of
// kPowerRoleField, because the first assigns column 3 and the second appends to it.
enum Field { kObjects, kControlType, kDataType, kExtendedType, kDataRoleField, kRevisionField, kPowerRoleField,
             kCableField, kMessageId, kFieldCount };

// The name counts repeat the sizes of the tables above; change both together, as text() relies on
// them for its bounds check. Bit 8 has two rows: power role on kind 0, cable plug on kinds 1 and
// 2. Kinds 3 and 4 match neither, which leaves columns 3 and 4 empty.
const HeaderFieldDescriptor kFields[kFieldCount] = {
    {0x7000, 12, {0, 1, 2, 3, 4}, 7, 0, nullptr},
    {0x001F, 0, {0, 1, 2, 3, 4}, 2, 25, kControl},
    {0x001F, 0, {0, 1, 2, 3, 4}, 2, 16, kData},
    {0x001F, 0, {0, 1, 2, 3, 4}, 2, 31, kExtended},
    {0x0020, 5, {0, 7, 7, 7, 7}, 3, 2, kDataRole},
    {0x00C0, 6, {0, 1, 2, 3, 4}, 5, 4, kRevision},
    {0x0100, 8, {0, 7, 7, 7, 7}, 3, 2, kPowerRole},
    {0x0100, 8, {1, 2, 7, 7, 7}, 4, 2, kCable},
    {0x0E00, 9, {0, 1, 2, 3, 4}, 6, 0, nullptr},
};

bool applies(const HeaderFieldDescriptor &d, int kind)
{
    for (int k : d.kinds)
        if (k == kind)
            return true;
    return false;
}

std::string text(const HeaderFieldDescriptor &d, uint16_t h)
{
    const int v = (h & d.mask) >> d.shift;
    if (d.nameCount == 0)
        return std::to_string(v);
    if (v < d.nameCount && d.names[v])
        return d.names[v];
    return ReservedTypeName(v);
}

// The ranges are type numbers from the three tables above. GoodCRC (1), Accept (3) and Soft Reset
// (13), for example, are not flagged.
bool badSignaling(bool extended, int objects, int type)
{
    if (extended)
        return (type >= 1 && type <= 18) || type == 30;
    if (objects == 0)
        return (type == 2) || (type >= 4 && type <= 12) || (type >= 17 && type <= 20);
    return (type >= 1 && type <= 2) || (type >= 4 && type <= 7);
}

} // namespace

std::string ReservedTypeName(int type)
{
    std::string bits;
    // Goes from the highest bit down and puts the underscore after bit 4, so 19 gives
    // "Reserved(1_0011)".
    for (int b = 4; b >= 0; --b) {
        bits += char('0' + ((type >> b) & 1));
        if (b == 4)
            bits += '_';
    }
    return "Reserved(" + bits + ")";
}

// For example, 11A1h on kind 0 gives "Source Capabilities", "DFP(SRC->SNK)/SRC", revision "3.0",
// message ID 0 and one data object.
PdHeaderText DescribeHeader(uint16_t h, int kind)
{
    PdHeaderText t;
    char hex[8];
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 4; ++i)
        hex[i] = digits[(h >> (12 - 4 * i)) & 0xF];
    hex[4] = 0;
    t.columns[1] = hex;
    // Bit 15 counts as the extended flag only when the revision field is 2 ("3.0"); with other
    // revisions the message is read as a control or data message.
    const bool rev3 = ((h >> 6) & 3) == 2;
    t.extended = rev3 && (h & 0x8000);
    t.columns[8] = t.extended ? "Y" : "N";
    t.highlight[8] = t.extended;
    t.objects = (h >> 12) & 7;
    t.type = h & 0x1F;
    for (int f = 0; f < kFieldCount; ++f) {
        const HeaderFieldDescriptor &d = kFields[f];
        const bool typeField = f == kControlType || f == kDataType || f == kExtendedType;
        if (typeField) {
            // The extended flag is tested first, so an extended message with an object count of 0
            // is not taken for a control message.
            const int wanted = t.extended ? kExtendedType : t.objects == 0 ? kControlType : kDataType;
            if (f != wanted)
                continue;
        }
        if (!applies(d, kind))
            continue;
        const std::string s = text(d, h);
        if (f == kPowerRoleField) {
            t.columns[3] += s;
            t.highlight[3] = !(h & 0x100);
        } else {
            t.columns[d.column] = s;
        }
        // Set only on kinds 1 and 2, since applies() skips this row elsewhere; on kind 0 the same
        // bit is the power role.
        if (f == kCableField)
            t.cablePlug = (h & 0x100) != 0;
    }
    t.badSignaling = kind != 0 && badSignaling(t.extended, t.objects, t.type);
    return t;
}
