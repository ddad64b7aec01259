// The EEPROM report: one line per transfer (a START opens it), the device byte and word address
// in their columns, up to sixteen data bytes a line with their ASCII text.
#include "plugins/dec_i2ceeprom/CVoI2CEEPROM.h"
#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"

#include <string>

using namespace I2cEeprom;

namespace {

// The colour pair just after the thirteen label colours, which take pairs 0 to 12. Adding a label
// colour means moving this one.
constexpr int kPlain = 13;

} // namespace

// Writes the header, then walks the records once, filling cells of the current line and starting a
// new line at a START or after sixteen data bytes. Any earlier report is closed first, and if the
// new one can't be opened there is none.
void CVoI2CEEPROM::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    if (!w.Open(cfg, Positions().Count(), false))
        return;
    for (int p = 0; p < kColourCount; ++p) {
        const int index = ColourIndex(cfg, p);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    // Column numbers come from the same form as the titles, so cells and headings agree for each
    // address form and width.
    const ReportForm form = FormOf(cfg);
    const int columns = int(form.titles.size());
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, form.titles[size_t(c)].c_str());
    w.SetColumnsColor(0, columns, kPlain);
    w.WriteHeader();

    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    const bool lcs = LcsMode(cfg);
    bool open = false;
    int count = 0;
    char ascii[16];
    // A negative column number writes nothing, so the cases below need no check of their own for
    // it.
    auto cell = [&](int column, const char *text, int pair) {
        if (column < 0)
            return;
        w.SetColumnText(column, text);
        w.SetColumnColor(column, pair);
    };
    // A line without data bytes gets no ASCII cell.
    auto writeAscii = [&] {
        if (count == 0)
            return;
        char text[sizeof ascii + 1];
        AsciiCellText(text, ascii, count);
        cell(form.ascii, text, kPlain);
    };
    // The ASCII text must be written before the flush, while the line is still open, and the count
    // reset last because writeAscii needs it.
    auto newLine = [&](int64_t clock) {
        writeAscii();
        w.FlushLine();
        w.SetColumnsColor(0, columns, kPlain);
        w.SetClock(clock);
        count = 0;
    };

    ReportWalk::ForEachRecord(
        cfg, 0, [&] { return Codes().Count(); },
        [&](int64_t i) {
            const uint32_t code = Codes().Get(i);
            const int64_t position = Positions().Get(i);
            // Control code and chip select are formatted as 4-bit values, the other kinds as a
            // full byte.
            const bool nibble = (code & 0x80000000u) || (code & 0xFFFFFF00u) == kChipSelect;
            const uint32_t value = nibble ? code & 0xF : code & 0xFF;
            char text[128];
            FormatValueDefault(cfg->dwFlags, value, radix, nibble ? 4 : 8, text, sizeof text);
            if (code & 0x80000000u) {
                cell(0, text, kColControl);
                return true;
            }
            switch (code & 0xFFFFFF00u) {
            case kStart:
                // The first START has no earlier line to finish and only sets the clock. A
                // repeated START has the same masked kind, so a random read, which writes the word
                // address and then restarts to read, takes two lines.
                if (open) {
                    newLine(position);
                } else {
                    w.SetClock(position);
                    count = 0;
                }
                open = true;
                break;
            case kAddress7: cell(0, text, kColControl); break;
            case kChipSelect: cell(1, text, kColChip); break;
            // One record carries both address and direction here, so it fills two cells. In the
            // other forms the direction comes as a record of its own.
            case kAddress8Write:
            case kAddress8Read:
                cell(0, text, kColControl);
                if ((code & 0xFFFFFF00u) == kAddress8Write)
                    cell(form.readWrite, "Write", kColWrite);
                else
                    cell(form.readWrite, "Read", kColRead);
                break;
            case kWrite: cell(form.readWrite, "Write", kColWrite); break;
            case kRead & 0xFFFFFF00u: cell(form.readWrite, "Read", kColRead); break;
            case kWordAddress: cell(form.word, text, kColAddress); break;
            case kAddressHigh: cell(form.high, text, kColAddress); break;
            case kAddressLow: cell(form.low, text, kColAddress); break;
            case kOutputEnable:
                // Columns 1 to 3 have these meanings only in the 24LCS61/62 form; elsewhere column
                // 1 is the chip select or the direction.
                if (lcs)
                    cell(1, text, kColOutputEnable);
                break;
            case kCommandSelect:
                if (lcs)
                    cell(2, kCommandNames[code & 3], kColCommandSelect);
                break;
            case kDeviceId:
                if (lcs)
                    cell(3, text, kColDeviceId);
                break;
            case kData:
                // The seventeenth byte opens a new line at its own position and lands in D0, as
                // newLine sets the count back to 0. This also keeps the index inside the 16-byte
                // buffer.
                if (count == 16)
                    newLine(position);
                cell(form.data + count, text, kColData);
                ascii[count++] = char(code & 0xFF);
                break;
            default:
                break; // acknowledge, STOP, unknown element, end of transfer
            }
            return true;
        });
    // No START follows the last line, so its ASCII text is written here, before the report is
    // finished.
    writeAscii();
    KeepReport(w.Finish());
}
