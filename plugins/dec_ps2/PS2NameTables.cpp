/*
 * Translates PS/2 codes into display names. The make and break tables of the three scan code sets
 * are built once, on first use, from two constant key lists, with the break codes calculated from
 * the make codes; the command and parameter tables are plain constants. Table hands out a pointer
 * to the first row, and LookupName walks from there to the end row. The first matching row wins,
 * so the row order decides between duplicate codes.
 */
#include "plugins/dec_ps2/PS2NameTables.h"

#include <vector>

namespace Ps2 {

namespace {

// The keys of sets 1 and 2 in the order of the set 1 make table, with both sets' make codes.
struct Key {
    const char *name;
    // 64 bits are needed for Pause, whose set 2 code is eight bytes long.
    uint64_t set1, set2;
};

// One row here yields the make and break rows of both sets, so a new key is added in one place.
// There is no end row, because Tables appends one to each built table. The break functions handle
// one-byte and two-byte codes by rule; a longer code needs a case of its own, as Print Screen and
// Pause have.
const Key kKeys[] = {
    {"Escape", 0x01, 0x76}, {"1", 0x02, 0x16}, {"2", 0x03, 0x1e}, {"3", 0x04, 0x26}, {"4", 0x05, 0x25},
    {"5", 0x06, 0x2e}, {"6", 0x07, 0x36}, {"7", 0x08, 0x3d}, {"8", 0x09, 0x3e}, {"9", 0x0a, 0x46},
    {"0", 0x0b, 0x45}, {"-", 0x0c, 0x4e}, {"=", 0x0d, 0x55}, {"Backspace", 0x0e, 0x66}, {"Tab", 0x0f, 0x0d},
    {"Q", 0x10, 0x15}, {"W", 0x11, 0x1d}, {"E", 0x12, 0x24}, {"R", 0x13, 0x2d}, {"T", 0x14, 0x2c},
    {"Y", 0x15, 0x35}, {"U", 0x16, 0x3c}, {"I", 0x17, 0x43}, {"O", 0x18, 0x44}, {"P", 0x19, 0x4d},
    {"[", 0x1a, 0x54}, {"]", 0x1b, 0x5b}, {"Enter", 0x1c, 0x5a}, {"Left Ctrl", 0x1d, 0x14}, {"A", 0x1e, 0x1c},
    {"S", 0x1f, 0x1b}, {"D", 0x20, 0x23}, {"F", 0x21, 0x2b}, {"G", 0x22, 0x34}, {"H", 0x23, 0x33},
    {"J", 0x24, 0x3b}, {"K", 0x25, 0x42}, {"L", 0x26, 0x4b}, {";", 0x27, 0x4c}, {"'", 0x28, 0x52},
    {"`", 0x29, 0x0e}, {"Left Shift", 0x2a, 0x12}, {"\\", 0x2b, 0x5d}, {"Z", 0x2c, 0x1a}, {"X", 0x2d, 0x22},
    {"C", 0x2e, 0x21}, {"V", 0x2f, 0x2a}, {"B", 0x30, 0x32}, {"N", 0x31, 0x31}, {"M", 0x32, 0x3a},
    {",", 0x33, 0x41}, {".", 0x34, 0x49}, {"/", 0x35, 0x4a}, {"Right Shift", 0x36, 0x59}, {"Keypad *", 0x37, 0x7c},
    {"Left Alt", 0x38, 0x11}, {"Space", 0x39, 0x29}, {"Caps Lock", 0x3a, 0x58}, {"F1", 0x3b, 0x05},
    {"F2", 0x3c, 0x06}, {"F3", 0x3d, 0x04}, {"F4", 0x3e, 0x0c}, {"F5", 0x3f, 0x03}, {"F6", 0x40, 0x0b},
    {"F7", 0x41, 0x83}, {"F8", 0x42, 0x0a}, {"F9", 0x43, 0x01}, {"F10", 0x44, 0x09}, {"Number Lock", 0x45, 0x77},
    {"Scroll Lock", 0x46, 0x7e}, {"Keypad 7", 0x47, 0x6c}, {"Keypad 8", 0x48, 0x75}, {"Keypad 9", 0x49, 0x7d},
    {"Keypad -", 0x4a, 0x7b}, {"Keypad 4", 0x4b, 0x6b}, {"Keypad 5", 0x4c, 0x73}, {"Keypad 6", 0x4d, 0x74},
    {"Keypad +", 0x4e, 0x79}, {"Keypad 1", 0x4f, 0x69}, {"Keypad 2", 0x50, 0x72}, {"Keypad 3", 0x51, 0x7a},
    {"Keypad 0", 0x52, 0x70}, {"Keypad .", 0x53, 0x71}, {"F11", 0x57, 0x78}, {"F12", 0x58, 0x07},
    {"(Multimedia) Previous Track", 0xe010, 0xe015}, {"(Multimedia) Next Track", 0xe019, 0xe04d},
    {"Keypad Enter", 0xe01c, 0xe05a}, {"Right Ctrl", 0xe01d, 0xe014}, {"(Multimedia) Mute", 0xe020, 0xe023},
    {"(Multimedia) Calculator", 0xe021, 0xe02b}, {"(Multimedia) Play", 0xe022, 0xe034},
    {"(Multimedia) Stop", 0xe024, 0xe03b}, {"(Multimedia) Volume Down", 0xe02e, 0xe021},
    {"(Multimedia) Volume Up", 0xe030, 0xe032}, {"(Multimedia) WWW Home", 0xe032, 0xe03a},
    {"Keypad /", 0xe035, 0xe04a}, {"Right Alt", 0xe038, 0xe011}, {"Home", 0xe047, 0xe06c},
    {"Up Arrow", 0xe048, 0xe075}, {"Page Up", 0xe049, 0xe07d}, {"Left Arrow", 0xe04b, 0xe06b},
    {"Right Arrow", 0xe04d, 0xe074}, {"End", 0xe04f, 0xe069}, {"Down Arrow", 0xe050, 0xe072},
    {"Page Down", 0xe051, 0xe07a}, {"Insert", 0xe052, 0xe070}, {"Delete", 0xe053, 0xe071},
    {"Left GUI", 0xe05b, 0xe01f}, {"Right GUI", 0xe05c, 0xe027}, {"Apps", 0xe05d, 0xe02f},
    {"(ACPI) Power", 0xe05e, 0xe037}, {"(ACPI) Sleep", 0xe05f, 0xe03f}, {"(ACPI) Wake", 0xe063, 0xe05e},
    {"(Multimedia) WWW Search", 0xe065, 0xe010}, {"(Multimedia) WWW Favorites", 0xe066, 0xe018},
    {"(Multimedia) WWW Refresh", 0xe067, 0xe020}, {"(Multimedia) WWW Stop", 0xe068, 0xe028},
    {"(Multimedia) WWW Forward", 0xe069, 0xe030}, {"(Multimedia) WWW Back", 0xe06a, 0xe038},
    {"(Multimedia) My Computer", 0xe06b, 0xe040}, {"(Multimedia) E-mail", 0xe06c, 0xe048},
    {"(Multimedia) Media Select", 0xe06d, 0xe050}, {"Print Screen", 0xe02ae037, 0xe012e07c},
    {"Pause", 0xe11d45e19dc5ull, 0xe11477e1f014f077ull},
};

// Set 3: single-byte make codes of the standard layout. "-"/"Keypad -" share 0x4e and
// "Keypad /"/"/" share 0x4a, the first of each pair found.
const PS2NameRow kSet3[] = {
    {0x08, "Escape"}, {0x16, "1"}, {0x1e, "2"}, {0x26, "3"}, {0x25, "4"}, {0x2e, "5"}, {0x36, "6"},
    {0x3d, "7"}, {0x3e, "8"}, {0x46, "9"}, {0x45, "0"}, {0x4e, "-"}, {0x55, "="}, {0x66, "Backspace"},
    {0x0d, "Tab"}, {0x15, "Q"}, {0x1d, "W"}, {0x24, "E"}, {0x2d, "R"}, {0x2c, "T"}, {0x35, "Y"},
    {0x3c, "U"}, {0x43, "I"}, {0x44, "O"}, {0x4d, "P"}, {0x54, "["}, {0x5b, "]"}, {0x5a, "Enter"},
    {0x11, "Left Ctrl"}, {0x1c, "A"}, {0x1b, "S"}, {0x23, "D"}, {0x2b, "F"}, {0x34, "G"}, {0x33, "H"},
    {0x3b, "J"}, {0x42, "K"}, {0x4b, "L"}, {0x4c, ";"}, {0x52, "'"}, {0x0e, "`"}, {0x12, "Left Shift"},
    {0x5c, "\\"}, {0x1a, "Z"}, {0x22, "X"}, {0x21, "C"}, {0x2a, "V"}, {0x32, "B"}, {0x31, "N"},
    {0x3a, "M"}, {0x41, ","}, {0x49, "."}, {0x4a, "Keypad /"}, {0x59, "Right Shift"}, {0x7e, "Keypad *"},
    {0x19, "Left Alt"}, {0x29, "Space"}, {0x14, "Caps Lock"}, {0x07, "F1"}, {0x0f, "F2"}, {0x17, "F3"},
    {0x1f, "F4"}, {0x27, "F5"}, {0x2f, "F6"}, {0x37, "F7"}, {0x3f, "F8"}, {0x47, "F9"}, {0x4f, "F10"},
    {0x76, "Number Lock"}, {0x5f, "Scroll Lock"}, {0x6c, "Keypad 7"}, {0x75, "Keypad 8"}, {0x7d, "Keypad 9"},
    {0x4e, "Keypad -"}, {0x6b, "Keypad 4"}, {0x73, "Keypad 5"}, {0x74, "Keypad 6"}, {0x7c, "Keypad +"},
    {0x69, "keypad 1"}, {0x72, "Keypad 2"}, {0x7a, "Keypad 3"}, {0x70, "Keypad 0"}, {0x71, "Keypad ."},
    {0x56, "F11"}, {0x5e, "F12"}, {0x79, "Keypad Enter"}, {0x58, "Right Ctrl"}, {0x4a, "/"},
    {0x39, "Right Alt"}, {0x6e, "Home"}, {0x63, "Up Arrow"}, {0x6f, "Page Up"}, {0x61, "Left Arrow"},
    {0x6a, "Right Arrow"}, {0x65, "End"}, {0x60, "Down Arrow"}, {0x6d, "Page Down"}, {0x67, "Insert"},
    {0x64, "Delete"}, {0x8b, "Left Windows"}, {0x8c, "Right Windows"}, {0x8d, "Apps"}, {0x57, "Print Screen"},
    {0x62, "Pause"},
};

// Table returns this array as it is, so it must carry its own end row, as must the constant tables
// below.
const PS2NameRow kKeyboardCommands[] = {
    {0xed, "Set LEDs"}, {0xee, "Echo"}, {0xf0, "Get / Set Current Scan Code Set"}, {0xf2, "Identify Keyboard"},
    {0xf3, "Set Typematic Rate and Delay"}, {0xf4, "Enable Scanning"}, {0xf5, "Disable Scanning"},
    {0xf6, "Set Default Parameters"}, {0xf7, "Set All Keys to Typematic / AutoRepeat only"},
    {0xf8, "Set All Keys to Make / Release"}, {0xf9, "Set All Keys to Make Only"},
    {0xfa, "Set All Keys to Typematic / AutoRepeat / Make / Release"},
    {0xfb, "Set Specific Key to Typematic / AutoRepeat Only"}, {0xfc, "Set Sepcific Key to Make / Release"},
    {0xfd, "Set Specific Key to Make Only"}, {0xfe, "Resend Last Byte"}, {0xff, "Reset and Start Self-test"},
    {kTableEnd, ""},
};

// Kept apart from the keyboard's table because the same byte can mean something else: 0xf0 selects
// the scan code set on a keyboard but remote mode on a mouse.
const PS2NameRow kMouseCommands[] = {
    {0xe6, "Set Scalling 1:1"}, {0xe7, "Set Scalling 2:1"}, {0xe8, "Set Resolution"}, {0xe9, "Status Request"},
    {0xea, "Set Stream Mode"}, {0xeb, "Read Data"}, {0xec, "Reset Wrap Mode"}, {0xee, "Set Wrap Mode"},
    {0xf0, "Set Remote Mode"}, {0xf2, "Get Device ID"}, {0xf3, "Set Sample Rate"}, {0xf4, "Enable Data Reporting"},
    {0xf5, "Disable Data Reporting"}, {0xf6, "Set Defaults"}, {0xfe, "Resend"}, {0xff, "Reset"}, {kTableEnd, ""},
};

// Table uses the fourth row, the end row, as its empty table. Adding an identifier moves that row,
// and the index there must then change too.
const PS2NameRow kMouseIds[] = {{0, "Standard Mouse"}, {3, "Scroll Mouse"}, {4, "Five Button Mouse"}, {kTableEnd, ""}};
// The code is the rate itself in reports per second: 0x64 is 100 and 0xc8 is 200. Other rates are
// not found.
const PS2NameRow kSampleRates[] = {{0x0a, "10"}, {0x14, "20"}, {0x28, "40"}, {0x3c, "60"}, {0x50, "80"},
                                   {0x64, "100"}, {0xc8, "200"}, {kTableEnd, ""}};
// The resolution doubles with each code, 1 << code counts per millimetre, so code 3 gives 8.
const PS2NameRow kResolutions[] = {
    {0, "1 counts/mm"}, {1, "2 counts/mm"}, {2, "4 counts/mm"}, {3, "8 counts/mm"}, {kTableEnd, ""}};
// Repeats per second for the low five bits of the typematic parameter. A value that still holds
// delay bits, such as 0x2b, matches no row; 0x0b gives "10.9".
const PS2NameRow kTypematicRates[] = {
    {0x00, "30.0"}, {0x01, "26.7"}, {0x02, "24.0"}, {0x03, "21.8"}, {0x04, "20.7"}, {0x05, "18.5"},
    {0x06, "17.1"}, {0x07, "16.0"}, {0x08, "15.0"}, {0x09, "13.3"}, {0x0a, "12.0"}, {0x0b, "10.9"},
    {0x0c, "10.0"}, {0x0d, "9.2"},  {0x0e, "8.6"},  {0x0f, "8.0"},  {0x10, "7.5"},  {0x11, "6.7"},
    {0x12, "6.0"},  {0x13, "5.5"},  {0x14, "5.0"},  {0x16, "4.3"},  {0x17, "4.0"},  {0x18, "3.7"},
    {0x19, "3.3"},  {0x1a, "3.0"},  {0x1b, "2.7"},  {0x1c, "2.5"},  {0x1d, "2.3"},  {0x1e, "2.1"},
    {0x1f, "2.0"},  {kTableEnd, ""}};

// A set 1 break code: bit 7 set in each byte of the key (E0 stays E0).
uint64_t breakOfSet1(uint64_t make)
{
    // Print Screen sends two extended codes, and its release sends them in reverse order: E0 2A E0
    // 37 becomes E0 B7 E0 AA. The general rule below keeps just the low 16 bits and would give
    // 0xe0b7.
    if (make == 0xe02ae037)
        return 0xe0b7e0aa;
    // Escape 0x01 becomes 0x81, and Right Ctrl 0xe01d becomes 0xe000 | 0x9d = 0xe09d.
    return make > 0xff ? (make & 0xff00) | ((make & 0xff) | 0x80) : make | 0x80;
}

// A set 2 break code: 0xf0 before the key's last byte (E0 F0 xx for extended keys).
uint64_t breakOfSet2(uint64_t make)
{
    // Print Screen again releases its two parts in reverse order, each with its own F0: E0 F0 7C
    // E0 F0 12.
    if (make == 0xe012e07c)
        return 0xe0f07ce0f012ull;
    // "A" 0x1c becomes 0xf01c and Right Ctrl 0xe014 becomes 0xe0f014. F7 is 0x83, still a single
    // byte, so it takes the short form 0xf083.
    return make > 0xff ? 0xe0f000 | (make & 0xff) : 0xf000 | make;
}

// Holds the six scan code tables. Table gives out pointers into these vectors, so they must not
// grow or change once the constructor is done.
struct Tables {
    std::vector<PS2NameRow> set1Make, set1Break, set2Make, set2Break, set3Make, set3Break;
    std::vector<std::string> set3BreakNames;

    Tables()
    {
        for (const Key &k : kKeys) {
            set1Make.push_back({k.set1, k.name});
            // Set 2 names the play key for both of its uses.
            const char *name2 = k.set2 == 0xe034 ? "(Multimedia) Play / Pause" : k.name;
            set2Make.push_back({k.set2, name2});
            // The make rows of Pause are already stored at this point, so the break tables of sets
            // 1 and 2 have one row fewer than the make tables.
            if (k.set1 == 0xe11d45e19dc5ull) // Pause has no break code
                continue;
            set1Break.push_back({breakOfSet1(k.set1), k.name});
            set2Break.push_back({breakOfSet2(k.set2), name2});
        }
        for (const PS2NameRow &r : kSet3) {
            set3Make.push_back(r);
            // Set 3 codes are single bytes, so the F0 prefix is enough: 0x08 becomes 0xf008.
            // Shared codes keep their order, so a break code finds the same name as its make code.
            set3Break.push_back({0xf000 | r.code, r.name});
        }
        // The end rows go in last, after all keys. Without one, the loop in LookupName would run
        // off the end of the vector.
        for (auto *t : {&set1Make, &set1Break, &set2Make, &set2Break, &set3Make, &set3Break})
            t->push_back({kTableEnd, ""});
    }
};

// The static local is built on the first call, and C++ guarantees a single construction even with
// several threads. It lives until the program ends, so the pointers taken from it stay valid.
const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

const PS2NameRow *Table(NameTable table)
{
    const Tables &t = tables();
    switch (table) {
    case NameTable::kSet1Make: return t.set1Make.data();
    case NameTable::kSet1Break: return t.set1Break.data();
    case NameTable::kSet2Make: return t.set2Make.data();
    case NameTable::kSet2Break: return t.set2Break.data();
    case NameTable::kSet3Make: return t.set3Make.data();
    case NameTable::kSet3Break: return t.set3Break.data();
    case NameTable::kKeyboardCommands: return kKeyboardCommands;
    case NameTable::kMouseCommands: return kMouseCommands;
    case NameTable::kMouseIds: return kMouseIds;
    case NameTable::kSampleRates: return kSampleRates;
    case NameTable::kResolutions: return kResolutions;
    case NameTable::kTypematicRates: return kTypematicRates;
    }
    // Reached for a value outside the enumeration: it points at the end row of the mouse
    // identifiers, which acts as an empty table, so a lookup reports no match.
    return kMouseIds + 3;
}

// Searches row by row. `name` is written in both outcomes and must not be null. In kSet2Break,
// 0xf01c gives "A"; in kSet3Make, 0x4a gives "Keypad /", the earlier of its two rows. A value
// equal to kTableEnd is reported as not found, because the loop stops before comparing it.
bool LookupName(NameTable table, uint64_t value, std::string *name)
{
    for (const PS2NameRow *r = Table(table); r->code != kTableEnd; ++r)
        if (r->code == value) {
            *name = r->name;
            return true;
        }
    *name = "Not in Table";
    return false;
}

} // namespace Ps2
