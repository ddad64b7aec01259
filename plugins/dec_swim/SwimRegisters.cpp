// The register description table of the detailed SWIM report.
#include "plugins/dec_swim/SwimRegisters.h"

namespace Swim {

namespace {

// Expands to two initialisers, the array and its element count, which fill the texts and textCount
// members of a RegisterField. It needs a real array in scope: given a pointer, sizeof would
// measure the pointer and the count would be wrong.
#define TEXTS(array) array, int(sizeof(array) / sizeof(array[0]))

const char *const kWdgOff[] = {"Watchdog counters are not stopped while the CPU is stalled by DM", ""};
// Indexed by bits 5 to 1 of DM_CR1 taken as one number: BC in the top three bits, then BIR, then
// BIW. For BC = 4, BIR = 0 and BIW = 1 the index is 4 * 4 + 0 + 1 = 17, "Data Write on @=BK1 or
// @=BK2". The order of the entries is therefore the meaning of the table, and the unused
// combinations keep their own "Disabled" entries so that later ones don't shift.
const char *const kBreak[] = {"Disabled (RESET state)",
                              "Data Write on @=BK1 and Data=BK2L",
                              "Data Read on @=BK1 and Data=BK2L",
                              "Data R/W on @=BK1 and Data=BK2L",
                              "Instruction fetch BK1<=@<=BK2",
                              "Data Write on BK1<=@<=BK2",
                              "Data Read on BK1<=@<=BK2",
                              "Data R/W on BK1<=@<=BK2",
                              "Instruction fetch on @<= BK1 or BK2<=@",
                              "Data Write on @<= BK1 or BK2<=@",
                              "Data Read on @<= BK1 or BK2<=@",
                              "Data R/W on @<= BK1 or BK2<=@",
                              "Disabled",
                              "Disabled",
                              "Disabled",
                              "Disabled",
                              "Instruction fetch on @=BK1 then on @=BK2",
                              "Data Write on @=BK1 or @=BK2",
                              "Data Read on @=BK1 or @=BK2",
                              "Data R/W on @=BK1 or @=BK2",
                              "Instruction fetch on @=BK1 or @=BK2",
                              "Instruction fetch on @=BK1 / Data Write on @=BK2",
                              "Instruction fetch on @=BK1 / Data Read on @=BK2",
                              "Instruction fetch on @=BK1 / Data R/W on @=BK2",
                              "Disabled",
                              "Disabled",
                              "Disabled",
                              "Disabled",
                              "0 Data Write in Stack on @<=BK1 / Instruction fetch on @=BK2",
                              "Data Write in Stack on @<=BK1 / Data Write on @=BK2",
                              "Data Write in Stack on @<=BK1 / Data Read on @=BK2",
                              "Data Write in Stack on @<=BK1 / Data R/W on @=BK2"};
// A comma lost between two texts would silently join them into one string and move the later
// entries down by one. Five bits give 32 values, so the count exposes that.
static_assert(sizeof(kBreak) / sizeof(kBreak[0]) == 32, "one text per break condition");
// In the two-entry tables the first text is for a clear bit and the second for a set one.
const char *const kBir[] = {"No break on data read", "Break on data read"};
const char *const kBiw[] = {"No break on data write", "Break on data write"};
const char *const kFvRom[] = {"Vector table is in the program memory area (8000h)",
                              "Vector table is in the ROM memory area (depends on the product)"};
const char *const kFvRam[] = {"Vector table is in Program Memory area (8000h)",
                              "Vector table is in RAM memory area (address depends on the product)"};
const char *const kSte[] = {"Step mode disabled", "Step mode enabled"};
const char *const kStf[] = {"Step mode stall did not occur", "Step mode stall occurred"};
const char *const kRst[] = {"No reset occurred", "A reset occurred"};
const char *const kBrw[] = {"Breakpoint on write", "Breakpoint on read"};
const char *const kBk2f[] = {"Breakpoint 2 did not occur", "Breakpoint 2 occurred"};
const char *const kBk1f[] = {"Breakpoint 1 did not occur", "Breakpoint 1 occurred"};
// Three literals but two entries: the first two join into the text for 0. The comma after the
// second literal is what separates the values.
const char *const kSwbke[] = {"DM generates an event (CPU stalled in SWIM mode) when a software break instruction is "
                              "fetched by the CPU",
                              "DM does not generate any event when NOP(SW BRK) instruction is fetched by the CPU"};
const char *const kSwbkf[] = {"No software break instruction detected",
                              "Software break instruction detected. This bit is cleared when the STALL bit is cleared"};
const char *const kStall[] = {"CPU runs normally", "CPU is stalled"};
const char *const kFlush[] = {"Default status", "Flush decode"};
// Shared by all eight bits of DM_ENFCTR, so a change of wording here shows for each of them.
const char *const kEnfct[] = {"Function is frozen when the CPU is stalled by a DM", "Function is active"};
const char *const kSwimClk[] = {"SWIM clock is divided by 2 (recommended)",
                                "SWIM clock is not divided by 2 (not recommended as communication is less reliable)"};
const char *const kSafeMask[] = {"Internal reset sources are not masked", "Internal reset sources are masked"};
const char *const kNoAccess[] = {"Bus is accessible", "Bus is not accessible"};
// Again two entries from three literals; here the text for 1 is the one split over two lines.
const char *const kSwimDm[] = {"The SWIM can access only the SWIM_CSR register. The SWIM reset command has no effect.",
                               "The whole memory range can be accessed with the ROTF and WOTF commands. The SRST "
                               "command generates a reset."};
const char *const kHs[] = {"Low speed bit format", "High speed bit format"};
const char *const kOscOff[] = {"HSI oscillator remains ON in Halt mode", "HSI oscillator is not requested ON in Halt mode"};
const char *const kCsrRst[] = {"SWIM is not reset when a SRST command occurs",
                               "SWIM is reset when a SRST command occurs. The SWIM will re-enter OFF mode."};
const char *const kHsit[] = {"High speed internal clock is not trimmed, the SWIM must remain in low speed mode.",
                             "High speed internal clock is trimmed, the SWIM high speed mode is allowed."};
const char *const kPri[] = {"Non-intrusive access by the SWIM to system resources (low priority)",
                            "Intrusive access by the SWIM to system resources (SWIM has the priority, the CPU is "
                            "stalled)."};

// kRead has the value of the ROTF command number, because writeRegisterFields compares the access
// directly with the command. kBoth is tested separately there and lets a field through for either
// command.
constexpr int kRead = 1, kBoth = 3;

// Describes the whole of data byte 0, bits 7 to 0, with the full range 0 to 255. Without texts the
// count is 0, and the report then prints just the number.
constexpr RegisterField byteField(const char *name) { return {kBoth, 0, 0, 7, 0, 0, 255, name, nullptr, 0}; }
// A one-bit field has the same high and low bit, which also makes the report label it "[7]" rather
// than "[7:0]". The texts should hold an entry for 0 and one for 1; the count guards the lookup if
// there are fewer.
constexpr RegisterField bitField(int access, int bit, const char *name, const char *const *texts, int count)
{
    return {access, 0, 0, bit, bit, 0, 1, name, texts, count};
}

// A breakpoint address is spread over three registers, and each is described as a single byte of
// its own. Like the other fields in these tables they read data byte 0 only, so a transfer of
// several bytes is explained by the register at its start address.
const RegisterField kBk1e[] = {byteField("BK1[23:16]")};
const RegisterField kBk1h[] = {byteField("BK1[15:8]")};
const RegisterField kBk1l[] = {byteField("BK1[7:0]")};
const RegisterField kBk2e[] = {byteField("BK2[23:16]")};
const RegisterField kBk2h[] = {byteField("BK2[15:8]")};
const RegisterField kBk2l[] = {byteField("BK2[7:0]")};
// The same bits are described twice: first BC, BIR and BIW together as an index into kBreak, then
// each alone. A data byte of 0x22 gives (0x22 >> 1) & 31 = 17 for the combination, then BC = 4,
// BIR = 0 and BIW = 1. The report prints the fields in the order they have here.
const RegisterField kCr1[] = {
    bitField(kBoth, 7, "WDGOFF", TEXTS(kWdgOff)),
    {kBoth, 0, 0, 5, 1, 0, 31, "BREAK CONDITIONS", TEXTS(kBreak)},
    {kBoth, 0, 0, 5, 3, 0, 7, "BC", nullptr, 0},
    bitField(kBoth, 2, "BIR", TEXTS(kBir)),
    bitField(kBoth, 1, "BIW", TEXTS(kBiw)),
};
// Only bits 2 and 0 have entries; the other bits of the byte are left out of the report without
// notice.
const RegisterField kCr2[] = {bitField(kBoth, 2, "FV_ROM", TEXTS(kFvRom)), bitField(kBoth, 0, "FV_RAM", TEXTS(kFvRam))};
// The kRead fields appear when the register is read with ROTF and are skipped for a WOTF, so a
// written value lists only STE and STF.
const RegisterField kCsr1[] = {bitField(kBoth, 6, "STE", TEXTS(kSte)),  bitField(kBoth, 5, "STF", TEXTS(kStf)),
                               bitField(kRead, 4, "RST", TEXTS(kRst)),  bitField(kRead, 3, "BRW", TEXTS(kBrw)),
                               bitField(kRead, 2, "BK2F", TEXTS(kBk2f)), bitField(kRead, 1, "BK1F", TEXTS(kBk1f))};
const RegisterField kCsr2[] = {bitField(kBoth, 5, "SWBKE", TEXTS(kSwbke)), bitField(kRead, 4, "SWBKF", TEXTS(kSwbkf)),
                               bitField(kRead, 3, "STALL", TEXTS(kStall)), bitField(kBoth, 0, "FLUSH", TEXTS(kFlush))};
const RegisterField kEnfctr[] = {
    bitField(kBoth, 7, "ENFCT7", TEXTS(kEnfct)), bitField(kBoth, 6, "ENFCT6", TEXTS(kEnfct)),
    bitField(kBoth, 5, "ENFCT5", TEXTS(kEnfct)), bitField(kBoth, 4, "ENFCT4", TEXTS(kEnfct)),
    bitField(kBoth, 3, "ENFCT3", TEXTS(kEnfct)), bitField(kBoth, 2, "ENFCT2", TEXTS(kEnfct)),
    bitField(kBoth, 1, "ENFCT1", TEXTS(kEnfct)), bitField(kBoth, 0, "ENFCT0", TEXTS(kEnfct))};
const RegisterField kSwimCcr[] = {bitField(kBoth, 0, "SWIMCLK", TEXTS(kSwimClk))};
// Bit 2 here is also named RST, as bit 4 of DM_CSR1 is, but it has its own texts in kCsrRst.
const RegisterField kSwimCsr[] = {
    bitField(kBoth, 7, "SAFE_MASK", TEXTS(kSafeMask)), bitField(kRead, 6, "NO_ACCESS", TEXTS(kNoAccess)),
    bitField(kBoth, 5, "SWIM_DM", TEXTS(kSwimDm)),     bitField(kBoth, 4, "HS", TEXTS(kHs)),
    bitField(kBoth, 3, "OSCOFF", TEXTS(kOscOff)),      bitField(kBoth, 2, "RST", TEXTS(kCsrRst)),
    bitField(kRead, 1, "HSIT", TEXTS(kHsit)),          bitField(kBoth, 0, "PRI", TEXTS(kPri))};

// Takes the field count from the array, so adding a field to a register needs no second edit. The
// rows without fields are written out by hand because there is no array to measure.
#define ROW(name, fields) {name, fields, int(sizeof(fields) / sizeof(fields[0]))}

} // namespace

// The position of a row is the number RegisterOf returns, so rows can't be moved or dropped on
// their own. Rows 0 to 15 are fillers that RegisterOf does not return, 16 to 31 follow the low
// address nibble, and 32 and 33 are the two registers outside that block. A row missing at the end
// would compile but leave a null name, which writeRegisterName would read through.
const RegisterRow kRegisters[kRegisterCount] = {
    {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0},
    {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0},
    {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0}, {"", nullptr, 0},
    ROW("DM breakpoint register 1 extended byte (DM_BKR1E)", kBk1e),
    ROW("DM breakpoint register 1 high byte (DM_BKR1H)", kBk1h),
    ROW("DM breakpoint register 1 low byte (DM_BKR1L)", kBk1l),
    ROW("DM breakpoint register 2 extended byte (DM_BKR2E)", kBk2e),
    ROW("DM breakpoint register 2 high byte (DM_BKR2H)", kBk2h),
    ROW("DM breakpoint register 2 low byte (DM_BKR2L)", kBk2l),
    ROW("DM control register 1 (DM_CR1)", kCr1),
    ROW("DM control register 2 (DM_CR2)", kCr2),
    ROW("DM control/status register 1 (DM_CSR1)", kCsr1),
    ROW("DM control/status register 2 (DM_CSR2)", kCsr2),
    ROW("DM enable function register (DM_ENFCTR)", kEnfctr),
    {"Reserved", nullptr, 0}, {"Reserved", nullptr, 0}, {"Reserved", nullptr, 0}, {"Reserved", nullptr, 0},
    {"Reserved", nullptr, 0},
    ROW("SWIM clock control register (CLK_SWIMCCR)", kSwimCcr),
    ROW("SWIM control status register (SWIM_CSR)", kSwimCsr),
};

// Turns an address into a row number of kRegisters; -1 makes the report leave out both name and
// fields.
int RegisterOf(uint8_t extended, uint8_t high, uint8_t low)
{
    if (extended != 0)
        return -1;
    // The low nibble picks the row: 0x7F96 gives 16 + 6 = 22, DM_CR1. Address 0x7F80 has bit 4
    // clear, so it fails this test and reaches its own one below.
    if (high == 0x7F && (low & 0x90) == 0x90)
        return 16 + (low & 0x0F);
    if (high == 0x50 && low == 0xCD)
        return 32;
    if (high == 0x7F && low == 0x80)
        return 33;
    return -1;
}

} // namespace Swim
