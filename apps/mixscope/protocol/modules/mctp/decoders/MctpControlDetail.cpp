/*
 * Lays out an MCTP control message as detail rows and names its command and completion codes.
 * AddMctpControlDetail reads the header, then passes the cursor to the request or response decoder
 * according to the Rq bit. The helpers advance the shared cursor position and mostly return false
 * once the body ends, so chained calls stop at the first missing byte. Whatever the chosen decoder
 * leaves unread is finally shown as a byte count.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"

namespace {

const QString kControlHeaderColour = QStringLiteral("#FCF3CF");
const QString kControlBodyColour = QStringLiteral("#FFFFFF");

QString ControlMessageTypeText(uint8_t type) { return DetailNamedHex(type, MctpMessageTypeName(type)); }

// One byte cut into fields of the given widths, most significant first.
struct ControlPart
{
    const char *name;
    int width;
};
// Takes one byte from the cursor and shows it as several fields on a single row. The widths must
// add up to 8, since top counts down from 8 to find each shift. With widths 2, 1 and 5, byte 0x6A
// splits into 1, 1 and 0x0A. Returns false, adding nothing, when the body has ended.
template <size_t N>
bool SplitByte(DetailCursor &c, const ControlPart (&parts)[N])
{
    if (!c.more())
        return false;
    const uint8_t b = c.cur();
    c.Row(c.pos);
    int top = 8;
    for (const ControlPart &p : parts) {
        top -= p.width;
        const unsigned bits = (b >> top) & ((1u << p.width) - 1u);
        c.Field(QLatin1String(p.name), p.width, p.width == 1 ? DetailBitText(bits) : DetailHex2(bits));
    }
    ++c.pos;
    return true;
}

// Consumes 16 bytes. If the body ends early, the rows already added stay and false keeps the
// caller from reading on.
bool ControlUuid(DetailCursor &c)
{
    for (int k = 0; k < 16; ++k)
        if (!c.Hex(QStringLiteral("UUID[%1]").arg(k)))
            return false;
    return true;
}

// A multi-byte rate field of the rate-limit commands, one row per byte.
bool RateGroup(DetailCursor &c, const char *name, int bytes)
{
    static const char *const four[] = {"[31:24]", "[23:16]", "[15:8]", "[7:0]"};
    // bytes must be 3 or 4. A three-byte field starts one label later, at [23:16], so the last
    // label is [7:0] in both cases.
    const char *const *suffix = bytes == 4 ? four : four + 1;
    for (int k = 0; k < bytes; ++k)
        if (!c.Hex(QLatin1String(name) + QLatin1String(suffix[k])))
            return false;
    return true;
}

// The entries of the routing-table and resolve-UUID responses that end with a physical address.
bool PhysicalAddressEntry(DetailCursor &c)
{
    // The more() test at the end guards the cur() read below, which does no bounds check itself.
    if (!c.Hex(QStringLiteral("PHY-Transport Binding ID")) || !c.Hex(QStringLiteral("PHY-Media Type ID")) || !c.more())
        return false;
    // The size must be read before Hex moves past it. A size of 0 adds no address rows and still
    // returns true, so the next entry can follow.
    const int s = c.cur();
    c.Hex(QStringLiteral("Physical Address Size"));
    return c.Hex(QStringLiteral("Physical Address"), s);
}

// Starts with the cursor just after the command byte. A command without fields here draws nothing,
// and its bytes are left to the Payload call in AddMctpControlDetail.
void ControlRequestFields(DetailCursor &c, uint8_t command)
{
    switch (command) {
    case 0x01:
        // SplitByte has already moved the cursor, so more() is needed before the endpoint ID is
        // read. IDs 0x00 and 0xFF are marked illegal.
        if (SplitByte(c, {{"rsvd", 6}, {"Operation", 2}}) && c.more()) {
            const uint8_t eid = c.cur();
            c.Hex(QStringLiteral("Endpoint ID"), (eid == 0x00 || eid == 0xFF) ? QStringLiteral(" (illegal)") : QString());
        }
        break;
    case 0x04: c.Hex(QStringLiteral("Message Type Number")); break;
    case 0x06: c.Hex(QStringLiteral("Vendor ID Set Selector")); break;
    case 0x07: c.Hex(QStringLiteral("Target Endpoint ID")); break;
    case 0x08:
        if (SplitByte(c, {{"rsvd", 6}, {"Operation", 2}}) && c.Hex(QStringLiteral("Number of Endpoint IDs")))
            c.Hex(QStringLiteral("Starting Endpoint ID"));
        break;
    case 0x09: {
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Count of update entries"));
        // Four bytes an entry; an entry cut short by the body's end ends the list.
        for (int j = 0; j < count && c.more(); ++j) {
            const uint8_t b = c.cur();
            c.Row(c.pos);
            c.Field(QStringLiteral("rsvd"), 4, DetailHex2(b >> 4));
            c.Field(QStringLiteral("Entry Type[%1]").arg(j), 4, DetailHex2(b & 0x0F));
            ++c.pos;
            if (!c.Hex(QStringLiteral("Size of EID Range")) || !c.Hex(QStringLiteral("First EID in Range"))
                || !c.Hex(QStringLiteral("Physical Address")))
                break;
        }
        break;
    }
    case 0x0A: c.Hex(QStringLiteral("Entry Handle")); break;
    case 0x0F:
        if (c.Hex(QStringLiteral("Target Endpoint ID")))
            c.Hex(QStringLiteral("MCTP Message Type"));
        break;
    case 0x10:
        // The handle is looked at before it is consumed, because the note for 0x00 depends on its
        // value.
        if (ControlUuid(c) && c.more())
            c.Hex(QStringLiteral("Entry Handle"), c.cur() == 0x00 ? QStringLiteral(" (first entries)") : QString());
        break;
    case 0x12:
        if (RateGroup(c, "EID TX Max Burst Size", 3))
            RateGroup(c, "EID TX Max Data Rate", 4);
        break;
    case 0x13:
        if (RateGroup(c, "EID TX Burst Size", 3))
            RateGroup(c, "EID TX Data Rate Limit", 4);
        break;
    default:
        // Codes from 0xF0 up are transport specific: two identifying bytes, then raw data to the
        // end of the body.
        if (command >= 0xF0) {
            if (c.Hex(QStringLiteral("PHY-Transport Binding ID")) && c.Hex(QStringLiteral("PHY-Media Type ID")))
                c.HexToEnd(QStringLiteral("Transport Specific Data"));
        }
        break;
    }
}

// Starts after the completion code, whose value is not checked here. An error response that ends
// there simply adds no rows.
void ControlResponseFields(DetailCursor &c, uint8_t command)
{
    switch (command) {
    case 0x01:
        if (SplitByte(c, {{"rsvd", 2}, {"EID assignment status", 2}, {"rsvd", 2}, {"EID allocation status", 2}})
            && c.Hex(QStringLiteral("EID Setting")))
            c.Hex(QStringLiteral("EID Pool Size"));
        break;
    case 0x02:
        if (c.Hex(QStringLiteral("Endpoint ID"))
            && SplitByte(c, {{"rsvd", 2}, {"Endpoint Type", 2}, {"rsvd", 2}, {"Endpoint ID Type", 2}}))
            SplitByte(c, {{"Medium-Specific Info rsvd[7:1]", 7}, {"Fairness arbitration support[0]", 1}});
        break;
    case 0x03:
    case 0x0E: ControlUuid(c); break;
    case 0x04: {
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Version Entry Count"));
        // A version entry is shown only if all four of its bytes are present; a shorter tail
        // remains for the payload count.
        for (int j = 0; j < count && c.remaining() >= 4; ++j) {
            c.Hex(QStringLiteral("Major[%1]").arg(j));
            c.Hex(QStringLiteral("Minor[%1]").arg(j));
            c.Hex(QStringLiteral("Update[%1]").arg(j));
            c.Hex(QStringLiteral("Rivod[%1]").arg(j));
        }
        break;
    }
    case 0x05: {
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Msg Type Count"));
        // The count comes from the message and may exceed the bytes present, so more() bounds the
        // loop and protects cur().
        for (int j = 0; j < count && c.more(); ++j)
            c.Byte(QStringLiteral("Msg Type[%1]").arg(j), ControlMessageTypeText(c.cur()));
        break;
    }
    case 0x06: {
        if (!c.Hex(QStringLiteral("Vendor ID Set Selector")) || !c.more())
            break;
        // The format byte sets the length of the ID that follows: 0 means a two-byte PCI ID,
        // anything else a four-byte IANA number.
        const bool iana = c.cur() != 0;
        c.Hex(QStringLiteral("Vendor ID Format"), iana ? QStringLiteral(" (IANA)") : QStringLiteral(" (PCI)"));
        if (c.Hex(iana ? QStringLiteral("IANA Enterprise No") : QStringLiteral("PCI Vendor ID"), iana ? 4 : 2))
            c.Hex(QStringLiteral("16-bit value/bitfield"), 2);
        break;
    }
    case 0x07:
        if (c.Hex(QStringLiteral("Bridge Endpoint ID")))
            c.HexToEnd(QStringLiteral("Physical Address"));
        break;
    case 0x08:
        if (SplitByte(c, {{"rsvd", 6}, {"Allocation", 2}}) && c.Hex(QStringLiteral("EID Pool Size")))
            c.Hex(QStringLiteral("First Endpoint ID"));
        break;
    case 0x0A: {
        if (!c.more())
            break;
        c.Hex(QStringLiteral("Next Entry Handle"), c.cur() == 0xFF ? QStringLiteral(" (no more)") : QString());
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Number of entries"));
        // Entries vary in length: six fixed bytes plus the physical address, so seven bytes with a
        // one-byte address. The next entry can be located only after the current one is complete,
        // hence the break on each failure.
        for (int j = 0; j < count && c.more(); ++j) {
            if (!c.Hex(QStringLiteral("Size of EID range[%1]").arg(j)) || !c.Hex(QStringLiteral("Starting EID")))
                break;
            if (!SplitByte(c, {{"Entry Type", 2}, {"Dyn/Static", 1}, {"Port number", 5}}))
                break;
            if (!PhysicalAddressEntry(c))
                break;
        }
        break;
    }
    case 0x0F:
        if (!c.Hex(QStringLiteral("Next Bridge EID")) || !c.more())
            break;
        // The 0xFF case is handled before the name lookup because it stands for all types, not for
        // one message type.
        c.Byte(QStringLiteral("Message Type"), c.cur() == 0xFF ? DetailHex2(0xFF) + QLatin1String(" (all message types)")
                                                              : ControlMessageTypeText(c.cur()));
        if (c.Hex(QStringLiteral("Max Incoming Txn Unit[15:8]")) && c.Hex(QStringLiteral("Max Incoming Txn Unit[7:0]"))
            && c.Hex(QStringLiteral("Max Outgoing Txn Unit[15:8]")))
            c.Hex(QStringLiteral("Max Outgoing Txn Unit[7:0]"));
        break;
    case 0x10: {
        if (!c.more())
            break;
        c.Hex(QStringLiteral("Next Entry Handle"), c.cur() == 0xFF ? QStringLiteral(" (no more)") : QString());
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Number of EID entries"));
        // Each entry is an EID followed by the same physical-address tail as in the routing table:
        // four bytes plus the address.
        for (int k = 0; k < count && c.more(); ++k) {
            if (!c.Hex(QStringLiteral("EID[%1]").arg(k)) || !PhysicalAddressEntry(c))
                break;
        }
        break;
    }
    case 0x11:
        // The fields take 26 bytes in this order and the flag byte is the 27th. The && chain keeps
        // a short body from being labelled with later field names.
        if (RateGroup(c, "Rx Buffer Size", 4) && RateGroup(c, "Max Rx Data Rate", 4) && RateGroup(c, "Max Supported TX Rate", 4)
            && RateGroup(c, "Min Supported TX Rate", 4) && RateGroup(c, "Max Supported Burst Size", 3)
            && RateGroup(c, "Present TX Burst Setting", 3) && RateGroup(c, "Present TX Data Rate", 4))
            SplitByte(c, {{"rsvd", 6}, {"Transmit Rate limiting", 1}, {"Rate limiting Support", 1}});
        break;
    case 0x12:
        if (RateGroup(c, "EID TX Burst Size", 4))
            RateGroup(c, "EID TX Data Rate Limit", 4);
        break;
    case 0x14: {
        if (!c.more())
            break;
        const int count = c.cur();
        c.Hex(QStringLiteral("Supported Interfaces Count"));
        // Entries are pairs of type and EID. A pair cut after its type keeps that row and ends the
        // list.
        for (int j = 0; j < count && c.more(); ++j)
            if (!c.Hex(QStringLiteral("Interface Type[%1]").arg(j)) || !c.Hex(QStringLiteral("Interface EID[%1]").arg(j)))
                break;
        break;
    }
    default: break;
    }
}

} // namespace

// Decodes the body d of L bytes, with a as the base for the row offsets. Bytes 80 01 00 08 are a
// request: command 0x01, operation 0, endpoint ID 0x08, and nothing left for the payload row.
void AddMctpControlDetail(MctpDetailLayout &layout, const uint8_t *d, int L, int a)
{
    DetailCursor c(layout, d, L, a, kControlHeaderColour);
    if (c.size() < 1)
        return;
    // Read by index, which leaves the position alone; SplitByte then consumes the same byte.
    const bool request = (c.at(0) & 0x80) != 0;
    SplitByte(c, {{"Rq", 1}, {"D", 1}, {"rsvd", 1}, {"Instance ID", 5}});
    if (!c.more())
        return;
    const uint8_t command = c.cur();
    c.Byte(QStringLiteral("Command Code"), DetailNamedHex(command, MctpControlCommandName(command)));
    // Only a response has a completion code, so its fields start at byte 3 and those of a request
    // at byte 2.
    if (!request) {
        if (!c.more())
            return;
        c.Byte(QStringLiteral("Completion Code"), DetailNamedHex(c.cur(), MctpCommandCompletionCodeName(command, c.cur())));
    }
    c.setColour(kControlBodyColour);
    if (request)
        ControlRequestFields(c, command);
    else
        ControlResponseFields(c, command);
    // Counts from wherever the decoder stopped and adds no row when the whole body was consumed.
    c.Payload();
}

const char *MctpControlCommandName(int32_t command)
{
    // Indexed by command code, 0x00 to 0x14, so the order must match the codes and a new name can
    // only go at its own index.
    static const char *const names[] = {
        "Reserved",
        "SetEndpointID",
        "GetEndpointID",
        "GetEndpointUUID",
        "GetMCTPVersionSupport",
        "GetMessageTypeSupport",
        "GetVendorMessageSupport",
        "ResolveEndpointID",
        "AllocateEndpointIDs",
        "RoutingInfoUpdate",
        "GetRoutingTableEntries",
        "PrepareForEndpointDiscovery",
        "EndpointDiscovery",
        "DiscoveryNotify",
        "GetNetworkID",
        "QueryHop",
        "ResolveUUID",
        "QueryRateLimit",
        "RequestTxRateLimit",
        "UpdateRateLimit",
        "QuerySupportedInterfaces",
    };
    // An empty name makes DetailNamedHex show the hex value without parentheses.
    if (command < 0)
        return "";
    if (command < int32_t(sizeof names / sizeof names[0]))
        return names[command];
    // Codes 0x15 to 0xEF fall between the table and the transport-specific range.
    return command >= 0xF0 ? "TransportSpecific" : "Reserved";
}

const char *MctpCompletionCodeName(int32_t code)
{
    static const char *const names[] = {"SUCCESS", "ERROR", "ERROR_INVALID_DATA", "ERROR_INVALID_LENGTH",
                                        "ERROR_NOT_READY", "ERROR_UNSUPPORTED_CMD"};
    if (code < 0)
        return "";
    if (code < int32_t(sizeof names / sizeof names[0]))
        return names[code];
    // Codes 6 to 127 are reserved; from 128 up the meaning depends on the command.
    return code >= 128 ? "COMMAND_SPECIFIC" : "Reserved";
}

// Tries the meanings of 0x80 that belong to one command before the general table. The same code
// for a command other than 0x04 and 0x09 yields COMMAND_SPECIFIC.
const char *MctpCommandCompletionCodeName(int32_t command, int32_t code)
{
    if (code == 0x80 && command == 0x04)
        return "message type number not supported";
    if (code == 0x80 && command == 0x09)
        return "insufficient space in routing table";
    return MctpCompletionCodeName(code);
}
