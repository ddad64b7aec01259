/*
 * Turns the packed settings block into what the decoder and its report need: address width, sample
 * range, command names, column widths and titles. The command names come from one list of mask and
 * value rows, built on first use, in which each row carries a bit for every chip table it belongs
 * to. A lookup picks the table from the mode and chip, then scans the list. Nothing here keeps
 * state about a block, so each call reflects the settings as they stand.
 */
#include "plugins/dec_3wire/ThreeWireSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace ThreeWire {

// The position in each array is the number stored in the settings: CommandName picks a table by
// chip number, and AddressBits takes part 1 as HT93LC66. Reordering the names would detach them
// from that logic.
const char *const kLcdChips[7] = {"HT1620x", "HT1621x", "HT1622x", "HT1623", "HT1625", "HT1626", "HT16220x"};
const char *const kEepromParts[2] = {"HT93LC46", "HT93LC66"};

namespace {

// One bit per table, so a single row can serve several chips.
enum Table : uint8_t { LED = 1, A = 2, B = 4, C = 8, D = 16 };

struct CommandRow {
    uint16_t mask;
    uint16_t value;
    std::string name;
    uint8_t tables;
};

// The command rows in their listed order; each table holds the rows marked for it.
const std::vector<CommandRow> &commandRows()
{
    // A command matches a row when its bits under the mask equal the value. Mask 0x1FE leaves out
    // bit 0, so 0x002 and 0x003 are both "(SYS EN)".
    static const std::vector<CommandRow> rows = [] {
        std::vector<CommandRow> r = {
            {0x1FE, 0x000, "(SYS DIS)", LED | A | B | C | D}, {0x1FE, 0x002, "(SYS EN)", LED | A | B | C | D},
            {0x1FE, 0x004, "(LED OFF)", LED},    {0x1FE, 0x006, "(LED ON)", LED},
            {0x1FE, 0x010, "(BLINK OFF)", LED},  {0x1FE, 0x012, "(BLINK ON)", LED},
            {0x1F8, 0x020, "(SLAVE MODE)", LED}, {0x1F8, 0x028, "(MASTER MODE)", LED},
            {0x1F8, 0x030, "(RC)", LED},         {0x1F8, 0x038, "(EXT CLK)", LED},
            {0x1F8, 0x040, "(N-MOS and 8 Common Option)", LED}, {0x1F8, 0x048, "(N-MOS and 16 Common Option)", LED},
            {0x1F8, 0x050, "(P-MOS and 8 Common Option)", LED}, {0x1F8, 0x058, "(P-MOS and 16 Common Option)", LED},
        };
        // Mask 0x1DE leaves out bits 5 and 0. For n = 3 the value is 0x146, so 0x146, 0x147, 0x166
        // and 0x167 all read "(PWM 4/16 duty)".
        for (int n = 0; n < 16; ++n)
            r.push_back({0x1DE, uint16_t(0x140 + 2 * n), "(PWM " + std::to_string(n + 1) + "/16 duty)", LED});
        const std::vector<CommandRow> lcd = {
            {0x1FE, 0x004, "(LCD OFF)", A | B | C | D},   {0x1FE, 0x006, "(LCD ON)", A | B | C | D},
            {0x1FE, 0x008, "(TIMER DIS)", A | B | C | D}, {0x1FE, 0x00A, "(WDT DIS)", A | B | C | D},
            {0x1FE, 0x00C, "(TIMER EN)", A | B | C | D},  {0x1FE, 0x00E, "(WDT EN)", A | B | C | D},
            {0x1FE, 0x010, "(TONE OFF)", A | B | C | D},  {0x1FE, 0x012, "(TONE ON)", B},
            {0x1FE, 0x01A, "(CLR TIMER)", A | C | D},     {0x1F8, 0x018, "(CLR TIMER)", B},
            {0x1FC, 0x01C, "(CLR WDT)", A | B},           {0x1FE, 0x01E, "(CLR WDT)", C | D},
            {0x1F8, 0x028, "(XTAL 32K)", B},              {0x1F8, 0x030, "(RC 256K)", B},
            {0x1F8, 0x038, "(EXT 256K)", B},              {0x1F8, 0x030, "(RC 32K)", C},
            {0x1F8, 0x038, "(EXT 32K)", C},
            {0x1FA, 0x040, "(LCD 1/2 bias and 2 Commons Option)", A | B},
            {0x1FA, 0x048, "(LCD 1/2 bias and 3 Commons Option)", A | B},
            {0x1FA, 0x050, "(LCD 1/2 bias and 4 Commons Option)", A | B},
            {0x1FA, 0x042, "(LCD 1/3 bias and 2 Commons Option)", A | B},
            {0x1FA, 0x04A, "(LCD 1/3 bias and 3 Commons Option)", A | B},
            {0x1FA, 0x052, "(LCD 1/3 bias and 4 Commons Option)", A | B},
            {0x1C0, 0x080, "(TONE 4K)", A | B | C | D},   {0x1C0, 0x0C0, "(TONE 2K)", A | B | C | D},
            {0x1D0, 0x100, "(IRQ DIS)", A | B | C | D},   {0x1D0, 0x110, "(IRQ EN)", A | B | C | D},
        };
        r.insert(r.end(), lcd.begin(), lcd.end());
        static const char *const f[8] = {"(F1)", "(F2)", "(F4)", "(F8)", "(F16)", "(F32)", "(F64)", "(F128)"};
        for (int n = 0; n < 8; ++n)
            r.push_back({0x1DE, uint16_t(0x140 + 2 * n), f[n], A | B | C | D});
        r.push_back({0x1FE, 0x1C0, "(TEST)", A | B | C | D});
        r.push_back({0x1FE, 0x1C6, "(NORMAL)", A | B | C | D});
        return r;
    }();
    return rows;
}

// An unknown table number gives 0, which matches no row: the name stays empty and the size is 0.
uint8_t tableBit(int table)
{
    static const uint8_t bits[5] = {LED, A, B, C, D};
    return table >= 0 && table < 5 ? bits[table] : 0;
}

} // namespace

// The capacity is the same in both organisations, so 16-bit words need one address bit less: 128
// bytes or 64 words for part 0, 512 bytes or 256 words for part 1.
int AddressBits(const _PLUGINCFG *cfg)
{
    const bool lc66 = EepromPart(cfg) == 1;
    return lc66 ? (Wide(cfg) ? 8 : 9) : (Wide(cfg) ? 6 : 7);
}

// Leaves the decoder flags alone, so a block filled here does not count as stored by the dialog.
void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 4;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = i;
    Word(cfg, 0) = kDefaultWord0;
    Word(cfg, 1) = kDefaultColours;
    Word(cfg, 2) = kDefaultWord2;
    cfg->iDlgResult = 1;
}

void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    const uint32_t from = kRangeFrom.get(cfg);
    const uint32_t to = kRangeTo.get(cfg);
    // Selections 1 to 6 name a capture mark; 0 or a larger number means the start or the last
    // sample of the capture. Marks placed in reverse order are swapped below, and both ends are
    // inclusive.
    int64_t a = from == 0 || from > 6 ? 0 : CaptureMark(cfg, from);
    int64_t b = to == 0 || to > 6 ? CaptureEnd(cfg) - 1 : CaptureMark(cfg, to);
    if (b < a)
        std::swap(a, b);
    *first = a;
    *last = b;
}

std::string CommandName(const _PLUGINCFG *cfg, uint32_t command)
{
    int table = 0;
    if (LcdMode(cfg)) {
        const uint32_t chip = LcdChip(cfg);
        // Chip 0 uses table A, 1 table B, 2 to 5 table C and 6 table D. Without LCD mode the table
        // stays 0, the LED one, even if no mode bit is set.
        table = chip == 0 ? 1 : chip == 1 ? 2 : chip <= 5 ? 3 : 4;
    }
    const uint8_t bit = tableBit(table);
    std::string name;
    // The whole table is searched: a later matching row wins.
    for (const CommandRow &row : commandRows())
        if ((row.tables & bit) && (command & row.mask) == row.value)
            name = row.name;
    return name;
}

int CommandTableSize(int table)
{
    const uint8_t bit = tableBit(table);
    return int(std::count_if(commandRows().begin(), commandRows().end(),
                             [bit](const CommandRow &row) { return row.tables & bit; }));
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (!EepromMode(cfg))
        return {180, 250, 80, 80, 40, 40, 40, 40, 40};
    if (!Wide(cfg))
        return {120, 80, 40, 40, 40, 40, 40, 40, 40, 40, 120};
    return {120, 80, 80, 80, 80, 80, 80, 80, 80, 80};
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (!EepromMode(cfg))
        return {"Operation", "Command", "Address", "Data"};
    std::vector<std::string> titles{"Instruction", "Address"};
    for (int d = 0; d < 8; ++d)
        titles.push_back("D" + std::to_string(d));
    // The 16-bit list ends with its comma, as it always has.
    titles.push_back(Wide(cfg) ? "" : "ASCII(D0-D1)");
    return titles;
}

} // namespace ThreeWire
