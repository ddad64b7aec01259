// The M-Bus name tables (EN 13757-2 and EN 13757-3), one array a table.
#include "plugins/dec_mbus/MBusTexts.h"

#include <cstddef>

namespace MBus::Texts {

namespace {

// UTF-8 bytes written as escapes, so the text does not depend on the encoding of the source. The
// macros also keep each escape in a literal of its own: a hex escape takes in every hex digit
// after it, so "\xB0C" in one literal would swallow the C of the unit.
#define DEG "\xC2\xB0"       // degree sign
#define APOS "\xE2\x80\x99"  // typographic apostrophe
#define DOT "\xE2\x80\xA7"   // the dot between a power of ten and its unit

template <size_t N>
const char *pick(const char *const (&table)[N], uint32_t index)
{
    // N comes from the array itself, so the bound follows the table. The index is unsigned: a
    // negative value passed in wraps to a large one and also gets the empty text. The result is
    // never null, and callers can build a std::string from it directly.
    return index < N ? table[index] : "";
}

// Indexed by the medium number: 7 is "Water", and 10 to 14 are the "mode 2" variants. The reserved
// numbers keep their entries because a missing one would shift the names after it.
const char *const kMediumTexts[] = {"other",      "Oil",        "Electricity",      "Gas",          "Heat",
                                 "Steam",      "Hot Water",  "Water",            "H.C.A.",       "Reserved",
                                 "Gas mode 2", "Heat mode 2", "Hot Water mode 2", "Water mode 2", "H.C.A. mode 2",
                                 "Reserved"};

// Entries 2 to 55 run in threes, a unit followed by its 10 and 100 multiples, so (index - 2) % 3
// gives the decimal step. Index 45 leaves 1 and is "10m^3". The degree entry is one string joined
// from two literals, not two entries.
const char *const kFixedUnit[] = {
    "h,m,s",   "D,M,Y",   "Wh",      "10Wh",     "100Wh",    "KWh",     "10KWh",   "100KWh",  "MWh",
    "10MWh",   "100MWh",  "KJ",      "10KJ",     "100KJ",    "MJ",      "10MJ",    "100MJ",   "GJ",
    "10GJ",    "100GJ",   "W",       "10W",      "100W",     "KW",      "10KW",    "100KW",   "MW",
    "10MW",    "100MW",   "KJ/h",    "10KJ/h",   "100KJ/h",  "MJ/h",    "10MJ/h",  "100MJ/h", "GJ/h",
    "10GJ/h",  "100GJ/h", "ml",      "10ml",     "100ml",    "l",       "10l",     "100l",    "m^3",
    "10m^3",   "100m^3",  "ml/h",    "10ml/h",   "100ml/h",  "l/h",     "10l/h",   "100l/h",  "m^3/h",
    "10m^3/h", "100m^3/h", DEG "C * 10^-3", "units for HCA", "reserved", "reserved", "reserved", "reserved",
    "same but historic", "without units"};

// Four texts for a two-bit number; a caller must mask the other status bits off first, since an
// index above 3 gives the empty text.
const char *const kApplicationStatus[] = {"No Error", "Application Busy", "Any Application Error", "Reserved"};

// Also four texts for a two-bit number, to be shifted down to 0 to 3 before the lookup.
const char *const kFunction[] = {"Instantaneous value", "Maximum value", "Minimum value", "Value during error state"};

// In the same order as the length table in DifDataLength, and the two must stay in step: entry 12,
// "8 digit BCD", stands for 4 bytes there, and entry 13, "variable length", for the -1 that
// announces an LVAR byte.
const char *const kDataField[] = {"No data",      "8 Bit Integer",         "16 Bit Integer", "24 Bit Integer",
                                    "32 Bit Integer", "32 Bit Real",         "48 Bit Integer", "64 Bit Integer",
                                    "Selection for Readout", "2 digit BCD",  "4 digit BCD",    "6 digit BCD",
                                    "8 digit BCD",  "variable length",       "12 digit BCD",   "Special Functions"};

// PrimaryVifOf indexes this directly with the two low bits of a VIF, so it needs exactly these
// four entries in rising order of unit.
const char *const kTimeUnit[] = {"seconds", "minutes", "hours", "days"};

// Sixteen texts for a four-bit number. A whole subcode byte has to be reduced to the right four
// bits before the lookup, as larger values give the empty text.
const char *const kResetTelegram[] = {"All",          "User data",          "Simple billing",
                                        "Enhanced billing", "Multi tariff billing", "Instaneous values",
                                        "Load management values", "Reserved", "Installation and startup",
                                        "testing",      "Calibration",        "Manufacturing",
                                        "Development",  "Selftest",           "Reserved",
                                        "Reserved"};

// Holds just the first ten codes; ApplicationError supplies "Reserved" for the rest of the byte
// range, so a text added here needs the limit in that function raised as well.
const char *const kApplicationErrorTexts[] = {"Unspecified error: also if data field is missing",
                                           "Unimplemented CI-Field",
                                           "Buffer too long, truncated",
                                           "Too many records",
                                           "Premature end of record",
                                           "More than 10 DIFE",
                                           "More than 10 VIFE",
                                           "Reserved",
                                           "Application too busy for handling readout request",
                                           "Too many readouts (for slaves with limited readouts per time)"};

// One text for each seven-bit value, so the extension bit must be masked off before the lookup.
// The first eight entries repeat the same four units, and the text alone does not tell the two
// groups apart. In the volt and ampere rows the unit with power 0 starts with a blank, as at 49h
// (9 - 9 = 0) and 5Ch (12 - 12 = 0).
const char *const kMainExtension[] = {
    // 00h
    "seconds", "minutes", "hours", "days", "seconds", "minutes", "hours", "days",
    "Access Number", "Medium", "Manufacturer", "Parameter set identification", "Model / Version",
    "Hardware version", "Firmware version", "Software version",
    // 10h
    "Customer location", "Customer", "Access Code User", "Access Code Operator", "Access Code System Operator",
    "Access Code Developer", "Password", "Error flags (binary)", "Error mask", "Reserved", "Digital Output",
    "Digital Input", "Baudrate", "response delay time", "Retry", "Reserved",
    // 20h
    "First storage # for cyclic storage", "Last storage # for cyclic storage", "Size of storage block", "Reserved",
    "Storage interval seconds", "Storage interval minutes", "Storage interval hours", "Storage interval days",
    "Storage interval month", "Storage interval year", "Reserved", "Reserved",
    "Duration since last readout seconds", "Duration since last readout minutes",
    "Duration since last readout hours", "Duration since last readout days",
    // 30h
    "Start (date/time) of tariff", "Duration of tariff minutes", "Duration of tariff hours",
    "Duration of tariff days", "Period of tariff seconds", "Period of tariff minutes", "Period of tariff hours",
    "Period of tariff days", "Period of tariff months", "Period of tariff year", "dimensionless / no VIF",
    "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
    // 40h: volts, 10^(n - 9)
    "10^-9 Volts", "10^-8 Volts", "10^-7 Volts", "10^-6 Volts", "10^-5 Volts", "10^-4 Volts", "10^-3 Volts",
    "10^-2 Volts", "10^-1 Volts", " Volts", "10^1 Volts", "10^2 Volts", "10^3 Volts", "10^4 Volts", "10^5 Volts",
    "10^6 Volts",
    // 50h: amperes, 10^(n - 12)
    "10^-12 A", "10^-11 A", "10^-10 A", "10^-9 A", "10^-8 A", "10^-7 A", "10^-6 A", "10^-5 A", "10^-4 A",
    "10^-3 A", "10^-2 A", "10^-1 A", " A", "10^1 A", "10^2 A", "10^3 A",
    // 60h
    "Reset counter", "Cumulation counter", "Control signal", "Day of week", "Week number",
    "Time point of day change", "State of parameter activation", "Special supplier information",
    "Duration since last cumulation hour", "Duration since last cumulation day",
    "Duration since last cumulation month", "Duration since last cumulation year", "Operating time battery hours",
    "Operating time battery days", "Operating time battery month", "Operating time battery year",
    // 70h
    "Date and time of battery change", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
    "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};

// Values 00h to 1Fh sent by the master, where they are actions on the record. CombinableExtension
// indexes this without a bounds check of its own, so it must keep all 32 entries, the reserved
// ones included.
const char *const kCombinableMaster[] = {
    "Write", "Add Value", "Subtract Value", "OR", "AND", "XOR", "AND NOT", "Clear", "Add Entry", "Delete Entry",
    "Reserved", "Freeze Data", "Add to Readout-List", "Delete from Readout-List", "Reserved", "Reserved",
    "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
    "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};

// The same values 00h to 1Fh sent by a slave, where they report errors: 01h is "Add Value" in the
// table above and a complaint about too many DIFEs here. A wrong direction therefore gives a
// plausible but false text, not an empty one.
const char *const kCombinableSlave[] = {"None",
                                          "Too many DIFE" APOS "s",
                                          "Storage number not implemented",
                                          "Unit number not implemented",
                                          "Tariff number not implemented DIF Errors",
                                          "Function not implemented",
                                          "Data class not implemented",
                                          "Data size not implemented",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved",
                                          "Too many VIFE" APOS "s",
                                          "Illegal VIF-Group",
                                          "Illegal VIF-Exponent VIF Errors",
                                          "VIF/DIF mismatch",
                                          "Unimplemented action",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved",
                                          "No data available (undefined value)",
                                          "Data overflow",
                                          "Data underflow",
                                          "Data error Data Errors",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved",
                                          "Premature end of record",
                                          "Reserved",
                                          "Reserved",
                                          "Reserved"};

// 20h..7Fh, both directions.
const char *const kCombinable[] = {
    // 20h
    "per second", "per minute", "per hour", "per day", "per week", "per month", "per year",
    "per revolution / measurement", "increment per input pulse on input channel #0",
    "increment per input pulse on input channel #1", "increment per output pulse on output channel #0",
    "increment per output pulse on output channel #1", "per liter", "per m3", "per kg", "per K (Kelvin)",
    // 30h
    "per kWh", "per GJ", "per kW", "per (K*l)", "per V", "per A", "multiplied by sek", "multiplied by sek / V",
    "multiplied by sek / A", "start date(/time)", "VIF contains uncorrected unit instead of corrected unit",
    "Accumulation only if positive contributions", "Accumulation of abs value only if negative contributions",
    "Reserved", "Reserved", "Reserved",
    // 40h
    "lower limit value", "# of exceeds of lower limit", "Date (/time) of: begin of first lower limit exceed",
    "Date (/time) of: begin of first upper limit exceed", "Reserved", "Reserved",
    "Date (/time) of: begin last lower limit exceed", "Date (/time) of: begin of last upper limit exceed",
    "upper limit value", "# of exceeds of upper limit", "Date (/time) of: end of first lower limit exceed",
    "Date (/time) of: end of first upper limit exceed", "Reserved", "Reserved",
    "Date (/time) of: end of last lower limit exceed", "Date (/time) of: end of last upper limit exceed",
    // 50h
    "Duration of limit exceed lower first 0", "Duration of limit exceed lower first 1",
    "Duration of limit exceed lower first 2", "Duration of limit exceed lower first 3",
    "Duration of limit exceed lower last 0", "Duration of limit exceed lower last 1",
    "Duration of limit exceed lower last 2", "Duration of limit exceed lower last 3",
    "Duration of limit exceed upper first 0", "Duration of limit exceed upper first 1",
    "Duration of limit exceed upper first 2", "Duration of limit exceed upper first 3",
    "Duration of limit exceed upper last 0", "Duration of limit exceed upper last 1",
    "Duration of limit exceed upper last 2", "Duration of limit exceed upper last 3",
    // 60h
    "Duration of first 0", "Duration of first 1", "Duration of first 2", "Duration of first 3",
    "Duration of last 0", "Duration of last 1", "Duration of last 2", "Duration of last 3", "Reserved", "Reserved",
    "Date (/time) of first begin", "Date (/time) of first end", "Reserved", "Reserved",
    "Date (/time) of last begin", "Date (/time) of last end",
    // 70h
    "Multiplicative correction factor: 10^-6", "Multiplicative correction factor: 10^-5",
    "Multiplicative correction factor: 10^-4", "Multiplicative correction factor: 10^-3",
    "Multiplicative correction factor: 10^-2", "Multiplicative correction factor: 10^-1",
    "Multiplicative correction factor: 1", "Multiplicative correction factor: 10",
    "Additive correction constant: 10^-3 " DOT " unit of VIF (offset)",
    "Additive correction constant: 10^-2 " DOT " unit of VIF (offset)",
    "Additive correction constant: 10^-1 " DOT " unit of VIF (offset)",
    "Additive correction constant: 1 " DOT " unit of VIF (offset)", "Reserved",
    "Multiplicative correction factor: 10^3", "future value",
    "next VIFE's and data of this block are maufacturer specific"};

// Primary VIF ranges: the low bits a range leaves free (n) set the power of ten as n + offset; a
// time range takes its unit text from bits 0-1 and the power 0.
struct VifRange {
    // Both ends belong to the range, and a single value has first equal to last. The bounds are
    // seven-bit values, so a VIF that still carries its extension bit matches no range.
    uint8_t first, last;
    const char *description;
    const char *unit; // null: the time unit of bits 0-1
    int offset;       // power of ten = (v - first) + offset; kFixedPower: always 0
};
// A mark, not a power: it lies far from the real offsets, which run from -4 to 0, so the two
// cannot be confused.
constexpr int kFixedPower = 1000;

// The ranges do not overlap, so their order does not affect the result. Those with a null unit
// must start at a multiple of 4, because the unit is taken from the low bits of the whole value
// and not from the distance to first. Values 7Bh to 7Fh have no entry and count as not found.
const VifRange kPrimaryVifs[] = {
    {0x00, 0x07, "Energy", "Wh", -3},
    {0x08, 0x0F, "Energy", "KJ", -3},
    {0x10, 0x17, "Volume", "l", -3},
    {0x18, 0x1F, "Mass", "kg", -3},
    {0x20, 0x23, "On Time", nullptr, kFixedPower},
    {0x24, 0x27, "Operating Time", nullptr, kFixedPower},
    {0x28, 0x2F, "Power", "W", -3},
    {0x30, 0x37, "Power", "KJ/h", -3},
    {0x38, 0x3F, "Volume Flow", "l/h", -3},
    {0x40, 0x47, "Volume Flow ext.", "l/min", -4},
    {0x48, 0x4F, "Volume Flow ext.", "ml/s", -3},
    {0x50, 0x57, "Mass flow", "kg/h", -3},
    {0x58, 0x5B, "Flow Temperature", DEG "C", -3},
    {0x5C, 0x5F, "Return Temperature", DEG "C", -3},
    {0x60, 0x63, "Temperature Difference", "mK", 0},
    {0x64, 0x67, "External Temperature", DEG "C", -3},
    {0x68, 0x6B, "Pressure", "mbar", 0},
    {0x6C, 0x6C, "Time Point", "data type F", kFixedPower},
    {0x6D, 0x6D, "Time Point", "data type G", kFixedPower},
    {0x6E, 0x6E, "Units for H.C.A.", "dimensionless", kFixedPower},
    {0x6F, 0x6F, "Reserved", "Reserved", kFixedPower},
    {0x70, 0x73, "Averaging Duration", nullptr, kFixedPower},
    {0x74, 0x77, "Actuality Duration", nullptr, kFixedPower},
    {0x78, 0x78, "Fabrication No", "", kFixedPower},
    {0x79, 0x79, "(Enhanced)", "", kFixedPower},
    {0x7A, 0x7A, "Bus Address", "data type C", kFixedPower},
};

// The arrays take their size from their initialisers, and two string literals with a forgotten
// comma between them merge into one without an error. These checks turn such a slip, or a dropped
// entry, into a failed build instead of names shifted by one.
static_assert(sizeof kMediumTexts / sizeof kMediumTexts[0] == 16);
static_assert(sizeof kFixedUnit / sizeof kFixedUnit[0] == 64);
static_assert(sizeof kApplicationStatus / sizeof kApplicationStatus[0] == 4);
static_assert(sizeof kFunction / sizeof kFunction[0] == 4);
static_assert(sizeof kDataField / sizeof kDataField[0] == 16);
static_assert(sizeof kTimeUnit / sizeof kTimeUnit[0] == 4);
static_assert(sizeof kResetTelegram / sizeof kResetTelegram[0] == 16);
static_assert(sizeof kApplicationErrorTexts / sizeof kApplicationErrorTexts[0] == 10);
static_assert(sizeof kMainExtension / sizeof kMainExtension[0] == 128);
// This count and the next are what keep the unchecked indexing in CombinableExtension within
// bounds.
static_assert(sizeof kCombinableMaster / sizeof kCombinableMaster[0] == 32);
static_assert(sizeof kCombinableSlave / sizeof kCombinableSlave[0] == 32);
// 96 entries are the values 20h to 7Fh, which CombinableExtension shifts down by 20h.
static_assert(sizeof kCombinable / sizeof kCombinable[0] == 96);

} // namespace

// This and the lookups like it return pointers to string literals, which stay valid for the whole
// run and must not be freed.
const char *Medium(uint32_t index) { return pick(kMediumTexts, index); }
const char *FixedUnit(uint32_t index) { return pick(kFixedUnit, index); }
const char *ApplicationStatus(uint32_t index) { return pick(kApplicationStatus, index); }
const char *Function(uint32_t index) { return pick(kFunction, index); }
const char *DataField(uint32_t index) { return pick(kDataField, index); }
const char *TimeUnit(uint32_t index) { return pick(kTimeUnit, index); }
const char *ResetTelegram(uint32_t index) { return pick(kResetTelegram, index); }

// Tells a reserved code from a value that is no code at all: 9 has its own text, 10 to 255 give
// "Reserved", and anything above a byte gives the empty text.
const char *ApplicationError(uint32_t code)
{
    if (code > 0xFF)
        return "";
    return code < 10 ? kApplicationErrorTexts[code] : "Reserved";
}

const char *MainExtension(uint32_t code) { return pick(kMainExtension, code); }

// The direction matters below 20h alone; from there on both directions share one table.
const char *CombinableExtension(uint32_t code, bool fromMaster)
{
    // The test bounds the index for both tables, so neither needs pick.
    if (code < 0x20)
        return fromMaster ? kCombinableMaster[code] : kCombinableSlave[code];
    // The subtraction cannot wrap, as smaller codes have already returned. 2Ch becomes 12, "per
    // liter"; 7Fh becomes 95, the last entry; 80h becomes 96 and gives the empty text.
    return pick(kCombinable, code - 0x20);
}

// Finds the range that holds v and works out unit and power from the place of v in it. On false,
// *out is left untouched, so a caller must test the result before reading it. On true, out must
// point to a valid object, and the texts put there are not copies.
bool PrimaryVifOf(uint32_t v, PrimaryVif *out)
{
    for (const VifRange &r : kPrimaryVifs)
        if (v >= r.first && v <= r.last) {
            out->description = r.description;
            // 22h has no unit text of its own, and its low bits are 2, so it becomes "On Time" in
            // hours.
            out->unit = r.unit ? r.unit : kTimeUnit[v & 3];
            // 06h lies 6 into the energy range and gives 6 - 3 = 3, so 10^3 Wh; 43h gives 3 - 4 =
            // -1, so 10^-1 l/min. Ranges marked kFixedPower must skip the sum, which would yield
            // powers near 1000.
            out->exponent = r.offset == kFixedPower ? 0 : int(v - r.first) + r.offset;
            return true;
        }
    return false;
}

// Matches whole byte values, so a C field with any other bit set has no name. The report then
// shows the byte in brackets with nothing before it, which is why the default is an empty text and
// not null.
const char *CFieldName(uint32_t c)
{
    switch (c) {
    // Bits 4 and 5 do not change the name, so their four combinations are listed.
    case 0x08: case 0x18: case 0x28: case 0x38: return "RSP_UD";
    case 0x40: return "SND_NKE";
    // The two values differ in bit 5 (53h and 73h), as do the pairs below; 40h is accepted without
    // such a partner.
    case 0x53: case 0x73: return "SND_UD";
    case 0x5A: case 0x7A: return "REQ_UD1";
    case 0x5B: case 0x7B: return "REQ_UD2";
    default: return "";
    }
}

// The two ranges are handled first and the single values by the switch. An unknown CI field gets
// the empty text, and the report then shows the bracketed byte alone.
const char *CiFieldName(uint32_t ci)
{
    static const char *const kBaudSets[] = {"Set 300 baud",  "Set 600 baud",  "Set 1200 baud",  "Set 2400 baud",
                                             "Set 4800 baud", "Set 9600 baud", "Set 19200 baud", "Set 38400 baud"};
    if (ci >= 0x90 && ci <= 0x97)
        return "Codes for hashing";
    // The range check keeps the index within the eight texts: BDh gives 5, "Set 9600 baud".
    if (ci >= 0xB8 && ci <= 0xBF)
        return kBaudSets[ci - 0xB8];
    switch (ci) {
    case 0x50: return "Application reset";
    // These pairs differ in bit 2 and share a name, in line with the parser, which reads the user
    // data of 51h and 55h, 72h and 76h, and 73h and 77h alike. 50h and 54h also differ in that bit
    // but are separate commands.
    case 0x51: case 0x55: return "Data send";
    case 0x52: case 0x56: return "Selection of slaves";
    case 0x54: return "Synchronize action";
    case 0x70: return "Application errors";
    case 0x71: return "Alarm status";
    case 0x72: case 0x76: return "Variable data respond";
    case 0x73: case 0x77: return "Fixed data respond";
    case 0xB1: return "Request readout of RAM";
    case 0xB2: return "Send user data";
    case 0xB3: return "init. calibration";
    case 0xB4: return "EEPRON read";
    case 0xB6: return "Software test";
    default: return "";
    }
}

} // namespace MBus::Texts
