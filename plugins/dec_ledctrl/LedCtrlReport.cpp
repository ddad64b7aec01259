// The LED controller report. Value mode: one line a unit, "D<n>" (or "C1", "C2", "D<n>" of a
// 48-bit LED) in the Command column and the unit's bytes or fields in the colour columns; a unit
// cut by a reset is completed with "Error!" cells, and command bytes that break their rules are
// marked. Colour mode: one line a unit from its packed bytes.
#include "plugins/dec_ledctrl/LedCtrlLabels.h"
#include "plugins/dec_ledctrl/LedCtrlSettings.h"
#include "plugins/dec_ledctrl/VoLED_Ctrl.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

namespace {

// These are indexes into the writer's colour pairs, not palette entries. writeValueReport fills
// pair 4 from palette entry 7 for ordinary cells and pair 5 from entry 14 for error cells.
constexpr int kPlainLedPair = 4, kErrorPair = 5;

// Formats one number through a printf format that takes a single unsigned value. The longest text
// made here, such as "3F (Error!)" or "D" with ten digits, fits the 32 bytes.
std::string ledNumber(const char *format, uint32_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Takes both the text and the fill colour of a pair from the same palette entry, so one index in
// the settings describes a whole cell.
void setPair(ReportWriter &w, int pair, int palette)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(palette), CColorPicker::GetColor(palette));
}

} // namespace

// Picks the writer by the same test RunDecode uses to set m_colourMode. The two must agree,
// because colour mode stores two records a unit and value mode one record a field, and each writer
// reads only its own layout.
void VoLED_Ctrl::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (LedCtrl::ColourMode(cfg) && LedCtrl::BitSizeOf(cfg) != LedCtrl::BitSize::k48)
            writeColourReport(w, cfg);
        else
            writeValueReport(w, cfg);
    });
}

// Builds the lines as a small state machine over the records. Each field fills one cell, a full
// unit flushes its line, and a separator completes a unit that was cut short. Only the counters
// below carry over from one record to the next.
void VoLED_Ctrl::writeValueReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // One record means the opening separator alone, so there is nothing to report and not even the
    // header is written.
    const int64_t n = Codes().Count() - 1;
    if (n == 0)
        return;
    // Pairs 0 to 3 follow the label colours in the settings, while pairs 4 and 5 are fixed. The
    // literal pair numbers used for column 0 below depend on this order.
    setPair(w, 0, LedCtrl::C1Colour(cfg));
    setPair(w, 1, LedCtrl::C2Colour(cfg));
    setPair(w, 2, LedCtrl::DataColour(cfg));
    setPair(w, 3, LedCtrl::Data2Colour(cfg));
    setPair(w, 4, 7);
    setPair(w, 5, 14);
    const std::vector<std::string> titles = LedCtrl::ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    const int columns = int(titles.size());
    // Every new line starts from the plain pair, so that an error or command colour set on one
    // line doesn't carry into the next.
    auto resetColours = [&] { w.SetColumnsColor(0, columns, kPlainLedPair); };
    resetColours();
    const LedCtrl::BitSize size = LedCtrl::BitSizeOf(cfg);
    const int unitCells = size == LedCtrl::BitSize::k48 ? 6 : size == LedCtrl::BitSize::k32 ? 4 : 3;
    const bool perCent = LedCtrl::PerCent(cfg);
    const SampleRange range = LedCtrl::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // cells counts the fields on the open line, and 0 means no line is open. lastColumn is the
    // last column filled, from which a separator starts adding the error cells.
    int cells = 0, lastColumn = 0;
    uint32_t leds = 0;
    bool cut = false;
    auto flush = [&] {
        w.FlushLine();
        resetColours();
        cells = 0;
        lastColumn = 0;
    };
    // The line takes the position of its first field. Later fields of the same unit must not move
    // it.
    auto open = [&](int64_t position) {
        if (cells == 0)
            w.SetClock(position);
    };
    // The walk starts at record 1, past the opening separator. The record count is passed as a
    // function, so it can be asked for again during the walk.
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        if (!progress.Step(position)) {
            cut = true;
            return false;
        }
        const uint32_t code = Codes().Get(i), kind = code >> 28;
        switch (kind) {
        case kField48: {
            if (cells == 0) {
                w.SetClock(position);
                w.SetColumnText(0, ledNumber("D%u", (code >> 16) & 0xFFF).c_str());
                w.SetColumnColor(0, 1);
            }
            // Field 0 goes to column 1, since column 0 holds the command name. The clamp keeps an
            // index outside the titles within the table.
            const int field = int((code >> 12) & 0xF);
            const int column = std::min(field + 1, columns - 1);
            // cells still equals the field index here, as a unit's fields arrive in order from 0.
            // Its parity tells FieldText whether the value is a 4-bit gain or a 12-bit output.
            w.SetColumnText(column, LedCtrl::FieldText(code & 0xFFF, cells, perCent).c_str());
            lastColumn = column;
            if (++cells == 6)
                flush();
            break;
        }
        case kLed: {
            open(position);
            ++cells;
            w.SetColumnText(0, ledNumber("D%u", (code >> 12) & 0xFFFF).c_str());
            // Neighbouring LEDs alternate between two pairs. leds restarts at each separator, so
            // the first LED of every frame takes pair 3 and the second pair 2.
            w.SetColumnColor(0, (leds & 1) ? 2 : 3);
            const int column = std::min(int((code >> 8) & 0xF) + 1, columns - 1);
            w.SetColumnText(column, LedCtrl::ByteText(code & 0xFF, perCent).c_str());
            lastColumn = column;
            if (cells >= unitCells) {
                ++leds;
                flush();
            }
            break;
        }
        case kC2:
        case kC1: {
            open(position);
            ++cells;
            w.SetColumnText(0, kind == kC1 ? "C1" : "C2");
            w.SetColumnColor(0, kind == kC1 ? 0 : 1);
            const uint32_t byte = code & 0xFF;
            // A C1 byte must stay below 0x40. A C2 byte must be the complement of the C1 byte with
            // the same index, which lies four records back: C1 3F needs C2 C0. The i < 4 test
            // keeps that lookup from going below record 0.
            bool wrong = false;
            if (kind == kC1)
                wrong = byte >= 0x40; // the current settings are 6 bits
            else
                wrong = i < 4 || ((~Codes().Get(i - 4)) & 0xFF) != byte;
            const int column = std::min(int((code >> 8) & 0xF) + 1, columns - 1);
            w.SetColumnText(column, ledNumber(wrong ? "%02X (Error!)" : "%02X", byte).c_str());
            if (wrong)
                w.SetColumnColor(column, kErrorPair);
            lastColumn = column;
            if (cells >= 4)
                flush();
            break;
        }
        default:
            // Fills the rest of a cut unit. A 24-bit unit with only byte 0 has lastColumn 1, so
            // columns 2 and 3 get "Error!". With no line open, the separator only restarts the LED
            // alternation.
            if (cells > 0) {
                for (int c = lastColumn + 1; c <= unitCells && c < columns; ++c) {
                    w.SetColumnText(c, "Error!");
                    w.SetColumnColor(c, kErrorPair);
                }
                flush();
            }
            leds = 0;
            cells = 0;
            break;
        }
        return true;
    });
    // When the progress gate has stopped the walk, the open line is left unwritten.
    if (!cut) {
        w.FlushLine();
        resetColours();
    }
}

// Record 0 is a lone separator, and after it the records lie in pairs at 2k - 1 and 2k. Each unit
// pair gives one line, its number taken from the first record and its bytes from the second.
void VoLED_Ctrl::writeColourReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // Pair and palette numbers are the same here, so the pair numbers used below are palette
    // indexes.
    for (int pair = 0; pair < 16; ++pair)
        setPair(w, pair, pair);
    const std::vector<std::string> titles = LedCtrl::ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    const int64_t count = Codes().Count();
    if (count == 1)
        return;
    w.SetColumnsColor(0, 6, 7);
    const bool four = LedCtrl::BitSizeOf(cfg) == LedCtrl::BitSize::k32;
    const SampleRange range = LedCtrl::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    // The bound leaves out the closing separators. With two LEDs there are 10 records, so k runs
    // from 1 to 3: one separator pair, then the units at records 3 and 5.
    for (int64_t k = 1; k < count / 2 - 1; ++k) {
        if (PluginStopRequested(cfg))
            return;
        const uint32_t record = Codes().Get(2 * k - 1), packed = Codes().Get(2 * k);
        const int64_t position = Positions().Get(2 * k);
        if (!progress.Step(position))
            return;
        // Separators come in pairs too, so skipping one whole pair keeps the walk in step with the
        // units.
        if ((record >> 28) == 0xC)
            continue;
        w.SetClock(position);
        w.SetColumnColor(0, 2);
        const uint32_t unit = (record >> 12) & 0xFFFF;
        std::string name;
        // In 32-bit units the first two of a frame are the command words, so LED numbering starts
        // at unit 2, shown as D0.
        if (four)
            name = unit == 0 ? "C1" : unit == 1 ? "C2" : ledNumber("D%u", unit - 2);
        else
            name = ledNumber("D%u", unit);
        w.SetColumnText(0, name.c_str());
        // The first byte received sits in the top byte, so the shift runs 24, 16, 8, 0. A 24-bit
        // unit stops before the low byte, which is only padding.
        for (int b = 0; b < (four ? 4 : 3); ++b)
            w.SetColumnText(1 + b, ledNumber("%02X", (packed >> (24 - 8 * b)) & 0xFF).c_str());
        w.FlushLine();
    }
}
