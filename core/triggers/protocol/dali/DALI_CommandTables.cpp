/*
 * Turns compact run lists into the names of the DALI command tables and answers questions about
 * them by row. The lists are expanded once, on the first lookup, and kept for the life of the
 * program; row count, name and list text all go through that one lookup. A row is a position in a
 * table and equals the command number except in the 102 special table, where the number is worked
 * out separately.
 */
#include "core/triggers/protocol/dali/DALI_CommandTables.h"

#include <vector>

namespace jx::triggers::dali {

namespace {

// The tables are written as runs from code 0 upwards: a name for `count` codes in a row, or,
// when it carries "%1", one name per code with %1 counting from 0 within the run.
struct Run
{
    // An empty name is a real entry: it holds the place of codes without a name, so that the rows
    // after it keep their numbers.
    const char *name;
    int count = 1;
};

// The position gives the code, so a changed count moves all names behind it. The counts add up to
// 256: GO TO SCENE 0 lands on 16, QUERY STATUS on 144, QUERY SCENE 0 LEVEL on 176, and the last 32
// rows are 224 to 255.
const Run kCommands102Runs[] = {
    {"OFF"}, {"UP"}, {"DOWN"}, {"STEP UP"}, {"STEP DOWN"}, {"RECALL MAX LEVEL"}, {"RECALL MIN LEVEL"},
    {"STEP DOWN AND OFF"}, {"ON AND STEP UP"}, {"RESERVED"}, {"GO TO LAST ACTIVE LEVEL"}, {"RESERVED", 5},
    {"GO TO SCENE %1", 16}, {"RESET"}, {"STORE ACTUAL LEVEL IN THE DTR"}, {"SAVE PERSISTENT VARIABLES"},
    {"SET OPERATION MODE(DTR0)"}, {"RESET MEMORY BANK(DTR0)"}, {"IDENTIFY DEVICE"}, {"RESERVED", 4},
    {"STORE THE DTR AS MAX LEVEL"}, {"STORE THE DTR AS MIN LEVEL"}, {"STORE THE DTR AS SYSTEM FAILURE LEVEL"},
    {"STORE THE DTR AS POWER ON LEVEL"}, {"STORE THE DTR AS FADE TIME"}, {"STORE THE DTR AS FADE RATE"},
    {"SET EXTENDED FADE TIME(DTR0)"}, {"RESERVED", 15}, {"STORE THE DTR AS SCENE %1", 16},
    {"REMOVE FROM SCENE %1", 16}, {"ADD TO GROUP %1", 16}, {"REMOVE FROM GROUP %1", 16},
    {"STORE DTR AS SHORT ADDRESS"}, {"RESERVED", 15}, {"QUERY STATUS"}, {"QUERY BALLAST"},
    {"QUERY LAMP FAILURE"}, {"QUERY LAMP POWER ON"}, {"QUERY LIMIT ERROR"}, {"QUERY RESET STATE"},
    {"QUERY MISSING SHORT ADDRESS"}, {"QUERY VERSION NUMBER"}, {"QUERY CONTENT DTR"}, {"QUERY DEVICE TYPE"},
    {"QUERY PHYSICAL MINIMUM LEVEL"}, {"QUERY POWER FAILURE"}, {"RESERVED"}, {"QUERY OPERATION MODE"},
    {"QUERY LIGHT SOURCE TYPE"}, {"RESERVED"}, {"QUERY ACTUAL LEVEL"}, {"QUERY MAX LEVEL"}, {"QUERY MIN LEVEL"},
    {"QUERY POWER ON LEVEL"}, {"QUERY SYSTEM FAILURE LEVEL"}, {"QUERY FADE TIME / FADE RATE"},
    {"QUERY MANUFACTURER SPECIFIC MODE"}, {"QUERY NEXT DEVICE TYPE"}, {"QUERY EXTENDED FADE TIME"},
    {"RESERVED"}, {"QUERY CONTROL GEAR FAILURE"}, {"RESERVED", 2}, {"PING"}, {"RESERVED", 2},
    {"QUERY SCENE %1 LEVEL", 16}, {"QUERY GROUPS 0-7"}, {"QUERY GROUPS 8-15"}, {"QUERY RANDOM ADDRESS (H)"},
    {"QUERY RANDOM ADDRESS (M)"}, {"QUERY RANDOM ADDRESS (L)"}, {"RESERVED", 4},
    {"WRITE MEMORY LOCATION - NO REPLY"}, {"RESERVED", 22}, {"APPLICATION EXTENDED COMMANDS", 32},
};

// 48 rows. The 16 blank ones at the start must agree with kFirstNamedSpecial102, which numbers
// TERMINATE in row 16 as 256.
const Run kSpecial102Runs[] = {
    {"", 16}, {"TERMINATE"}, {"DATA TRANSFER REGISTER (DTR)"}, {"INITIALISE"}, {"RANDOMISE"}, {"COMPARE"},
    {"WITHDRAW"}, {"RESERVED", 2}, {"SEARCHADDRH"}, {"SEARCHADDRM"}, {"SEARCHADDRL"}, {"PROGRAM SHORT ADDRESS"},
    {"VERIFY SHORT ADDRESS"}, {"QUERY SHORT ADDRESS"}, {"PHYSICAL SELECTION"}, {"RESERVED"},
    {"ENABLE DEVICE TYPE"}, {"RESERVED", 15},
};

// Ends at its last named command, row 72, so this table has 73 rows and not 256. The blank runs
// place RESET at 16 and QUERY DEVICE STATUS at 48.
const Run kDevice103Runs[] = {
    {"IDENTIFY DEVICE"}, {"RESET POWER CYCLE SEEN"}, {"", 14}, {"RESET"}, {"RESET MEMORY BANK (DTR0)"}, {"", 2},
    {"SET SHORT ADDRESS (DTR0)"}, {"ENABLE WRITE MEMORY"}, {"ENABLE APPLICATION CONTROLLER"},
    {"DISABLE APPLICATION CONTROLLER"}, {"SET OPERATING MODE (DTR0)"}, {"ADD TO DEVICE GROUPS 0-15 (DTR2:DTR1)"},
    {"ADD TO DEVICE GROUPS 16-31 ( DTR2:DTR1 )"}, {"REMOVE FROM DEVICE GROUPS 0-15 (DTR2:DTR1)"},
    {"REMOVE FROM DEVICE GROUPS 16-31 (DTR2:DTR1)"}, {"START QUIESCENT MODE"}, {"STOP QUIESCENT MODE"},
    {"ENABLE POWER CYCLE NOTIFICATION"}, {"DISABLE POWER CYCLE NOTIFICATION"}, {"SAVE PERSISTENT VARIABLES"},
    {"", 14}, {"QUERY DEVICE STATUS"}, {"QUERY APPLICATION CONTROLLER ERROR"}, {"QUERY INPUT DEVICE ERROR"},
    {"QUERY MISSING SHORT ADDRESS"}, {"QUERY VERSION NUMBER"}, {"QUERY NUMBER OF INSTANCES"},
    {"QUERY CONTENT DTR0"}, {"QUERY CONTENT DTR1"}, {"QUERY CONTENT DTR2"}, {"QUERY RANDOM ADDRESS (H)"},
    {"QUERY RANDOM ADDRESS (M)"}, {"QUERY RANDOM ADDRESS (L)"}, {"READ MEMORY LOCATION (DTR1, DTR0)"},
    {"QUERY APPLICATION CONTROL ENABLED"}, {"QUERY OPERATING MODE"}, {"QUERY MANUFACTURER SPECIFIC MODE"},
    {"QUERY QUIESCENT MODE"}, {"QUERY DEVICE GROUPS 0-7"}, {"QUERY DEVICE GROUPS 8-15"},
    {"QUERY DEVICE GROUPS 16-23"}, {"QUERY DEVICE GROUPS 24-31"}, {"QUERY POWER CYCLE NOTIFICATION"},
    {"QUERY DEVICE CAPABILITIES"}, {"QUERY EXTENDED VERSION NUMBER(DTR0)"}, {"QUERY RESET STATE"},
};

// The 97 blank rows put the first name at 97, and the 23 later ones put QUERY INSTANCE TYPE at
// 128. The table ends with row 146.
const Run kInstance103Runs[] = {
    {"", 97}, {"SET EVENT PRIORITY (DTR0)"}, {"ENABLE INSTANCE"}, {"DISABLE INSTANCE"},
    {"SET PRIMARY INSTANCE GROUP (DTR0)"}, {"SET INSTANCE GROUP 1 (DTR0)"}, {"SET INSTANCE GROUP 2 (DTR0)"},
    {"SET EVENT SCHEME (DTR0)"}, {"SET EVENT FILTER (DTR2, DTR1, DTR0)"}, {"", 23}, {"QUERY INSTANCE TYPE"},
    {"QUERY RESOLUTION"}, {"QUERY INSTANCE ERROR"}, {"QUERY INSTANCE STATUS"}, {"QUERY EVENT PRIORITY"}, {""},
    {"QUERY INSTANCE ENABLED"}, {""}, {"QUERY PRIMARY INSTANCE GROUP"}, {"QUERY INSTANCE GROUP 1"},
    {"QUERY INSTANCE GROUP 2"}, {"QUERY EVENT SCHEME"}, {"QUERY INPUT VALUE"}, {"QUERY INPUT VALUE LATCH"},
    {"QUERY FEATURE TYPE"}, {"QUERY NEXT FEATURE TYPE"}, {"QUERY EVENT FILTER 0-7"}, {"QUERY EVENT FILTER 8-15"},
    {"QUERY EVENT FILTER 16-23"},
};

// Padded with blank rows up to 256. The gaps place the first WRITE MEMORY LOCATION at 32 and DTR0
// at 48.
const Run kSpecial103Runs[] = {
    {"TERMINATE"}, {"INITIALISE (device)"}, {"RANDOMISE"}, {"COMPARE"}, {"WITHDRAW"}, {"SEARCHADDRH (data)"},
    {"SEARCHADDRM (data)"}, {"SEARCHADDRL (data)"}, {"PROGRAM SHORT ADDRESS (data)"},
    {"VERIFY SHORT ADDRESS (data)"}, {"QUERY SHORT ADDRESS"}, {"", 21}, {"WRITE MEMORY LOCATION (DTR1, DTR0, data)"},
    {"WRITE MEMORY LOCATION - NO REPLY (DTR1, DTR0, data)"}, {"", 14}, {"DTR0 (data)"}, {"DTR1 (data)"},
    {"DTR2 (data)"}, {"SEND TESTFRAME (data)"}, {"", 204},
};

template <size_t N>
std::vector<QString> Expand(const Run (&runs)[N])
{
    std::vector<QString> names;
    for (const Run &run : runs) {
        const QString name = QString::fromLatin1(run.name);
        // Only a name with the marker goes through arg(), since QString warns when there is
        // nothing to replace. A run such as GO TO SCENE %1 with count 16 yields the endings 0 to
        // 15.
        const bool counted = name.contains(QLatin1String("%1"));
        for (int k = 0; k < run.count; ++k)
            names.push_back(counted ? name.arg(k) : name);
    }
    return names;
}

const std::vector<QString> &Names(DaliCommandTable table)
{
    // Function-level statics are built once, even if several threads call first at the same time,
    // and the returned reference stays valid afterwards. The first call for any table expands all
    // five.
    static const std::vector<QString> commands102 = Expand(kCommands102Runs);
    static const std::vector<QString> special102 = Expand(kSpecial102Runs);
    static const std::vector<QString> special103 = Expand(kSpecial103Runs);
    static const std::vector<QString> instance103 = Expand(kInstance103Runs);
    static const std::vector<QString> device103 = Expand(kDevice103Runs);
    switch (table) {
    case DALI_102Commands:
        return commands102;
    case DALI_102SpecialCommands:
        return special102;
    case DALI_103SpecialCommands:
        return special103;
    case DALI_103InstanceCommands:
        return instance103;
    case DALI_103DeviceCommands:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration, so the function has a result on every path.
        break;
    }
    return device103;
}

constexpr int kFirstNamedSpecial102 = 16;
constexpr int kSpecial102Numbers = 256; // row 16 shows 256

} // namespace

QStringList DALI_FrameTypes()
{
    return {QStringLiteral("102"), QStringLiteral("103")};
}

QStringList DALI_AddressKinds(bool part103)
{
    QStringList kinds{QStringLiteral("Short Address"), QStringLiteral("Group Address"), QStringLiteral("Broadcast")};
    if (!part103)
        kinds << QStringLiteral("Response");
    // The position of this entry depends on the part: index 4 for 102, where Response comes before
    // it, but 3 for 103. An index kept from one list must not be used with the other.
    kinds << QStringLiteral("Special Command");
    return kinds;
}

int DaliTableRows(DaliCommandTable table)
{
    return int(Names(table).size());
}

int DaliRowNumber(DaliCommandTable table, int row)
{
    if (table != DALI_102SpecialCommands)
        return row;
    // The blank rows 0 to 15 all show 0. From row 16 on the number is 256 plus the distance: row
    // 17 gives 257 and row 32, ENABLE DEVICE TYPE, gives 272. The row is not checked against the
    // table size here.
    return row < kFirstNamedSpecial102 ? 0 : kSpecial102Numbers + row - kFirstNamedSpecial102;
}

QString DaliRowName(DaliCommandTable table, int row)
{
    const std::vector<QString> &names = Names(table);
    // The sign is tested before the cast, because a negative row would become a huge index. A row
    // out of range and a blank row both give an empty string, so a caller cannot tell them apart
    // by name.
    return row >= 0 && row < int(names.size()) ? names[size_t(row)] : QString();
}

QString DaliListItem(DaliCommandTable table, int row)
{
    // The number is filled in first, so the second arg() can only meet the marker left for the
    // name. Row 16 of the 102 special table reads 256_TERMINATE, and a blank row ends after the
    // underscore.
    return QStringLiteral("%1_%2").arg(DaliRowNumber(table, row)).arg(DaliRowName(table, row));
}

} // namespace jx::triggers::dali
