/*
 * Holds what the labels, the report and the host's column list must agree on: address masks,
 * column layout, column widths and the default block. FormOf derives the layout from the option
 * word, and the titles come straight from it, while ColumnWidths repeats the same layout as index
 * ranges. A change to the columns must therefore be made in both.
 */
#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

namespace I2cEeprom {

const char *const kCommandNames[6] = {"Set Write Protection Fuse", "Read", "Write", "Assign Addr", "Clear Addr",
                                      "Control Code"};

// There are 25 entries. The longest form, the 24LCS61/62 one, has 23 columns, so the highest index
// ColumnWidths writes is 22.
const std::vector<int32_t> &InitialWidths()
{
    static const std::vector<int32_t> widths = {125, 125, 125, 125, 40, 40, 40, 40,  40,  40,  40,  40, 40,
                                                40,  40,  40,  40,  40, 40, 40, 160, 160, 120, 100, 100};
    return widths;
}

// An index outside the colour fields gives palette entry 0 instead of reading past the table.
int ColourIndex(const _PLUGINCFG *cfg, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return 0;
    return int(kColourField[colour].Get(cfg));
}

// Keeps the address bits above the low eight: 12 bits (index 3) leave four, hence 0x0F. One-byte
// widths give 0, and an index above 7 is treated as 16 bits.
uint32_t HighMask(uint32_t widthIndex)
{
    static const uint32_t kMasks[8] = {0, 0, 0, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
    return kMasks[widthIndex < 8 ? widthIndex : 7];
}

// Only the 4-bit and 7-bit widths cut the low byte; from 8 bits up it is whole.
uint32_t LowMask(uint32_t widthIndex)
{
    static const uint32_t kMasks[8] = {0x0F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return kMasks[widthIndex < 8 ? widthIndex : 7];
}

namespace {

// Appends to the titles already there, so it must be called after the address columns. With three
// of them, D0 to D15 take columns 3 to 18 and ASCII column 19.
void addData(std::vector<std::string> &titles, ReportForm &form)
{
    form.data = int(titles.size());
    for (int i = 0; i < 16; ++i)
        titles.push_back("D" + std::to_string(i));
    form.ascii = int(titles.size());
    titles.push_back("ASCII");
}

} // namespace

ReportForm FormOf(const _PLUGINCFG *cfg)
{
    ReportForm f;
    std::vector<std::string> &t = f.titles;
    const uint16_t options = cfg->wDecoderFlags;
    const bool two = TwoByteAddress(WidthIndex(cfg));
    // This mode is tested first and overrides the address form and the width.
    if (LcsMode(cfg)) {
        t = {"Control Code", "Output Enable", "Command Select", "Device ID", "Address"};
        addData(t, f);
        t.push_back("Information");
        return f;
    }
    if (options & (k7BitForm | k8BitForm)) {
        t = {options & k7BitForm ? "Slave Address(7b)" : "Slave Address(8b)", "Read/Write"};
        f.readWrite = 1;
    } else {
        t = {"Control Code", "Chip Select", "Read/Write"};
        f.readWrite = 2;
    }
    // The indexes are taken from the list's size before each push, so they fit either form: after
    // the three control code columns, high is 3, low is 4 and the data starts at 5.
    if (two) {
        f.high = int(t.size());
        t.push_back("High Address");
        f.low = int(t.size());
        t.push_back("Low Address");
    } else {
        f.word = int(t.size());
        t.push_back("Word Address");
    }
    addData(t, f);
    return f;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    return FormOf(cfg).titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    // One list for the process: a form writes only its own entries.
    static std::vector<int32_t> widths = InitialWidths();
    auto set = [](int first, int last, int32_t value) {
        for (int i = first; i <= last; ++i)
            widths[size_t(i)] = value;
    };
    const uint16_t options = cfg->wDecoderFlags;
    const bool two = TwoByteAddress(WidthIndex(cfg));
    if (LcsMode(cfg)) {
        set(2, 4, 125);
        set(5, 20, 40);
        set(21, 21, 120);
        set(22, 22, 200);
    } else if (options & (k7BitForm | k8BitForm | kHidden8Bit)) {
        set(0, 0, 150);
        // With two address bytes, columns 1 to 3 are direction, high and low address, 4 to 19 the
        // data and 20 the ASCII text. One address byte moves the data and ASCII columns down by
        // one.
        if (two) {
            set(1, 3, 125);
            set(4, 19, 40);
            set(20, 20, 120);
        } else {
            set(1, 2, 125);
            set(3, 18, 40);
            set(19, 19, 120);
        }
    } else if (two) {
        set(2, 4, 125);
        set(5, 20, 40);
        set(21, 21, 120);
    } else {
        set(2, 3, 125);
        set(4, 19, 40);
        set(20, 20, 120);
    }
    return widths;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[kSlotScl] = 0;
    cfg->iChannelMap[kSlotSda] = 1;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = 0;
    // Runs after the words are zeroed, so the field defaults are not mixed with old bits.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace I2cEeprom
