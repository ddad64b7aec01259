/*
 * Holds the constant eSPI tables and the lookups over them. FindOpcode gives an entry and its
 * group; that group, or the one ResponseModifier derives from an ACCEPT byte, can serve as the
 * mask with which FindCycleType tells apart cycle types that share a code. The Find functions scan
 * from the top and return the first match, so row order is part of the behaviour. Results point
 * into the static tables, so callers have nothing to free.
 */
#include "plugins/dec_espi/EspiTables.h"

namespace Espi {

namespace {

// The same bits name an opcode's group and the set of groups a cycle type belongs to, so P | F in
// a row admits either. Opcode flags combine OpcodeFlag bits: 0x221 for opcode 0x40 is kOpRespData
// | kOpEcKbc | kOpAddress16, a 2-byte address out and, with count 1, one data byte back.
constexpr uint32_t I = kGroupIndependent, P = kGroupPeripheral, V = kGroupVirtualWire, O = kGroupOob,
                   F = kGroupFlash;

// Five groups in search order; the group decides the channel-group mask.
const OpcodeEntry kOpcodes[kOpcodeCount] = {
    {0x25, 0, "GET_STATUS", 0x1000, 0, I},
    {0x22, 4, "SET_CONFIGURATION", 0x49, 0, I},
    {0x21, 4, "GET_CONFIGURATION", 0x281, 0, I},
    {0xFF, -1, "RESET", 0x800, 0, I},
    {0x00, -1, "PUT_PC", 0xC, 0x1, P},
    {0x02, -1, "PUT_NP", 0x4, 0x2, P},
    {0x01, -1, "GET_PC", 0x100, 0x10, P},
    {0x03, -1, "GET_NP", 0x100, 0x20, P},
    {0x40, 1, "PUT_IORD_SHORT", 0x221, 0x2, P},
    {0x41, 2, "PUT_IORD_SHORT", 0x201, 0x2, P},
    {0x42, -1, "PUT_IORD_SHORT(reserved)", 0x201, 0x2, P},
    {0x43, 4, "PUT_IORD_SHORT", 0x201, 0x2, P},
    {0x44, 1, "PUT_IOWR_SHORT", 0x29, 0x2, P},
    {0x45, 2, "PUT_IOWR_SHORT", 0x9, 0x2, P},
    {0x46, -1, "PUT_IOWR_SHORT(reserved)", 0x9, 0x2, P},
    {0x47, 4, "PUT_IOWR_SHORT", 0x9, 0x2, P},
    {0x48, 1, "PUT_MEMRD32_SHORT", 0x202, 0x2, P},
    {0x49, 2, "PUT_MEMRD32_SHORT", 0x202, 0x2, P},
    {0x4A, -1, "PUT_MEMRD32_SHORT(reserved)", 0x202, 0x2, P},
    {0x4B, 4, "PUT_MEMRD32_SHORT", 0x202, 0x2, P},
    {0x4C, 1, "PUT_MEMWR32_SHORT", 0xA, 0x1, P},
    {0x4D, 2, "PUT_MEMWR32_SHORT", 0xA, 0x1, P},
    {0x4E, -1, "PUT_MEMWR32_SHORT(reserved)", 0xA, 0x1, P},
    {0x4F, 4, "PUT_MEMWR32_SHORT", 0xA, 0x1, P},
    {0x04, -1, "PUT_VWIRE", 0x10, 0x4, V},
    {0x05, -1, "GET_VWIRE", 0x400, 0x40, V},
    {0x06, -1, "PUT_OOB", 0x4, 0x8, O},
    {0x07, -1, "GET_OOB", 0x100, 0x80, O},
    {0x08, -1, "PUT_FLASH_C", 0xC, 0x100, F},
    {0x09, -1, "GET_FLASH_NP", 0x100, 0x2000, F},
    {0x0A, -1, "PUT_FLASH_NP(SAF)", 0xC, 0x200, F},
    {0x0B, -1, "GET_FLASH_C(SAF)", 0x100, 0x1000, F},
};

constexpr uint8_t kTag = 21, kLength = 22, kAddress = 2, kData = 4;

// Tag and Length share two bytes (4 + 12 bits). A field of width 0 takes its size from Length, so
// it has to come after it.
const HeaderField kOobMessage[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}, {"SMBus Packet Format", 0, kData}};
const HeaderField kAddr32[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}, {"Address", 32, kAddress}};
const HeaderField kAddr32Data[] = {
    {"Tag", 4, kTag}, {"Length", 12, kLength}, {"Address", 32, kAddress}, {"Data", 0, kData}};
const HeaderField kAddr64[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}, {"Address", 64, kAddress}};
const HeaderField kAddr64Data[] = {
    {"Tag", 4, kTag}, {"Length", 12, kLength}, {"Address", 64, kAddress}, {"Data", 0, kData}};
const HeaderField kMessage[] = {
    {"Tag", 4, kTag}, {"Length", 12, kLength}, {"Message Code", 8, kAddress}, {"", 32, kData}};
// The code and the unnamed 32-bit field use kinds 19 and 20 here, which leaves kData to the
// payload; in kMessage, which has no payload, they use kAddress and kData.
const HeaderField kMessageData[] = {
    {"Tag", 4, kTag}, {"Length", 12, kLength}, {"Message Code", 8, 19}, {"", 32, 20}, {"Data", 0, kData}};
const HeaderField kTagLength[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}};
const HeaderField kTagLengthData[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}, {"Data", 0, kData}};
const HeaderField kRpmcData[] = {{"Tag", 4, kTag}, {"Length", 12, kLength}, {"RPMC Data", 0, kData}};

// Expands to two initialisers, the pointer and the element count. It needs the array itself: with
// a pointer, sizeof would give a wrong count.
#define JX_FIELDS(list) list, uint8_t(sizeof(list) / sizeof(list[0]))

// Codes repeat across groups: 0x00 is Flash Read under F and Memory Read 32 under P. The last
// column combines CycleFlag bits: 0x81 is kCycFlashRead | kCycRespHeader, and 0x34 is kCycRpmcOp1
// with device number 3 in bits 5-4.
const CycleTypeEntry kCycleTypes[kCycleTypeCount] = {
    {0x21, O, "OOB (Tunneled SMBus) Message", JX_FIELDS(kOobMessage), 0x2},
    {0x00, F, "Flash Read", JX_FIELDS(kAddr32), 0x81},
    {0x01, F, "Flash Write", JX_FIELDS(kAddr32Data), 0x1},
    {0x02, F, "Flash Erase", JX_FIELDS(kAddr32), 0x1},
    {0x00, P, "Memory Read 32", JX_FIELDS(kAddr32), 0x1},
    {0x02, P, "Memory Read 64", JX_FIELDS(kAddr64), 0x1},
    {0x01, P, "Memory Write 32", JX_FIELDS(kAddr32Data), 0},
    {0x03, P, "Memory Write 64", JX_FIELDS(kAddr64Data), 0},
    {0x10, P, "Message", JX_FIELDS(kMessage), 0},
    {0x11, P, "Message with Data", JX_FIELDS(kMessageData), 0},
    {0x06, P | F, "Successful Completion Without Data", JX_FIELDS(kTagLength), 0},
    {0x09, P, "Successful Completion With Data (Middle Completion)", JX_FIELDS(kTagLengthData), 0},
    {0x0B, P, "Successful Completion With Data (First Completion)", JX_FIELDS(kTagLengthData), 0},
    {0x0D, P, "Successful Completion With Data (Last Completion)", JX_FIELDS(kTagLengthData), 0},
    {0x0F, P, "Successful Completion With Data (Only Completion)", JX_FIELDS(kTagLengthData), 0},
    {0x0C, P | F, "Unsuccessful Completion Without Data (Last Completion)", JX_FIELDS(kTagLength), 0},
    {0x0E, P | F, "Unsuccessful Completion Without Data(Only Completion)", JX_FIELDS(kTagLength), 0},
    {0x03, F, "eSPI RPMC OP1 (1st device)", JX_FIELDS(kRpmcData), 0x04},
    {0x23, F, "eSPI RPMC OP1 (2nd device)", JX_FIELDS(kRpmcData), 0x14},
    {0x43, F, "eSPI RPMC OP1 (3rd device)", JX_FIELDS(kRpmcData), 0x24},
    {0x63, F, "eSPI RPMC OP1 (4th device)", JX_FIELDS(kRpmcData), 0x34},
    {0x04, F, "eSPI RPMC OP2 (1st device)", JX_FIELDS(kTagLength), 0x08},
    {0x24, F, "eSPI RPMC OP2 (2nd device)", JX_FIELDS(kTagLength), 0x18},
    {0x44, F, "eSPI RPMC OP2 (3rd device)", JX_FIELDS(kTagLength), 0x28},
    {0x64, F, "eSPI RPMC OP2 (4th device)", JX_FIELDS(kTagLength), 0x38},
    {0x09, F, "Successful Completion With Data (Middle Completion)", JX_FIELDS(kTagLengthData), 0x40},
    {0x0B, F, "Successful Completion With Data (First Completion)", JX_FIELDS(kTagLengthData), 0x40},
    {0x0D, F, "Successful Completion With Data (Last Completion)", JX_FIELDS(kTagLengthData), 0x40},
    {0x0F, F, "Successful Completion With Data (Only Completion)", JX_FIELDS(kTagLengthData), 0x40},
};

#undef JX_FIELDS

// A response byte matches the first entry whose value equals the byte under its mask; RESERVED
// never matches and stands for every byte that matches nothing.
const ResponseEntry kResponses[kResponseCount] = {
    {0x08, 0x0F, "ACCEPT"}, {0x01, 0x0F, "DEFER"},       {0x02, 0x0F, "NON_FATAL_ERROR"}, {0x03, 0x0F, "FATAL_ERROR"},
    {0x0F, 0xCF, "WAIT_STATE"}, {0xFF, 0xFF, "NO_RESPONSE"}, {0x100, 0xFF, "RESERVED"},
};

} // namespace

// An index out of range gives row 0 in all three accessors, so -1 reads as GET_STATUS here, and as
// the OOB message and ACCEPT below. Callers that must notice a failed lookup have to test the
// index first.
const OpcodeEntry &OpcodeAt(int index) { return kOpcodes[index >= 0 && index < kOpcodeCount ? index : 0]; }
const CycleTypeEntry &CycleTypeAt(int index) { return kCycleTypes[index >= 0 && index < kCycleTypeCount ? index : 0]; }
const ResponseEntry &ResponseAt(int index) { return kResponses[index >= 0 && index < kResponseCount ? index : 0]; }

const OpcodeEntry *FindOpcode(uint8_t opcode, uint32_t *group)
{
    for (const OpcodeEntry &e : kOpcodes)
        if (e.opcode == opcode) {
            if (group)
                *group = e.group;
            return &e;
        }
    // The group is written on a miss too, so the caller's variable never keeps an old value.
    // kGroupNotFound shares no bit with any cycle-type row, so passing it on to FindCycleType
    // yields null.
    if (group)
        *group = kGroupNotFound;
    return nullptr;
}

const CycleTypeEntry *FindCycleType(uint8_t cycleType, uint32_t groupMask)
{
    // With one group in the mask the code is unambiguous; with several, the earlier row wins: 0x00
    // under P | F gives Flash Read. A mask of 0 matches nothing.
    for (const CycleTypeEntry &e : kCycleTypes)
        if (e.cycleType == cycleType && (e.groups & groupMask))
            return &e;
    return nullptr;
}

const ResponseEntry *FindResponse(uint8_t response)
{
    // The masks ignore some bits: 0x48 & 0x0F is 0x08, so an ACCEPT with a modifier still matches,
    // and 0x3F & 0xCF is 0x0F, a WAIT_STATE. 0x4F keeps bit 6 under 0xCF and matches no row.
    for (const ResponseEntry &e : kResponses)
        if ((response & e.mask) == e.value)
            return &e;
    return nullptr;
}

int ResponseIndex(uint8_t response)
{
    // The pointer difference is the row number, so kResponseAccept, kResponseWaitState and
    // kResponseReserved in the header hold only while the rows keep their order.
    const ResponseEntry *e = FindResponse(response);
    return e ? int(e - kResponses) : kResponseReserved;
}

int ResponseModifier(uint8_t response, uint32_t *group)
{
    // Stricter than FindResponse, which ignores bits 5-4: 0x18 is named ACCEPT there but yields
    // modifier 0 here.
    if ((response & 0x3F) != 0x08)
        return 0;
    const int modifier = response >> 6;
    // Indexed by the modifier: 0x48 gives 1 and peripheral, 0x88 gives 2 and virtual wire, 0xC8
    // gives 3 and flash. Entry 0 is never written, so a plain 0x08 leaves the caller's group
    // alone.
    static const uint32_t kAppended[4] = {0, kGroupPeripheral, kGroupVirtualWire, kGroupFlash};
    if (modifier != 0 && group)
        *group = kAppended[modifier];
    return modifier;
}

} // namespace Espi
