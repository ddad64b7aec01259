/*
 * Looks up controller command bytes in one constant table, scanned from the top to an end row
 * whose opcode is -1. The name, byte count and known-or-not queries share that scan and differ in
 * what they return for a miss: an empty string, 0 or false. Whether a byte is a read command is
 * decided by a separate list of cases, so a new read command has to be entered in both places. The
 * table is constant, so the calls may come in any order.
 */
#include "plugins/dec_st7669/St7669Commands.h"

namespace St7669 {

namespace {

// The opcode is an int so that the end row can hold -1, which no byte from 0x00 to 0xFF equals.
struct Command {
    int opcode;
    const char *name;
    int bytes;
};

// The counts the controller's command descriptions give: the read commands (dummy byte
// included) and the commands with parameter lists; the others take none.
const Command kCommands[] = {
    {0x00, "NOP", 0},         {0x01, "SWRESET", 0},    {0x04, "RDDID", 4},       {0x09, "RDDST", 5},
    {0x0A, "RDDPM", 2},       {0x0B, "RDDMADCTR", 2},  {0x0C, "RDDCOLMOD", 2},   {0x0D, "RDDIM", 2},
    {0x0E, "RDDSM", 2},       {0x0F, "RDDSDR", 2},     {0x10, "SLPIN", 0},       {0x11, "SLPOUT", 0},
    {0x12, "PTLON", 0},       {0x13, "NORON", 0},      {0x20, "INVOFF", 0},      {0x21, "INVON", 0},
    {0x22, "APOFF", 0},       {0x23, "APON", 0},       {0x25, "WRCNTR", 0},      {0x28, "DISPOFF", 0},
    {0x29, "DISPON", 0},      {0x2A, "CASET", 4},      {0x2B, "RASET", 4},       {0x2C, "RAMWR", 0},
    {0x2D, "RGBSET", 128},    {0x2E, "RAMRD", 0},      {0x30, "PTLAR", 4},       {0x33, "SCRLAR", 3},
    {0x34, "TEOFF", 0},       {0x35, "TEON", 0},       {0x36, "MADCTR", 0},      {0x37, "CSVSAD", 0},
    {0x38, "IDMOFF", 0},      {0x39, "IDMON", 0},      {0x3A, "COLMOD", 0},      {0xDA, "RDID1", 2},
    {0xDB, "RDID2", 2},       {0xDC, "RDID3", 2},      {0xB0, "DutySet", 0},     {0xB1, "FirstCom", 0},
    {0xB3, "OscDiv", 0},      {0xB4, "PTLMOD", 0},     {0xB5, "NLInvSet", 0},    {0xB7, "ComScanDir", 0},
    {0xB8, "RmwIn", 0},       {0xB9, "RmwOut", 0},     {0xC0, "VopSet", 0},      {0xC1, "VopOfsetInc", 0},
    {0xC2, "VopOfsetDec", 0}, {0xC3, "BiasSel", 0},    {0xC4, "BstBmpXSel", 0},  {0xC5, "BstEffSel", 0},
    {0xC7, "VopOffset", 0},   {0xCB, "VgSorcSel", 0},  {0xCC, "ID1Set", 0},      {0xCD, "ID2Set", 0},
    {0xCE, "ID3Set", 0},      {0xD0, "ANASET", 0},     {0xD7, "RDTstStatus", 0}, {0xDE, "EPCTIN", 0},
    {0xE0, "EPCTIN", 0},      {0xE1, "EPCTOUT", 0},    {0xE2, "EPMWR", 0},       {0xE3, "EPMRD", 0},
    {0xE4, "OTPSEL", 0},      {0xE5, "ROMSET", 0},     {0xEB, "HPMSET", 0},      {0xF0, "FRMSEL", 0},
    {0xF1, "FRM8SEL", 0},     {0xF2, "TMPRNG", 0},     {0xF3, "TMPHYS", 0},      {0xF4, "TEMPSEL", 0},
    {0xF7, "THYS", 0},        {0xF9, "Frame Set", 160}, {-1, "", 0},
};
// Counts the end row too: adding a row to the table means raising 75 as well, or the build stops
// here.
static_assert(sizeof kCommands / sizeof kCommands[0] == 75, "74 rows and the end row");

// The first matching row wins. The end row is not compared, so looking up -1 also gives nullptr.
const Command *find(int opcode)
{
    for (const Command *c = kCommands; c->opcode != -1; ++c)
        if (c->opcode == opcode)
            return c;
    return nullptr;
}

} // namespace

bool IsKnownCommand(int opcode) { return find(opcode) != nullptr; }

// Does not return null, so callers can pass the result straight to a %s format.
const char *CommandName(int opcode)
{
    const Command *c = find(opcode);
    return c ? c->name : "";
}

// The cases are the rows whose count includes a dummy byte; 0x2E RAMRD, with a count of 0, gives
// false.
bool IsReadCommand(int byte)
{
    switch (byte) {
    case 0x04: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:
    case 0xDA: case 0xDB: case 0xDC:
        return true;
    default:
        return false;
    }
}

// The count alone does not tell an answer from parameters: 0x04 gives 4, a dummy and three answer
// bytes, while 0x2A gives 4 parameter bytes. A 0 can mean a known command without bytes or an
// unknown opcode.
int ReadByteCount(int opcode)
{
    const Command *c = find(opcode);
    return c ? c->bytes : 0;
}

} // namespace St7669
