/*
 * Turns DALI command codes, address bytes and answer bytes into text through lookup tables. One
 * shared Tables object is built on the first lookup that needs it, and the references and C
 * strings handed out stay valid until static data is destroyed at exit. ClassOf sorts an address
 * byte; a special command's byte then becomes a code from 256 up, while a control-gear opcode is
 * its own code below 256. That code selects the ResponseEntry by which DescribeResponse reads an
 * answer byte. The table lookups mask an index that is too large or fall back to an empty entry.
 */
#include "plugins/dec_dali/DaliTables.h"

#include <array>
#include <cstdio>
#include <string>

namespace Dali {

namespace {

// The tables are made once, on first use, and never change after.
struct Tables {
    // Owns the characters that the command entries 48-303 point to, so a string must not be
    // changed or moved once commands is filled.
    std::array<std::string, 256> gear;
    // Indexed by command code minus 256, which is (address byte - A1h) / 2; commands points into
    // these strings too.
    std::array<std::string, 32> special;
    std::array<std::string, kDeviceCommandCount> device;
    std::array<std::string, 256> extended;
    // Holds raw pointers into gear and special of the same object. A copy of Tables would still
    // point into the object it was copied from, so the tables are handed out by reference.
    std::array<CommandEntry, kCommandTableSize> commands;
    std::array<ResponseEntry, kResponseTableSize> responses;

    Tables();
};

// The position is the answer byte itself: an answer of 6 reads as the LED text. Inserting or
// reordering a line changes the meaning of the answers after it.
const char *const kDeviceTypes[] = {
    "device for fluorescent lamps",
    "device for emergency lighting",
    "device for HID lamps",
    "device for low voltage halogen lamps",
    "device for dimming of incandescent lamps ",
    "device for conversion of digital signals according E.4 into d.c. signals according E.2",
    "device for light-emitting diodes (LED) ",
};
const char *const kVersion[] = {"VERSION NUMBER = "};
const char *const kDtr[] = {"DTR = "};
const char *const kPhysicalMin[] = {"PHYSICAL MIN. LEVEL = "};
const char *const kLevel[] = {"level = "};
const char *const kGroups[] = {"not belonging to group, belonging to group"};
const char *const kRandom[] = {"random address = "};
// The first text is for a value within the field's range, the second for one outside it.
const char *const kShortAddress[] = {"0AAAAAA1 = ", "MASK"};
const char *const kFade[] = {"Fade time = ", "Fade rate = "};

// Taking the array by reference lets N be deduced, so textCount cannot drift from the array. Only
// the pointer is kept, so the array must live as long as the tables do; a local one would dangle.
template <size_t N>
void setTexts(ResponseEntry &e, int32_t kind, const char *const (&texts)[N])
{
    e.kind = kind;
    e.texts = texts;
    e.textCount = int32_t(N);
}

// Makes the whole byte the entry's first field. The second field keeps its firstBit of -1, which
// ends the list there.
void setByteField(ResponseEntry &e, int32_t minimum = 0, int32_t maximum = 255)
{
    e.fields[0] = {0, 7, minimum, maximum};
}

Tables::Tables()
{
    // Every opcode gets the filler first, so the names assigned below replace it and the gaps
    // between them stay "RESERVED".
    for (std::string &name : gear)
        name = "RESERVED";
    const std::pair<int, const char *> named[] = {
        {0, "OFF"},
        {1, "UP"},
        {2, "DOWN"},
        {3, "STEP UP"},
        {4, "STEP DOWN"},
        {5, "RECALL MAX LEVEL"},
        {6, "RECALL MIN LEVEL"},
        {7, "STEP DOWN AND OFF"},
        {8, "ON AND STEP UP"},
        {10, "GO TO LAST ACTIVE LEVEL"},
        {32, "RESET"},
        {33, "STORE ACTUAL LEVEL IN THE DTR"},
        {34, "SAVE PERSISTENT VARIABLES"},
        {35, "SET OPERATION MODE(DTR0)"},
        {36, "RESET MEMORY BANK(DTR0)"},
        {37, "IDENTIFY DEVICE"},
        {42, "STORE THE DTR AS MAX LEVEL"},
        {43, "STORE THE DTR AS MIN LEVEL"},
        {44, "STORE THE DTR AS SYSTEM FAILURE LEVEL"},
        {45, "STORE THE DTR AS POWER ON LEVEL"},
        {46, "STORE THE DTR AS FADE TIME"},
        {47, "STORE THE DTR AS FADE RATE"},
        {48, "SET EXTENDED FADE TIME(DTR0)"},
        {128, "STORE DTR AS SHORT ADDRESS"},
        {144, "QUERY STATUS"},
        {145, "QUERY BALLAST"},
        {146, "QUERY LAMP FAILURE"},
        {147, "QUERY LAMP POWER ON"},
        {148, "QUERY LIMIT ERROR"},
        {149, "QUERY RESET STATE"},
        {150, "QUERY MISSING SHORT ADDRESS"},
        {151, "QUERY VERSION NUMBER"},
        {152, "QUERY CONTENT DTR"},
        {153, "QUERY DEVICE TYPE"},
        {154, "QUERY PHYSICAL MINIMUM LEVEL"},
        {155, "QUERY POWER FAILURE"},
        {157, "QUERY OPERATION MODE"},
        {158, "QUERY LIGHT SOURCE TYPE"},
        {160, "QUERY ACTUAL LEVEL"},
        {161, "QUERY MAX LEVEL"},
        {162, "QUERY MIN LEVEL"},
        {163, "QUERY POWER ON LEVEL"},
        {164, "QUERY SYSTEM FAILURE LEVEL"},
        {165, "QUERY FADE TIME / FADE RATE"},
        {166, "QUERY MANUFACTURER SPECIFIC MODE"},
        {167, "QUERY NEXT DEVICE TYPE"},
        {168, "QUERY EXTENDED FADE TIME"},
        {170, "QUERY CONTROL GEAR FAILURE"},
        {173, "PING"},
        {192, "QUERY GROUPS 0-7"},
        {193, "QUERY GROUPS 8-15"},
        {194, "QUERY RANDOM ADDRESS (H)"},
        {195, "QUERY RANDOM ADDRESS (M)"},
        {196, "QUERY RANDOM ADDRESS (L)"},
        {201, "WRITE MEMORY LOCATION - NO REPLY"},
    };
    for (const auto &n : named)
        gear[size_t(n.first)] = n.second;
    // Each of these blocks has 16 consecutive opcodes with the number in the low four bits: opcode
    // 69 is 64 + 5, "STORE THE DTR AS SCENE 5". None of them overlaps the named list above.
    for (int k = 0; k < 16; ++k) {
        gear[size_t(16 + k)] = "GO TO SCENE " + std::to_string(k);
        gear[size_t(64 + k)] = "STORE THE DTR AS SCENE " + std::to_string(k);
        gear[size_t(80 + k)] = "REMOVE FROM SCENE " + std::to_string(k);
        gear[size_t(96 + k)] = "ADD TO GROUP " + std::to_string(k);
        gear[size_t(112 + k)] = "REMOVE FROM GROUP " + std::to_string(k);
        gear[size_t(176 + k)] = "QUERY SCENE " + std::to_string(k) + " LEVEL";
    }
    for (int op = 224; op < 256; ++op)
        gear[size_t(op)] = "APPLICATION EXTENDED COMMANDS";

    for (std::string &name : special)
        name = "RESERVED";
    // The position k stands for address byte A1h + 2k, so the "RESERVED" lines inside the list
    // hold places and must stay. The last one, k = 16, is C1h; C3h-DFh keep the filler.
    const char *const specials[] = {"TERMINATE",        "DATA TRANSFER REGISTER (DTR)",
                                    "INITIALISE",       "RANDOMISE",
                                    "COMPARE",          "WITHDRAW",
                                    "RESERVED",         "RESERVED",
                                    "SEARCHADDRH",      "SEARCHADDRM",
                                    "SEARCHADDRL",      "PROGRAM SHORT ADDRESS",
                                    "VERIFY SHORT ADDRESS", "QUERY SHORT ADDRESS",
                                    "PHYSICAL SELECTION", "RESERVED",
                                    "ENABLE DEVICE TYPE"};
    for (size_t k = 0; k < sizeof specials / sizeof specials[0]; ++k)
        special[k] = specials[k];

    const std::pair<int, const char *> devices[] = {
        {0, "IDENTIFY DEVICE"},
        {1, "RESET POWER CYCLE SEEN"},
        {16, "RESET"},
        {17, "RESET MEMORY BANK (DTR0)"},
        {20, "SET SHORT ADDRESS (DTR0)"},
        {21, "ENABLE WRITE MEMORY"},
        {22, "ENABLE APPLICATION CONTROLLER"},
        {23, "DISABLE APPLICATION CONTROLLER"},
        {24, "SET OPERATING MODE (DTR0)"},
        {25, "ADD TO DEVICE GROUPS 0-15 (DTR2:DTR1)"},
        {26, "ADD TO DEVICE GROUPS 16-31 ( DTR2:DTR1 )"},
        {27, "REMOVE FROM DEVICE GROUPS 0-15 (DTR2:DTR1)"},
        {28, "REMOVE FROM DEVICE GROUPS 16-31 (DTR2:DTR1)"},
        {29, "START QUIESCENT MODE"},
        {30, "STOP QUIESCENT MODE"},
        {31, "ENABLE POWER CYCLE NOTIFICATION"},
        {32, "DISABLE POWER CYCLE NOTIFICATION"},
        {33, "SAVE PERSISTENT VARIABLES"},
        {48, "QUERY DEVICE STATUS"},
        {49, "QUERY APPLICATION CONTROLLER ERROR"},
        {50, "QUERY INPUT DEVICE ERROR"},
        {51, "QUERY MISSING SHORT ADDRESS"},
        {52, "QUERY VERSION NUMBER"},
        {53, "QUERY NUMBER OF INSTANCES"},
        {54, "QUERY CONTENT DTR0"},
        {55, "QUERY CONTENT DTR1"},
        {56, "QUERY CONTENT DTR2"},
        {57, "QUERY RANDOM ADDRESS (H)"},
        {58, "QUERY RANDOM ADDRESS (M)"},
        {59, "QUERY RANDOM ADDRESS (L)"},
        {60, "READ MEMORY LOCATION (DTR1, DTR0)"},
        {61, "QUERY APPLICATION CONTROL ENABLED"},
        {62, "QUERY OPERATING MODE"},
        {63, "QUERY MANUFACTURER SPECIFIC MODE"},
        {64, "QUERY QUIESCENT MODE"},
        {65, "QUERY DEVICE GROUPS 0-7"},
        {66, "QUERY DEVICE GROUPS 8-15"},
        {67, "QUERY DEVICE GROUPS 16-23"},
        {68, "QUERY DEVICE GROUPS 24-31"},
        {69, "QUERY POWER CYCLE NOTIFICATION"},
        {70, "QUERY DEVICE CAPABILITIES"},
        {71, "QUERY EXTENDED VERSION NUMBER(DTR0)"},
        {72, "QUERY RESET STATE"},
    };
    // Opcodes without a name keep the empty string here, not "RESERVED" as in the control-gear
    // table; the same holds for the extended names.
    for (const auto &d : devices)
        device[size_t(d.first)] = d.second;

    // Labels and report cells are bytes shown as they are: the dash of entry 33 is ASCII.
    const std::pair<int, const char *> extendedNames[] = {
        {0, "TERMINATE"},
        {1, "INITIALISE (device)"},
        {2, "RANDOMISE"},
        {3, "COMPARE"},
        {4, "WITHDRAW"},
        {5, "SEARCHADDRH (data)"},
        {6, "SEARCHADDRM (data)"},
        {7, "SEARCHADDRL (data)"},
        {8, "PROGRAM SHORT ADDRESS (data)"},
        {9, "VERIFY SHORT ADDRESS (data)"},
        {10, "QUERY SHORT ADDRESS"},
        {32, "WRITE MEMORY LOCATION (DTR1, DTR0, data)"},
        {33, "WRITE MEMORY LOCATION - NO REPLY (DTR1, DTR0, data)"},
        {48, "DTR0 (data)"},
        {49, "DTR1 (data)"},
        {50, "DTR2 (data)"},
        {51, "SEND TESTFRAME (data)"},
    };
    for (const auto &e : extendedNames)
        extended[size_t(e.first)] = e.second;

    // Code 0 is also the opcode of OFF, so the empty name, not the code, marks these entries as
    // unused.
    for (int i = 0; i < 16; ++i)
        commands[size_t(i)] = {0, ""};
    // The c_str() pointers are taken only now that special and gear have their final text; a later
    // assignment could free or move the characters. Example: i = 4 gives entry 20, code 260,
    // "COMPARE".
    for (int i = 0; i < 32; ++i)
        commands[size_t(16 + i)] = {uint32_t(256 + i), special[size_t(i)].c_str()};
    for (int op = 0; op < 256; ++op)
        commands[size_t(48 + op)] = {uint32_t(op), gear[size_t(op)].c_str()};

    // Indexes from here on are command codes, not table entries: 260 is COMPARE and 268 VERIFY
    // SHORT ADDRESS. Codes given no kind stay kNothing, and their answers show as hex alone.
    for (int code : {145, 146, 147, 148, 149, 150, 155, 260, 268})
        responses[size_t(code)].kind = kYesNo;
    setTexts(responses[153], kList, kDeviceTypes);
    {
        ResponseEntry &status = responses[144];
        status.kind = kFields;
        for (int k = 0; k < 8; ++k)
            status.fields[k] = {k, k, 0, 1};
    }
    setTexts(responses[151], kFields, kVersion);
    setByteField(responses[151]);
    setTexts(responses[152], kFields, kDtr);
    setTexts(responses[154], kFields, kPhysicalMin);
    setByteField(responses[154]);
    for (int code = 160; code <= 164; ++code) {
        setTexts(responses[size_t(code)], kFields, kLevel);
        setByteField(responses[size_t(code)]);
    }
    for (int code = 176; code <= 191; ++code) {
        setTexts(responses[size_t(code)], kFields, kLevel);
        setByteField(responses[size_t(code)]);
    }
    for (int code : {192, 193}) {
        setTexts(responses[size_t(code)], kFields, kGroups);
        responses[size_t(code)].fields[0] = {7, 7, 0, 1};
    }
    for (int code : {194, 195, 196, 264, 265, 266}) {
        setTexts(responses[size_t(code)], kFields, kRandom);
        setByteField(responses[size_t(code)]);
    }
    setTexts(responses[257], kFields, kDtr);
    setByteField(responses[257]);
    responses[272].kind = kFields;
    setByteField(responses[272]);
    // 1-127 takes the first text and any other byte, 0 included, the second.
    setTexts(responses[269], kInOrOutOfRange, kShortAddress);
    setByteField(responses[269], 1, 127);
    // Read as nothing (kind 0): the fields are kept as the table has them.
    setTexts(responses[165], kNothing, kFade);
    responses[165].fields[0] = {0, 3, 0, 255};
    responses[165].fields[1] = {4, 7, 0, 255};
}

// The function-local static is constructed on the first call, and the language makes that safe
// when several threads call at once. It also avoids depending on the initialisation order of other
// static objects.
const Tables &tables()
{
    static const Tables t;
    return t;
}

// The byte ANDed with the mask of bits a..b (bit k is 80h >> k), left in place.
uint32_t fieldValue(uint32_t byte, const ResponseField &f)
{
    // Same result as the full mask would give, without the loop.
    if (f.firstBit == 0 && f.lastBit == 7)
        return byte & 0xFF;
    // The result is not shifted down: bits 0-3 of A7h give mask F0h and value A0h (160), not 10. A
    // field's minimum and maximum must be written for that unshifted value.
    uint32_t mask = 0;
    // The bounds on k keep the shift count within 0-7, since a negative or very large shift is
    // undefined.
    for (int k = f.firstBit; k <= f.lastBit && k < 8; ++k)
        if (k >= 0)
            mask |= 0x80u >> k;
    return byte & mask;
}

} // namespace

AddressClass ClassOf(uint32_t b)
{
    b &= 0xFF;
    if (b < 0x80)
        return AddressClass::kShort;
    if (b <= 0x9F)
        return AddressClass::kGroup;
    // FEh and FFh lie above DFh, so the special command test below cannot claim them.
    if (b >= 0xFE)
        return AddressClass::kBroadcast;
    // Even bytes from A0h on, up to FCh, and odd ones from E1h to FDh fall through to kNone.
    if ((b & 1) && b >= 0xA1 && b <= 0xDF)
        return AddressClass::kSpecial;
    return AddressClass::kNone;
}

// A1h gives 50h after the shift, 16 after the mask and so code 256; C1h gives 272 and DFh 287. The
// mask drops the top bit, so a short address such as 21h would also give 256: the caller must have
// established the special class first.
uint32_t SpecialCommandCode(uint32_t addressByte)
{
    return 256 + ((addressByte >> 1) & 63) - 16;
}

// An entry outside the table gives entry 0, with its empty name, so the reference is valid for any
// argument.
const CommandEntry &DaliCommandTable(int entry)
{
    const Tables &t = tables();
    return t.commands[size_t(entry >= 0 && entry < kCommandTableSize ? entry : 0)];
}

const char *ControlGearName(uint32_t opcode) { return tables().gear[opcode & 0xFF].c_str(); }

// Uses the masked index directly, because the special commands start at entry 16, just where A1h
// lands. The result means something only for a byte of the special class.
const char *SpecialCommandName(uint32_t addressByte)
{
    return DaliCommandTable(int((addressByte >> 1) & 63)).name;
}

// The opcode is compared whole, not masked to a byte, so 73 and above give an empty string.
const char *DaliDeviceCommandNames(uint32_t opcode)
{
    return opcode < kDeviceCommandCount ? tables().device[opcode].c_str() : "";
}

const char *DaliExtendedSpecialNames(uint32_t secondByte) { return tables().extended[secondByte & 0xFF].c_str(); }

// Together with ExtendedSpecialWithoutData this covers exactly the second bytes that have an
// extended name, with no overlap. A newly named byte has to be added to one of the two.
bool ExtendedSpecialTakesData(uint32_t i)
{
    return i == 1 || (i >= 5 && i <= 9) || i == 32 || i == 33 || (i >= 48 && i <= 51);
}

bool ExtendedSpecialWithoutData(uint32_t i) { return i == 0 || (i >= 2 && i <= 4) || i == 10; }

// Both outputs are left untouched when the result is false, so the caller must not read them then.
// The whole value is compared, without masking.
bool SpecialPairTexts(uint32_t addressByte, const char **first, const char **second)
{
    switch (addressByte) {
    // The bracket opened in the first text is closed by neither text.
    case 0xC5: *first = "DIRECT WRITE MEMORY (offset"; *second = ",data"; return true;
    case 0xC7: *first = "DTR1"; *second = "DTR0"; return true;
    case 0xC9: *first = "DTR2"; *second = "DTR1"; return true;
    default: return false;
    }
}

const ResponseEntry &DaliResponseTable(uint32_t code)
{
    // Default member values make this an entry of kind kNothing with an empty field list. Being
    // static, it can be returned by reference like the table's own entries.
    static const ResponseEntry none;
    return code < uint32_t(kResponseTableSize) ? tables().responses[code] : none;
}

// Builds the reading first and then the hex form, which is added for every kind. Example: code 160
// with byte FEh gives "level = 254(0xFEh)".
std::string DescribeResponse(uint32_t code, uint32_t byte)
{
    byte &= 0xFF;
    const ResponseEntry &e = DaliResponseTable(code);
    std::string text;
    char part[160];
    auto append = [&](const char *prefix, uint32_t value) {
        std::snprintf(part, sizeof part, "%s%u", prefix, value);
        text += part;
    };
    switch (e.kind) {
    case kYesNo:
        // Only FFh counts as yes; any other byte that was received reads as "No".
        text += byte == 0xFF ? "Yes" : "No";
        break;
    case kList:
        // A byte past the end of the list adds no text, so device type 7 shows as "(0x07h)".
        if (int32_t(byte) < e.textCount)
            text += e.texts[byte];
        break;
    case kFields:
    case kInOrOutOfRange:
        // The limit of 8 is needed besides the -1 mark: an entry that uses all eight fields, such
        // as code 144, has no end mark.
        for (int i = 0; i < 8 && e.fields[i].firstBit != -1; ++i) {
            const ResponseField &f = e.fields[i];
            const uint32_t v = fieldValue(byte, f);
            const bool inRange = int32_t(v) >= f.minimum && int32_t(v) <= f.maximum;
            if (e.kind == kFields) {
                // Field i is paired with text i. A value outside its range, or a field without a
                // text, is left out silently.
                if (inRange && i < e.textCount)
                    append(e.texts[i], v);
            } else {
                // An out-of-range value takes the following text instead of being dropped. For
                // code 269, byte 03h gives "0AAAAAA1 = 3".
                const int t = inRange ? i : i + 1;
                if (t < e.textCount)
                    append(e.texts[t], v);
            }
        }
        break;
    default:
        break;
    }
    std::snprintf(part, sizeof part, "(0x%02Xh)", byte);
    text += part;
    // The answer cell holds at most 120 bytes.
    if (text.size() > 119)
        text.resize(119);
    // The cut above takes from the end, so an overlong reading would lose its hex form first. The
    // longest list text has 86 characters and comes to 93 with the hex, well within the limit.
    return text;
}

} // namespace Dali
