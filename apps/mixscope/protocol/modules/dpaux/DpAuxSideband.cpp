/*
 * Decodes a sideband message held in byte slots into name and value rows. The header comes first,
 * and its link count fixes where the body starts; the first body byte then selects a message,
 * whose field list drives the rest. Each list entry gives a bit width and may refer to the list
 * position of an earlier field that holds a repeat count. One bit position runs through all
 * fields, so a wrong width in a list shifts every field after it.
 */
#include "apps/mixscope/protocol/modules/dpaux/DpAuxSideband.h"

#include <cstdio>

namespace {

// Stands in the count reference to mean "pad to the next byte boundary"; the width written beside
// it in a list is not used.
constexpr int16_t kFiller = 255;
// Ends a field list: both the count reference and the width must be -1.
#define END {-1, -1, 0, nullptr}

// No fields, so such a message shows its identifier and CRC but no request data.
const DpAuxSidebandField kNone[] = {END};
// The widths add up to 144 bits, or 18 whole bytes. The 128-bit identifier must start on a byte
// boundary, which the two 4-bit fields before it provide.
const DpAuxSidebandField kConnectionStatus[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "zeros"}, {0, 128, 0, "Global_Unique_Identifier"}, {0, 1, 0, "zero"},
    {0, 1, 0, "Legacy_Device_Plug_status"}, {0, 1, 0, "DisplayPort_Device_Plug_Status"},
    {0, 1, 0, "Messaging_Capability_Status"}, {0, 1, 0, "Input_Port"}, {0, 3, 0, "Peer_Device_Type"}, END};
const DpAuxSidebandField kPortOnly[] = {{0, 4, 0, "Port_Number"}, {0, 4, 0, "zeros"}, END};
// The fields up to the bandwidth number fill 32 bits. The 4-bit stream sink then leaves half a
// byte, which the filler takes up.
const DpAuxSidebandField kAllocatePayload[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "Number_SDP_Streams"}, {0, 1, 0, "zero"},
    {0, 7, 0, "Virtual_Channel_Payload_Identifier"}, {0, 16, 0, "Payload_Bandwidth_Number"},
    {1, 4, 0, "SDP_Stream_Sink"}, {kFiller, 1, 0, "zeros"}, END};
const DpAuxSidebandField kQueryPayload[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "zeros"}, {0, 1, 0, "zero"}, {0, 7, 0, "Virtual_Channel_Payload_Identifier"}, END};
const DpAuxSidebandField kResourceStatus[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "zeros"}, {0, 128, 0, "Global_Unique_Identifier"}, {0, 16, 0, "Available_PBN"}, END};
// The leading 2 in the last entry is the list position of Number_Of_Bytes_To_Read, so inserting a
// field before that one means renumbering it.
const DpAuxSidebandField kRemoteDpcdRead[] = {
    {0, 4, 0, "Port_Number"}, {0, 20, 0, "DPCD_Address"}, {0, 8, 0, "Number_Of_Bytes_To_Read"},
    {2, 8, 0, "DPCD_Byte_Read"}, END};
const DpAuxSidebandField kRemoteDpcdWrite[] = {
    {0, 4, 0, "Port_Number"}, {0, 20, 0, "DPCD_Address"}, {0, 8, 0, "Number_Of_Bytes_To_Write"},
    {2, 8, 0, "Write_Data"}, END};
// The data of each write transaction repeats by that transaction's own Number_Of_Bytes_To_Write
// (field 5), which is what the message carries.
const DpAuxSidebandField kRemoteI2cRead[] = {
    {0, 2, 0, "Port_Number"}, {0, 2, 0, "zeros"}, {0, 4, 0, "Number_Of_I2C_Transactions"},
    {0, 1, 2, "zero"}, {0, 7, 2, "Write_I2C_Device_Identifier"}, {0, 8, 2, "Number_Of_Bytes_To_Write"},
    {5, 8, 2, "I2C_Data_To_Write"}, {0, 3, 2, "zeros"}, {0, 1, 2, "No_Stop_Bit"}, {0, 4, 2, "I2C_Transaction_Delay"},
    {0, 1, 0, "zero"}, {0, 7, 0, "Read_I2C_Device_Identifier"}, {0, 8, 0, "Number_Of_Bytes_To_Read"}, END};
const DpAuxSidebandField kRemoteI2cWrite[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "zeros"}, {0, 1, 0, "zero"}, {0, 7, 0, "Write_I2C_Device_Identifier"},
    {0, 8, 0, "Number_Of_Bytes_To_Write"}, {4, 8, 0, "I2C_Data_To_Write"}, END};
// The filler comes after 12 bits and takes 4, which puts Sink_Event at the start of the next byte.
const DpAuxSidebandField kSinkEvent[] = {
    {0, 4, 0, "Port_Number"}, {0, 4, 0, "Link_Count"}, {0, 4, 0, "Relative_Address"},
    {kFiller, 4, 0, "zero_bit"}, {0, 4, 0, "Sink_Event"}, END};
#undef END

// Reads width bits, most significant first, from bit position pos of the slots (zero past them).
uint32_t bitsAt(const uint8_t (&b)[kDpAuxSidebandSlots], int pos, int width)
{
    // With slots 12h 34h, position 4 and width 8 give 23h. The result holds 32 bits, which is why
    // the 128-bit identifier is read another way.
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) {
        const int bit = pos + i;
        const int byte = bit / 8;
        const uint32_t one = byte < kDpAuxSidebandSlots ? (b[byte] >> (7 - bit % 8)) & 1u : 0u;
        v = v << 1 | one;
    }
    return v;
}

// An index outside the slots reads as 0, so a damaged length or link count cannot reach past the
// array.
uint8_t slot(const uint8_t (&b)[kDpAuxSidebandSlots], int i) { return i >= 0 && i < kDpAuxSidebandSlots ? b[i] : 0; }

QString valueText(uint32_t v, int width)
{
    // The minimum digits for the width: 5 prints as "5" in a 7-bit field and as "05" in an 8-bit
    // one. A larger value still prints in full.
    const int digits = width <= 7 ? 1 : width <= 11 ? 2 : width <= 15 ? 3 : width <= 19 ? 4 : 5;
    return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Searched by identifier, so the order of rows is free but the identifiers must stay distinct.
const DpAuxSidebandMessage DpAuxSidebandTable[15] = {
    {0x01, "LINK_ADDRESS", kNone},
    {0x02, "CONNECTION_STATUS_NOTIFY", kConnectionStatus},
    {0x10, "ENUM_PATH_RESOURCES", kPortOnly},
    {0x11, "ALLOCATE_PAYLOAD", kAllocatePayload},
    {0x12, "QUERY_PAYLOAD", kQueryPayload},
    {0x13, "RESOURCE_STATUS_NOTIFY", kResourceStatus},
    {0x14, "CLEAR_PAYLOAD_ID_TABLE", kNone},
    {0x20, "REMOTE_DPCD_READ", kRemoteDpcdRead},
    {0x21, "REMOTE_DPCD_WRITE", kRemoteDpcdWrite},
    {0x22, "REMOTE_I2C_READ", kRemoteI2cRead},
    {0x23, "REMOTE_I2C_WRITE", kRemoteI2cWrite},
    {0x24, "POWER_UP_PHY", kPortOnly},
    {0x25, "POWER_DOWN_PHY", kPortOnly},
    {0x30, "SINK_EVENT_NOTIFY", kSinkEvent},
    {0x38, "QUERY_STREAM_ENCRYPTION_STATUS", kNone},
};

void DpAuxSidebandRows(const uint8_t (&b)[kDpAuxSidebandSlots], int count, DpAuxSidebandSink &sink)
{
    const auto hex = [](uint32_t v) { return QString::number(v, 16); };
    const auto dec = [](uint32_t v) { return QString::number(v); };
    const int lct = b[0] >> 4;
    sink.Row(QStringLiteral("===== Sideband MSG Header ====="), QString());
    sink.Row(QStringLiteral("Link_Count_Total"), hex(uint32_t(lct)));
    sink.Row(QStringLiteral("Link_Count_Remaining"), hex(b[0] & 0xFu));
    // A link count of n carries n - 1 address nibbles, two per byte from slot 1, high nibble
    // first. A count of 0 or 1 has none.
    for (int i = 0; i <= lct - 2; ++i) {
        const uint8_t byte = slot(b, 1 + i / 2);
        const uint32_t nibble = (i % 2 == 0) ? byte >> 4 : byte & 0xFu;
        sink.Row(QStringLiteral("Relative_Address"), QStringLiteral("%1[%2]").arg(hex(nibble)).arg(i));
    }
    // The header length, which is also the body's first slot: 3 for a link count of 1, 4 for 2 or
    // 3, 5 for 4. The length and flags bytes are the last two of the header.
    const int h = 3 + int((lct - 1) * 0.5 + 0.5);
    const uint8_t lengthByte = slot(b, h - 2), flagsByte = slot(b, h - 1);
    const int bodyLength = lengthByte & 0x3F;
    sink.Row(QStringLiteral("Broadcast_Message"), dec(lengthByte >> 7));
    sink.Row(QStringLiteral("Path_Message"), dec((lengthByte >> 6) & 1u));
    sink.Row(QStringLiteral("Sideband_MSG_Body_Length"), QStringLiteral("%1").arg(bodyLength, 2, 16, QLatin1Char('0')));
    sink.Row(QStringLiteral("Start_Of_Message Transaction"), dec(flagsByte >> 7));
    sink.Row(QStringLiteral("End_Of_Message Transaction"), dec((flagsByte >> 6) & 1u));
    sink.Row(QStringLiteral("zero"), dec((flagsByte >> 5) & 1u));
    sink.Row(QStringLiteral("Message_Sequence_No"), dec((flagsByte >> 4) & 1u));
    sink.Row(QStringLiteral("Sideband_MSG_Header_CRC"), hex(flagsByte & 0xFu));

    const uint8_t id = slot(b, h);
    const DpAuxSidebandMessage *message = nullptr;
    for (const DpAuxSidebandMessage &m : DpAuxSidebandTable)
        if (m.id == id)
            message = &m;
    // An unknown identifier leaves only the header rows.
    if (!message)
        return;
    sink.Row(QStringLiteral("===== Sideband_MSG_Body() ===="), QString());
    sink.Row(QStringLiteral("=== Sideband_MSG_Data"), QString());
    sink.Row(QStringLiteral("= Request_Identifier"),
             QStringLiteral("%1 (%2h)").arg(QLatin1String(message->name)).arg(QString::number(id, 16).toUpper()));
    sink.Row(QStringLiteral("= Request Data()"), QString());

    // Field values by list position, for the count and group references.
    uint32_t values[32] = {};
    // A position in bits, starting just after the identifier byte: slot 4, bit 32, when the header
    // takes 3 bytes.
    int pos = (h + 1) * 8;
    // Used as an exclusive end: no field may start in the final received byte.
    const int lastByte = count - 1;
    const DpAuxSidebandField *fields = message->fields;
    int n = 0;
    // The limit of 32 matches the size of values, which is indexed by list position.
    while (n < 32 && !(fields[n].countRef == -1 && fields[n].width == -1))
        ++n;
    bool stop = false;
    // One field occurrence; false when the decoding stops.
    const auto readField = [&](int index, const QString &name) {
        const DpAuxSidebandField &f = fields[index];
        // Only the start of a field is checked here; one that begins in time is read at its full
        // width.
        if (pos / 8 >= lastByte) {
            stop = true;
            return false;
        }
        // Too wide for a 32-bit value, so it is printed byte by byte, with XX for bytes that were
        // not received as data.
        if (f.width == 128) {
            QString text;
            const int first = pos / 8;
            for (int i = 0; i < 16; ++i) {
                const int at = first + i;
                text += at >= lastByte ? QStringLiteral("XX ")
                                       : QStringLiteral("%1 ").arg(slot(b, at), 2, 16, QLatin1Char('0')).toUpper();
            }
            pos += 128;
            sink.Row(name, text);
            return true;
        }
        const uint32_t v = bitsAt(b, pos, f.width);
        // Overwritten on each pass of a group, so a count inside the group always describes the
        // current pass.
        values[index] = v;
        pos += f.width;
        sink.Row(name, valueText(v, f.width));
        return true;
    };
    for (int i = 0; i < n && !stop;) {
        const DpAuxSidebandField &f = fields[i];
        const QString name = QString::fromLatin1(f.name);
        if (f.countRef == kFiller) {
            if (pos % 8 == 0)
                break;
            if (pos / 8 >= lastByte)
                break;
            // After 12 bits of fields this is 4, which brings the position to a byte boundary.
            const int rest = 8 - pos % 8;
            const uint32_t v = bitsAt(b, pos, rest);
            values[i] = v;
            pos += rest;
            sink.Row(name, valueText(v, rest));
            ++i;
            continue;
        }
        // Position 0 cannot serve as a group count, since 0 means "not in a group".
        if (f.groupRef > 0) {
            // Neighbouring entries with the same reference form one group; in REMOTE_I2C_READ
            // these are positions 3 to 9.
            int end = i;
            while (end < n && fields[end].groupRef == f.groupRef)
                ++end;
            const uint32_t repeats = f.groupRef < n ? values[f.groupRef] : 0;
            if (repeats == 0)
                break;
            for (uint32_t g = 0; g < repeats && !stop; ++g)
                for (int j = i; j < end && !stop; ++j) {
                    const DpAuxSidebandField &gf = fields[j];
                    const QString gname = QString::fromLatin1(gf.name);
                    if (gf.countRef > 0 && gf.countRef < kFiller) {
                        // Looked up anew in each pass. Two transactions of 1 and 3 bytes give
                        // I2C_Data_To_Write[0][0], then [1][0] to [1][2].
                        const uint32_t times = gf.countRef < n ? values[gf.countRef] : 0;
                        for (uint32_t c = 0; c < times && !stop; ++c)
                            readField(j, QStringLiteral("%1[%2][%3]").arg(gname).arg(g).arg(c));
                    } else {
                        readField(j, QStringLiteral("%1[%2]").arg(gname).arg(g));
                    }
                }
            // Continues behind the whole group, as its entries were all handled above.
            i = end;
            continue;
        }
        // A counted field outside a group is read once, under its plain name.
        readField(i, name);
        ++i;
    }
    // The CRC is the last body byte, found from the header's length and not from the field
    // position, so this row appears even when the fields stopped early.
    sink.Row(QStringLiteral("=== Sideband_MSG_Data_CRC"),
             QStringLiteral("%1").arg(slot(b, h + bodyLength - 1), 2, 16, QLatin1Char('0')).toUpper());
}
