/*
 * Looks up the texts for DALI commands and errors, and describes how the answer to each command is
 * to be read. Names come mostly from shared tables, with range checks here that turn an unknown
 * number into an empty string. The response table is built once, on the first lookup, and callers
 * then get references into it.
 */
#include "apps/mixscope/protocol/modules/dali/DALITables.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "core/triggers/protocol/dali/DALI_CommandTables.h"

#include <array>

namespace T = jx::triggers::dali;

namespace dali {

namespace {

// The trigger editor's special-command rows start 16 rows before number 256.
constexpr int kSpecialRowOffset = 16;

// The 24-bit special name 0x21 as the instrument's table holds it: the separator between the
// two halves is the bytes A1h 56h, which the UTF-8 conversion shows as a replacement character
// before the "V".
const char kWriteNoReply[] = "WRITE MEMORY LOCATION \xA1V NO REPLY (DTR1, DTR0, data)";

// Reached through Special24Name with indices 256-261, so 258 gives the third text, "DTR1"; the
// order therefore matters.
const char *const kSpecial24FixedTexts[kSpecial24Fixed] = {"DIRECT WRITE MEMORY (offset", ",data", "DTR1",
                                                          "DTR0",                        "DTR2",  "DTR1"};

// Stores the name pointers without copying the text, so callers must pass strings that outlive the
// table, such as literals.
ResponseRow row(int kind, std::initializer_list<const char *> names, std::initializer_list<ResponseField> fields)
{
    ResponseRow r;
    r.kind = kind;
    for (const char *n : names)
        if (r.nameCount < 7)
            r.names[r.nameCount++] = n;
    // At most seven fields are copied, which leaves room in the eight-slot array for the
    // terminator written after the last one.
    int k = 0;
    for (const ResponseField &f : fields)
        if (k < 7)
            r.fields[k++] = f;
    r.fields[k] = {-1, -1, 0, 0};
    return r;
}

std::array<ResponseRow, kResponseRows> buildResponses()
{
    // Rows not assigned below keep the defaults: kind 0 and a field list that ends at once.
    std::array<ResponseRow, kResponseRows> t{};
    // Whole answer byte: bits 0 to 7, with values 0 to 255.
    const ResponseField byte = {0, 7, 0, 255};
    t[144] = row(3, {}, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 0, 1}, {3, 3, 0, 1}, {4, 4, 0, 1}, {5, 5, 0, 1},
                         {6, 6, 0, 1}, {7, 7, 0, 1}});
    // Kind 1 is a yes/no answer, so these rows need neither names nor fields.
    for (int c : {145, 146, 147, 148, 149, 150, 155, 260, 268})
        t[size_t(c)] = row(1, {}, {});
    t[151] = row(3, {"VERSION NUMBER = "}, {byte});
    t[152] = row(3, {"DTR = "}, {});
    t[153] = row(2,
                 {"device for fluorescent lamps", "device for emergency lighting", "device for HID lamps",
                  "device for low voltage halogen lamps", "device for dimming of incandescent lamps ",
                  "device for conversion of digital signals according E.4 into d.c. signals according E.2",
                  "device for light-emitting diodes (LED) "},
                 {});
    t[154] = row(3, {"PHYSICAL MIN. LEVEL = "}, {byte});
    for (int c = 160; c <= 164; ++c)
        t[size_t(c)] = row(3, {"level = "}, {byte});
    for (int c = 176; c <= 191; ++c)
        t[size_t(c)] = row(3, {"level = "}, {byte});
    // Listed with names and fields, but of kind 0: never applied.
    t[165] = row(0, {"Fade time = ", "Fade rate = "}, {{0, 3, 0, 15}, {4, 7, 0, 15}});
    for (int c : {192, 193})
        t[size_t(c)] = row(3, {"not belonging to group, belonging to group"}, {{7, 7, 0, 1}});
    for (int c : {194, 195, 196, 264, 265, 266})
        t[size_t(c)] = row(3, {"random address = "}, {byte});
    t[257] = row(3, {"DTR = "}, {byte});
    t[269] = row(4, {"0AAAAAA1 = ", "MASK"}, {{0, 7, 1, 127}});
    t[272] = row(3, {}, {byte});
    return t;
}

} // namespace

QString CommandName(int code)
{
    return code >= 0 && code < kCommandCount ? T::DaliRowName(T::DALI_102Commands, code) : QString();
}

QString SpecialCommandName(int number)
{
    // Number 256 gives k = 0 and reads row 16 of the shared table; 287 gives 31 and reads row 47.
    const int k = number - kFirstSpecial;
    return k >= 0 && k < kSpecialCount ? T::DaliRowName(T::DALI_102SpecialCommands, k + kSpecialRowOffset) : QString();
}

QString Special24Name(int index)
{
    // Tested before the general range, which also contains 0x21 and would return the shared
    // table's spelling.
    if (index == 0x21)
        return QString::fromUtf8(kWriteNoReply);
    if (index >= 0 && index < kSpecial24Count)
        return T::DaliRowName(T::DALI_103SpecialCommands, index);
    if (index >= kSpecial24Count && index < kSpecial24Count + kSpecial24Fixed)
        return QString::fromUtf8(kSpecial24FixedTexts[index - kSpecial24Count]);
    return QString();
}

QString DeviceCommandName(int opcode)
{
    return opcode >= 0 && opcode < kDeviceCount ? T::DaliRowName(T::DALI_103DeviceCommands, opcode) : QString();
}

// Every instance command of the decoder's table is unnamed (the trigger editor's list names some;
// the decoder shows the opcode alone).
QString InstanceCommandName(int) { return QString(); }

QString FrameErrorText(int code) { return jx::pa::TableText(jx::pa::DaliErrorTexts, code); }

const ResponseRow &ResponseRowOf(int command)
{
    // A local static is initialised once, even with concurrent first calls, and lives until the
    // program ends, so the returned reference stays valid.
    static const std::array<ResponseRow, kResponseRows> rows = buildResponses();
    // Row 0 is never filled by buildResponses, so a number outside the table gets a row of kind 0.
    return rows[command >= 0 && command < kResponseRows ? size_t(command) : 0];
}

} // namespace dali
