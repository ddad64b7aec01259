/*
 * Turns the bytes of one DisplayPort sideband message part into name and value text lines. Both
 * entry points print the header first, which also tells where the body begins, then look the
 * message up by its identifier in a table and let one table-driven walker read the body bit by
 * bit. A request is decoded from its own bytes alone and reads zeros where they run out. A reply
 * may span several parts: the walker's position and the values read so far stay in the caller's
 * SidebandBody, so parts must be passed in order with the same object.
 */
#include "plugins/dec_dpaux/DpAuxSideband.h"

#include <cstdarg>
#include <cstdio>

namespace DpAux {

namespace {

constexpr int kNone = -1;
constexpr int kIfZero = 254;   // in a reply group: read when the group's first field is 0
constexpr int kIfNotZero = 255; // in a reply group: read when it is not 0; in a request: pad

// A field with neither count nor group is read once. Both members are indices into the same
// message's field list, so inserting or removing a field means renumbering the ones that point
// past it. Fields of one group must stand next to each other, since the walker ends the group at
// the first field with another group value.
struct Field {
    const char *name;
    int width;
    int count = kNone; // the earlier field whose value repeats this one, or a condition mark
    int group = kNone; // the field whose value repeats the group this field belongs to
};

// Fields stand in the order their bits arrive, because the reader moves forward through the list
// and has no offsets of its own.
struct Message {
    uint32_t id;
    const char *name;
    std::vector<Field> fields;
};

// In a request a marked field such as the last one of ALLOCATE_PAYLOAD gives no line and its width
// is unused; it moves the reader to the next byte. Three 4-bit sinks end in the middle of a byte,
// and the mark skips the remaining 4 bits.
const std::vector<Message> &requests()
{
    static const std::vector<Message> table = {
        {1, "LINK_ADDRESS", {}},
        {2, "CONNECTION_STATUS_NOTIFY",
         {{"Port_Number", 4}, {"zeros", 4}, {"Global_Unique_Identifier", 128}, {"zero", 1},
          {"Legacy_Device_Plug_status", 1}, {"DisplayPort_Device_Plug_Status", 1}, {"Messaging_Capability_Status", 1},
          {"Input_Port", 1}, {"Peer_Device_Type", 3}}},
        {16, "ENUM_PATH_RESOURCES", {{"Port_Number", 4}, {"zeros", 4}}},
        {17, "ALLOCATE_PAYLOAD",
         {{"Port_Number", 4}, {"Number_SDP_Streams", 4}, {"zero", 1}, {"Virtual_Channel_Payload_Identifier", 7},
          {"Payload_Bandwidth_Number", 16}, {"SDP_Stream_Sink", 4, 1}, {"zeros", 1, kIfNotZero}}},
        {18, "QUERY_PAYLOAD", {{"Port_Number", 4}, {"zeros", 4}, {"zero", 1}, {"Virtual_Channel_Payload_Identifier", 7}}},
        {19, "RESOURCE_STATUS_NOTIFY",
         {{"Port_Number", 4}, {"zeros", 4}, {"Global_Unique_Identifier", 128}, {"Available_PBN", 16}}},
        {20, "CLEAR_PAYLOAD_ID_TABLE", {}},
        {32, "REMOTE_DPCD_READ",
         {{"Port_Number", 4}, {"DPCD_Address", 20}, {"Number_Of_Bytes_To_Read", 8}, {"DPCD_Byte_Read", 8, 2}}},
        {33, "REMOTE_DPCD_WRITE",
         {{"Port_Number", 4}, {"DPCD_Address", 20}, {"Number_Of_Bytes_To_Write", 8}, {"Write_Data", 8, 2}}},
        {34, "REMOTE_I2C_READ",
         {{"Port_Number", 2}, {"zeros", 2}, {"Number_Of_I2C_Transactions", 4}, {"zero", 1, kNone, 2},
          {"Write_I2C_Device_Identifier", 7, kNone, 2}, {"Number_Of_Bytes_To_Write", 8, kNone, 2},
          {"I2C_Data_To_Write", 8, 1, 2}, {"zeros", 3, kNone, 2}, {"No_Stop_Bit", 1, kNone, 2},
          {"I2C_Transaction_Delay", 4, kNone, 2}, {"zero", 1}, {"Read_I2C_Device_Identifier", 7},
          {"Number_Of_Bytes_To_Read", 8}}},
        {35, "REMOTE_I2C_WRITE",
         {{"Port_Number", 4}, {"zeros", 4}, {"zero", 1}, {"Write_I2C_Device_Identifier", 7},
          {"Number_Of_Bytes_To_Write", 8}, {"I2C_Data_To_Write", 8, 4}}},
        {36, "POWER_UP_PHY", {{"Port_Number", 4}, {"zeros", 4}}},
        {37, "POWER_DOWN_PHY", {{"Port_Number", 4}, {"zeros", 4}}},
        {48, "SINK_EVENT_NOTIFY",
         {{"Port_Number", 4}, {"Link_Count", 4}, {"Relative_Address", 4}, {"zero_bit", 4, kIfNotZero}, {"Sink_Event", 4}}},
        {56, "QUERY_STREAM_ENCRYPTION_STATUS", {}},
    };
    return table;
}

// The entry with the empty name must stay last: SidebandReply takes the last index when no
// identifier matches. In LINK_ADDRESS the port group repeats Number_Of_ Ports times, and its first
// field, Input_Port, picks the marked fields: an entry with 0 there takes 24 bits, one with 1
// takes 16, so each entry ends on a byte boundary.
const std::vector<Message> &replies()
{
    static const std::vector<Message> table = {
        {1, "LINK_ADDRESS",
         {{"Global_Unique_Identifier", 128}, {"zeros", 4}, {"Number_Of_ Ports", 4}, {"Input_Port", 1, kNone, 2},
          {"Peer_Device_Type", 3, kNone, 2}, {"Port_Number", 4, kNone, 2}, {"Messaging_Capability_Status", 1, kNone, 2},
          {"DisplayPort_Device_Plug_Status", 1, kNone, 2}, {"Legacy_Device_Plug_Status", 1, kIfZero, 2},
          {"zeros", 5, kIfZero, 2}, {"Number_SDP_Streams", 4, kIfZero, 2}, {"Number_SDP_Stream_Sinks", 4, kIfZero, 2},
          {"zeros", 6, kIfNotZero, 2}}},
        {16, "ENUM_PATH_RESOURCES", {{"zeros", 4}, {"Port_Number", 4}, {"Payload_Bandwidth_Number", 16}}},
        {17, "ALLOCATE_PAYLOAD",
         {{"zeros", 4}, {"Port_Number", 4}, {"zero", 1}, {"Virtual_Channel_Payload_Identifier", 7},
          {"Payload_Bandwidth_Number", 16}}},
        {18, "QUERY_PAYLOAD", {{"zeros", 4}, {"Port_Number", 4}, {"Allocated_PBN", 16}}},
        {20, "CLEAR_PAYLOAD_ID_TABLE", {}},
        {32, "REMOTE_DPCD_READ", {{"zeros", 4}, {"Port_Number", 4}, {"Number_Of_Bytes_Read", 8}, {"Data_Read", 8, 2}}},
        {34, "REMOTE_I2C_READ", {{"zeros", 4}, {"Port_Number", 4}, {"Number_Of_Bytes_Read", 8}, {"Data_Read", 8, 2}}},
        {36, "POWER_UP_PHY", {{"zeros", 4}, {"Port_Number", 4}}},
        {37, "POWER_DOWN_PHY", {{"zeros", 4}, {"Port_Number", 4}}},
        {255, "NACK", {{"Global_Unique_Identifier", 128}, {"Reason_For_NAK", 8}, {"NAK_Data", 8}}},
        {254, "", {}},
    };
    return table;
}

// The attribute lets the compiler check the arguments against the format string. Text beyond 255
// characters is cut off.
std::string sbText(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string sbText(const char *format, ...)
{
    char out[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, sizeof out, format, args);
    va_end(args);
    return out;
}

// A read past the end gives 0, so the header and the checksum lines can be printed from a
// truncated message without bounds checks of their own.
uint8_t byteAt(const std::vector<uint8_t> &b, size_t i) { return i < b.size() ? b[i] : 0; }

// The header lines; the body's first byte.
size_t header(const std::vector<uint8_t> &b, SidebandLines &out)
{
    const uint32_t total = byteAt(b, 0) >> 4;
    out.push_back({"Link_Count_Total", sbText("%X", total)});
    out.push_back({"Link_Count_Remaining", sbText("%X", byteAt(b, 0) & 0xF)});
    // The address has one nibble fewer than the total, high nibble first. Writing the test as i +
    // 1 < total keeps a total of 0 from wrapping around, as total - 1 would in unsigned
    // arithmetic.
    for (uint32_t i = 0; i + 1 < total; ++i) {
        const uint8_t v = byteAt(b, 1 + i / 2);
        out.push_back({sbText("Relative_Address[%u]", i), sbText("%X", (i % 2) == 0 ? v >> 4 : v & 0xF)});
    }
    // One count byte, the address nibbles rounded up to whole bytes, and two closing bytes. A
    // total of 1 has no address and gives 3; totals of 2 and 3 both need one address byte and give
    // 4. The result is at least 3, so h - 2 below cannot underflow.
    const size_t h = 3 + total / 2;
    const uint8_t a = byteAt(b, h - 2), c = byteAt(b, h - 1);
    out.push_back({"Broadcast_Message", sbText("%X", a >> 7)});
    out.push_back({"Path_Message", sbText("%X", (a >> 6) & 1)});
    out.push_back({"Sideband_MSG_Body_Length", sbText("%X", a & 0x3F)});
    out.push_back({"Start_Of_Message Transaction", sbText("%X", c >> 7)});
    out.push_back({"End_Of_Message Transaction", sbText("%X", (c >> 6) & 1)});
    out.push_back({"zero", sbText("%X", (c >> 5) & 1)});
    out.push_back({"Message_Sequence_No", sbText("%X", (c >> 4) & 1)});
    out.push_back({"Sideband_MSG_Header_CRC", sbText("%X", c & 0xF)});
    return h;
}

// Reads the body's fields most significant bit first from bit `bit` of the bytes.
class BodyReader
{
public:
    // Keeps a reference to the bytes, so the vector must outlive the reader.
    BodyReader(const std::vector<uint8_t> &b, size_t bit) : m_b(b), m_bit(bit) {}

    // True only when the whole field fits; the walker tests this before reading, so a field that
    // does not fit is left unread.
    bool Has(int width) const { return m_bit + size_t(width) <= 8 * m_b.size(); }
    // Bits past the end come in as zeros while the position still advances. From the byte 5A, two
    // reads of width 4 give 5 and then A.
    uint32_t Read(int width)
    {
        uint32_t v = 0;
        for (int i = 0; i < width; ++i, ++m_bit)
            v = v << 1 | ((byteAt(m_b, m_bit / 8) >> (7 - m_bit % 8)) & 1);
        return v;
    }
    // Works on whole bytes and expects to start on a byte boundary, which the tables ensure by
    // placing 128-bit fields at the start or after 8 bits. A byte beyond the end shows as XX,
    // which sets it apart from a real 00.
    std::string Read128()
    {
        std::string s;
        for (int i = 0; i < 16; ++i, m_bit += 8) {
            const size_t at = m_bit / 8;
            s += at < m_b.size() ? sbText("%02X ", unsigned(m_b[at])) : std::string("XX ");
        }
        return s;
    }
    // Rounds up to a byte boundary: bit 44 becomes 48, and 48 stays 48.
    void Pad() { m_bit = (m_bit + 7) / 8 * 8; }
    bool OnByte() const { return m_bit % 8 == 0; }
    // The first byte not yet touched, which is where the data checksum is read once the body is
    // done.
    size_t Byte() const { return (m_bit + 7) / 8; }

private:
    const std::vector<uint8_t> &m_b;
    size_t m_bit;
};

// Pads to the number of hex digits the field's width needs, from 8 bits up: a 20-bit address of
// 100h prints as 00100, while a 4-bit port prints as one digit.
std::string valueText(uint32_t v, int width)
{
    if (width < 8)
        return sbText("%X", v);
    if (width < 12)
        return sbText("%02X", v);
    if (width < 16)
        return sbText("%03X", v);
    if (width < 20)
        return sbText("%04X", v);
    return sbText("%05X", v);
}

// The body fields from the position in `at` on; false when a reply's body ran past the bytes,
// `at` then names the field (and its group and repeat) that did not fit.
bool body(const Message &m, BodyReader &r, bool reply, SidebandBody &at, SidebandLines &out)
{
    std::vector<uint32_t> &values = at.values;
    // On a fresh body this creates zeroed slots; on a continued one the size already matches, so
    // counts read from an earlier part are kept.
    values.resize(m.fields.size(), 0);
    // One field: false when the bytes end (a reply stops there, a request reads on as zero).
    auto one = [&](size_t i, const std::string &name) {
        const Field &f = m.fields[i];
        // Bypasses the length check and leaves values[i] at 0, as the number would not fit in 32
        // bits.
        if (f.width == 128) {
            out.push_back({name, r.Read128()});
            return true;
        }
        if (reply && !r.Has(f.width))
            return false;
        values[i] = r.Read(f.width);
        out.push_back({name, valueText(values[i], f.width)});
        return true;
    };
    // A field with its repeats, from repeat `at.repeat` on.
    auto field = [&](size_t i, const std::string &name, size_t groupFirst) {
        const Field &f = m.fields[i];
        if (f.count == kIfZero || f.count == kIfNotZero) {
            if (reply) {
                // The group's first field was read earlier in the same repeat, so its slot holds
                // the value for this entry and not for the one before. A field whose condition
                // fails gives no line and uses no bits.
                const bool first = values[groupFirst] == 0;
                if ((f.count == kIfZero) != first)
                    return true;
                return one(i, name);
            }
            // In a request the mark pads to the next byte.
            if (!r.OnByte())
                r.Pad();
            return true;
        }
        // Within a group the index in count only marks the field as repeated. I2C_Data_To_Write
        // carries 1, yet its number of repeats comes from Number_Of_Bytes_To_Write, the field
        // before it, which is read anew for each transaction.
        if (f.count >= 0) {
            // Inside a group the count is the byte count just before the data it counts.
            const uint32_t n = f.group >= 0 && i > 0 ? values[i - 1] : values[size_t(f.count)];
            // The counter lives in the caller's state and moves on only after a successful read.
            // If a reply's bytes end after Data_Read[12], it stays at 13 and the next part begins
            // with Data_Read[13].
            for (; at.repeat < n; ++at.repeat)
                if (!one(i, name + sbText("[%u]", at.repeat)))
                    return false;
            return true;
        }
        return one(i, name);
    };
    // Everything that steers this loop is kept in `at`, so a false return needs no saving and a
    // later call picks up at the same field.
    while (at.field < m.fields.size()) {
        const size_t i = at.field;
        const Field &f = m.fields[i];
        if (f.group < 0) {
            if (!field(i, f.name, i))
                return false;
            ++at.field;
            at.repeat = 0;
            continue;
        }
        // While a group is being read, at.field stays on its first field and at.inGroup moves
        // instead, so the group's end can be found again after an interruption.
        size_t end = i;
        while (end < m.fields.size() && m.fields[end].group == f.group)
            ++end;
        const uint32_t repeats = values[size_t(f.group)];
        // No initialisers here, as either counter may start midway on a continued body. The resets
        // sit in the increment steps and run only after an entry or field is finished. A repeat
        // count of 0 skips the group without a line.
        for (; at.group < repeats; ++at.group, at.inGroup = 0)
            for (; i + at.inGroup < end; ++at.inGroup, at.repeat = 0) {
                const size_t k = i + at.inGroup;
                const std::string name = reply ? sbText("%s[%u]", m.fields[k].name, at.group)
                                               : sbText("%s[%u][%u]", m.fields[k].name, at.group, unsigned(at.inGroup));
                if (!field(k, name, i))
                    return false;
            }
        at.field = end;
        at.group = 0;
        at.inGroup = 0;
    }
    return true;
}

} // namespace

// An identifier that is not in the table leaves just the header lines.
SidebandLines SidebandRequest(const std::vector<uint8_t> &bytes)
{
    SidebandLines out;
    out.push_back({"===== Sideband_MSG_Header() =====", ""});
    const size_t h = header(bytes, out);
    const uint32_t id = byteAt(bytes, h);
    for (const Message &m : requests()) {
        if (m.id != id)
            continue;
        out.push_back({"===== Sideband_MSG_Body() ====", ""});
        out.push_back({"=== Sideband_MSG_Data", ""});
        out.push_back({"= Request_Identifier", sbText("%s (%02Xh)", m.name, id)});
        out.push_back({"= Request Data()", ""});
        // Starts one byte past the identifier.
        BodyReader r(bytes, 8 * (h + 1));
        SidebandBody at;
        // The result can be ignored: with reply false no path returns false, and missing bytes
        // show as zeros.
        body(m, r, false, at, out);
        out.push_back({"=== Sideband_MSG_Data_CRC", sbText("%02X", byteAt(bytes, r.Byte()))});
        break;
    }
    return out;
}

SidebandLines SidebandReply(const std::vector<uint8_t> &bytes, SidebandBody &kept)
{
    SidebandLines out;
    out.push_back({"===== Sideband MSG Header =====", ""});
    const size_t h = header(bytes, out);
    const bool startsMessage = (byteAt(bytes, h - 1) & 0x80) != 0;
    out.push_back({"===== Sideband_MSG_Body() =====", ""});
    out.push_back({"=== Sideband_MSG_Data", ""});
    size_t bodyStart = h;
    // A part flagged as a start discards whatever an earlier body left unfinished. A part without
    // the flag is also read as a new body when nothing is pending, so its first byte is then taken
    // as the reply type and identifier.
    if (startsMessage || !kept.Pending()) {
        const uint8_t first = byteAt(bytes, h);
        kept = SidebandBody{};
        // The fallback for an unknown identifier: an entry without fields, so the body ends at
        // once and the checksum is read right after the identifier byte.
        kept.message = int(replies().size() - 1);
        for (size_t k = 0; k < replies().size(); ++k)
            if (replies()[k].id == (first & 0x7Fu)) {
                kept.message = int(k);
                break;
            }
        const Message &m = replies()[size_t(kept.message)];
        out.push_back({"= Reply_Type", sbText("%01X", first >> 7)});
        out.push_back({"= Request_Identifier", sbText("%s (%X)", m.name, unsigned(first & 0x7F))});
        out.push_back({"= Reply_Data()", ""});
        bodyStart = h + 1;
    }
    // A continued body reads on from this part's first body byte: the fields of the part before
    // it ended at its bytes' end.
    BodyReader r(bytes, 8 * bodyStart);
    // On false the position stays in `kept` for the next part and no checksum line is printed. On
    // completion the state is cleared, so that the next reply does not continue a finished body.
    if (body(replies()[size_t(kept.message)], r, true, kept, out)) {
        out.push_back({"=== Sideband_MSG_Data_CRC", sbText("%02X", byteAt(bytes, r.Byte()))});
        kept = SidebandBody{};
    }
    return out;
}

} // namespace DpAux
