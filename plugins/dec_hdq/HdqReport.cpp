// The HDQ report in two layouts: the plain layout (a line per command with its address, direction
// and byte, and the errors), and the register layout that names the fuel-gauge register of each
// address and shows its value with its unit, a flag register's set flags on lines of their own.
#include "plugins/dec_hdq/HDQ_Analysis.h"
#include "plugins/dec_hdq/HdqRegisterTables.h"
#include "plugins/dec_hdq/HdqSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace Hdq;

namespace {

// Palette entry for each colour pair of the plain layout, indexed by pair number: pair 6, used for
// error texts, takes entry 14.
constexpr int kPlainPairs[7] = {3, 5, 1, 9, 11, 7, 14};

void setPalettePair(ReportWriter &w, int pair, int entry)
{
    w.SetColorPair(pair, CColorPicker::GetTextColor(entry), CColorPicker::GetColor(entry));
}

} // namespace

// Chooses the layout once per report. ColumnTitles makes the same RegisterLayout test, so the
// titles match the columns the chosen writer fills: four for registers, five for plain.
void HDQ_Analysis::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (RegisterLayout(cfg))
            writeRegisterReport(w, cfg);
        else
            writePlainReport(w, cfg);
    });
}

// Collects the records of one command into one line and flushes it only when the next line has to
// begin, because a read/write, data or error record can still follow the address.
void HDQ_Analysis::writePlainReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    for (int p = 0; p < 7; ++p)
        setPalettePair(w, p, kPlainPairs[p]);
    w.WriteHeader();
    // The second argument is a pair number set up above, not a palette entry.
    w.SetColumnColor(0, 0);
    w.SetColumnColor(1, 2);
    w.SetColumnColor(2, 1);
    w.SetColumnColor(3, 5);
    w.SetColumnColor(4, 5);

    // Models 0-3 with battery information take the register layout, so only model 4 gets names
    // here; model 5 falls back to plain hex even with battery information on.
    const bool named = BatteryInfo(cfg) && Model(cfg) == 4;
    bool control = false;
    // True while the current line holds something unflushed; it keeps the first address from
    // flushing a line before anything was written.
    bool pending = false;
    char t[160];
    bool stopped = false;
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t start = Positions().Get(i);
        if (!progress.Step(start)) {
            stopped = true;
            return false;
        }
        const uint32_t code = Codes().Get(i);
        switch (KindOf(code)) {
        case KindOf(kAddress): {
            if (pending)
                w.FlushLine();
            pending = true;
            // An error on the line before switched this column to pair 6, so the normal pair is
            // put back for the new command.
            w.SetColumnColor(4, 5);
            w.SetClock(start);
            w.SetColumnColor(0, 0);
            const uint32_t address = code & 0x7F;
            if (named) {
                const NamedRegister reg = Model4Register(address);
                std::snprintf(t, sizeof t, "(%02Xh) %s", address, reg.name);
                w.SetColumnText(0, t);
                w.SetColumnText(3, reg.unit);
                // Remembered until the next address record, because the data byte that needs it
                // arrives later and carries no address itself.
                control = address <= 0x01;
            } else {
                std::snprintf(t, sizeof t, "%02X", address);
                w.SetColumnPlain(0, t, int(std::strlen(t)));
            }
            break;
        }
        case KindOf(kWrite):
            w.SetColumnColor(1, 4);
            w.SetColumnPlain(1, "Write", 5);
            pending = true;
            break;
        case KindOf(kRead):
            w.SetColumnColor(1, 3);
            w.SetColumnPlain(1, "Read", 4);
            pending = true;
            break;
        case KindOf(kData): {
            const uint32_t byte = code & 0xFF;
            w.SetColumnColor(2, 1);
            // Data 0x41 written to or read from address 0x00 or 0x01 of model 4 becomes "65, " and
            // the subcommand name; at its other addresses it is "65", and without names "41".
            if (named && control)
                std::snprintf(t, sizeof t, "%u, %s", byte, SubcommandName(4, byte));
            else if (named)
                std::snprintf(t, sizeof t, "%u", byte);
            else
                std::snprintf(t, sizeof t, "%02X", byte);
            w.SetColumnText(2, t);
            pending = true;
            break;
        }
        case KindOf(kError): {
            static const char *const kErrors[3] = {"Address Error", "Rd/Wr bit Error", "Data Error"};
            // The low 24 bits select the text: 0x02000001 gives 1, "Rd/Wr bit Error". A number
            // above 2 leaves the text empty instead of reading past the table.
            const uint32_t which = code & 0xFFFFFF;
            if (code == kAddressError) {
                // No address record opened a line for it: it takes a line of its own.
                if (pending)
                    w.FlushLine();
                w.SetClock(start);
            }
            w.SetColumnColor(4, 6);
            w.SetColumnText(4, which < 3 ? kErrors[which] : "");
            pending = true;
            break;
        }
        default:
            break;
        }
        return true;
    });
    // The last command has no following address to flush it. A stopped pass leaves its unfinished
    // line out.
    if (!stopped && pending)
        w.FlushLine();
}

// Drives HdqRegisterFormatter twice per command, first for the title at the address record, then
// for the value at the data record, which also ends the line. Address, previous byte and direction
// are carried between records because each record holds only its own part.
void HDQ_Analysis::writeRegisterReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // Pairs 0 to 3 serve the columns of the same number; pair 4 is the alternative for column 1
    // when the command is a write.
    setPalettePair(w, 0, ColourIndex(cfg, kAddressColour));
    setPalettePair(w, 1, ColourIndex(cfg, kReadColour));
    setPalettePair(w, 2, ColourIndex(cfg, kDataColour));
    setPalettePair(w, 3, 7);
    setPalettePair(w, 4, ColourIndex(cfg, kWriteColour));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    for (int c = 0; c < 4; ++c)
        w.SetColumnColor(c, c);

    const uint32_t model = Model(cfg);
    uint32_t address = 0;
    // Kept across address records, since the two halves of a 16-bit register arrive as separate
    // commands at an even and an odd address.
    uint8_t previous = 0;
    bool read = false;
    int32_t phase = kPhaseAddress;
    char text[kTextSize];
    char unit[kUnitSize];
    bool stopped = false;
    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t start = Positions().Get(i);
        if (!progress.Step(start)) {
            stopped = true;
            return false;
        }
        const uint32_t code = Codes().Get(i);
        switch (KindOf(code)) {
        case KindOf(kAddress):
            address = code & 0x7F;
            w.SetClock(start);
            phase = kPhaseAddress;
            unit[0] = 0;
            // The address record comes before its read/write record, so the direction passed here
            // is still that of the command before. The data argument is 0 because no byte has been
            // seen yet.
            HdqRegisterFormatter(model, address, previous, 0, text, unit, cfg->dwRadix, read, &phase);
            w.SetColumnText(0, text);
            break;
        case KindOf(kRead):
            read = true;
            w.SetColumnColor(1, 1);
            w.SetColumnPlain(1, "Read", 4);
            break;
        case KindOf(kWrite):
            read = false;
            w.SetColumnColor(1, 4);
            w.SetColumnPlain(1, "Write", 5);
            break;
        case KindOf(kData): {
            const uint8_t byte = uint8_t(code & 0xFF);
            phase = kPhaseData;
            // Cleared before the call so that a unit from an earlier register cannot remain if the
            // formatter writes none.
            unit[0] = 0;
            const bool single =
                HdqRegisterFormatter(model, address, previous, byte, text, unit, cfg->dwRadix, read, &phase);
            if (single) {
                // If the formatter leaves the phase at kPhaseData, the value is not to be shown
                // and the line keeps just its address and direction.
                if (phase == kPhaseShown) {
                    w.SetColumnText(2, text);
                    w.SetColumnText(3, unit);
                }
            } else {
                // Each piece of the list on a line of its own, the first with the address.
                const char *piece = text;
                while (*piece) {
                    const char *slash = std::strchr(piece, '/');
                    const size_t length = slash ? size_t(slash - piece) : std::strlen(piece);
                    const std::string one(piece, length);
                    w.SetColumnText(2, one.c_str());
                    w.SetColumnText(3, unit);
                    w.FlushLine();
                    // Steps over the piece and its slash: "AB/C/" gives "AB", then "C", then stops
                    // at the terminator. A last piece without a slash ends the loop too.
                    piece += length + (slash ? 1 : 0);
                }
            }
            w.FlushLine();
            // Stored only after the formatter has run, which must see the byte of the earlier
            // command rather than this one twice.
            previous = byte;
            break;
        }
        default:
            break;
        }
        return true;
    });
    if (!stopped)
        w.FlushLine();
}
