// The SWI report: a line per packet, clocked at its flag byte (wake, sleep and idle flags a line
// of their own), with the count, opcode, parameters, data bytes and checksum in their columns.
#include "plugins/dec_mc_swi/McSwiDecoder.h"
#include "plugins/dec_mc_swi/McSwiLabels.h"
#include "plugins/dec_mc_swi/McSwiSettings.h"
#include "plugins/dec_mc_swi/McSwiTables.h"
#include "plugins/dec_mc_swi/VoMC_SWI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <string>

namespace {

// Numbers of the writer's colour pairs; writeReport must define each pair before a cell uses it.
enum Pair { kPairFrom, kPairTo, kPairPlain, kPairGood, kPairWrong };
// The order must match ColumnTitles. kColD0 is 5, so D0 to D7 take columns 5 to 12 and the
// checksum follows at 13.
enum Column { kColFlag, kColCount, kColOpcode, kColParam1, kColParam2, kColD0, kColChecksum = 13 };
constexpr int kColumns = 14, kDataColumns = 8;

// "%02X" of every byte, made once.
struct HexBytes {
    char text[256][3];
    HexBytes()
    {
        for (int v = 0; v < 256; ++v)
            std::snprintf(text[v], sizeof text[v], "%02X", v);
    }
};
const HexBytes kHex;

std::string hex2(uint32_t byte)
{
    return std::string(kHex.text[byte & 0xFF], 2);
}

} // namespace

void VoMC_SWI::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Walks the records once and fills cells of the current line. A line stays open until the next
// flag, a ninth data byte or the end of the walk flushes it, so an answer's count, data and
// checksum land on the line of the flag before them.
void VoMC_SWI::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    using namespace McSwi;
    // With a single record and no continuation nothing is written, not even the header.
    if (Codes().Count() == 1 && cfg->u64Continue == 0)
        return;
    auto pair = [&](int p, int index) { w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index)); };
    pair(kPairFrom, DirectionColourIndex(cfg, kFromDeviceColour));
    pair(kPairTo, DirectionColourIndex(cfg, kToDeviceColour));
    pair(kPairPlain, 7);
    pair(kPairGood, kChecksumGoodColour);
    pair(kPairWrong, kChecksumWrongColour);
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (int c = 0; c < kColumns; ++c)
        w.SetColumnName(c, titles[size_t(c)].c_str());
    w.WriteHeader();
    auto plain = [&] {
        for (int c = 0; c < kColumns; ++c)
            w.SetColumnColor(c, kPairPlain);
    };
    plain();

    bool pending = false; // something was written since the last flush
    bool param2Held = false, checksumHeld = false;
    int dataColumn = 0;
    std::string held; // the parameter-2 or checksum bytes seen so far
    int64_t position = 0;
    // Marks the line as pending, which is what lets flush write it.
    auto cell = [&](int column, int p, const std::string &text) {
        w.SetColumnColor(column, p);
        w.SetColumnText(column, text.c_str());
        pending = true;
    };
    // Writes only a line that has content, so consecutive flushes add no blank lines; colours
    // return to plain either way.
    auto flush = [&] {
        if (pending)
            w.FlushLine();
        plain();
        pending = false;
    };
    // Flushes before setting the clock, so the finished line keeps its own time. Half-collected
    // parameter or checksum bytes of a packet cut short are dropped here.
    auto startLine = [&] {
        flush();
        w.SetClock(position);
        dataColumn = 0;
        param2Held = checksumHeld = false;
        held.clear();
    };

    const SampleRange range = Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        // Set before the switch because startLine reads it for the clock.
        position = Positions().Get(i);
        if (!progress.Step(position))
            return false;
        const uint32_t code = Codes().Get(i);
        const int dir = (code & kToDevice) ? kPairTo : kPairFrom;
        const uint32_t byte = code & 0xFF;
        // Only opcode and parameter records use the row's names; a row number outside the table
        // falls back to row 0.
        const CommandRow &row = CommandRowAt(int(RowOf(code)));
        switch (KindOf(code)) {
        case 0xE:
        case kKindSleep:
        case kKindIdle: {
            startLine();
            const uint32_t kind = KindOf(code);
            // The + binds tighter than the conditional, so a wake shows no byte, while a sleep
            // flag CC gives "Sleep(CC)".
            cell(kColFlag, dir, kind == 0xE ? "Wake" : (kind == kKindSleep ? "Sleep(" : "Idle(") + hex2(byte) + ")");
            flush();
            break;
        }
        case kKindCommand:
        case kKindTransmit:
            startLine();
            cell(kColFlag, dir, (KindOf(code) == kKindCommand ? "CMD(" : "Transmit(") + hex2(byte) + ")");
            break;
        case kKindCount:
            cell(kColCount, dir, std::to_string(byte));
            // An answer can share the line of a transmit flag, so its data must start again at D0.
            dataColumn = 0;
            break;
        case kKindOpcode:
            cell(kColOpcode, dir, std::string(row.name) + "(" + hex2(byte) + ")");
            break;
        case kKindParam1:
            cell(kColParam1, dir, std::string(row.labels->param1) + "(" + hex2(byte) + ")");
            param2Held = false;
            break;
        case kKindParam2:
            // Parameter 2 arrives as two records, low byte first. The first is held with a space
            // and the second completes the cell: 10 then 00 gives "10 00" inside the brackets.
            held += hex2(byte);
            if (!param2Held) {
                held += ' ';
                param2Held = true;
            } else {
                cell(kColParam2, dir, std::string(row.labels->param2) + "(" + held + ")");
                held.clear();
                param2Held = false;
            }
            break;
        case kKindData:
            // Past D7 the packet goes on in a line of its own, clocked at that byte.
            if (dataColumn == kDataColumns) {
                flush();
                w.SetClock(position);
                dataColumn = 0;
            }
            // dataColumn is 0 to 7 here, since reaching 8 has just opened a new line; a ninth byte
            // therefore goes to D0.
            w.SetColumnColor(kColD0 + dataColumn, dir);
            w.SetColumnPlain(kColD0 + dataColumn++, kHex.text[byte], 2);
            pending = true;
            break;
        case kKindChecksumGood:
        case kKindChecksumWrong:
            // The two checksum bytes share the held string with parameter 2, which has emptied it
            // once both its bytes were seen. The cell is written at the second byte, coloured by
            // that record's verdict.
            held += hex2(byte) + " ";
            if (!checksumHeld) {
                checksumHeld = true;
            } else {
                cell(kColChecksum, KindOf(code) == kKindChecksumGood ? kPairGood : kPairWrong, held);
                held.clear();
                checksumHeld = false;
            }
            break;
        // End records and Reserved flags come here and leave the line unchanged.
        default: break;
        }
        return true;
    });
    // The last packet has no following flag to flush it.
    flush();
}
