/*
 * Turns the numeric codes of the I3C module into names, descriptions, colours and expected data
 * lengths. The three tables indexed by command code are filled by builder functions and kept in
 * function-local statics, so each is built on the first lookup and only read afterwards. The other
 * lookups use constant arrays or switches with a fallback for numbers they do not know. The texts
 * returned as plain pointers are string literals, valid for the whole run and not to be freed.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"

#include <array>

namespace {

using Names = std::array<const char *, 256>;

// Both ends are included, and earlier entries in the range are overwritten, so the order of calls
// counts where ranges overlap. The caller must keep the range within 0 to 255, as the index is not
// checked.
void i3cTablesFill(Names &t, int from, int to, const char *name)
{
    for (int c = from; c <= to; ++c)
        t[size_t(c)] = name;
}

// Builds the names by command code. In I3C a code with bit 7 clear is a broadcast command and one
// with bit 7 set a direct command, which is why many names are assigned to two codes at once.
Names i3cTablesMnemonics()
{
    Names t{};
    static const char *const kEntas[4] = {"ENTAS0", "ENTAS1", "ENTAS2", "ENTAS3"};
    static const char *const kEnthdr[8] = {"ENTHDR0", "ENTHDR1", "ENTHDR2", "ENTHDR3",
                                           "ENTHDR4", "ENTHDR5", "ENTHDR6", "ENTHDR7"};
    t[0x00] = t[0x80] = "ENEC";
    t[0x01] = t[0x81] = "DISEC";
    // The broadcast and direct forms lie 0x80 apart: i = 2 puts "ENTAS2" at 0x04 and 0x84.
    for (int i = 0; i < 4; ++i)
        t[size_t(0x02 + i)] = t[size_t(0x82 + i)] = kEntas[i];
    t[0x06] = t[0x86] = "RSTDAA";
    t[0x07] = "ENTDAA";
    t[0x08] = "DEFTGTS";
    t[0x09] = t[0x89] = "SETMWL";
    t[0x0A] = t[0x8A] = "SETMRL";
    t[0x0B] = "ENTTM";
    t[0x0C] = "SETBUSCON";
    // The reserved range is split in two because 0x12 between the halves has a name of its own.
    i3cTablesFill(t, 0x0D, 0x11, "MIPI Reserved");
    i3cTablesFill(t, 0x13, 0x1F, "MIPI Reserved");
    t[0x12] = t[0x92] = "ENDXFER";
    for (int i = 0; i < 8; ++i)
        t[size_t(0x20 + i)] = kEnthdr[i];
    // From here the two forms of a command lie 0x70 apart, not 0x80: 0x28 pairs with 0x98 and 0x2A
    // with 0x9A. Deriving the direct code by setting bit 7 would give the wrong entry.
    t[0x28] = t[0x98] = "SETXTIME";
    t[0x29] = "SETAASA";
    t[0x2A] = t[0x9A] = "RSTACT";
    t[0x2B] = "DEFGRPA";
    t[0x2C] = t[0x9C] = "RSTGRPA";
    t[0x2D] = t[0x9D] = "MLANE";
    i3cTablesFill(t, 0x2E, 0x48, "MIPI Sensor WG Reserved");
    i3cTablesFill(t, 0x9E, 0xBF, "MIPI Sensor WG Reserved");
    t[0xFF] = "MIPI Sensor WG Reserved";
    i3cTablesFill(t, 0x49, 0x57, "MIPI Reserved for other WG's");
    i3cTablesFill(t, 0xC0, 0xD6, "MIPI Reserved for other WG's");
    t[0x58] = t[0xD8] = "DBGACTION";
    i3cTablesFill(t, 0x59, 0x5B, "MIPI Debug WG Reserved");
    i3cTablesFill(t, 0xD9, 0xDA, "MIPI Debug WG Reserved");
    i3cTablesFill(t, 0x5C, 0x60, "MIPI RIO WG Reserved");
    i3cTablesFill(t, 0xDB, 0xDF, "MIPI RIO WG Reserved");
    t[0x61] = "SETHID";
    t[0x62] = "DEVCTRL";
    i3cTablesFill(t, 0x63, 0x7F, "Vendor Extension");
    i3cTablesFill(t, 0xE1, 0xFE, "Vendor Extension");
    t[0x87] = "SETDASA";
    t[0x88] = "SETNEWDA";
    t[0x8B] = "GETMWL";
    t[0x8C] = "GETMRL";
    t[0x8D] = "GETPID";
    t[0x8E] = "GETBCR";
    t[0x8F] = "GETDCR";
    t[0x90] = "GETSTATUS";
    t[0x91] = "GETACCCR";
    t[0x93] = "SETBRGTGT";
    t[0x94] = "GETMXDS";
    t[0x95] = "GETCAPS";
    t[0x96] = "SETROUTE";
    t[0x97] = "D2DXFER";
    t[0x99] = "GETXTIME";
    t[0x9B] = "SETGRPA";
    t[0xD7] = "DBGOPCODE";
    t[0xE0] = "DEVCAP";
    // An entry left unset would be a null pointer, so it becomes an empty text and callers can use
    // the result without a null check.
    for (auto &p : t)
        if (!p)
            p = "";
    return t;
}

// The filter widget names its commands by a list of its own (DEFSLVS, no DBGACTION or SETHID).
Names i3cTablesFilterNames()
{
    // DEVCTRL, DBGOPCODE and DEVCAP are also absent here; their codes fall into the reserved or
    // vendor ranges. A change to the mnemonic table therefore does not carry over to this one. The
    // lists and ranges together cover all 256 codes, so no entry stays null.
    Names t{};
    static const char *const kLow[13] = {"ENEC",   "DISEC",  "ENTAS0", "ENTAS1", "ENTAS2", "ENTAS3",   "RSTDAA",
                                         "ENTDAA", "DEFSLVS", "SETMWL", "SETMRL", "ENTTM",  "SETBUSCON"};
    for (int i = 0; i < 13; ++i)
        t[size_t(i)] = kLow[i];
    i3cTablesFill(t, 0x0D, 0x11, "MIPI Reserved");
    i3cTablesFill(t, 0x13, 0x1F, "MIPI Reserved");
    t[0x12] = "ENDXFER";
    static const char *const kHdr[8] = {"ENTHDR0", "ENTHDR1", "ENTHDR2", "ENTHDR3",
                                        "ENTHDR4", "ENTHDR5", "ENTHDR6", "ENTHDR7"};
    for (int i = 0; i < 8; ++i)
        t[size_t(0x20 + i)] = kHdr[i];
    static const char *const k28[6] = {"SETXTIME", "SETAASA", "RSTACT", "DEFGRPA", "RSTGRPA", "MLANE"};
    for (int i = 0; i < 6; ++i)
        t[size_t(0x28 + i)] = k28[i];
    i3cTablesFill(t, 0x2E, 0x48, "MIPI Sensor WG Reserved");
    i3cTablesFill(t, 0x49, 0x57, "MIPI Reserved for other WG's");
    i3cTablesFill(t, 0x58, 0x5B, "MIPI Debug WG Reserved");
    i3cTablesFill(t, 0x5C, 0x60, "MIPI RIO WG Reserved");
    i3cTablesFill(t, 0x61, 0x7F, "Vendor Extension");
    // The position in the list is the code minus 0x80: "ENDXFER" is entry 18 and so belongs to
    // 0x92. The 30 names end at 0x9D, just before the next range begins, so inserting or dropping
    // one would shift those after it.
    static const char *const kHigh[30] = {
        "ENEC",      "DISEC",   "ENTAS0",  "ENTAS1",  "ENTAS2",    "ENTAS3",   "RSTDAA",   "SETDASA",
        "SETNEWDA",  "SETMWL",  "SETMRL",  "GETMWL",  "GETMRL",    "GETPID",   "GETBCR",   "GETDCR",
        "GETSTATUS", "GETACCCR", "ENDXFER", "SETBRGTGT", "GETMXDS", "GETCAPS",  "SETROUTE", "D2DXFER",
        "SETXTIME",  "GETXTIME", "RSTACT",  "SETGRPA", "RSTGRPA",   "MLANE"};
    for (int i = 0; i < 30; ++i)
        t[size_t(0x80 + i)] = kHigh[i];
    i3cTablesFill(t, 0x9E, 0xBF, "MIPI Sensor WG Reserved");
    i3cTablesFill(t, 0xC0, 0xD6, "MIPI Reserved for other WG's");
    i3cTablesFill(t, 0xD7, 0xDA, "MIPI Debug WG Reserved");
    i3cTablesFill(t, 0xDB, 0xDF, "MIPI RIO WG Reserved");
    i3cTablesFill(t, 0xE0, 0xFE, "Vendor Extension");
    t[0xFF] = "MIPI Sensor WG Reserved";
    return t;
}

// Works from general to specific: everything starts as reserved, the vendor ranges replace part of
// that, and single codes come last. 0x0D stays "Reserved CCC", 0x65 becomes "Vendor CCC" and 0x00
// ends as "Enable Events". Moving the range fills below the single codes would wipe those out.
Names i3cTablesDescriptions()
{
    Names t{};
    i3cTablesFill(t, 0x00, 0xFF, "Reserved CCC");
    i3cTablesFill(t, 0x60, 0x7F, "Vendor CCC");
    i3cTablesFill(t, 0xE0, 0xFE, "Vendor CCC");
    t[0x00] = "Enable Events";
    t[0x01] = "Disable Events";
    i3cTablesFill(t, 0x02, 0x05, "Enter Activity State");
    t[0x06] = "Reset Dynamic Addr";
    t[0x07] = "Enter DAA";
    t[0x08] = "Define Targets";
    t[0x09] = "Set Max Write Len";
    t[0x0A] = "Set Max Read Len";
    t[0x0B] = "Enter Test Mode";
    t[0x0C] = "Set Bus Config";
    t[0x12] = "End HDR Transfer";
    t[0x20] = "Enter HDR-DDR";
    t[0x21] = "Enter HDR-TSP";
    t[0x22] = "Enter HDR-TSL";
    t[0x23] = "Enter HDR-BT";
    t[0x28] = "Set External Time";
    t[0x29] = "Set Addr=Static";
    t[0x2A] = "Reset Action";
    t[0x2B] = "Define Group Addr";
    t[0x2C] = "Reset Group Addr";
    t[0x2D] = "Multi-Lane Ctrl";
    // The suffix [D] marks direct codes, so that 0x00 and 0x80, for example, can be told apart by
    // their text.
    t[0x80] = "Enable Events [D]";
    t[0x81] = "Disable Events [D]";
    i3cTablesFill(t, 0x82, 0x85, "Enter Activity State [D]");
    t[0x86] = "Reset Dynamic Addr [D]";
    t[0x87] = "Set Dyn Addr from Static";
    t[0x88] = "Set New Dynamic Addr";
    t[0x89] = "Set Max Wr Len [D]";
    t[0x8A] = "Set Max Rd Len [D]";
    t[0x8B] = "Get Max Write Len";
    t[0x8C] = "Get Max Read Len";
    t[0x8D] = "Get PID";
    t[0x8E] = "Get BCR";
    t[0x8F] = "Get DCR";
    t[0x90] = "Get Status";
    t[0x91] = "Get Accept Controller Role";
    t[0x92] = "End HDR Transfer [D]";
    t[0x93] = "Set Bridge Target";
    t[0x94] = "Get Max Data Speed";
    t[0x95] = "Get Capabilities";
    t[0x96] = "Set Route";
    t[0x97] = "Device to Device Xfer";
    t[0x99] = "Get External Time";
    t[0x9A] = "Reset Action [D]";
    t[0x9B] = "Set Group Addr [D]";
    t[0x9C] = "Reset Group Addr [D]";
    t[0x9D] = "Multi-Lane Ctrl [D]";
    return t;
}

const Names &i3cTablesMnemonicList()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together.
    static const Names t = i3cTablesMnemonics();
    return t;
}

} // namespace

// The mask keeps the index inside the table for every int: 0x107 reads entry 0x07, "ENTDAA", and
// -1 reads entry 0xFF.
const char *I3CCccMnemonics(int code) { return i3cTablesMnemonicList()[size_t(code & 0xFF)]; }

// The indexes form three separate blocks, 0 to 18, 33 to 37 and 48 to 65, each with its own array.
// Index 35 gives "TSP" and index 50 gives "Address"; the gaps between the blocks give an empty
// text.
const char *I3CRecordKindNames(int index)
{
    static const char *const kLow[19] = {"IDLE",    "WAIT_ADDR", "I2C_STATIC", "WAIT_CCC", "TYPE_WAIT_DEFINING_BYTE",
                                         "Broadcast", "Direct",   "Private",    "Broadcast", "HDR",
                                         "HDR-DDR", "HDR-TSP",   "HDR-TSL",    "HDR-BT",   "HDR-ML",
                                         "Hot-Join", "HDR Restart", "HDR Exit", "IBI"};
    // TSL comes before TSP here, while the first block has HDR-TSP before HDR-TSL, so an index
    // cannot be carried from one block to the other by a fixed offset.
    static const char *const kPhase[5] = {"DDR", "TSL", "TSP", "BT", "ML"};
    static const char *const kSymbols[18] = {"S",       "Sr",       "Address",  "Wr",          "Rd",      "CCC",
                                             "Premble", "Data",     "A",        "N",           "Tbit",    "Parity",
                                             "P",       "HDR_RESTART", "HDR Cmd", "HDR Data", "HDR CRC", "HDR_EXIT"};
    if (index >= 0 && index < 19)
        return kLow[index];
    if (index >= 33 && index <= 37)
        return kPhase[index - 33];
    if (index >= 48 && index <= 65)
        return kSymbols[index - 48];
    return "";
}

// The type numbers are those of the first block of I3CRecordKindNames: 2 is legacy I2C, 10 to 14
// are the HDR modes, and 16 and 17 are HDR restart and exit, which share one grey. Other types,
// unknown ones included, get the default blue.
QColor I3CTypeColor(int type)
{
    switch (type) {
    case 2: return QColor(85, 85, 85);
    case 10: return QColor(31, 107, 74);
    case 11: return QColor(138, 91, 0);
    case 12: return QColor(178, 87, 0);
    case 13: return QColor(107, 68, 35);
    case 14: return QColor(26, 105, 115);
    case 16:
    case 17: return QColor(68, 68, 68);
    default: return QColor(44, 90, 160);
    }
}

// The non-empty texts end in a space, so several can be strung together without a separator. TE0
// to TE5 sit at codes 5 to 10, so code 7 gives "TE2 ".
const char *I3CErrorTexts(int code)
{
    static const char *const kTexts[15] = {"",     "PEC ",  "DDR-CRC ", "DDR-Preamble ", "DDR Parity ",
                                           "TE0 ", "TE1 ",  "TE2 ",     "TE3 ",          "TE4 ",
                                           "TE5 ", "DDR NACK ", "Position ", "Clock Stretching ", "Timeout "};
    return code >= 0 && code < 15 ? kTexts[code] : "";
}

const char *I3CCccDescriptions(int code)
{
    static const Names t = i3cTablesDescriptions();
    return t[size_t(code & 0xFF)];
}

// A result of 0 is a real expectation, namely no data bytes, while -1 means there is no length to
// compare with. Unlike the name lookups, the code is not masked here, so 0x107 gives -1.
int I3CExpectedCccLength(int code)
{
    switch (code) {
    case 0x00: case 0x01: case 0x0B: case 0x2A: case 0x80: case 0x81:
    case 0x87: case 0x88: case 0x8E: case 0x8F: case 0x91: case 0x9A:
        return 1;
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x20: case 0x21: case 0x22: case 0x23:
    case 0x29: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86:
        return 0;
    case 0x09: case 0x0A: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x90:
        return 2;
    // The provisioned ID read by GETPID is 48 bits long, hence 6 bytes.
    case 0x8D:
        return 6;
    case 0x99:
        return 4;
    default:
        return -1;
    }
}

// Index 0 is the "no command" entry, so the list is shifted by one against the codes: index 8 is
// code 7 and reads "07h ENTDAA", and index 256 is code 0xFF. The record filter compares with code
// + 1 for the same reason. Outside 0 to 256 the result is a null string.
QString I3CFilterCommandText(int index)
{
    static const Names t = i3cTablesFilterNames();
    if (index == 0)
        return QStringLiteral("---");
    if (index < 1 || index > 256)
        return QString();
    const int code = index - 1;
    // Only the digits are put in upper case, before the "h" is added.
    return QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper() + QStringLiteral("h ")
           + QString::fromLatin1(t[size_t(code)]);
}

// The positions match the cases of the record filter, where index 3, for example, accepts the
// broadcast types 5 and 8. The order must change in both places or in neither.
QString I3CFilterFrameText(int index)
{
    static const char *const kFrames[6] = {"---", "Legacy_I2C_Message", "Typical_I3C_SDR_Message",
                                           "I3C_SDR_Broadcast_Message", "I3C_SDR_Direct_Message", "I3C_HDR_Mode"};
    return index >= 0 && index < 6 ? QString::fromLatin1(kFrames[index]) : QString();
}
