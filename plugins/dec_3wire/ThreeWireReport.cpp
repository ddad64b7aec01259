// The 3-Wire reports: one line per EEPROM instruction, or one line per driver command or data
// nibble.
#include "plugins/dec_3wire/Jx3WireAnalysis.h"
#include "plugins/dec_3wire/ThreeWireSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>

namespace {

// Both reports and the kept cells take their texts from here, so a number looks the same whichever
// way it reaches a line.
std::string value(const _PLUGINCFG *cfg, uint32_t v, int bits)
{
    char text[128];
    FormatValueDefault(cfg->dwFlags, v, ThreeWire::ValueRadix(cfg), bits, text, sizeof text);
    return text;
}

// The line forms of every value of a width, made once a report; false when one of them cannot be
// kept (too long, or a byte the writer escapes), and the lines then take their texts.
bool keepValues(const _PLUGINCFG *cfg, int bits, ReportWriter::LineCell *cells)
{
    // Runs through all 1 << bits values, so the caller's array needs that many cells: 128 for a
    // 7-bit address, 16 for a nibble. The value is the index of its cell.
    for (uint32_t v = 0; v < (1u << bits); ++v) {
        const std::string text = value(cfg, v, bits);
        if (!cells[v].Make(text.data(), int(text.size())))
            return false;
    }
    return true;
}

// Tests the flags in turn; an operation with none of the three falls through to the command name.
const char *operationName(uint32_t code)
{
    if (code & Jx3WireAnalysis::kRead)
        return "(READ)";
    if (code & Jx3WireAnalysis::kWrite)
        return "(WRITE)";
    if (code & Jx3WireAnalysis::kReadModifyWrite)
        return "(READ-MODIFY-WRITE)";
    return "(COMMAND)";
}

// The lowest set bit decides: 1 gives EWEN, 2 EWDS, 4 ERAL, and a record with none of these is
// WRAL.
const char *extendedName(uint32_t code)
{
    return code & 1 ? "EWEN" : code & 2 ? "EWDS" : code & 4 ? "ERAL" : "WRAL";
}

} // namespace

// Replaces the kept report with a new one in the form the mode asks for. With reports switched off
// it returns before the old one is closed; when the writer cannot open, the old one is already
// closed and nothing replaces it.
void Jx3WireAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->dwFlags & kCfgNoReport)
        return;
    ReportWriter writer;
    CloseReport();
    if (!writer.Open(cfg, Positions().Count(), false))
        return;
    if (ThreeWire::EepromMode(cfg))
        eepromReport(&writer, cfg);
    else
        driverReport(&writer, cfg);
    // Also reached after a stop request, because both report methods simply return then: the lines
    // written so far are finished and kept.
    KeepReport(writer.Finish());
}

void Jx3WireAnalysis::eepromReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    const bool wide = ThreeWire::Wide(cfg);
    auto pair = [&](int p, ThreeWire::Colour c) {
        const int index = ThreeWire::ColourIndex(cfg, c);
        w->SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    };
    pair(0, ThreeWire::kColourOperation);
    pair(1, ThreeWire::kColourAddress);
    // Pair numbers equal column numbers, which lets the loop below give column c pair c. D0 to D7
    // are columns 2 to 9 and share the data colour.
    for (int p = 2; p <= 9; ++p)
        pair(p, ThreeWire::kColourData);
    w->SetColorPair(10, 0, 0xFFFFFF);
    const int columns = wide ? 10 : 11;
    w->SetColumnName(0, "Instruction");
    w->SetColumnName(1, "Address");
    for (int d = 0; d < 8; ++d)
        w->SetColumnName(2 + d, ("D" + std::to_string(d)).c_str());
    if (!wide)
        w->SetColumnName(10, "ASCII(D0-D7)");
    for (int c = 0; c < columns; ++c)
        w->SetColumnColor(c, c);
    w->WriteHeader();

    const int addressBits = ThreeWire::AddressBits(cfg);
    const int dataBits = ThreeWire::DataBits(cfg);
    const int64_t n = Positions().Count();
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    int column = 0;
    std::string ascii;
    for (int64_t i = 0; i < n; ++i) {
        if (PluginStopRequested(cfg))
            return;
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        // The number of words in a transaction is not known ahead, so its line stays open and is
        // flushed when the next start bit arrives.
        if (code & kStartBit & 0x80000) {
            w->FlushLine();
            w->SetClock(position);
            column = 0;
            ascii.clear();
        } else if (code & kOperation) {
            // The start bit has its own record, so only the two opcode bits are shown: a read sent
            // as 110 appears as the value 2.
            w->SetColumnText(0, (value(cfg, code & 3, 2) + operationName(code)).c_str());
        } else if (code & kExtended) {
            w->SetColumnText(0, extendedName(code));
        } else if (code & kAddress) {
            w->SetColumnText(1, value(cfg, code & 0xFFFF, addressBits).c_str());
        } else if (code & kData) {
            // The words of a transaction fill D0 to D7 in turn; a ninth starts a new line.
            if (column == 8) {
                w->FlushLine();
                // The continued line takes the clock of its own first word, and its ASCII text
                // covers only the words on that line.
                w->SetClock(position);
                column = 0;
                ascii.clear();
            }
            const uint32_t data = code & 0xFFFF;
            w->SetColumnText(2 + column, value(cfg, data, dataBits).c_str());
            ++column;
            if (!wide) {
                const uint32_t low = data & 0xFF;
                ascii += low >= 0x1F && low <= 0x7E ? char(low) : '.';
                w->SetColumnText(10, ascii.c_str());
            }
        }
    }
}

// Operation and address records only fill columns; the first command or nibble after them
// completes that line, and later ones get lines of their own. The address and lineWritten carry
// this state between records.
void Jx3WireAnalysis::driverReport(ReportWriter *w, _PLUGINCFG *cfg)
{
    static const ThreeWire::Colour kPairs[4] = {ThreeWire::kColourOperation, ThreeWire::kColourCommand,
                                                ThreeWire::kColourAddress, ThreeWire::kColourData};
    static const char *const kTitles[4] = {"Operation", "Command", "Address", "Data"};
    for (int p = 0; p < 4; ++p) {
        const int index = ThreeWire::ColourIndex(cfg, kPairs[p]);
        w->SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        w->SetColumnName(p, kTitles[p]);
        w->SetColumnColor(p, p);
    }
    w->WriteHeader();

    const int64_t n = Positions().Count();
    ProgressGate progress = ProgressGate::Records(cfg, n, 750);
    // A data line shows an address and a nibble: both from kept cells.
    ReportWriter::LineCell addressCell[128], nibbleCell[16];
    const bool kept = keepValues(cfg, 7, addressCell) && keepValues(cfg, 4, nibbleCell);
    const ReportWriter::LineCell *run[2];
    uint32_t address = 0;
    bool lineWritten = false;
    for (int64_t i = 0; i < n; ++i) {
        if (PluginStopRequested(cfg))
            return;
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        const int64_t position = Positions().Get(i);
        if (code & kOperation) {
            w->SetClock(position);
            w->SetColumnText(0, (value(cfg, code & 7, 3) + operationName(code)).c_str());
        } else if (code & kAddress) {
            address = code & 0x7F;
            w->SetColumnText(2, value(cfg, address, 7).c_str());
        } else if (code & kCommand) {
            if (lineWritten)
                w->SetClock(position);
            const uint32_t command = code & 0x1FF;
            w->SetColumnText(1, (value(cfg, command, 9) + ThreeWire::CommandName(cfg, command)).c_str());
            w->FlushLine();
            lineWritten = true;
        } else if (code & kData) {
            // The address is received once and counted on here. The first nibble belongs to the
            // address as received, and a write half stays at the address just read: a
            // read-modify-write at 0x22 gives two lines at 0x22, and the next read half moves to
            // 0x23.
            if (lineWritten) {
                w->SetClock(position);
                if (!(code & kWriteHalf))
                    ++address;
            }
            // The count may run past 0x7F; the mask wraps it to 0 and keeps the index inside the
            // 128 cells.
            run[0] = &addressCell[address & 0x7F];
            run[1] = &nibbleCell[code & 0xF];
            // After the address record its column holds the address already.
            const bool cells = kept && (lineWritten ? w->SetColumnsLineCells(2, 2, run) : w->SetColumnsLineCells(3, 1, run + 1));
            if (!cells) {
                if (lineWritten)
                    w->SetColumnText(2, value(cfg, address & 0x7F, 7).c_str());
                w->SetColumnText(3, value(cfg, code & 0xF, 4).c_str());
            }
            w->FlushLine();
            lineWritten = true;
        } else if (code & (kIdle | kUnknown)) {
            // Ends the frame, so the next command or nibble again completes a line already begun
            // instead of starting its own.
            address = 0;
            lineWritten = false;
        }
    }
}
