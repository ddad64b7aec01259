/*
 * Turns raw eSPI values into coloured report cells by looking them up in constant tables. The
 * status, configuration, wire, EC/KBC and OOB functions keep no state: values go in, lines come
 * out, and an unknown code gives fewer lines or a placeholder word. RPMC text depends on earlier
 * traffic. OnCycleType opens a collection, OnDataByte fills it, and RpmcLines formats it and
 * remembers what the OP1 command asked for, which decides the layout of the later OP2 completion.
 * These calls must therefore follow bus order, with one DetailState kept across transactions. OOB
 * bytes are gathered the same way and then passed to OobLines.
 */
#include "plugins/dec_espi/EspiDetails.h"
#include "plugins/dec_espi/EspiRegisters.h"
#include "plugins/dec_espi/EspiTables.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Espi {

namespace {

// ----- virtual wires ---------------------------------------------------------------------------

struct WireField {
    // The value is (data >> bit) & mask, so the mask applies after the shift: {7, 1} reads bit 7
    // alone and {0, 127} reads bits 0 to 6.
    uint8_t bit, mask;
    const char *name;
    // The lowest bit of the value picks the name, so a field with names needs mask 1.
    const char *names[2]; // value names, or none: "%d" with the value plus the addend
    int addend;
};
// One row per wire index. With validSuffix set, the bit four places above each field is its valid
// flag, so such fields must lie in bits 0 to 3.
struct WireIndex {
    uint8_t index;
    const char *name;
    bool validSuffix;
    std::vector<WireField> fields;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// and its text pointers stay valid.
const std::vector<WireIndex> &wireTable()
{
    static const std::vector<WireIndex> t = {
        {0x00, "Interrupt Event 0", false, {{7, 1, "Interrupt Level", {"Low", "High"}, 0}, {0, 127, "Interrupt Line", {}, 0}}},
        {0x01, "Interrupt Event 1", false, {{7, 1, "Interrupt Level", {"Low", "High"}, 0}, {0, 127, "Interrupt Line", {}, 128}}},
        {0x02, "System Event 2", true, {{2, 1, "SLP_S5#", {}, 0}, {1, 1, "SLP_S4#", {}, 0}, {0, 1, "SLP_S3#", {}, 0}}},
        {0x03, "System Event 3", true, {{2, 1, "OOB_RST_WARN", {}, 0}, {1, 1, "PLTRST#", {}, 0}, {0, 1, "SUS_STAT#", {}, 0}}},
        {0x04, "System Event 4", true, {{3, 1, "PME#", {}, 0}, {2, 1, "WAKE#", {}, 0}, {0, 1, "OOB_RST_ACK", {}, 0}}},
        {0x05, "System Event 5", true,
         {{3, 1, "SLAVE_BOOT_LOAD_STATUS", {"Boot image corrupted", "Boot code load successful"}, 0},
          {2, 1, "ERROR_NONFATAL", {}, 0}, {1, 1, "ERROR_FATAL", {}, 0}, {0, 1, "SLAVE_BOOT_LOAD_DONE", {}, 0}}},
        {0x06, "System Event 6", true,
         {{3, 1, "HOST_RST_ACK", {}, 0}, {2, 1, "RCIN#", {}, 0}, {1, 1, "SMI#", {}, 0}, {0, 1, "SCI#", {}, 0}}},
        {0x07, "System Event 7", true, {{2, 1, "NMIOUT#", {}, 0}, {1, 1, "SMIOUT#", {}, 0}, {0, 1, "HOST_RST_WARN", {}, 0}}},
        {0x40, "Platform Specific (40h)", true, {{0, 1, "SUS_ACK#", {}, 0}}},
        {0x41, "Platform Specific (41h)", true,
         {{3, 1, "SLP_A# (SLP_M#)", {}, 0}, {1, 1, "SUS_PWRDN_ACK", {}, 0}, {0, 1, "SUS_WARN#", {}, 0}}},
        {0x42, "Platform Specific (42h)", true, {{1, 1, "SLP_WLAN#", {}, 0}, {0, 1, "SLP_LAN#", {}, 0}}},
        {0x43, "Platform Specific (43h)", true,
         {{3, 1, "PCH_TO_EC_GENERIC_3", {}, 0}, {2, 1, "PCH_TO_EC_GENERIC_2", {}, 0}, {1, 1, "PCH_TO_EC_GENERIC_1", {}, 0},
          {0, 1, "PCH_TO_EC_GENERIC_0", {}, 0}}},
        {0x44, "Platform Specific (44h)", true,
         {{3, 1, "PCH_TO_EC_GENERIC_7", {}, 0}, {2, 1, "PCH_TO_EC_GENERIC_6", {}, 0}, {1, 1, "PCH_TO_EC_GENERIC_5", {}, 0},
          {0, 1, "PCH_TO_EC_GENERIC_4", {}, 0}}},
        {0x45, "Platform Specific (45h)", true,
         {{3, 1, "EC_TO_PCH_GENERIC_3", {}, 0}, {2, 1, "EC_TO_PCH_GENERIC_2", {}, 0}, {1, 1, "EC_TO_PCH_GENERIC_1", {}, 0}}},
        {0x46, "Platform Specific (46h)", true,
         {{3, 1, "EC_TO_PCH_GENERIC_7", {}, 0}, {2, 1, "EC_TO_PCH_GENERIC_6", {}, 0}, {1, 1, "EC_TO_PCH_GENERIC_5", {}, 0},
          {0, 1, "EC_TO_PCH_GENERIC_4", {}, 0}}},
        {0x47, "Platform Specific (47h)", true, {{0, 1, "HOST_C10", {}, 0}}},
        {0x48, "Server PCH/SoC Event(48h)", true,
         {{3, 1, "SLV1_TO_PCH_GENERIC_3", {}, 0}, {2, 1, "SLV1_TO_PCH_GENERIC_2", {}, 0},
          {1, 1, "SLV1_TO_PCH_GENERIC_1", {}, 0}}},
        {0x49, "Server PCH/SoC Event(49h)", true,
         {{3, 1, "SLV1_TO_PCH_GENERIC_7", {}, 0}, {2, 1, "SLV1_TO_PCH_GENERIC_6", {}, 0},
          {1, 1, "SLV1_TO_PCH_GENERIC_5", {}, 0}, {0, 1, "SLV1_TO_PCH_GENERIC_4", {}, 0}}},
    };
    return t;
}

// ----- EC/KBC ----------------------------------------------------------------------------------

struct Named {
    // A whole byte in the command tables, but a bit number in the two status tables.
    uint32_t value;
    const char *name;
};
const Named kEcCommands[] = {{0x80, "RD_EC (Read Embedded Controller)"},
                             {0x81, "WR_EC (Write Embedded Controller)"},
                             {0x82, "BE_EC (Burst Enable Embedded Controller)"},
                             {0x83, "BD_EC (Burst Disable Embedded Controller)"},
                             {0x84, "QR_EC (Query Embedded Controller)"}};
// EcKbcLines prints these in table order, highest bit first. Bits 7 and 2 have no row, so they
// leave no text even when set.
const Named kEcStatus[] = {{6, "SMI event is pending (requesting SMI query)."},
                           {5, "SCI event is pending (requesting SCI query)."},
                           {4, "Controller is in burst mode for polled command processing."},
                           {3, "Byte in data register is a command byte."},
                           {1, "Input buffer is full (data ready for embedded controller)."},
                           {0, "Output buffer is full (data ready for host)."}};
const Named kKbcCommands[] = {{0x20, "Read keyboard controller command byte"},
                              {0x60, "Write keyboard controller command byte"},
                              {0xA7, "Disable second PS/2 port"},
                              {0xA8, "Enable second PS/2 port"},
                              {0xA9, "Test second PS/2 port"},
                              {0xAA, "Test PS/2 Controller"},
                              {0xAB, "Test first PS/2 port"},
                              {0xAC, "Diagnostic dump"},
                              {0xAD, "Disable first PS/2 port"},
                              {0xAE, "Enable first PS/2 port"},
                              {0xC0, "Read Controller Input Port"},
                              {0xC1, "Copy bits 0 to 3 of input port to status bits 4 to 7"},
                              {0xC2, "Copy bits 4 to 7 of input port to status bits 4 to 7"},
                              {0xD0, "Read Controller Output Port"},
                              {0xD1, "Write next byte to Controller Output Port"},
                              {0xD2, "Write next byte to first PS/2 port output buffer"},
                              {0xD3, "Write next byte to second PS/2 port output buffer"},
                              {0xD4, "Write next byte to second PS/2 port input buffer"}};
const Named kKbcStatus[] = {{7, "Parity Error"},
                            {6, "Receive Timeout/General Timeout Error"},
                            {5, "Transimition Timeout/Mouse Output Buffer Full"},
                            {4, "Inhibit flag"},
                            {3, "Byte in data register is a command byte."},
                            {2, "System flag"},
                            {1, "Input buffer is full"},
                            {0, "Output buffer is full"}};

// Taking the array by reference lets one function serve tables of different lengths. A value
// without a row gives null, and callers must replace it before formatting.
template <size_t N>
const char *nameOf(const Named (&table)[N], uint32_t value)
{
    for (const Named &n : table)
        if (n.value == value)
            return n.name;
    return nullptr;
}

// ----- OOB -------------------------------------------------------------------------------------

struct OobCommand {
    uint8_t code;
    const char *name;
    // One name per byte, starting at byte 4 of the message. OobLines takes putFields or getFields
    // by direction, because a handler's answer and a request to it can differ, as in the PECI
    // command.
    std::vector<const char *> putFields, getFields;
};
// The address must be stored with bit 0 clear: findHandler clears that bit in the address it looks
// for, so an odd entry would not match.
struct OobHandler {
    uint8_t address;
    const char *name;
    std::vector<OobCommand> commands;
};

// The command list shared by handlers 10h and 30h; each of them holds its own copy.
const std::vector<OobCommand> &tableM()
{
    static const std::vector<OobCommand> m = {
        {0x0F, "MCTP", {"Header Version", "Dst Endpoint ID", "Src Endpoint ID", "Flag", "IC/Msg Type"},
         {"Header Version", "Dst Endpoint ID", "Src Endpoint ID", "Flag", "IC/Msg Type"}},
        {0xF0, "OOB Credit Init", {"FW OOB Initial Credit"}, {"FW OOB Initial Credit"}},
        {0xF1, "OOB Credit Init", {"FW OOB Initial Credit"}, {"FW OOB Initial Credit"}},
        {0xF2, "OOB Credit increment", {"FW OOB Credit Increment"}, {"FW OOB Credit Increment"}},
        {0xF3, "OOB Credit increment", {"FW OOB Credit Increment"}, {"FW OOB Credit Increment"}},
    };
    return m;
}

// A handler may have an empty command list, as 0Eh does. Its address is then named while its
// command codes show as "Reserved".
const std::vector<OobHandler> &oobHandlers()
{
    static const std::vector<OobHandler> t = {
        {0x02, "PCH/SoC eSPI-MC (hardware) Request Handler",
         {{0x01, "Get_Temperature", {"Temperature"}, {"Temperature"}},
          {0x02, "Get_RTC_Time",
           {"DM/HF/DS", "Second", "Minute", "Hour", "Day of week", "Day of month", "Month", "Year"},
           {"DM/HF/DS", "Second", "Minute", "Hour", "Day of week", "Day of month", "Month", "Year"}}}},
        {0x0E, "eSPI Slave 0 / EC", {}},
        {0x10, "PCH/SoC Intel ME FW SMBus Request Handler", tableM()},
        {0x20, "Intel PCH PECI SMBus MCTP",
         {{0x01, "PECI Command", {"PECI Response/Error Status", "1st Data (Opt. PECI Completion Code)"},
           {"PECI Target Address", "Write Length", "Read Length", "1st Data (Command)"}},
          {0xF0, "OOB Credit Init", {"FW OOB Initial Credit"}, {"FW OOB Initial Credit"}},
          {0xF1, "OOB Credit Init", {"FW OOB Initial Credit"}, {"FW OOB Initial Credit"}},
          {0xF2, "OOB Credit increment", {"FW OOB Credit Increment"}, {"FW OOB Credit Increment"}},
          {0xF3, "OOB Credit increment", {"FW OOB Credit Increment"}, {"FW OOB Credit Increment"}}}},
        {0x30, "Intel PCH IE SMBus MCTP", tableM()},
    };
    return t;
}

// Bit 0 of an SMBus address byte is not part of the address, so it is dropped first: 21h and 20h
// both find the handler at 20h. Null means no row.
const OobHandler *findHandler(uint8_t address)
{
    for (const OobHandler &h : oobHandlers())
        if (h.address == (address & 0xFE))
            return &h;
    return nullptr;
}

// Names and values as lines: column 1 the names (pair 1), column 2 the values (pair 5).
void addPair(DetailLines &lines, const std::string &name, const std::string &value)
{
    lines.push_back({{1, name, 1}, {2, value, 5}});
}

// Lines of up to eight "%02X " values named by their index range, from `from` on.
void addHexLines(DetailLines &lines, const std::vector<uint8_t> &bytes, size_t from, size_t indexBase)
{
    // Bytes print in arrival order, but the name counts from indexBase and puts the higher index
    // first. With from and indexBase at 4, twelve bytes give "Data [7:0]".
    for (size_t i = from; i < bytes.size(); i += 8) {
        const size_t end = std::min(bytes.size(), i + 8);
        std::string values;
        for (size_t k = i; k < end; ++k)
            values += FormatText("%02X ", bytes[k]);
        // Unsigned subtraction: from must not be below indexBase, or the index wraps to a huge
        // number.
        const size_t first = i - indexBase, last = end - 1 - indexBase;
        // A lone byte at index 0 is plain "Data"; a lone byte further on keeps its index, as in
        // "Data [8]" after one full row.
        std::string name = first == last ? (first == 0 ? std::string("Data") : FormatText("Data [%zu]", first))
                                         : FormatText("Data [%zu:%zu]", last, first);
        addPair(lines, name, values);
    }
}

// ----- RPMC ------------------------------------------------------------------------------------

struct RpmcField {
    const char *name;
    int length;
};

// Indexed by the command type, which the caller must have checked to be 0 to 3. The field lengths
// add up to 64 bytes for type 0, 40 for types 1 and 2, and 48 for type 3.
const std::vector<RpmcField> &op1Layout(int type)
{
    static const std::vector<RpmcField> layouts[4] = {
        {{"Opcode", 1}, {"CmdType", 1}, {"CounterAddr[7:0]", 1}, {"Reserved[7:0]", 1}, {"RootKey[255:0]", 32},
         {"TruncatedSign[223:0]", 28}},
        {{"Opcode", 1}, {"CmdType", 1}, {"CounterAddr[7:0]", 1}, {"Reserved[7:0]", 1}, {"Key Data[31:0]", 4},
         {"Signature[255:0]", 32}},
        {{"Opcode", 1}, {"CmdType", 1}, {"CounterAddr[7:0]", 1}, {"Reserved[7:0]", 1}, {"CounterData[31:0]", 4},
         {"Signature[255:0]", 32}},
        {{"Opcode", 1}, {"CmdType", 1}, {"CounterAddr[7:0]", 1}, {"Reserved[7:0]", 1}, {"Tag[95:0]", 12},
         {"Signature[255:0]", 32}},
    };
    return layouts[type];
}
// Each text is itself a format string and takes the command type byte as its one argument.
const char *const kCmdTypeText[4] = {"Write Root Key Register(%x)", "Update HMAC Key Register(%x)",
                                     "Increment Monotonic Counter(%x)", "Request Monotonic Counter(%x)"};

// Gives the texts for an OP2 status byte. The same bit can mean different things after different
// OP1 commands, so the type of that command is needed as well.
std::vector<std::string> extendedStatus(uint8_t status, int type)
{
    // Success is the exact value 80h. With further bits set, as in 81h, the entries below are used
    // and bit 7 itself adds no text.
    if (status == 0x80)
        return {"Successful completion"};
    struct Entry {
        int bit;
        // For example, 0xC has bits 2 and 3 set, so the entry applies to command types 2 and 3.
        uint32_t types; // bit t: command type t
        std::vector<const char *> texts;
    };
    static const std::vector<Entry> entries = {
        {0, 0xF, {"[0]Busy executing OP1 command"}},
        {1, 0x1, {"[1]Root Key Register Overwrite", "  or Counter Address out of range", "  or Truncated Signature mis-match error"}},
        {1, 0x2, {"[1]Montonic counter is uninitialized"}},
        {2, 0xF, {"[2]Signature Mismatch", "  or Counter Address out of range", "  or Cmdtype is out of range",
                  "  or Incorrect payload size is received"}},
        {3, 0xC, {"[3]HMAC Key Register uninitialized", "  or Monotonic counter uninitialized"}},
        {4, 0x4, {"[4]Counter Data Mismatch"}},
        {5, 0xF, {"[5]Fatal Error"}},
    };
    std::vector<std::string> out;
    // Both the status bit and the type must match. Status 0Ch after a type 2 command gives six
    // lines: four for bit 2 and two for bit 3. Status 02h after type 2 gives none.
    for (const Entry &e : entries)
        if ((status >> e.bit) & 1 && (e.types >> (type & 3)) & 1)
            out.insert(out.end(), e.texts.begin(), e.texts.end());
    return out;
}

// Walks the layout and the bytes side by side, eight bytes to a row, with the field name on the
// first row alone.
void addRpmcFields(DetailLines &lines, const std::vector<RpmcField> &layout, const std::vector<uint8_t> &bytes,
                   int type)
{
    size_t at = 0;
    for (const RpmcField &f : layout) {
        // A short message ends the list at the first field that has no byte at all.
        if (at >= bytes.size())
            break;
        const size_t end = std::min(bytes.size(), at + size_t(f.length));
        // Rows follow the nominal length, not the bytes present: a 28-byte field takes (28 + 7) /
        // 8 = 4 rows, the last with four bytes. A field cut short keeps its remaining rows with
        // empty values.
        const size_t rows = size_t(f.length + 7) / 8;
        for (size_t row = 0; row < rows; ++row) {
            std::string value;
            for (size_t k = at + row * 8; k < std::min(end, at + row * 8 + 8); ++k)
                value += FormatText(k == at + row * 8 ? "%02X" : " %02X", bytes[k]);
            // Fields with special treatment are recognised by name, here and below, so renaming
            // them in a layout turns that treatment off. Two bits pick the text, while the full
            // byte is printed in it.
            if (std::string(f.name) == "CmdType" && at < bytes.size())
                value = FormatText(kCmdTypeText[bytes[at] & 3], bytes[at]);
            lines.push_back({{1, row == 0 ? f.name : "", 1}, {2, value, 5}});
        }
        if (std::string(f.name) == "ExtendedStatus[7:0]")
            for (const std::string &t : extendedStatus(bytes[at], type))
                lines.push_back({{1, "", 1}, {2, t, 5}});
        // The next field starts where this one's bytes ended, so the layouts must list their
        // fields in wire order without gaps.
        at = end;
    }
}

} // namespace

// vsnprintf cuts longer text to fit and still terminates it, so an overlong value is shortened
// rather than written past the buffer.
std::string FormatText(const char *f, ...)
{
    char t[256];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(t, sizeof t, f, ap);
    va_end(ap);
    return t;
}

// Any bit number is accepted; one outside 0 to 15 gives the empty string, so the result is never
// null.
const char *StatusBitName(int bit)
{
    static const char *const kNames[16] = {"PC_FREE",      "NP_FREE",       "VWIRE_FREE", "OOB_FREE",
                                           "PC_AVAIL",     "NP_AVAIL",      "VWIRE_AVAIL", "OOB_AVAIL",
                                           "FLASH_C_FREE", "FLASH_NP_FREE", "",           "",
                                           "FLASH_C_AVAIL", "FLASH_NP_AVAIL", "",          ""};
    return bit >= 0 && bit < 16 ? kNames[bit] : "";
}

// One line per set bit, highest first: status 0003h gives NP_FREE, then PC_FREE. A set bit without
// a name still gets its "(Bit n)" cell.
DetailLines StatusLines(uint32_t status)
{
    DetailLines lines;
    for (int bit = 15; bit >= 0; --bit)
        if ((status >> bit) & 1)
            lines.push_back({{14, FormatText("(Bit %d)", bit), 7}, {16, StatusBitName(bit), 7}});
    return lines;
}

// The register name comes first, then its fields in table order.
DetailLines ConfigurationLines(uint32_t address, uint32_t value)
{
    DetailLines lines;
    const ConfigRegister *reg = FindConfigRegister(address);
    if (!reg)
        return lines;
    lines.push_back({{1, reg->name, 1}});
    for (int i = 0; i < reg->fieldCount; ++i) {
        const RegisterField &f = reg->fields[i];
        const uint32_t v = FieldValue(f, value);
        // Numeric fields print the field value plus the addend and need no name table.
        if (f.table == FieldTable::kNumber) {
            lines.push_back({{1, FormatText("%s = %d", f.name, int(v) + f.addend), 1}});
            continue;
        }
        for (int k = 0; k < f.nameCount; ++k) {
            const ValueName &n = f.names[k];
            // A per-value table names the one code that equals the field. Otherwise each name is a
            // mask, so a field with several bits set gives several lines. A field that matches no
            // name gives no line.
            const bool hit = f.table == FieldTable::kPerValue ? n.value == v : (v & n.value) != 0;
            if (hit)
                lines.push_back({{1, FormatText("%s = %s(%d)", f.name, n.name, int(f.table == FieldTable::kPerValue ? v : n.value)), 1}});
        }
    }
    return lines;
}

// The raw byte heads the list and each field follows on its own line.
DetailLines VirtualWireLines(uint8_t index, uint8_t data)
{
    DetailLines lines;
    for (const WireIndex &w : wireTable()) {
        if (w.index != index)
            continue;
        lines.push_back({{1, w.name, 7}, {2, FormatText("%02X", data), 5}});
        for (const WireField &f : w.fields) {
            const int v = (data >> f.bit) & f.mask;
            std::string text = f.names[0] ? std::string(f.names[v & 1]) : FormatText("%d", v + f.addend);
            // Data 53h under index 02h reads SLP_S5# 0(Valid), SLP_S4# 1(Not Valid) and SLP_S3#
            // 1(Valid), because bits 6 and 4 are set and bit 5 is clear.
            if (w.validSuffix)
                text += ((data >> (f.bit + 4)) & 1) ? "(Valid)" : "(Not Valid)";
            lines.push_back({{1, f.name, 1}, {2, text, 2}});
        }
    }
    return lines;
}

// Ports 62h and 66h use the EC tables, 60h and 64h the keyboard controller tables; another port
// gives no lines. Reads and writes differ in colour pair.
DetailLines EcKbcLines(const EcKbcRecord &r)
{
    DetailLines lines;
    if (!r.valid)
        return lines;
    const int pair = r.read ? 6 : 1;
    const bool ec = r.port == 0x62 || r.port == 0x66;
    // A byte on a data port says nothing by itself, so it is labelled with the last command byte
    // written.
    if (r.port == 0x60 || r.port == 0x62) {
        const char *name = ec ? nameOf(kEcCommands, r.command) : nameOf(kKbcCommands, r.command);
        lines.push_back({{1, name ? name : "Unknown CMD", pair}, {2, FormatText("0x%X", r.value), 5}, {13, "EC/KBC Result", pair}});
    } else if (r.port == 0x64 || r.port == 0x66) {
        const char *name = ec ? nameOf(kEcCommands, r.value) : nameOf(kKbcCommands, r.value);
        lines.push_back({{1, FormatText("0x%X %s", r.value, name ? name : "Reserved"), pair},
                         {2, FormatText("0x%X", r.value), 5},
                         {13, "EC/KBC Result", pair}});
        // A read from 64h or 66h returns the status register, so its set bits are listed too.
        if (r.read) {
            size_t line = 0;
            for (const Named &bit : ec ? std::vector<Named>(std::begin(kEcStatus), std::end(kEcStatus))
                                       : std::vector<Named>(std::begin(kKbcStatus), std::end(kKbcStatus)))
                if ((r.value >> bit.value) & 1) {
                    // The first set bit joins the line already made above and later bits open new
                    // ones. Status 09h therefore takes two lines: bit 3 beside the value and bit 0
                    // below it.
                    if (line == lines.size())
                        lines.emplace_back();
                    lines[line++].push_back({4, FormatText("[%d]%s: 1", int(bit.value), bit.name), 2});
                }
        }
    }
    return lines;
}

// Bytes 0 to 3 are destination, command code, byte count and source; the payload starts at byte 4.
// Each part is shown only if its byte arrived.
DetailLines OobLines(const std::vector<uint8_t> &b, bool putOob)
{
    DetailLines lines;
    if (b.empty())
        return lines;
    // The handler is the far end that defines the commands: the source for a put message, the
    // destination otherwise. A put message too short to hold a source looks up address 0, which
    // has no row.
    const OobHandler *h = findHandler(putOob ? (b.size() > 3 ? b[3] : 0) : b[0]);
    const OobCommand *command = nullptr;
    if (h && b.size() > 1)
        for (const OobCommand &c : h->commands)
            if (c.code == b[1])
                command = &c;
    const auto addressText = [&](uint8_t a) {
        const OobHandler *x = findHandler(a);
        return FormatText("%s (%02X)", x ? x->name : "Reserved", a & 0xFE);
    };
    addPair(lines, "Dst Slave Addr.", addressText(b[0]));
    // "Reserved" means that the handler is known but the code is not. Without a handler there is
    // no list to judge by, so the bare number is shown.
    if (b.size() > 1)
        addPair(lines, "Command Code",
                h ? FormatText("%s (%02X)", command ? command->name : "Reserved", b[1]) : FormatText("%02X", b[1]));
    if (b.size() > 2)
        addPair(lines, "Byte Count", FormatText("%02X", b[2]));
    if (b.size() > 3)
        addPair(lines, "Src Slave Addr.", addressText(b[3]));
    // Stays at 4 when the command is unknown, and the whole payload then prints as hex.
    size_t at = 4;
    if (command) {
        const auto &names = putOob ? command->putFields : command->getFields;
        for (const char *name : names) {
            if (at >= b.size())
                break;
            addPair(lines, name, FormatText("%02X", b[at++]));
        }
    }
    // Indexes still count from byte 4, so they continue after the named bytes: a 14-byte MCTP
    // message names five bytes and leaves "Data [9:5]".
    addHexLines(lines, b, at, 4);
    return lines;
}

// Decides from the cycle type's flags which of the bytes that follow are collected. It must run
// before those bytes reach OnDataByte.
void OnCycleType(DetailState &s, int32_t extra, bool putOob)
{
    // This must come before the flag tests, since -1 has every bit set and would match them all.
    if (extra < 0)
        return;
    if (extra & kCycOobMessage) {
        s.oobCollect = true;
        s.oobPut = putOob;
        s.oob.clear();
    }
    // Plain reads are counted so that their completions are not mistaken for RPMC answers.
    if (extra & kCycFlashRead) {
        ++s.awaitedReads;
        return;
    }
    if (extra & kCycFlashCompletion) {
        // Completions are matched by count alone, with reads served first. After one read and one
        // OP2, the first completion lowers the count to 0 and the second is collected as the OP2
        // answer.
        if (s.awaitedReads > 0) {
            --s.awaitedReads;
            return;
        }
        if (s.op2Expected[s.rpmcDevice]) {
            s.rpmcCollect = true;
            s.rpmcOp1 = false;
            s.rpmc.clear();
        }
        return;
    }
    if (extra & (kCycRpmcOp1 | kCycRpmcOp2)) {
        s.rpmcCollect = true;
        s.rpmcOp1 = extra & kCycRpmcOp1;
        s.rpmc.clear();
        // The device number indexes the two flag arrays, so it must be set before they are
        // written.
        s.rpmcDevice = int((extra & kCycRpmcDevice) >> 4);
        s.op2Expected[s.rpmcDevice] = extra & kCycRpmcOp2;
        // A new OP1 command cancels the long completion layout; RpmcLines sets it again once the
        // command's bytes show type 3.
        if (s.rpmcOp1)
            s.fullCompletion[s.rpmcDevice] = false;
    } else {
        // Reads and completions return earlier and keep the device of the last RPMC cycle; other
        // cycle types put it back to 0.
        s.rpmcDevice = 0;
    }
}

// The two collections are independent, and a byte that arrives while neither is open is dropped.
void OnDataByte(DetailState &s, uint8_t byte)
{
    if (s.oobCollect)
        s.oob.push_back(byte);
    if (s.rpmcCollect)
        s.rpmc.push_back(byte);
}

// Call it after the last byte of the transaction. It uses up the collected bytes, so a second call
// gives no lines.
DetailLines RpmcLines(DetailState &s)
{
    DetailLines lines;
    if (s.rpmc.empty())
        return lines;
    const int device = s.rpmcDevice & 3;
    if (s.rpmcOp1) {
        // The command type is the second byte; a command of a single byte counts as type 0.
        const int type = s.rpmc.size() > 1 ? s.rpmc[1] : 0;
        // An unknown type has no layout. It gives no lines and leaves the remembered type as it
        // was.
        if (type <= 3) {
            s.lastOp1Type = type;
            // Only a type 3 request is answered with tag, counter and signature, so its completion
            // is read as 1 + 12 + 4 + 32 = 49 bytes. After the other types just the status byte is
            // read.
            if (type == 3)
                s.fullCompletion[device] = true;
            addRpmcFields(lines, op1Layout(type), s.rpmc, type);
        }
    } else if (s.op2Expected[device]) {
        static const std::vector<RpmcField> full = {
            {"ExtendedStatus[7:0]", 1}, {"Tag[95:0]", 12}, {"CounterData[31:0]", 4}, {"Signature[255:0]", 32}};
        static const std::vector<RpmcField> brief = {{"ExtendedStatus[7:0]", 1}};
        addRpmcFields(lines, s.fullCompletion[device] ? full : brief, s.rpmc, s.lastOp1Type);
    }
    // Ends the collection, so that data bytes of later cycles do not join this operation.
    s.rpmc.clear();
    s.rpmcCollect = false;
    return lines;
}

} // namespace Espi
